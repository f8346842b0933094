// The home town's rooms as this chapter furnishes them, entered from the shipped room
// files: who stands where and says their lines, what is closed off, and where the
// shelter's street is reached from.
#include <string>

#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "game/core/find.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/story/light/town_rooms.h"
#include "tests/game/story/story_fixture.h"

using namespace npc_test;

namespace {

class TownRooms : public story_test::ShippedRooms {
protected:
    // The live instance of `type` at (x, y), or null.
    static eng::Instance* at(const char* type, double x, double y) {
        for (int k = 0; eng::Instance* i = find_named(type, k); ++k)
            if (i->x == x && i->y == y) return i;
        return nullptr;
    }
};

TEST_F(TownRooms, TownspeopleStandWithTheirLooksAndDepths) {
    struct Case {
        const char* room;
        const char* type;
        double x, y;
        const char* look;
        double depth;  // 0: from y
    };
    const Case cases[] = {
        {"room_diner", "obj_npc_room", 185, 95, "spr_npc_most_improved_1997_ch2", 0},
        {"room_diner", "obj_npc_room", 200, 95, "spr_npc_brawnel", 0},
        {"room_diner", "obj_npc_room_animated", 36, 74, "spr_npc_dwyla_mom_no1", 0},
        {"room_diner", "obj_npc_room", 42, 120, "spr_npc_dwyla_dad_diner", 0},
        {"room_diner", "obj_npc_room_animated", 240, 152, "spr_npc_vimsy_ukelele", 4000},
        {"room_diner", "obj_npc_room", 240, 175, "spr_wexmoor_lt", 0},
        {"room_diner", "obj_npc_room", 55, 160, "spr_npc_ficus", 0},
        {"room_lw_frosto_pizza", "obj_npc_room", 234, 91, "spr_pibblecoat_sit_phone", 100},
        {"room_lw_frosto_pizza", "obj_npc_room", 77, 52, "spr_npc_gelatto_mop", 0},
        {"room_lw_frosto_pizza", "obj_npc_room", 73, 133, "spr_npc_glacihound", 95000},
        {"room_town_north", "obj_npc_sign", 1255, 70, "spr_flowershop_sign", 98700},
        {"room_town_north", "obj_npc_room", 1050, 190, "spr_smallfrog", 0},
        {"room_town_north", "obj_npc_room", 1135, 105, "spr_npc_bunbun", 0},
        {"room_town_north", "obj_npc_room", 1295, 105, "spr_npc_grumbleeye", 0},
        {"room_graveyard", "obj_npc_room", 87, 50, "spr_npc_ferrow_back", 0},
        {"room_town_south", "obj_npc_sign", 150, 100, "spr_ovkind", 0},
        {"room_town_south", "obj_npc_sign", 177, 110, "spr_npc_ovkin_bike_broken", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.look);
        SetUp();
        go(c.room);
        eng::Instance* n = at(c.type, c.x, c.y);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->sprite_index, spr(c.look));
        if (c.depth != 0) EXPECT_EQ(n->depth, c.depth);
        else EXPECT_EQ(n->depth, 100000 - 10 * (c.y + n->sprite_height()));
        // Nobody stands twice.
        int same = 0;
        for (int k = 0; eng::Instance* i = find_named(c.type, k); ++k) same += i->sprite_index == n->sprite_index;
        EXPECT_EQ(same, 1);
        TearDown();
    }
}

// The townspeople the rooms now make still say their own lines.
TEST_F(TownRooms, TheMovedTownspeopleStillTalk) {
    struct Case {
        const char* room;
        const char* type;
        double x, y;
        const char* words;
        double msc;
    };
    const Case cases[] = {
        {"room_diner", "obj_npc_room", 240, 175, "Dwyla works here", 0},
        {"room_lw_frosto_pizza", "obj_npc_room", 77, 52, "co-worker", 0},
        {"room_lw_frosto_pizza", "obj_npc_room", 234, 91, "", 1020},
        {"room_town_north", "obj_npc_room", 1050, 190, "Ribbit", 0},
        {"room_town_north", "obj_npc_sign", 1255, 70, "CLOSED", 0},
        {"room_graveyard", "obj_npc_room", 87, 50, "", 1045},
        {"room_town_south", "obj_npc_sign", 150, 100, "", 1028},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(int(c.x)));
        SetUp();
        go(c.room);
        eng::Instance* n = at(c.type, c.x, c.y);
        ASSERT_NE(n, nullptr);
        scr_interact(*n);
        if (c.msc != 0) {
            EXPECT_EQ(global.msc, c.msc);
        } else {
            ASSERT_FALSE(shown().empty());
            EXPECT_NE(shown()[0].find(c.words), std::string::npos) << shown()[0];
        }
        TearDown();
    }
}

TEST_F(TownRooms, InTheDinerZunkaStaysBehindForTheWholeVisit) {
    global.char_[1] = 2;
    go("room_diner");
    auto* z = eng::find<obj_caterpillarchara>();
    ASSERT_NE(z, nullptr);
    const double zx = z->x, zy = z->y;
    hold({ow_test::up});
    frame(20);
    release_all();
    EXPECT_FALSE(z->visible);
    EXPECT_EQ(z->x, zx);
    EXPECT_EQ(z->y, zy);
    EXPECT_NE(at("obj_marker", 7, 172), nullptr);
    EXPECT_NE(at("obj_marker", 236, 212), nullptr);
}

TEST_F(TownRooms, TheLibraryLabIsClosedInEveryChapterAndEmptiedOnlyInThisOne) {
    for (double chapter : {1.0, 2.0}) {
        SCOPED_TRACE(chapter);
        SetUp();
        global.chapter = chapter;
        const int lib = eng::world().rooms().find("room_library");
        enter(lib);
        EXPECT_NE(at("obj_solidblock", 115, 50), nullptr);
        eng::Instance* w = at("obj_readable_room1", 144, 52);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->image_xscale, 1.6);
        TearDown();
    }
    // Townspeople standing there when the room is set up are sent home in this chapter.
    SetUp();
    in_room("room_library");
    ow::create_named("obj_npc_room", 60, 200);
    ow::create_named("obj_npc_facing", 90, 200);
    eng::instance_create<obj_ch2_town_library>(0, 0);
    EXPECT_EQ(count_named("obj_npc_room"), 0);
    EXPECT_EQ(count_named("obj_npc_facing"), 0);
    TearDown();
    SetUp();
    global.chapter = 1;
    in_room("room_library");
    ow::create_named("obj_npc_room", 60, 200);
    eng::instance_create<obj_ch2_town_library>(0, 0);
    EXPECT_EQ(count_named("obj_npc_room"), 1);
}

TEST_F(TownRooms, TheNorthStreetClosesTheShopAndLeadsToTheShelter) {
    go("room_town_north");
    EXPECT_EQ(count_named("obj_doorX"), 0);
    EXPECT_NE(at("obj_solidblock", 1250, 96), nullptr);
    EXPECT_NE(at("obj_readable_room1", 920, 60), nullptr);
    obj_mainchara* p = eng::find<obj_mainchara>();
    ASSERT_NE(p, nullptr);
    p->x = 405;
    p->y = 70;
    hold({ow_test::up});
    for (int i = 0; i < 60 && room_name() != "room_town_shelter"; ++i) frame();
    release_all();
    ASSERT_EQ(room_name(), "room_town_shelter");
    frame(30);
    p = eng::find<obj_mainchara>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 150);
    // And back up the same way.
    hold({ow_test::up});
    for (int i = 0; i < 60 && room_name() != "room_town_north"; ++i) frame();
    release_all();
    ASSERT_EQ(room_name(), "room_town_north");
    frame(2);
    p = eng::find<obj_mainchara>();
    EXPECT_EQ(p->x, 400);
    EXPECT_EQ(p->y, 80);
}

}  // namespace
