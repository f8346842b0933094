// Rooms that were only names until now, walked through both ways: the castle town, its great
// east door and west cliff off the tutorial hall and the square, the hospital's second ward off
// its hallway, the town hall beside the church, and the butler's shop off the mansion entrance.
// Each door leads where its route says and sets the party down at the marker for that way in.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/overworld/doors.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "tests/game/story/story_fixture.h"

namespace {

class LeftoverRooms : public story_test::ShippedRooms {
protected:
    // Walks the player onto the named door of `from` and on until another room stands.
    std::string through(const char* from, std::pair<double, double> door, double plot, double dark) {
        global.plot = plot;
        global.darkzone = dark;
        go(from);
        frame(2);
        eng::Instance* d = nullptr;
        eng::with<obj_doorparent>([&](obj_doorparent& x) {
            if (x.x == door.first && x.y == door.second) d = &x;
        });
        if (!d) return "no door there";
        // His mask box (his lower body) onto the door.
        hero()->x = d->x;
        hero()->y = d->y - (hero()->bbox_top() - hero()->y);
        const int before = eng::world().room();
        for (int i = 0; i < 90 && eng::world().room() == before; ++i) frame();
        frame(2);
        return room_name();
    }
    // Where the marker of that type stands in the room now.
    static bool at_marker(const char* marker) {
        eng::Instance* m = nullptr;
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (!m && i.type_info().name == std::string(marker)) m = &i;
        });
        return m && hero() && hero()->x == m->x && hero()->y == m->y;
    }
};

TEST_F(LeftoverRooms, EachDoorLeadsWhereItsRouteSaysBothWays) {
    struct Case {
        const char* from;
        std::pair<double, double> door;
        double plot, dark;
        const char* to;
        const char* marker;
    };
    const Case cases[] = {
        {"room_castle_tutorial", {480, 32}, 20, 1, "room_castle_town", "obj_markerX"},
        {"room_castle_town", {32, 180}, 20, 1, "room_castle_tutorial", "obj_markerX"},
        {"room_castle_tutorial", {988, 180}, 20, 1, "room_dw_castle_east_door", "obj_markerw"},
        {"room_dw_castle_east_door", {300, 440}, 20, 1, "room_castle_tutorial", "obj_markerw"},
        {"room_dw_castle_area_2_transformed", {32, 1100}, 20, 1, "room_dw_castle_west_cliff", "obj_markerX"},
        {"room_dw_castle_west_cliff", {588, 180}, 20, 1, "room_dw_castle_area_2_transformed", "obj_markerr"},
        {"room_dw_castle_west_cliff", {588, 180}, 5, 1, "room_dw_castle_area_2", "obj_markerr"},
        {"room_hospital_hallway", {300, 40}, 20, 0, "room_hospital_room2", "obj_markerC"},
        {"room_hospital_room2", {140, 230}, 20, 0, "room_hospital_hallway", "obj_markerD"},
        {"room_town_church", {588, 200}, 20, 0, "room_townhall", "obj_markerX"},
        {"room_townhall", {140, 230}, 20, 0, "room_town_church", "obj_markerX"},
        {"room_shop_ch2_tuxl", {300, 440}, 120, 1, "room_dw_mansion_entrance", "obj_markerv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(through(c.from, c.door, c.plot, c.dark), c.to) << c.from;
        EXPECT_TRUE(at_marker(c.marker)) << c.from << " -> " << c.to;
        TearDown();
        SetUp();
    }
}

TEST_F(LeftoverRooms, WhatTheRoomsHoldToExamineAndTalkTo) {
    struct Case {
        const char* room;
        double dark;
        int zones;
    };
    const Case cases[] = {{"room_castle_town", 1, 2}, {"room_dw_castle_east_door", 1, 1},
                          {"room_dw_castle_west_cliff", 1, 2}, {"room_hospital_room2", 0, 5},
                          {"room_townhall", 0, 3}};
    for (const Case& c : cases) {
        global.darkzone = c.dark;
        go(c.room);
        frame(2);
        EXPECT_EQ(eng::count<obj_readable_room1>(), c.zones) << c.room;
        EXPECT_NE(hero(), nullptr) << c.room;
        TearDown();
        SetUp();
    }
    go("room_castle_town");
    EXPECT_EQ(eng::count<obj_savepoint>(), 1);
}

// With nine recruits home after the chapter the music room's door stands in the practice room;
// leaving the shop sets the party down before that door, so one step up goes back in.
TEST_F(LeftoverRooms, LeavingTheMusicRoomSetsThePartyDownBeforeItsDoor) {
    using namespace velflags;
    for (int f : {recruit_wezzolance, recruit_clikkit, recruit_zinkat, recruit_zipcoil,
                  recruit_nibbet, recruit_pobapobaden, recruit_tuxlet, recruit_zipzipcoil,
                  recruit_zinkat_manager})
        global.flag[size_t(f)] = 1;
    ASSERT_EQ(through("room_castle_tutorial", {640, 126}, 200, 1), "room_shop_ch2_music");
    frame(60);
    for (int k = 0; k < 3; ++k) {
        press(ow_test::down);
        frame(3);
    }
    press(ow_test::confirm);  // Exit
    const auto back_in_the_room = [] {
        return eng::world().room() == eng::world().rooms().find("room_castle_tutorial");
    };
    ASSERT_TRUE(confirm_until(back_in_the_room, 400));
    frame(5);
    obj_doorparent* door = nullptr;
    eng::with<obj_doorparent>([&](obj_doorparent& d) {
        if (d.x == 640 && d.y == 126) door = &d;
    });
    ASSERT_NE(door, nullptr);
    ASSERT_NE(hero(), nullptr);
    EXPECT_LT(hero()->bbox_left(), door->bbox_right()) << hero()->x;
    EXPECT_GT(hero()->bbox_right(), door->bbox_left()) << hero()->x;
    EXPECT_GT(hero()->bbox_top(), door->bbox_bottom()) << "not set down on the door itself";
    EXPECT_LT(hero()->bbox_top(), door->bbox_bottom() + 100) << hero()->y;
    hold({ow_test::up});
    for (int i = 0; i < 40 && room_name() == "room_castle_tutorial"; ++i) frame();
    release_all();
    frame(30);
    EXPECT_EQ(room_name(), "room_shop_ch2_music");
}

// After the chapter the practice room has a shoe seller by its east door; coming back through
// that door must not set the party down inside her.
TEST_F(LeftoverRooms, ComingBackFromTheEastDoorAfterTheChapterStandsClearOfItsPeople) {
    ASSERT_EQ(through("room_dw_castle_east_door", {300, 440}, 205, 1), "room_castle_tutorial");
    ASSERT_NE(hero(), nullptr);
    int people = 0;
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        ++people;
        EXPECT_FALSE(eng::instances_overlap(*hero(), n)) << "someone at " << n.x << ", " << n.y;
    });
    EXPECT_GE(people, 4);  // the worm, the mannequins and the seller at least
}

}  // namespace
