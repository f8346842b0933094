// The alternate route as the player meets it: which frozen encounters move it on, what loses it,
// how the rooms it touches change with its progress, and the fight at the fountain that ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/battle/present/exits.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/musicers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/altroute/fountain_ending.h"
#include "game/story/altroute/manipulator.h"
#include "game/story/finale_post/fountain.h"
#include "game/text/obj_writer.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

using namespace velflags;

// Drives the alternate route in small built rooms and in the shipped ones, then reads back flags,
// sounds and objects. The shared state is global.flag: a test writes progress and loss, enters a
// room, steps some frames and checks what changed. The moment of writing matters, because flags
// set before entering show how a room is built, while flags set afterwards show how the standing
// manipulator reacts. Tests that walk a table call SetUp again for each row, so no row leans on
// the state left by the one before. The fountain tests add a scene followed by its step number,
// con.
class AltRoute : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
    }
    // A room of the route holding `placed`, then its manipulator (placed last, as in the rooms).
    void enter_room(const std::string& name, std::vector<Placed> placed = {}) {
        // The list is taken by value, so adding the manipulator here leaves the caller's row as it
        // was. Flags that should shape the room must already be written when this is called.
        placed.push_back({"obj_weirdroute_manipulator", 0, 0});
        enter(room_with(name, placed, 2000, 480));
    }
    // Counts exact matches of the name over the whole log, which keeps growing as the test runs. A
    // test that cares about one stretch of play clears the log first, as the progress table does.
    static int sounds(const char* name) {
        const auto& log = ow::sound_log();
        return int(std::count(log.begin(), log.end(), std::string(name)));
    }
    // Sorted because the order in which the engine visits the enemies is no part of the test. The
    // expected lists are compared as whole vectors and so must be written in ascending order.
    static std::vector<double> chase_flags() {
        std::vector<double> out;
        eng::with<obj_chaseenemy>([&](obj_chaseenemy& e) { out.push_back(e.encounterflag); });
        std::sort(out.begin(), out.end());
        return out;
    }
};

// ---- progress and failure ----

TEST_F(AltRoute, FrozenEncountersClimbTheFirstStepsAndAnyOtherOutcomeLosesTheRoute) {
    struct Case {
        const char* what;
        double progress, failed;
        // Pairs of flag number and the outcome stored there. By the rows' own labels 6 is frozen,
        // 2 spared, 1 killed and 3 pacified.
        std::vector<std::pair<int, double>> outcomes;
        double want_progress, want_failed;
        // Exact counts of the two sounds, so a chime that is missing or played twice fails the row
        // even when the flags come out right.
        int chimes, fail_sounds;
    };
    // The steps run 0, 1, 1.5, 1.75, 2, and each needs its whole group of foes frozen. The row
    // that starts at 1 with all nine outcomes set passes 1.5 and 1.75 on its way to 2 and so
    // expects three chimes. A loss blocks the climb at 1.75 but not the start: from 0 with failed
    // at 1, freezing 531 still gives progress 1, and failed stays 1.
    const std::vector<Case> cases = {
        {"the first virus frozen starts it", 0, 0, {{531, 6}}, 1, 0, 1, 0},
        {"the start ignores an earlier loss", 0, 1, {{531, 6}}, 1, 1, 1, 0},
        {"the first virus spared does nothing yet", 0, 0, {{531, 2}}, 0, 0, 0, 0},
        {"the split and both salesman's house foes frozen", 1, 0, {{559, 6}, {560, 6}, {561, 6}}, 1.5, 0, 1, 0},
        {"two of three frozen is not enough", 1, 0, {{559, 6}, {560, 6}}, 1, 0, 0, 0},
        {"both first traffic foes", 1.5, 0, {{562, 6}, {563, 6}}, 1.75, 0, 1, 0},
        {"the second traffic pair and both big-room foes", 1.75, 0, {{564, 6}, {565, 6}, {532, 6}, {533, 6}}, 2, 0, 1, 0},
        {"a save holding every outcome climbs to 2 at once",
         1,
         0,
         {{559, 6}, {560, 6}, {561, 6}, {562, 6}, {563, 6}, {564, 6}, {565, 6}, {532, 6}, {533, 6}},
         2,
         0,
         3,
         0},
        {"a lost route does not climb", 1.75, 1, {{564, 6}, {565, 6}, {532, 6}, {533, 6}}, 1.75, 1, 0, 0},
        {"the later steps belong to the scenes", 2, 0, {}, 2, 0, 0, 0},
        {"sparing a salesman's house foe loses it", 1, 0, {{560, 2}}, 1, 1, 0, 1},
        {"killing a mansion foe loses it", 3, 0, {{534, 1}}, 3, 1, 0, 1},
        {"pacifying one loses it too", 8, 0, {{556, 3}}, 8, 1, 0, 1},
        {"before the start nothing can be lost", 0, 0, {{560, 1}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Entered before the row's flags are written: this table is about the manipulator noticing
        // outcomes while it stands in the room, not about what it does on creation.
        enter_room("room_dw_city_big_1");
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        if (auto* m = eng::find<obj_weirdroute_manipulator>()) {
            // The manipulator was made while the flags still held their starting values, so its
            // own copies are brought level with the row. The row that begins lost at 1.75 counts
            // on this kind of match: its loss is old and must give no fail sound.
            m->lastphase = c.progress;
            m->failstate = c.failed;
        }
        for (auto [f, v] : c.outcomes) global.flag[size_t(f)] = v;
        // Drops whatever was logged while the room was being entered, so the counts below cover
        // just the five frames that follow.
        ow::sound_log().clear();
        // Several frames, not one, so that a row with three steps to climb has time for all of
        // them and a sound repeated on later frames would be counted.
        frame(5);
        EXPECT_EQ(global.flag[sidebprogress], c.want_progress) << c.what;
        EXPECT_EQ(global.flag[sidebfailed], c.want_failed) << c.what;
        EXPECT_EQ(sounds(altroute::kProgressSound), c.chimes) << c.what;
        EXPECT_EQ(sounds(altroute::kFailSound), c.fail_sounds) << c.what;
    }
}

// The loss comes from scr_sideb_fail and not from an encounter flag, so the manipulator has to
// notice a change made by other code. The frame before the call lets it run once with the route
// intact. Ten frames follow, and a count of exactly 1 shows that the sound is not repeated while
// the failure lasts. Progress stays at 5 although the phase drops from 2 to 0, so code that asks
// whether the route is active cannot go by progress alone.
TEST_F(AltRoute, ALossFromAnywhereElseIsHeardOnceAndThePhaseFallsToZero) {
    global.flag[sidebprogress] = 5;
    enter_room("room_dw_city_big_1");
    EXPECT_EQ(scr_sideb_get_phase(), 2);
    frame();
    scr_sideb_fail();  // a refusal in some scene's dialogue
    frame(10);
    EXPECT_EQ(sounds(altroute::kFailSound), 1);
    EXPECT_EQ(scr_sideb_get_phase(), 0);
    EXPECT_EQ(global.flag[sidebprogress], 5) << "progress itself stays";
}

// The room is built without a city musicer. The check at 3 shows that none appears too early,
// which ties the one found a frame later to the change to 4.
TEST_F(AltRoute, ReachingFourTurnsTheCitySongOver) {
    global.flag[sidebprogress] = 3;
    enter_room("room_dw_city_big_2");
    frame();
    EXPECT_FALSE(eng::exists<obj_musicer_city>());
    global.flag[sidebprogress] = 4;
    frame();
    EXPECT_TRUE(eng::exists<obj_musicer_city>()) << "one is made when the room has none";
}

// ---- the rooms ----

TEST_F(AltRoute, RoomsAreRebuiltForTheProgressTheyAreEnteredWith) {
    struct Case {
        const char* room;
        double progress, failed;
        // Objects put into the room ahead of the manipulator, as targets for its removals. A row's
        // position can matter: obj_readable_room1 at x 100 must go, while the same type at x 300
        // in the same room at the same progress must stay.
        std::vector<Placed> placed;
        std::vector<double> chasers;  // encounter flags of the chase enemies made
        // This checks absence and nothing more, so it can also name a type that was never placed:
        // the obj_saucer row at progress 0 uses it to show that no obj_overworld_bulletarea was
        // made.
        const char* gone;             // a type that must have been removed ("" none)
        // Also covers things the room gains. At progress 9 obj_overworld_bulletarea is named here
        // although the row places just a saucer, so the manipulator has to have created it.
        const char* kept;             // a type that must still stand ("" none)
    };
    // Most rooms come in pairs, on and off the route, so that a change made regardless of progress
    // fails one of the two. Traffic room 1 at 1.5 must lose its car generator and gain foes 562
    // and 563; at 1 it keeps the generator and gains none. The lost rows repeat a progress that
    // would make foes and expect an empty list.
    const std::vector<Case> cases = {
        {"room_dw_city_jubbert_house", 1, 0, {}, {560, 561}, "", ""},
        {"room_dw_city_jubbert_house", 1, 1, {}, {}, "", ""},
        {"room_dw_city_traffic_1",
         1.5,
         0,
         {{"obj_traffic_car_generator", 100, 100}, {"obj_npc_room", 300, 200}},
         {562, 563},
         "obj_traffic_car_generator",
         ""},
        {"room_dw_city_traffic_1", 1, 0, {{"obj_traffic_car_generator", 100, 100}}, {}, "", "obj_traffic_car_generator"},
        {"room_dw_city_traffic_2", 1.75, 0, {{"obj_npc_room", 300, 200}}, {564, 565}, "obj_npc_room", ""},
        {"room_dw_city_intro", 1.5, 0, {{"obj_npc_room", 300, 200}}, {}, "obj_npc_room", ""},
        {"room_dw_city_intro", 1, 0, {{"obj_npc_room", 300, 200}}, {}, "", "obj_npc_room"},
        {"room_dw_city_traffic_3", 5, 0, {}, {553, 554}, "", ""},
        {"room_dw_city_traffic_3", 5, 1, {}, {}, "", ""},
        {"room_dw_mansion_entrance", 0, 0, {{"obj_queenscreen", 300, 200}}, {}, "obj_queenscreen", ""},
        {"room_dw_mansion_entrance", 9, 0, {{"obj_queenscreen", 300, 200}}, {}, "", "obj_queenscreen"},
        {"room_dw_mansion_east_2f_c", 0, 0, {{"obj_hangplug", 300, 200}}, {}, "obj_hangplug", ""},
        {"room_dw_mansion_east_2f_c", 9, 0, {{"obj_hangplug", 300, 200}}, {}, "", "obj_hangplug"},
        {"room_dw_mansion_dininghall", 9, 0, {{"obj_saucer", 300, 200}}, {}, "obj_saucer", ""},
        {"room_dw_mansion_dininghall", 0, 0, {{"obj_saucer", 300, 200}}, {}, "", "obj_saucer"},
        {"room_dw_mansion_east_1f_secret", 9, 0, {{"obj_mansion_basement_door", 300, 200}}, {}, "obj_mansion_basement_door", ""},
        {"room_dw_mansion_east_1f_secret", 9, 0, {{"obj_readable_room1", 100, 200}}, {}, "obj_readable_room1", ""},
        {"room_dw_mansion_east_1f_secret", 9, 0, {{"obj_readable_room1", 300, 200}}, {}, "", "obj_readable_room1"},
        {"room_dw_mansion_east_1f_secret", 9, 0, {{"obj_doorB", 300, 200}}, {}, "obj_doorB", ""},
        {"room_dw_mansion_east_1f_secret", 0, 0, {{"obj_doorB", 300, 200}}, {}, "", "obj_doorB"},
        {"room_dw_mansion_east_2f_c_a", 9, 0, {{"obj_saucer", 300, 200}}, {}, "obj_saucer", "obj_overworld_bulletarea"},
        {"room_dw_mansion_east_2f_c_a", 0, 0, {{"obj_saucer", 300, 200}}, {}, "obj_overworld_bulletarea", "obj_saucer"},
        {"room_dw_mansion_east_2f_d", 9, 0, {{"obj_queenart_mona", 300, 200}}, {double(enc_zinkat_manager)}, "obj_queenart_mona", ""},
        {"room_dw_mansion_east_2f_d", 0, 0, {{"obj_queenart_mona", 300, 200}}, {}, "", "obj_queenart_mona"},
        {"room_dw_mansion_east_3f_projection", 9, 0, {{"obj_npc_butler", 300, 200}}, {569}, "obj_npc_butler", ""},
        {"room_dw_mansion_east_3f_projection", 0, 0, {{"obj_npc_butler", 300, 200}}, {}, "", "obj_npc_butler"},
        {"room_dw_mansion_east_2f_transformed_new", 9, 0, {{"obj_lockedDoor_mansion_east_2f_transformed_new", 300, 200}},
         {double(enc_nibbetwheel)}, "obj_lockedDoor_mansion_east_2f_transformed_new", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // Progress and loss go in before enter_room, the reverse of the progress table, because
        // the rebuilding depends on what the flags hold as the room is entered.
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        enter_room(c.room, c.placed);
        const std::string what = std::string(c.room) + " at " + std::to_string(c.progress) + (c.failed ? " lost" : "");
        // Whole lists are compared, so an empty one is a real demand: no chase enemy may have been
        // made.
        EXPECT_EQ(chase_flags(), c.chasers) << what;
        // An empty string has the terminating zero as its first character, so the row skips this
        // check.
        if (*c.gone) { EXPECT_FALSE(exists_named(c.gone)) << what; }
        if (*c.kept) { EXPECT_TRUE(exists_named(c.kept)) << what; }
    }
}

// The pictures on the shipped rooms' layers: the carnival shuts once the route has passed the
// second traffic room, and at phase 2 the welcome sign's lights stand still.
TEST_F(AltRoute, TheShippedCityRoomsShowTheRoutesPictures) {
    struct Case {
        const char* room;
        double progress, failed;
        const char* layer;
        const char* element;
        const char* sprite;
        double x, y;
        bool animates;
    };
    // The carnival rows cover both sides of the 1.75 step. Closing it changes the sprite and also
    // lifts the element from y 20 to y -120. A lost route at progress 5 gets the same open picture
    // as 1.5, so loss outweighs progress here too. The sign keeps its sprite and place in its
    // three rows, and what varies is whether its frame advances.
    const Case cases[] = {
        {"room_dw_city_zunka_akwen_fun_1", 1.75, 0, "CarnivalSprites", "graphic_58FD8107",
         "spr_cybercity_carnival_closed", 216, -120, false},
        {"room_dw_city_zunka_akwen_fun_1", 1.5, 0, "CarnivalSprites", "graphic_58FD8107", "spr_cybercity_carnival",
         216, 20, false},
        {"room_dw_city_zunka_akwen_fun_1", 5, 1, "CarnivalSprites", "graphic_58FD8107", "spr_cybercity_carnival",
         216, 20, false},
        {"room_dw_city_entrance", 5, 0, "Assets_WelcomeSign", "graphic_66ADFD1", "spr_welcometothecity_sign", 594, 10,
         false},
        {"room_dw_city_entrance", 3, 0, "Assets_WelcomeSign", "graphic_66ADFD1", "spr_welcometothecity_sign", 594, 10,
         true},
        {"room_dw_city_entrance", 5, 1, "Assets_WelcomeSign", "graphic_66ADFD1", "spr_welcometothecity_sign", 594, 10,
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string err;
        // The layers and elements named in the table exist in the shipped room data, so the rooms
        // are loaded from disk for each row. A failed load ends the whole test, since later rows
        // would have nothing to look at.
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
        global.plot = 60;
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        const int index = eng::world().rooms().find(c.room);
        ASSERT_GE(index, 0) << c.room;
        enter(index);
        const std::string what = std::string(c.room) + " at " + std::to_string(c.progress) + (c.failed ? " lost" : "");
        const int element = eng::layer_sprite_get_id(eng::layer_get_id(c.layer), c.element);
        ASSERT_GE(element, 0) << what;
        // Kept as a plain number, because the element itself moves on during the frames that
        // follow.
        const double before = eng::layer_sprite_get(element)->frame;
        frame(8);
        // Looked up again by id after the frames instead of reusing an earlier pointer, so the
        // checks read the element as it now stands.
        const eng::SpriteElement* e = eng::layer_sprite_get(element);
        ASSERT_NE(e, nullptr) << what;
        EXPECT_EQ(e->sprite, c.sprite) << what;
        EXPECT_EQ(e->x, c.x) << what;
        EXPECT_EQ(e->y, c.y) << what;
        EXPECT_EQ(e->frame > before, c.animates) << what;
    }
}

TEST_F(AltRoute, AtPhaseTwoTheChaseEnemiesRunFromThePlayer) {
    global.flag[sidebprogress] = 5;
    enter_room("room_dw_city_traffic_3");
    frame();
    // Counts the visits, since the check inside the loop would pass unnoticed if no enemy had been
    // made.
    int n = 0;
    eng::with<obj_chaseenemy>([&](obj_chaseenemy& e) {
        EXPECT_EQ(e.chasetype, 8);
        ++n;
    });
    EXPECT_EQ(n, 2);
}

TEST_F(AltRoute, TheMansionsThirdFloorOnTheRouteSetsTheStoryAndOpensItsDoor) {
    // One plot value below 160 and one above it. Both must end at 160, so the room sets the plot
    // outright and may move it back, here from 170, as well as forward.
    for (double plot : {100.0, 170.0}) {
        SetUp();
        global.plot = plot;
        global.flag[sidebprogress] = 8;
        enter_room("room_dw_mansion_east_3f");
        EXPECT_EQ(global.plot, 160) << "from " << plot;
        EXPECT_EQ(global.flag[mansion3fdoor], 1);
    }
}

TEST_F(AltRoute, TheSecondFloorGalleryOnTheRouteStandsOpenAndItsQueenPortraitsGo) {
    // The kitchen flag depends on the dining hall: with dininghalldone at 0 the gallery sets
    // kitchendone to 1, and with it at 1 kitchendone stays 0. Everything else checked here must
    // come out the same both ways.
    for (double dining : {0.0, 1.0}) {
        SetUp();
        global.flag[sidebprogress] = 9;
        global.flag[dininghalldone] = dining;
        enter_room("room_dw_mansion_east_2f_transformed_new",
                   {{"obj_queenart_red", 400, 300}, {"obj_queenart_mona", 600, 300}, {"obj_overworld_bulletarea", 100, 100}});
        EXPECT_FALSE(exists_named("obj_queenart_red")) << "no portrait left to breathe fire";
        EXPECT_FALSE(exists_named("obj_queenart_mona"));
        EXPECT_FALSE(exists_named("obj_overworld_bulletarea"));
        EXPECT_EQ(global.flag[redartswitch_a], 1);
        EXPECT_EQ(global.flag[redartswitch_b], 1);
        EXPECT_EQ(global.flag[kitchendone], dining == 0 ? 1 : 0);
        EXPECT_TRUE(exists_named("obj_npc_sign")) << "the shut door at the top";
    }
    // Off the route the gallery keeps its portraits and its switches as they were.
    SetUp();
    enter_room("room_dw_mansion_east_2f_transformed_new", {{"obj_queenart_red", 400, 300}});
    EXPECT_TRUE(exists_named("obj_queenart_red"));
    EXPECT_EQ(global.flag[redartswitch_a], 0);
}

// Loss does not switch off all of the route's effects. With the plot at 80, progress 5 and the
// route failed, the maze must still be marked as passed and lose its cheese, or a player who had
// got through would meet it again.
TEST_F(AltRoute, ALostRouteAfterTheMazeKeepsTheMazeSolved) {
    global.plot = 80;
    global.flag[sidebprogress] = 5;
    global.flag[sidebfailed] = 1;
    enter_room("room_dw_city_cheesemaze", {{"obj_mazecheese", 300, 200}});
    EXPECT_EQ(global.flag[cheesemazepassed], 1);
    EXPECT_FALSE(exists_named("obj_mazecheese"));
}

// The maze's foes of the second phase, and the statues they leave, stand on the maze's floor,
// inside the room and clear of every wall, so they can run, be caught and be seen.
TEST_F(AltRoute, TheShippedMazesFoesAndTheirStatuesStandOnItsFloor) {
    struct Case {
        double outcome;
        const char* what;
        // Expected places, in ascending order of x and then y, because the places seen are sorted
        // before the comparison. The first foe's statue stands apart from its start, (1190, 622)
        // against (960, 640), while the second keeps (1480, 480).
        std::vector<std::pair<double, double>> at;
    };
    const Case cases[] = {
        {0, "foes", {{960, 640}, {1480, 480}}},
        {6, "statues", {{1190, 622}, {1480, 480}}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
        global.plot = 77;
        global.char_ = {1, 4, 0};
        global.flag[sidebprogress] = 5;
        // Both foes get the same outcome, so a row shows either two foes or two statues and never
        // a mixture.
        global.flag[555] = global.flag[566] = c.outcome;
        const int index = eng::world().rooms().find("room_dw_city_cheesemaze");
        ASSERT_GE(index, 0);
        enter(index);
        frame(2);
        const eng::RoomData* rd = eng::world().room_data();
        std::vector<std::pair<double, double>> seen;
        // Used for foes and statues alike. It notes the position, then tests the whole bounding
        // box, since an origin on open floor does not keep the edges out of a wall.
        auto check = [&](eng::Instance& i, double own_block) {
            seen.push_back({i.x, i.y});
            const std::string where = std::string(c.what) + " at " + std::to_string(int(i.x)) + "," + std::to_string(int(i.y));
            EXPECT_GE(i.bbox_left(), 0) << where;
            EXPECT_LE(i.bbox_right(), rd->width) << where;
            EXPECT_GE(i.bbox_top(), 0) << where;
            EXPECT_LE(i.bbox_bottom(), rd->height) << where;
            eng::with<obj_solidblock>([&](obj_solidblock& w) {
                // A statue comes with a solid block of its own, which would otherwise count as a
                // wall it stands in. Foes pass noone here. The return leaves just this visit, and
                // the loop goes on to the next block.
                if (w.id == int(own_block)) return;
                // Boxes are apart when one ends at or before the start of the other on either
                // axis. Edges that merely touch pass, so standing flush against a wall is allowed.
                const bool apart = w.bbox_right() <= i.bbox_left() || w.bbox_left() >= i.bbox_right() ||
                                   w.bbox_bottom() <= i.bbox_top() || w.bbox_top() >= i.bbox_bottom();
                EXPECT_TRUE(apart) << where << " is inside the wall at " << w.x << "," << w.y;
            });
        };
        eng::with<obj_chaseenemy>([&](obj_chaseenemy& e) { check(e, eng::noone); });
        eng::with<obj_frozennpc>([&](obj_frozennpc& s) { check(s, s.solidblock); });
        std::sort(seen.begin(), seen.end());
        // Foes and statues share one list, so this also catches a missing one, an extra one, or a
        // foe left standing beside its statue.
        EXPECT_EQ(seen, c.at) << c.what;
    }
}

// ---- the fountain ----

class AltFountain : public AltRoute {
protected:
    // Registers the fountain room first because enter(0) goes by index. The lab has to exist as
    // well: the ending leads there. Flags and party are set before entering, so the scene starts
    // with them in place.
    void at_fountain() {
        global.plot = 170;
        global.flag[sidebprogress] = 9;
        global.char_ = {1, 0, 0};
        room_with("room_dw_mansion_fountain", {{"obj_mainchara", 300, 300},
                                                {"obj_darkfountain", 320, 0},
                                                {"obj_fountainvrell_ch2_sideb", 302, 200}});
        room("room_lw_computer_lab");
        enter(0);
    }
    static obj_fountainvrell_ch2_sideb* scene() { return eng::find<obj_fountainvrell_ch2_sideb>(); }
};

TEST_F(AltFountain, TheFightEndsTheRouteGivesTheRewardsAndTheLightTakesVrellHome) {
    at_fountain();
    // Reads through the approach and the speech until con is 19, the step at which the fight
    // begins. The scene is looked up on each call and tested for null first.
    ASSERT_TRUE(read_until([] { return scene() && scene()->con == 19; }, 3000));
    EXPECT_EQ(global.encounterno, 61);
    EXPECT_EQ(global.flag[encounterflagno], salesmanresult);
    EXPECT_EQ(global.tempflag[altroute::retry_fountainsideb], 1);
    frame(30);
    obj_jubbert_neo_enemy* boss = eng::find<obj_jubbert_neo_enemy>();
    ASSERT_NE(boss, nullptr) << "the battle made the final form";
    // The battle's alternate ending reaches its last beat.
    boss->weirdpathendcon = 7;
    boss->actcon = 120;
    frame(2);
    ASSERT_GE(scene()->con, 22);
    EXPECT_EQ(global.flag[salesmanprogress], 9);
    EXPECT_EQ(global.flag[sidebfountain], 1);
    // Searches the whole list, so the reward counts in whichever slot it landed. The same goes for
    // the key item.
    EXPECT_NE(std::find(global.weapon.begin(), global.weapon.end(), 21.0), global.weapon.end());
    EXPECT_NE(std::find(global.keyitem.begin(), global.keyitem.end(), 13.0), global.keyitem.end());
    ASSERT_TRUE(read_until([] { return eng::exists<obj_darkfountain_event>(); }, 400));
    // Stops as soon as the lab is reached. The limit of 800 frames keeps a stuck exit from hanging
    // the run and leaves the check below to report it.
    for (int f = 0; f < 800 && room_name() != "room_lw_computer_lab"; ++f) frame();
    EXPECT_EQ(room_name(), "room_lw_computer_lab");
}

TEST_F(AltFountain, ARetryInTheSameRunSkipsTheApproachAndTheSpeech) {
    // Set before the room is entered, as it would be after a lost fight. The first run's test
    // shows the scene raising this same flag by the time the fight begins.
    global.tempflag[altroute::retry_fountainsideb] = 1;
    at_fountain();
    frame(2);
    ASSERT_NE(scene(), nullptr);
    EXPECT_GE(scene()->con, 9);
    bool narrated = false;
    for (int f = 0; f < 900 && scene()->con < 19; ++f) {
        // Remembers a text box seen on any frame before step 16, so even a brief one counts. No
        // key is pressed in this loop, so the scene must reach 19 without the player's help.
        narrated |= eng::exists<obj_writer>() && scene()->con < 16;
        frame();
    }
    EXPECT_EQ(scene()->con, 19) << "the fight began";
    EXPECT_FALSE(narrated);
}

TEST_F(AltFountain, RewardsRespectAFullBagAndAHeldCrystal) {
    struct Case {
        bool bag_full, crystal_held;
        double rewardleft;
        int crystals;
    } cases[] = {{false, false, 0, 1}, {true, false, 2, 1}, {false, true, 0, 1}, {true, true, 2, 1}};
    // Calls the reward function directly, without the scene. With the bag full and the crystal
    // held, weapon 21 is not added, rewardleft becomes 2 to record what is owed, and key item 13
    // still appears once. A full bag must not cost the player the crystal, and a held crystal must
    // not be doubled.
    for (const Case& c : cases) {
        SetUp();
        room("room_x");
        enter(0);
        if (c.bag_full) global.weapon.fill(1);
        if (c.crystal_held) global.keyitem[1] = 13;
        altroute::fountain_rewards();
        EXPECT_EQ(global.flag[rewardleft], c.rewardleft) << c.bag_full << c.crystal_held;
        EXPECT_EQ(std::count(global.keyitem.begin(), global.keyitem.end(), 13.0), c.crystals);
        EXPECT_EQ(std::count(global.weapon.begin(), global.weapon.end(), 21.0), c.bag_full ? 0 : 1);
    }
}

}  // namespace
