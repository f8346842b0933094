// A coaster cart whose hero number is not one of the three party slots: it takes Akwen's
// place and depth, as its hero lookup does, instead of reading past its tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "game/bosses/finalform/carts.h"
#include "game/core/view.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class CoasterCart : public present_test::Screen {};

TEST_F(CoasterCart, AHeroNumberOutsideThePartyRidesInAkwensPlace) {
    struct Case {
        double hero;
        double x, y, depth;  // the spot in a view at 0,0, and the depth
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1, 1715 - 1640, 182, 75},  // Zunka's own, for contrast
        {3, 1710 - 1640, 260, 70},
        {-1, 1710 - 1640, 260, 70},
        {1e12, 1710 - 1640, 260, 70},
        {-1e12, 1710 - 1640, 260, 70},
        {nan, 1705 - 1640, 101, 80},  // a broken number reads as 0: Vrell's
    };
    for (const Case& c : cases) {
        SetUp();
        const double hero = c.hero;
        const int id = eng::world()
                           .create<o_coaster_hero_jneo>(0, 0, [hero](o_coaster_hero_jneo& k) { k.HeroID = hero; })
                           ->id;
        frame(2);
        auto* cart = eng::get<o_coaster_hero_jneo>(id);
        ASSERT_NE(cart, nullptr) << c.hero;
        EXPECT_EQ(cart->x, camerax() + c.x) << c.hero;
        EXPECT_EQ(cart->y, cameray() + c.y) << c.hero;
        EXPECT_EQ(cart->depth, c.depth) << c.hero;
        TearDown();
    }
}

}  // namespace
