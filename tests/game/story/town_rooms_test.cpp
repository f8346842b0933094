// The home town's rooms as this chapter furnishes them, entered from the shipped room
// files: who stands where and says their lines, what is closed off, and where the
// shelter's street is reached from.
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/story/light/town_rooms.h"
#include "game/text/obj_choicer.h"
#include "tests/game/story/reach_fixture.h"

using namespace npc_test;

namespace {

class TownRooms : public story_test::Reach {
protected:
    // The live instance of `type` at (x, y), or null.
    // Confirms through the boxes, taking the first answer of any choice; false when a box stays.
    bool through(int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (!d_ex()) {
                frame();
                return true;
            }
            if (eng::exists<obj_choicer_neo>()) {
                hold({ow_test::left});
                frame(2);
                release_all();
            }
            press(ow_test::confirm);
        }
        return false;
    }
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

// The townspeople the rooms now make still say their own lines to a player who walks up to them
// and presses confirm.
TEST_F(TownRooms, TheMovedTownspeopleStillTalk) {
    struct Case {
        const char* room;
        const char* type;
        double x, y;
        const char* words;
        double msc;
        // Where he walks to first and turns, when the way up to the person is not the plain
        // one (x 0: any side will do)
        double fx = 0, fy = 0;
        ow_test::Button face = ow_test::up;
    };
    const Case cases[] = {
        // Walking up from below finds nothing to talk to: he is talked to from his right.
        {"room_diner", "obj_npc_room", 240, 175, "Dwyla works here", 0, 268, 176, ow_test::left},
        {"room_lw_frosto_pizza", "obj_npc_room", 77, 52, "co-worker", 0},
        {"room_lw_frosto_pizza", "obj_npc_room", 234, 91, "", 1020},
        {"room_town_north", "obj_npc_room", 1050, 190, "Ribbit", 0},
        // The shop's step is below the sign and a townsman beside it: it is read from its left.
        {"room_town_north", "obj_npc_sign", 1255, 70, "CLOSED", 0, 1230, 50,
         ow_test::right},
        {"room_graveyard", "obj_npc_room", 87, 50, "", 1045},
        {"room_town_south", "obj_npc_sign", 150, 100, "", 1028},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(int(c.x)));
        SetUp();
        go(c.room);
        eng::Instance* n = at(c.type, c.x, c.y);
        ASSERT_NE(n, nullptr);
        frame(10);
        ASSERT_NE(hero(), nullptr);
        if (c.fx != 0) {
            walk_to(c.fx, c.fy, false);
            lean(c.face, 2);
            press(ow_test::confirm);
            frame(3);
            ASSERT_TRUE(d_ex()) << "no box when he turns to the person and presses confirm";
        } else {
            ASSERT_TRUE(talk_to(*n)) << "no box when he walks up and presses confirm";
        }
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


// The stager's bystanders and the police desk's talk points stand where the rooms' own
// stagers put them, each once: the room files place none of them.
TEST_F(TownRooms, StagedTalkersStandWhereTheirStagerPutsThem) {
    struct Case {
        const char* room;
        double plot;
        const char* type;
        double x, y;
        const char* look;  // null: an invisible talk point
    };
    const Case cases[] = {
        {"room_town_mid", 20, "obj_npc_room", 170, 65, "spr_npc_snailcar"},
        {"room_town_mid", 20, "obj_npc_room", 91, 65, "spr_npc_donutcar"},
        {"room_town_mid", 20, "obj_npc_room", 1155, 85, "spr_npc_scarflady"},
        {"room_town_south", 15, "obj_npc_room", 832, 130, "spr_npc_snailcar"},
        {"room_town_south", 15, "obj_npc_room", 750, 130, "spr_npc_donutcar"},
        {"room_town_south", 15, "obj_npc_room", 847, 51, "spr_lw_car_gray_down"},
        {"room_town_south", 15, "obj_npc_room_animated", 910, 57, "spr_azkara_benchpress"},
        {"room_lw_police", 20, "obj_npc_sign", 154, 143, nullptr},
        {"room_lw_police", 20, "obj_npc_sign", 154, 120, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + (c.look ? c.look : "talk point") + " y " + std::to_string(int(c.y)));
        SetUp();
        global.plot = c.plot;
        go(c.room);
        eng::Instance* n = at(c.type, c.x, c.y);
        ASSERT_NE(n, nullptr);
        if (!c.look) {
            EXPECT_FALSE(n->visible);
            TearDown();
            continue;
        }
        EXPECT_EQ(n->sprite_index, spr(c.look));
        int same = 0;
        for (int k = 0; eng::Instance* i = find_named(c.type, k); ++k)
            same += i->sprite_index == n->sprite_index && std::abs(i->x - c.x) < 1;
        EXPECT_EQ(same, 1) << "nobody stands twice";
        TearDown();
    }
    // Before the jam the south street has no parked cars and no bystanders of the stager.
    SetUp();
    global.plot = 10;
    go("room_town_south");
    EXPECT_EQ(at("obj_npc_room", 832, 130), nullptr);
    for (int k = 0; eng::Instance* i = find_named("obj_npc_room", k); ++k)
        EXPECT_NE(i->sprite_index, spr("spr_npc_snailcar")) << "at " << i->x << ", " << i->y;
}

// After the grocer's talk he calls Vrell back once Vrell walks away from him, and not while
// Vrell still stands where he talked to him.
TEST_F(TownRooms, TheGrocerCallsVrellBackOnlyWhenHeWalksAway) {
    go("room_town_mid");
    eng::Instance* grocer = nullptr;
    for (int k = 0; eng::Instance* i = find_named("obj_npc_facing", k); ++k) grocer = i;
    ASSERT_NE(grocer, nullptr);
    obj_mainchara* v = hero();
    v->x = grocer->x;
    v->y = grocer->y + 30;  // just below him, facing up
    frame();
    scr_interact(*grocer);
    EXPECT_EQ(global.msc, 370);
    ASSERT_TRUE(through());
    frame(10);
    EXPECT_EQ(global.flag[velflags::grocertalk], 1);
    EXPECT_FALSE(d_ex()) << "called back where he stood";
    EXPECT_EQ(global.interact, 0);
    v->y = 130;  // walks down the street
    frame(2);
    EXPECT_TRUE(d_ex());
    EXPECT_EQ(global.msc, 380);
    ASSERT_TRUE(through());
    frame();
    EXPECT_EQ(global.flag[velflags::grocertalk], 2);
    EXPECT_EQ(global.interact, 0);
}


// At story value 8 (as after loading a save there) Zunka waits by the wall of the empty
// square and Akwen beside her, each with their own words, and the empty town's song plays.
TEST_F(TownRooms, AtStoryValueEightZunkaAndAkwenWaitInTheSquareWithTheirOwnWords) {
    auto says = [](const char* words) {
        for (const std::string& m : global.msg)
            if (m.find(words) != std::string::npos) return true;
        return false;
    };
    global.darkzone = 1;
    global.plot = 8;
    go("room_dw_castle_area_2");
    ASSERT_TRUE(snd_is_playing(global.currentsong[1]));
    EXPECT_EQ(eng::sound_get_name(int(global.currentsong[0])), "castletown_empty.ogg");
    eng::Instance* zunka = find_named("obj_npc_room", 0);
    eng::Instance* akwen = find_named("obj_npc_facing", 0);
    ASSERT_NE(zunka, nullptr);
    ASSERT_NE(akwen, nullptr);
    EXPECT_EQ(zunka->sprite_index, spr("spr_zunkal_wall_eyes"));
    struct Case {
        eng::Instance* who;
        double dummyhug;
        const char* words;
    };
    const Case cases[] = {
        {zunka, 0, "hat back on"},  {zunka, 0, "stuck out here with Akwen"}, {zunka, 1, "hugging a statue"},
        {akwen, 0, "old classroom"}, {akwen, 1, "training dummy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        global.flag[velflags::dummyhug] = c.dummyhug;
        scr_interact(*c.who);
        EXPECT_TRUE(says(c.words));
        EXPECT_FALSE(says("Nice day")) << global.msg[0];
        ASSERT_TRUE(finish());
        frame(3);
    }
}

}  // namespace
