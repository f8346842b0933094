// The dog table: found among the platters it carries the party off, uncovers the key at the
// fifteenth-last lid, breaks it and crashes through the top doorway into the dining hall,
// where the ride ends at the far wall and the party walks on. Steering follows the held keys.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/hazards/solids.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/shellgame/dining3.h"
#include "game/puzzles/shellgame/dogtable.h"
#include "game/puzzles/shellgame/saucer.h"
#include "tests/game/story/story_fixture.h"

namespace {

class DogTable : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 120;
        global.char_ = {1, 2, 3};
    }
    static bool in(const char* room) { return eng::world().room_data()->name == room; }
    // The search through its first reshuffle, up to the moment the dog table is found.
    void find_the_dog() {
        go("room_dw_mansion_dining3");
        auto* c = eng::find<obj_controller_dining3>();
        ASSERT_NE(c, nullptr);
        c->con = 1;
        ASSERT_TRUE(confirm_until([&] { return c->con == 6; }));
        for (int i = 0; i < 3; ++i) {
            eng::find<obj_saucer>()->myinteract = 1;
            frame(30);
        }
        ASSERT_TRUE(confirm_until([&] { return c->con == 6 && global.interact == interact::free; }));
        auto* t = eng::find<obj_dogtable_idle>();
        ASSERT_NE(t, nullptr);
        t->user_event(0);
        ASSERT_TRUE(confirm_until([&] { return c->dogcon == 70; }, 4000));
    }
};

TEST_F(DogTable, TheRideUncoversTheKeyAtTheFifteenthLastLidAndCrashesIntoTheHall) {
    find_the_dog();
    auto* c = eng::find<obj_controller_dining3>();
    auto* t = eng::find<obj_dogtable_controlled>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(hero()->visible) << "the player rides the table, hidden";
    EXPECT_EQ(global.flag[velflags::menulock], 1);
    EXPECT_EQ(global.interact, interact::free);
    frame(10);
    EXPECT_EQ(hero()->x, t->x - 24) << "the table carries the player";
    // Clear the floor down to 16 lids, then drive over two of them.
    while (eng::count<obj_saucer>() > 16) eng::find<obj_saucer>()->instance_destroy();
    frame();
    for (int hit = 0; hit < 2; ++hit) {
        obj_saucer* s = eng::find<obj_saucer>();
        t->set_vspeed(0);
        t->hsp = 0;
        t->x = s->x + 24;
        t->y = s->y + 20;
        frame();
    }
    EXPECT_EQ(eng::count<obj_saucer>(), 14);
    EXPECT_NE(c->key, 0) << "the key lies where the fifteenth-last lid stood";
    EXPECT_EQ(global.interact, interact::scene) << "the ride stops right after the key's lid";
    ASSERT_TRUE(confirm_until([] { return in("room_dw_mansion_dininghall"); }, 3000));
    EXPECT_EQ(global.flag[velflags::dining3done], 1);
    EXPECT_EQ(global.flag[velflags::menulock], 1) << "the menu stays locked across the room change";
}

TEST_F(DogTable, TheHallsRideEndsAtTheFarWallAndThePartyWalksOn) {
    global.flag[velflags::menulock] = 1;
    go("room_dw_mansion_dininghall");
    frame(30);
    auto* t = eng::find<obj_dogtable_controlled>();
    ASSERT_NE(t, nullptr);
    EXPECT_LT(t->vspeed(), 0) << "it runs up the hall";
    EXPECT_FALSE(hero()->visible);
    const double start_butlers = eng::count<obj_scarableTuxlet>();
    ASSERT_TRUE(confirm_until([] { return global.flag[velflags::dininghalldone] == 1; }, 3000));
    EXPECT_EQ(eng::count<obj_dogtable_controlled>(), 0);
    EXPECT_TRUE(hero()->visible);
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) { EXPECT_TRUE(f.visible); });
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.flag[velflags::menulock], 0);
    EXPECT_LT(hero()->y, 400) << "the party stands at the far end of the hall";
    EXPECT_LT(eng::count<obj_scarableTuxlet>(), start_butlers) << "the butlers fled or were bowled over";
    frame(60);
    int dropped = 0;
    eng::with<obj_saucer>([&](obj_saucer& p) { dropped += p.y == 320 && (p.x == 166 || p.x == 270 || p.x == 374); });
    EXPECT_EQ(dropped, 3) << "three platters drop in where the table crashed";
}

// The dining rooms' files place the player after the menu controller that makes the
// followers; they must still walk behind him (the boarding scene casts them).
TEST_F(DogTable, ThePartyFollowsIntoRoomsThatPlaceThePlayerLast) {
    for (const char* room : {"room_dw_mansion_dining3", "room_dw_mansion_east_2f_c"}) {
        go(room);
        frame(2);
        EXPECT_EQ(eng::count<obj_caterpillarchara>(), 2) << room;
        ASSERT_TRUE(eng::exists<obj_caterpillarchara>()) << room;
        EXPECT_NEAR(eng::find<obj_caterpillarchara>()->x, hero()->x, 40) << room;
    }
}

TEST_F(DogTable, SteeringFollowsTheHeldKeys) {
    struct Case {
        std::initializer_list<ow_test::Button> keys;
        bool hall;
        double hsp_after_20, limit;
    };
    const Case cases[] = {
        {{ow_test::left}, false, -16, 18},                // full sideways speed; the room halves the limit
        {{ow_test::right}, true, 16, 24},                 // the hall keeps its first limit while steering
        {{ow_test::left, ow_test::right}, false, 0, 18},  // both: no sideways motion
        {{}, false, 0, 36},
    };
    for (const Case& k : cases) {
        in_room("room_test_dogtable", 2000, 4000, 2000);
        if (k.hall) eng::instance_create<obj_controller_dininghall>(0, 0)->con = 5;
        auto* t = eng::instance_create<obj_dogtable_controlled>(1000, 2000);
        hold(k.keys);
        frame(20);
        EXPECT_NEAR(t->hsp, k.hsp_after_20, 1e-9);
        EXPECT_EQ(t->maxvspeed, k.limit);
        release_all();
    }
}

TEST_F(DogTable, TheVerticalSpeedClimbsThenSawsUnderItsLimit) {
    in_room("room_test_dogtable", 2000, 40000, 20000);
    auto* t = eng::instance_create<obj_dogtable_controlled>(1000, 30000);
    double top = 0, low_after_peak = 99;
    for (int i = 0; i < 60; ++i) {
        frame();
        const double v = std::fabs(t->vspeed());
        top = std::max(top, v);
        if (i > 40) low_after_peak = std::min(low_after_peak, v);
    }
    EXPECT_LE(top, 36.0);
    EXPECT_GT(top, 35.0);
    EXPECT_GT(low_after_peak, 32.0) << "it saws between about 90 % of the limit and the limit";
}

}  // namespace
