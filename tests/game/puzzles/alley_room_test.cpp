// The two-switch alley as shipped in its street: a player walks from the street down the stair
// into the alley, and the near switch there opens the barrier.
#include <gtest/gtest.h>

#include "game/puzzles/alleyswitch/alleyswitch.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "tests/game/story/story_fixture.h"

namespace {

class AlleyStreet : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.plot = 75;
    }
    // Holds `b` until `done` or the frames run out.
    template <class F>
    bool walk(ow_test::Button b, F done, int limit = 400) {
        hold({b});
        for (int i = 0; i < limit && !done(); ++i) frame();
        release_all();
        return done();
    }
};

TEST_F(AlleyStreet, OnFootFromTheStreetTheNearSwitchOpensTheBarrier) {
    go("room_dw_city_big_2");
    auto* c = eng::find<obj_controller_dw_city_big_2>();
    ASSERT_NE(c, nullptr) << "the alley's controller stands in the street";
    ASSERT_EQ(eng::count<obj_alleySwitch>(), 2);
    ASSERT_TRUE(i_ex(c->forcefield)) << "the barrier closes the alley";
    obj_mainchara* p = hero();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(walk(ow_test::right, [&] { return p->x >= 270; })) << "along the street";
    ASSERT_TRUE(walk(ow_test::down, [&] { return p->y > 1024; })) << "down the stair; stopped at y " << p->y;
    ASSERT_TRUE(walk(ow_test::right, [&] { return p->x >= 420; })) << "along the alley; stopped at x " << p->x;
    frame(2);
    EXPECT_FALSE(i_ex(c->forcefield)) << "standing on the near switch opens the barrier";
    ASSERT_FALSE(walk(ow_test::right, [&] { return p->x > 700; }, 120)) << "stepping off the switch, the barrier closes again before Vrell reaches it";
}

}  // namespace
