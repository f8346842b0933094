// Doors walked by input through the player in the shipped rooms: arriving by one door and
// walking into another leads where the way back should, and sets the party down at the marker
// beside the door used. Each case is a way the world check found missing or wrong.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "game/save/obj_savemenu.h"
#include "game/story/cyber/shortcut_door.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/core/interact_states.h"
#include "game/overworld/obj_mainchara.h"
#include "tests/game/story/story_fixture.h"

namespace {

class WorldWalks : public story_test::ShippedRooms {
protected:
    // Enters `room` as a door would, setting the player down by arrival `code`.
    void arrive(const char* room, int code, double plot) {
        global.plot = plot;
        global.darkzone = 1;
        global.interact = interact::door;
        global.entrance = code;
        go(room);
        frame(20);  // the arrival's freeze
    }
    // Holds the keys until another room stands (at most `most` frames); its name.
    std::string walk(std::initializer_list<ow_test::Button> keys, int most = 400) {
        const int before = eng::world().room();
        hold(keys);
        for (int i = 0; i < most && eng::world().room() == before; ++i) frame();
        release_all();
        frame(20);
        return room_name();
    }
    static bool at(double x, double y) { return hero() && hero()->x == x && hero()->y == y; }
    static bool box_open() { return eng::exists<obj_dialoguer>() || eng::exists<obj_savemenu>(); }
};

TEST_F(WorldWalks, EachDoorLeadsBackToTheDoorItCameBy) {
    struct Case {
        const char* room;
        int code;
        double plot;
        std::initializer_list<ow_test::Button> keys;
        const char* to;
        double x, y;  // the marker beside the door leading back
    };
    const Case cases[] = {
        // The UFO plates corridor: each door down leads under the hall door it was entered by.
        {"room_dw_mansion_east_2f_c_a", 23, 130, {ow_test::down}, "room_dw_mansion_east_2f_c", 305, 200},
        {"room_dw_mansion_east_2f_c_a", 22, 130, {ow_test::down}, "room_dw_mansion_east_2f_c", 1210, 200},
        {"room_dw_mansion_east_2f_c_b", 21, 130, {ow_test::down, ow_test::left}, "room_dw_mansion_east_2f_c", 785, 350},
        // The clikkit street's stairs up to the tower platforms (landing on the console's side of
        // the fake wall), and the far door, open once the puzzle is solved, back down to the street.
        {"room_dw_city_clikkit", 1, 75, {ow_test::up}, "room_dw_city_mice3", 60, 44},
        {"room_dw_city_mice3", 2, 75, {ow_test::right}, "room_dw_city_clikkit", 860, 200},
        // The west teacup shaft's top door and the dinner-party hall's west door.
        {"room_dw_mansion_east_teacup", 23, 130, {ow_test::right}, "room_dw_mansion_east_2f_a", 92, 300},
        {"room_dw_mansion_east_2f_a", 23, 130, {ow_test::left}, "room_dw_mansion_east_teacup", 530, 1780},
        // The lit square's east door to the practice hall, from the marker beside it.
        {"room_dw_castle_area_2_transformed", 24, 20, {ow_test::right}, "room_castle_tutorial", 90, 200},
        // The old forest's dancers' hall is walked out of from where it sets the party down.
        {"room_forest_dancers1", 1, 0, {ow_test::left}, "room_forest_area5", 1500, 460},
    };
    for (const Case& c : cases) {
        arrive(c.room, c.code, c.plot);
        ASSERT_TRUE(hero()) << c.room;
        // Ivrana walks with him in the city: the tower room's opening casts her.
        if (std::string(c.room) == "room_dw_city_clikkit") global.char_ = {1, 4, 0};
        EXPECT_EQ(walk(c.keys), c.to) << c.room << " by arrival " << c.code;
        EXPECT_TRUE(at(c.x, c.y)) << c.room << " -> " << c.to << ": at (" << (hero() ? hero()->x : -1) << ","
                                  << (hero() ? hero()->y : -1) << ")";
        TearDown();
        SetUp();
    }
}

// A shortcut door sends the party to arrival w of the room chosen: each such room has one, and
// a doorframe of its own to travel on from.
TEST_F(WorldWalks, EveryShortcutDestinationSetsThePartyDownAtItsMarkerW) {
    for (const char* room : {"room_dw_mansion_entrance", "room_dw_cyber_battle_maze_2", "room_dw_city_intro"}) {
        arrive(room, 23, 130);
        ASSERT_TRUE(hero()) << room;
        eng::Instance* w = eng::find<obj_markerw>();
        ASSERT_TRUE(w) << room << " has no marker w";
        EXPECT_TRUE(at(w->x, w->y)) << room;
        EXPECT_TRUE(eng::exists<obj_shortcut_door>()) << room << " has no doorframe to go on from";
        TearDown();
        SetUp();
    }
}

// Mouse room 1 cannot be left down its stairs before the mice are dealt with: each try down
// meets Ivrana's watch, the fourth her question, and never the door below.
TEST_F(WorldWalks, MouseRoomOneIsNotLeftPastItsExitWatch) {
    global.char_[1] = 4;
    arrive("room_dw_city_mice", 1, 70);
    ASSERT_TRUE(hero());
    ASSERT_TRUE(confirm_until([] { return global.interact == interact::free && !d_ex(); }));
    for (int attempt = 0; attempt < 4 && room_name() == "room_dw_city_mice"; ++attempt) {
        hold({ow_test::down});
        for (int i = 0; i < 200 && global.interact == interact::free && room_name() == "room_dw_city_mice"; ++i)
            frame();
        release_all();
        frame(20);
        if (attempt < 3) {
            ASSERT_TRUE(confirm_until([] { return global.interact == interact::free && !d_ex(); }));
        }
    }
    EXPECT_EQ(room_name(), "room_dw_city_mice") << "the door below took him past the watch";
    EXPECT_LT(global.plot, 72);
}

// The save point the Queen's battle leaves at (905, 40) stands in an alcove of the wall band:
// walked up to facing up, confirm opens it.
TEST_F(WorldWalks, TheSavePointAfterTheQueensBattleIsReachedOnFoot) {
    arrive("room_dw_mansion_east_4f_d", 19, 165);
    ASSERT_TRUE(hero());
    hold({ow_test::left});
    for (int i = 0; i < 200 && hero()->x > 905; ++i) frame();
    walk_until_still({ow_test::up});
    press(ow_test::confirm);
    frame(3);
    EXPECT_TRUE(box_open()) << "at (" << hero()->x << "," << hero()->y << ")";
}

// The king sits solid in his cell: walking at him stops beside him, and he is talked to there.
TEST_F(WorldWalks, TheKingStopsThePartyAndIsTalkedToBesideHim) {
    arrive("room_dw_castle_dungeon", 23, 20);
    ASSERT_TRUE(hero());
    eng::Instance* king = nullptr;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == "obj_npc_king") king = &i;
    });
    ASSERT_TRUE(king);
    // Along the floor to a little short of him (the guard stands in the way at the top of the
    // cell), up until his feet are level with the king's, then right at him.
    hold({ow_test::right});
    for (int i = 0; i < 400 && hero()->bbox_right() < king->bbox_left() - 40; ++i) frame();
    hold({ow_test::up});
    for (int i = 0; i < 200 && hero()->bbox_bottom() > king->bbox_bottom(); ++i) frame();
    walk_until_still({ow_test::right});
    EXPECT_LE(hero()->bbox_right(), king->bbox_left()) << "he walked onto the king";
    press(ow_test::confirm);
    frame(3);
    EXPECT_EQ(global.flag[velflags::kingtalk], 1);
    EXPECT_TRUE(box_open());
}

}  // namespace
