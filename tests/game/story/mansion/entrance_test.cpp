// The mansion's secret: the east wing's hidden switch opens the corridor, the secret room's
// switch opens the shortcut to the entrance, and the entrance takes its checkpoint once.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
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
};

TEST_F(Secret, TheHiddenSwitchOpensTheCorridorForGood) {
    go("room_dw_mansion_east_1f_e");
    EXPECT_TRUE(solid_at(950, 360));
    obj_readable_room1* sw = nullptr;
    eng::with<obj_readable_room1>([&](obj_readable_room1& r) {
        if (r.y < 170) sw = &r;
    });
    ASSERT_NE(sw, nullptr);
    sw->instance_destroy();  // what pressing it does
    frame(2);
    EXPECT_EQ(global.flag[velflags::hackerwig], 1);
    EXPECT_FALSE(solid_at(950, 360));
    go("room_dw_mansion_east_1f_e");
    EXPECT_FALSE(solid_at(950, 360)) << "the corridor stays open";
}

TEST_F(Secret, TheSecretRoomsSwitchOpensTheWayToTheEntrance) {
    go("room_dw_mansion_entrance");
    EXPECT_TRUE(solid_at(839, 720)) << "the south passage is shut";
    go("room_dw_mansion_east_1f_secret");
    EXPECT_TRUE(solid_at(0, 320));
    obj_readable_room1* sw = eng::find<obj_readable_room1>();
    ASSERT_NE(sw, nullptr);
    sw->read = 1;  // the first use
    frame(2);
    EXPECT_EQ(global.flag[velflags::mansionsecretseen], 1);
    EXPECT_FALSE(solid_at(0, 320));
    go("room_dw_mansion_entrance");
    EXPECT_FALSE(solid_at(839, 720));
}

TEST_F(Secret, TheSwitchClicksHigherUpToThreeTimesItsPitch) {
    const std::pair<double, double> cases[] = {{0, 1}, {1, 1.1}, {10, 2}, {19, 2.9}, {20, 3}, {40, 3}};
    for (auto [uses, pitch] : cases) EXPECT_NEAR(secret_switch_pitch(uses), pitch, 1e-9) << uses;
}

TEST_F(Secret, TheEntranceTakesItsCheckpointOnceAndBooksBlockTheUpperDoors) {
    go("room_dw_mansion_entrance");
    EXPECT_EQ(global.flag[velflags::freesample], 1);
    int books = 0;
    eng::with<obj_npc_sign>([&](obj_npc_sign& b) { books += b.y == 400; });
    EXPECT_EQ(books, 2);
    global.flag[velflags::shortcutopen] = 1;
    go("room_dw_mansion_entrance");
    books = 0;
    eng::with<obj_npc_sign>([&](obj_npc_sign& b) { books += b.y == 400; });
    EXPECT_EQ(books, 0) << "the shortcut's side opened the way";
}

}  // namespace
