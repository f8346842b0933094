// The mansion's secret: the east wing's hidden switch opens the corridor, the secret room's
// switch opens the shortcut to the entrance, and the entrance takes its checkpoint once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/doors.h"
#include "game/overworld/interact.h"
#include "game/util/helpers.h"
#include "game/story/mansion/entrance.h"
#include "tests/game/story/story_fixture.h"

namespace {

class Secret : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 120;
        global.char_ = {1, 2, 3};
    }
    // A solid standing exactly at (x, y).
    static bool solid_at(double x, double y) {
        bool found = false;
        eng::with<obj_solidblock>([&](obj_solidblock& b) { found |= b.x == x && b.y == y; });
        return found;
    }
    // The wall a closed passage shows: its layer stands in the room and paints.
    static bool shows(const char* layer) {
        const int l = eng::layer_get_id(layer);
        return l >= 0 && eng::layer_get_visible(l);
    }
    static bool holds(const char* layer) { return eng::layer_get_id(layer) >= 0; }
    // Some wall stops a player at (x, y).
    static bool walled_at(double x, double y) {
        return eng::collision_point<obj_solidblock>(x, y, false, false) != nullptr;
    }
};

TEST_F(Secret, TheHiddenSwitchOpensTheCorridorForGood) {
    go("room_dw_mansion_east_1f_e");
    EXPECT_TRUE(solid_at(950, 360));
    EXPECT_TRUE(shows("TILES_Secret"));
    EXPECT_TRUE(shows("TILES_Secret_BG"));
    obj_readable_room1* sw = nullptr;
    eng::with<obj_readable_room1>([&](obj_readable_room1& r) {
        if (r.y < 170) sw = &r;
    });
    ASSERT_NE(sw, nullptr);
    scr_interact(*sw);
    frame(2);
    // Open while its box still tells of it.
    EXPECT_TRUE(d_ex());
    EXPECT_EQ(global.flag[velflags::hackerwig], 1);
    EXPECT_FALSE(solid_at(950, 360));
    for (const char* layer : {"TILES_Secret", "TILES_Secret_BG"}) {
        EXPECT_TRUE(holds(layer)) << layer;
        EXPECT_FALSE(shows(layer)) << layer;
    }
    go("room_dw_mansion_east_1f_e");
    EXPECT_FALSE(solid_at(950, 360)) << "the corridor stays open";
    EXPECT_FALSE(shows("TILES_Secret"));
    EXPECT_FALSE(shows("TILES_Secret_BG"));
}

TEST_F(Secret, TheSecretRoomsSwitchOpensTheWayToTheEntrance) {
    go("room_dw_mansion_entrance");
    EXPECT_TRUE(solid_at(839, 720)) << "the south passage is shut";
    EXPECT_TRUE(shows("TILES_Secret"));
    go("room_dw_mansion_east_1f_secret");
    EXPECT_TRUE(walled_at(24, 360)) << "the passage west through the wall is shut";
    EXPECT_TRUE(shows("TILES_Secret"));
    obj_readable_room1* sw = eng::find<obj_readable_room1>();
    ASSERT_NE(sw, nullptr);
    scr_interact(*sw);
    frame(2);
    EXPECT_EQ(global.flag[velflags::mansionsecretseen], 1);
    EXPECT_FALSE(walled_at(24, 360)) << "the passage west is open";
    EXPECT_TRUE(holds("TILES_Secret"));
    EXPECT_FALSE(shows("TILES_Secret"));
    go("room_dw_mansion_entrance");
    EXPECT_FALSE(solid_at(839, 720));
    EXPECT_TRUE(holds("TILES_Secret"));
    EXPECT_FALSE(shows("TILES_Secret")) << "the south passage shows";
}

TEST_F(Secret, TheSwitchClicksHigherUpToThreeTimesItsPitch) {
    const std::pair<double, double> cases[] = {{0, 1}, {1, 1.1}, {10, 2}, {19, 2.9}, {20, 3}, {40, 3}};
    for (auto [uses, pitch] : cases) EXPECT_NEAR(secret_switch_pitch(uses), pitch, 1e-9) << uses;
}

TEST_F(Secret, TheEntranceTakesItsCheckpointOnceAndBooksBlockTheUpperDoors) {
    go("room_dw_mansion_entrance");
    EXPECT_EQ(global.flag[velflags::freesample], 1);
    // Each of the two upper doors has a bookcase right below it, as wide as it.
    auto blocked_doors = [] {
        int n = 0;
        eng::with<obj_doorAny>([&](obj_doorAny& d) {
            if (d.y != 384) return;
            eng::with<obj_npc_sign>([&](obj_npc_sign& b) {
                n += b.y == 400 && b.bbox_left() <= d.bbox_left() && b.bbox_right() >= d.bbox_right();
            });
        });
        return n;
    };
    EXPECT_EQ(blocked_doors(), 2);
    global.flag[velflags::shortcutopen] = 1;
    go("room_dw_mansion_entrance");
    EXPECT_EQ(blocked_doors(), 0) << "the shortcut's side opened the way";
}

// The recruited hacker walks in along his route, waits at its end, then paces the loop with a
// pause at each end; a dialogue freezes him and he goes on at the speed he had.
TEST_F(Secret, TheHackerWalksHisRoutesAndStandsStillDuringTalk) {
    global.flag[velflags::hackerrecruited] = 1;
    go("room_dw_mansion_east_1f_e");
    eng::Instance* h = nullptr;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.path_index >= 0) h = &i;
    });
    ASSERT_NE(h, nullptr) << "the hacker walks a path";
    const int id = h->id;
    frame(40);
    h = eng::get<eng::Instance>(id);
    const double x40 = h->x;
    EXPECT_GT(x40, 150 + 60);
    global.interact = interact::scene;
    frame(30);
    EXPECT_EQ(eng::get<eng::Instance>(id)->x, x40) << "he stops while control is held";
    global.interact = interact::free;
    frame(2);
    EXPECT_GT(eng::get<eng::Instance>(id)->x, x40) << "and walks on afterwards";
    // To the route's end (about 800 px at 2 a frame), then the loop's first pause.
    double furthest = 0;
    int still = 0, longest_still = 0;
    double prev = eng::get<eng::Instance>(id)->x;
    for (int i = 0; i < 1400; ++i) {
        frame();
        const double x = eng::get<eng::Instance>(id)->x;
        furthest = std::max(furthest, x);
        still = x == prev ? still + 1 : 0;
        longest_still = std::max(longest_still, still);
        prev = x;
    }
    EXPECT_GE(furthest, 1400) << "he reaches the loop's east end";
    EXPECT_GE(longest_still, 59) << "he stands at an end for 60 frames";
    EXPECT_LE(longest_still, 64);
}

}  // namespace
