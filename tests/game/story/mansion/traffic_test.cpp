// The mansion's traffic hall in its shipped room: the last road's fast lane that follows the
// player, the hits that lengthen every stop, the mouse button's ending and the solved hall.
#include <gtest/gtest.h>

#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/fx/forcefield.h"
#include "game/fx/mansion_props.h"
#include "game/hazards/traffic/traffic.h"
#include "game/hazards/virus.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/mansion/traffic.h"
#include "tests/game/story/story_fixture.h"

using namespace velflags;

namespace {

// Runs the traffic hall with the hero alone, placing him directly or walking him, and checks
// lanes, hits, the mouse button and the solved state. Most tests load the room, let two frames
// pass for it to settle, and then change one thing. Hits come from a car the test creates and a
// direct call to touch_player(), so they do not depend on when traffic arrives. The two static
// helpers reduce a group of instances to one number that can be compared before and after.
class MansionTraffic : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 0, 0};
    }
    static int count_jam_zones() {
        int n = 0;
        eng::with<obj_readable_room1>([&](obj_readable_room1& z) {
            // extflag can hold other kinds of value, so its type is asked before it is read as a
            // string.
            if (z.extflag.is_string() && z.extflag.str() == "trafficjam") ++n;
        });
        return n;
    }
    // One sum stands for all the switches. The five start at 159 together, so a hit that adds 1 to
    // each gives 164.
    static double switch_factor_sum() {
        double s = 0;
        eng::with<obj_traffic_switch>([&](obj_traffic_switch& w) { s += w.timefactor; });
        return s;
    }
};

TEST_F(MansionTraffic, TheLastRoadFeedsOnlyWhileThePlayerStandsPastIt) {
    go("room_dw_mansion_traffic");
    frame(2);
    ASSERT_EQ(eng::world().count(obj_traffic_car_generator::static_type()), 4);
    // This is past the line that starts the fifth lane, while x 1200 further down is not.
    hero()->x = 1250;
    hero()->y = 620;
    frame();
    ASSERT_EQ(eng::world().count(obj_traffic_car_generator::static_type()), 5);
    auto cars_on_last_road = [] {
        int n = 0;
        eng::with<obj_traffic_car>([&](obj_traffic_car& c) { n += c.x > 1200 && c.x < 1300; });
        return n;
    };
    // With the frame that created the generator this makes ten, and the road must still be empty.
    // The next two frames bring the first car.
    frame(9);
    EXPECT_EQ(cars_on_last_road(), 0) << "its first car comes after ten frames";
    frame(2);
    EXPECT_GE(cars_on_last_road(), 1);
    hero()->x = 1200;
    frame();
    EXPECT_EQ(eng::world().count(obj_traffic_car_generator::static_type()), 4) << "back west, the lane stops";
    EXPECT_GE(cars_on_last_road(), 1) << "its cars walk on";
    hero()->x = 1250;
    frame();
    EXPECT_EQ(eng::world().count(obj_traffic_car_generator::static_type()), 5) << "and starts again";
}

// The party walks the hall's walkway, far below the view's top at room start: crossing a
// checkpoint's column there still makes it the place a hit sends the party back to.
TEST_F(MansionTraffic, AHitSendsThePartyBackToTheLastCheckpointWalkedPast) {
    struct Case {
        double walk_to;  // where the player stops, east of the checkpoints it passed
        double back_x;   // where the hit sends it
    };
    // Two stopping places prove that the latest checkpoint counts. Stopping at 600 leads back to
    // 520, and going on to 1150 leads back to 1120.
    for (const Case c : {Case{600, 520}, Case{1150, 1120}}) {
        go("room_dw_mansion_traffic");
        frame(2);
        // No traffic but the test's own car.
        eng::with<obj_traffic_car_generator>([](obj_traffic_car_generator& g) { g.instance_destroy(); });
        // The cars go after their generators, so no new one can appear in between.
        eng::with<obj_traffic_car>([](obj_traffic_car& t) { t.instance_destroy(); });
        // The walk is at y 600 and the checkpoint at 620, so the y after the hit shows that the
        // party was moved there.
        hero()->y = 600;
        hold({ow_test::right});
        // He walks instead of being placed, so that he really crosses each checkpoint's column.
        for (int i = 0; i < 600 && hero()->x < c.walk_to; ++i) frame();
        release_all();
        ASSERT_GE(hero()->x, c.walk_to);
        ASSERT_EQ(hero()->y, 600) << "walked along the walkway";
        auto* car = eng::instance_create<obj_traffic_car>(hero()->x, hero()->y + 100);
        // The hit is called directly, since the car is created 100 below him.
        car->touch_player(*hero());
        frame(40);
        EXPECT_EQ(hero()->x, c.back_x) << "walked to " << c.walk_to;
        EXPECT_EQ(hero()->y, 620) << "the checkpoint's own spot";
        EXPECT_EQ(global.interact, interact::free);
        eng::with<obj_charmarker>([](obj_charmarker& m) { EXPECT_FALSE(m.visible) << "checkpoints are not drawn"; });
        TearDown();
        SetUp();
    }
}

TEST_F(MansionTraffic, EachHitLengthensEveryStopUpTo45) {
    go("room_dw_mansion_traffic");
    frame(2);
    const double before = switch_factor_sum();
    ASSERT_EQ(before, 30 + 34 + 31 + 32 + 32);
    // Only the test's own cars drive here.
    eng::with<obj_traffic_car_generator>([](obj_traffic_car_generator& g) { g.instance_destroy(); });
    eng::with<obj_traffic_car>([](obj_traffic_car& c) { c.instance_destroy(); });
    // He stands here for a while before moving to 700, so a checkpoint is already set when the hit
    // comes.
    hero()->x = 500;  // over the first markers
    hero()->y = 620;
    frame(20);
    hero()->x = 700;
    ASSERT_EQ(global.interact, interact::free);
    auto* car = eng::instance_create<obj_traffic_car>(700, 750);
    // The id is kept so the car can be looked up again after the frame, in case it has been
    // destroyed.
    const int car_id = car->id;
    car->touch_player(*hero());
    frame();
    auto* alive = eng::get<obj_traffic_car>(car_id);
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->touchcon, 2);
    frame(40);
    EXPECT_EQ(switch_factor_sum(), before + 5) << "every switch's stop grows by a frame per unit";
    EXPECT_EQ(global.flag[mansiontrafficdone], 0) << "a hit loses nothing and wins nothing";
    // Every switch is put at the limit, so the second hit would give 230 instead of 225 if the
    // stops could still grow.
    eng::with<obj_traffic_switch>([](obj_traffic_switch& w) { w.timefactor = 45; });
    hero()->x = 700;
    hero()->y = 620;
    eng::instance_create<obj_traffic_car>(700, 750)->touch_player(*hero());
    frame(40);
    EXPECT_EQ(switch_factor_sum(), 5 * 45) << "the stops stop growing at 45 frames per unit";
}

TEST_F(MansionTraffic, TheMouseButtonFreezesTheTrafficAndTheMiceClearTheHall) {
    go("room_dw_mansion_traffic");
    frame(2);
    ASSERT_EQ(count_jam_zones(), 0);
    ASSERT_TRUE(eng::exists<obj_forcefield>());
    ASSERT_EQ(eng::world().count(obj_mansion_stanchion::static_type()), 0) << "they stand only in the solved hall";
    // A car stands on the mice's way up the last road.
    auto* mine = eng::instance_create<obj_traffic_car>(1250, 700);
    const int mine_id = mine->id;
    auto* b = eng::find<obj_mouseTrigger>();
    ASSERT_NE(b, nullptr);
    hero()->x = b->x - 40;
    hero()->y = b->y;
    global.facing = 1;
    // Without this wait the car could be outside the view when the button is pressed.
    frame(30);  // the view catches up, so the car stands inside it
    ASSERT_TRUE(eng::instance_exists(mine_id));
    // Presses the button through its event, without going through the player's input.
    b->user_event(0);
    b->user_event(0);  // a second press does nothing more
    frame();
    EXPECT_FALSE(eng::exists<obj_forcefield>());
    EXPECT_EQ(global.flag[mansiontrafficdone], 1);
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(eng::world().count(obj_traffic_car_generator::static_type()), 0);
    int most_mice = 0, fled = 0;
    auto* c = eng::find<obj_controller_mansion_traffic>();
    ASSERT_NE(c, nullptr);
    // Stops as soon as con reaches 3, or after 600 frames. Mice and fleeing cars come and go, so
    // the highest count seen is kept for each instead of the count at the end.
    for (int i = 0; i < 600 && c->con < 3; ++i) {
        frame();
        most_mice = std::max(most_mice, int(eng::world().count(obj_mouse_traffic::static_type())));
        fled = std::max(fled, int(eng::world().count(obj_traffic_car_run::static_type())));
    }
    EXPECT_EQ(c->con, 3);
    EXPECT_EQ(most_mice, 5);
    EXPECT_FALSE(eng::instance_exists(mine_id)) << "the mice scare the car off the last road";
    EXPECT_GE(c->hitcount, 1);
    EXPECT_GE(fled, 1);
    EXPECT_EQ(global.interact, interact::free);
    // Any road trigger that remains must lie beyond x 1600.
    eng::with<obj_traffic_road_trigger>([](obj_traffic_road_trigger& r) { EXPECT_GT(r.x, 1600); });
}

TEST_F(MansionTraffic, TheSolvedHallComesBackClear) {
    // Set before the room loads, since the checks are about what the room contains on arrival.
    global.flag[mansiontrafficdone] = 1;
    go("room_dw_mansion_traffic");
    frame(2);
    EXPECT_FALSE(eng::exists<obj_controller_mansion_traffic>());
    EXPECT_FALSE(eng::exists<obj_traffic_switch>());
    EXPECT_FALSE(eng::exists<obj_traffic_car_generator>());
    EXPECT_FALSE(eng::exists<obj_mouseTrigger>());
    EXPECT_FALSE(eng::exists<obj_forcefield>()) << "the blocker is gone";
    EXPECT_EQ(eng::world().count(obj_mansion_stanchion::static_type()), 2);
    EXPECT_EQ(count_jam_zones(), 3);
    eng::with<obj_mansion_art_frame>([](obj_mansion_art_frame& f) { EXPECT_EQ(f.image_index, 3); });
    // The same spot starts the fifth lane in the unsolved hall, and 20 frames are more than its
    // first car needs there.
    hero()->x = 1250;
    frame(20);
    EXPECT_FALSE(eng::exists<obj_traffic_car>()) << "no lane starts in the solved hall";
}

}  // namespace
