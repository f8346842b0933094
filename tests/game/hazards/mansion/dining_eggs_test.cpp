// The maze eggs of the shipped third dining room: they lie there on the side route's mansion phase
// only, each visit in the same place, and making them (and clearing them away off the route) takes
// nothing from the game's generator, so the battles after the room come as they would without them.
// A player who walks into a clutch hatches it into the egg battle.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/hazards/mansion/mansion_traps.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "tests/game/story/story_fixture.h"

namespace {

class DiningEggs : public story_test::ShippedRooms {
protected:
    // Enters dining 3 with the side route at `progress` (915); the generator's place before the
    // room was made is left in `drawn_before`.
    void enter_dining3(double progress) {
        global.flag[velflags::sidebprogress] = progress;
        global.flag[velflags::sidebfailed] = 0;
        global.plot = 130;
        global.darkzone = 1;
        drawn_before = eng::random_get_state();
        go("room_dw_mansion_dining3");
    }
    static std::vector<std::pair<double, double>> egg_places() {
        std::vector<std::pair<double, double>> out;
        eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& e) { out.emplace_back(e.x, e.y); });
        return out;
    }
    uint64_t drawn_before = 0;
};

TEST_F(DiningEggs, TheyLieOnTheRoutesMansionPhaseOnlyAndTheirMakingDrawsNothing) {
    struct Case {
        double progress;
        size_t eggs;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, "off the route"},
        {6, 0, "the route still in the city"},
        {8, 6, "the route in the mansion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        enter_dining3(c.progress);
        const std::vector<std::pair<double, double>> first = egg_places();
        EXPECT_EQ(first.size(), c.eggs);
        EXPECT_EQ(eng::random_get_state(), drawn_before) << "the room's making drew from the game's generator";
        if (c.eggs > 0) {
            // A second visit lays them out the same.
            TearDown();
            SetUp();
            enter_dining3(c.progress);
            EXPECT_EQ(egg_places(), first);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(DiningEggs, EachEggLiesAtItsPlaceOrNudgedTwoUpOrLeft) {
    enter_dining3(8);
    std::vector<std::pair<double, double>> placed;
    eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& e) { placed.emplace_back(e.xstart, e.ystart); });
    const std::vector<std::pair<double, double>> now = egg_places();
    ASSERT_EQ(now.size(), 6u);
    int nudged = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        const double dx = now[i].first - placed[i].first, dy = now[i].second - placed[i].second;
        EXPECT_TRUE(dx == 0 || dx == -2) << i << ": x moved " << dx;
        EXPECT_TRUE(dy == 0 || dy == -2) << i << ": y moved " << dy;
        nudged += (dx != 0) + (dy != 0);
    }
    EXPECT_GT(nudged, 0) << "no egg of the room is nudged: the clutches lie as if drawn with a ruler";
    EXPECT_LT(nudged, 12) << "every egg is nudged both ways";
}

TEST_F(DiningEggs, WalkingIntoTheWestClutchHatchesItIntoTheEggBattle) {
    enter_dining3(8);
    // The west clutch lies left of the hall's middle; the player stands level with it and walks left.
    double west = 1e9, west_y = 0;
    eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& e) {
        if (e.x < west) west = e.x, west_y = e.y;
    });
    ASSERT_LT(west, 640);
    hero()->x = hero()->xprevious = west + 160;
    hero()->y = hero()->yprevious = west_y - 50;  // his feet level with the egg
    frame();
    hold({ow_test::left});
    for (int f = 0; f < 120 && global.encounterno != 102; ++f) frame();
    release_all();
    EXPECT_EQ(global.encounterno, 102) << "walking into an egg starts no egg battle";
    frame(60);
    int west_left = 0, east_left = 0;
    eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& e) { (e.x < 640 ? west_left : east_left) += 1; });
    EXPECT_EQ(west_left, 0) << "the clutch the player hatched is still lying there";
    EXPECT_EQ(east_left, 3) << "the far clutch went with it";
}

}  // namespace
