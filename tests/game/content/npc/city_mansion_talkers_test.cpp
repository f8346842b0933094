// What the room NPCs of the cyber city and the Queen's mansion say, walked through their
// conditions; who stands where by the story; and the talkers of single places played through:
// the moss find, the bagel gag, the clam and the bedroom props. The talkers as the shipped rooms
// place them, walked to: talkers_placed_test.cpp and tests/game/rooms/.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/city_objects.h"
#include "game/content/npc/field_objects.h"
#include "game/content/npc/mansion_objects.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_choicer.h"
#include "lines_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

// Creates room talkers and props of the cyber city and the mansion under chosen story states and
// checks their lines, looks, places and side effects. Tables of talkers go to the inherited walk,
// while the longer scenes are driven frame by frame through scr_interact, frame and press. Story
// state sits in the shared global: a test sets plot, flags and party first, enters the room, and
// creates the object last, because several objects decide at creation whether to stay, move or
// bring others. A test that covers several cases calls SetUp and TearDown itself between them, so
// pointers from one case must not be used in the next.
class CityMansion : public Lines {
protected:
    // Waits for the choice box, picks the option in direction `d` and confirms it.
    bool pick(ow_test::Button d) {
        for (int i = 0; i < 400 && !eng::exists<obj_choicer_neo>(); ++i) press(ow_test::confirm);
        if (!eng::exists<obj_choicer_neo>()) return false;
        frame(4);
        hold({d});
        frame(2);
        release_all();
        for (int i = 0; i < 20 && eng::exists<obj_choicer_neo>(); ++i) press(ow_test::confirm);
        return !eng::exists<obj_choicer_neo>();
    }
    void SetUp() override {
        // The base set-up runs first so that the values below stand on top of it.
        Lines::SetUp();
        darkzone = 1;
        // A party of one is the starting point: slot 0 is filled and the other two are empty.
        // Cases that need a companion add one afterwards, so a companion added before SetUp would
        // be dropped here.
        global.char_[0] = 1;
        global.char_[1] = 0;
        global.char_[2] = 0;
    }
};

// Talkers the shipped rooms place are walked to and talked to in talkers_placed_test.cpp; these
// are the cases no shipped room stands a talker for at that story point (or the default line of a
// look no room gives), made here by hand.
TEST_F(CityMansion, RoomNpcsOfTheCity) {
    // Neighbouring rows mostly differ in one condition, so a failure points at the condition that
    // broke. In room_dw_city_big_1 at y 300 and plot 84 with salesmanprogress 9, for example, the
    // first talk must contain "buy something" and the next one "ripped off". Rows with an empty
    // phrase, such as the one with 1069, expect a numbered scene instead of a line.
    walk({
        {npc, "room_dw_city_traffic_1", 523, 139, nullptr, 100, {}, 0, 0, 1, "Nice day"},
        // The first talk of a visit gets the advertisers' opening, later ones the fee.
        {npc, "room_dw_city_big_1", 300, 200, nullptr, 84, {}, 0, 0, 2, "not salesmen"},
        {npc, "room_dw_city_big_1", 300, 200, nullptr, 84, {}, 1, 0, 2, "small fee"},
        {npc, "room_dw_city_big_1", 300, 300, nullptr, 85, {}, 0, 0, 1, "haven't heard"},
        {npc, "room_dw_city_big_1", 300, 200, nullptr, 85, {}, 0, 0, 1, "don't talk about"},
        {npc, "room_dw_city_big_1", 300, 300, nullptr, 84, {{salesmanprogress, 9}}, 0, 0, 2,
         "buy something"},
        {npc, "room_dw_city_big_1", 300, 300, nullptr, 84, {{salesmanprogress, 9}}, 1, 0, 1, "ripped off"},
        {npc, "room_dw_city_traffic_2", 300, 300, nullptr, 99, {}, 0, 0, 2, "easy to get along"},
        {npc, "room_dw_city_traffic_2", 300, 300, nullptr, 100, {}, 0, 0, 2, "Almost everyone"},
        {npc, "room_dw_city_traffic_2", 300, 300, nullptr, 100, {}, 1, 0, 1, "good Zipcoil"},
        {npc, "room_dw_city_big_2", 300, 300, "spr_npc_pitchel_pink", 0, {}, 0, 1069, 0, "", ivrana_along},
        {npc, "room_dw_city_big_2", 300, 300, "spr_npc_pitchel_pink", 0, {{firstnpctalk, 1}}, 0, 0, 2,
         "aren't a couple", ivrana_along},
        {npc, "room_dw_city_big_2", 300, 300, "spr_npc_pitchel_pink", 0, {}, 1, 0, 2, "aren't a couple",
         ivrana_along},
        {npc, "room_dw_city_big_2", 300, 300, "spr_npc_pitchel_pink", 0, {}, 0, 0, 1, "couple of three"},
        {npc, "room_dw_city_big_3", 400, 300, nullptr, 84, {}, 0, 1073, 0, ""},
        {npc, "room_dw_city_big_3", 1100, 300, nullptr, 84, {}, 0, 1075, 0, ""},
        {npc, "room_dw_city_big_3", 800, 300, "spr_npc_pitchel_pink", 0, {}, 0, 1077, 0, ""},
        {npc, "room_dw_city_jubbert_house", 100, 132, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_dw_city_mice2", 678, 218, "spr_ivrana_walk_up_headtilt_dw", 0, {}, 0, 0, 1,
         "forcefield's still up"},
        {npc, "room_dw_city_postbaseball_1", 300, 300, nullptr, 0, {}, 2, 0, 1, "take too long"},
    });
}

// Holds the number of bagels taken at 4 and changes only the route, so the difference in the
// answer can come from nothing else.
TEST_F(CityMansion, TheRightBoxOfBagelsAnswersAtOnceOnlyOnTheRouteWithFourTaken) {
    for (const bool route : {false, true}) {
        // Both passes get their own set-up, and the flags have to be written after it because
        // SetUp writes the party and other state itself.
        SetUp();
        global.darkzone = 1;
        global.flag[bagelstaken] = 4;
        if (route) route_phase_1();
        in_room("room_dw_city_savepoint");
        auto* box = eng::instance_create<obj_npc_room>(380, 152);
        // The two boxes are the same type in the same room; extflag alone tells the right one from
        // the left one.
        box->extflag = eng::Value("right");
        scr_interact(*box);
        // Off the route the box starts scene 1220. On the route msc stays 0 and the line is
        // already in msg[0] when scr_interact returns, which is why the text is checked without
        // waiting a frame.
        EXPECT_EQ(global.msc, route ? 0 : 1220) << route;
        if (route) {
            EXPECT_NE(global.msg[0].find("no bagels left"), std::string::npos);
            EXPECT_TRUE(finish());
            frame(8);
            // The same instance is relabelled and talked to again under unchanged flags. The plain
            // box line shows that "no bagels left" belongs to the right box and not to the route
            // as a whole.
            box->extflag = eng::Value("left");
            scr_interact(*box);
            EXPECT_NE(global.msg[0].find("It's a box"), std::string::npos);
        }
        TearDown();
    }
}

// The five rows for room_dw_mansion_acid_tunnel_loop_fyxel look for the same phrase, "lost
// pottery", so the number in front of it tells them apart: 5 for photoresult 1, 3 for 2 and 3, and
// 2 for 4 or when the flag is not set. The cursor_wig rows need their capital letters, since "The
// Hacker" goes with hackerwig 1 and "the Hacker" with the flag unset.
TEST_F(CityMansion, RoomNpcsOfTheMansion) {
    walk({
        {npc, "room_dw_mansion_vrellroom", 130, 24, "spr_dw_mansion_room_vrell_monitor", 100, {}, 0, 0, 2,
         "shovels"},
        // Without its controller the bridge butler has only the default line.
        {npc, "room_dw_mansion_bridges_funny", 0, 0, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_dw_mansion_entrance", 600, 460, "spr_npc_wig_robot", 0, {}, 0, 0, 3, "trapped in the cafe"},
        {npc, "room_dw_mansion_east_2f_a", 975, 220, "spr_npc_squeakston", 0, {{micegold_a, 1}, {micegold_b, 3}},
         0, 0, 3, "dismay"},
        {npc, "room_dw_mansion_east_2f_a", 1625, 180, "spr_npc_cursor_wig", 0, {{hackerwig, 1}}, 0, 0, 2,
         "The Hacker"},
        {npc, "room_dw_mansion_east_2f_a", 1625, 180, "spr_npc_cursor_wig", 0, {}, 0, 0, 3, "the Hacker"},
        {npc, "room_dw_mansion_dining_a", 1036, 258, "spr_cutscene_20_hoxby_stone_bib", 0, {}, 0, 0, 1,
         "taken care of"},
        {npc, "room_dw_mansion_east_3f", 1047, 150, "spr_npc_iconman", 0, {}, 0, 0, 1, "done in there"},
        {npc, "room_dw_mansion_east_3f_projection", 90, 285, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_dw_mansion_east_1f_e", 1650, 215, nullptr, 0, {}, 0, 0, 4, "retiring"},
        {npc, "room_dw_mansion_east_1f_e", 1650, 215, nullptr, 0, {}, 1, 0, 2, "hard work"},
        {npc, "room_dw_mansion_acid_tunnel_loop_fyxel", 300, 300, nullptr, 0, {}, 0, 0, 2, "lost pottery"},
        {npc, "room_dw_mansion_acid_tunnel_loop_fyxel", 300, 300, nullptr, 0, {{photoresult, 4}}, 0, 0, 2,
         "lost pottery"},
        {npc, "room_dw_mansion_acid_tunnel_loop_fyxel", 300, 300, nullptr, 0, {{photoresult, 1}}, 0, 0, 5,
         "lost pottery"},
        {npc, "room_dw_mansion_acid_tunnel_loop_fyxel", 300, 300, nullptr, 0, {{photoresult, 2}}, 0, 0, 3,
         "lost pottery"},
        {npc, "room_dw_mansion_acid_tunnel_loop_fyxel", 300, 300, nullptr, 0, {{photoresult, 3}}, 0, 0, 3,
         "lost pottery"},
        {npc, "room_dw_mansion_potBalance", 300, 300, nullptr, 0, {}, 0, 0, 1, "race the pottery"},
    });
}

TEST_F(CityMansion, PortraitsAndNumbersInsideTheMansionLines) {
    // The talking tube shows Akwen's small face only with Akwen along.
    for (const bool akwen : {false, true}) {
        SetUp();
        global.darkzone = 1;
        global.char_[1] = 2;
        // Slot 1 is filled in both passes, so the face depends on who is in the party and not on
        // the party having more than one member.
        global.char_[2] = akwen ? 3 : 0;
        in_room("room_dw_mansion_zunkaroom");
        auto* t = eng::instance_create<obj_npc_room>(124, 168);
        t->sprite_index = spr("spr_dw_mansion_room_zunka_talk_tube");
        scr_interact(*t);
        // The face code is looked for on the second page. Comparing with the bool checks both
        // directions: it has to be there with Akwen and missing without.
        EXPECT_EQ(shown()[1].find("\\f0") != std::string::npos, akwen);
        TearDown();
    }
    // Squeakston's sum is talked to in the shipped hall (PlacedByInput).
}

TEST_F(CityMansion, IvranaInTheMouseRoomsWaitsForTheirPuzzles) {
    walk({
        // Without the puzzle running she has only the default line.
        {facer, "room_dw_city_mice", 300, 300, nullptr, 0, {}, 0, 0, 1, "mark on your face"},
        {facer, "room_dw_city_mice2", 300, 300, nullptr, 0, {}, 0, 0, 1, "mark on your face"},
    });
}

// ---- Who stands where ----

struct Placing {
    // One case: where a talker is created, at which plot and with which flags, and what must have
    // become of it straight after creation.
    const char* room;
    double x, y, plot;
    std::vector<Set> flags;
    const char* look;  // null: it leaves at creation
    // A negative value means that the coordinate is not checked. Only rows that set both
    // coordinates test where the talker ends up.
    double at_x = -1, at_y = -1;
};

// Covers three outcomes of creation: the talker stays, it leaves, or it stays somewhere else. With
// salesmanprogress 9, the one created at (300, 200) in room_dw_city_big_1 is gone, while the one
// created at (300, 300) changes its look and moves to (500, 384). The butler made at (10, 10) must
// end up at (1280, 140).
TEST_F(CityMansion, SalesmenAndCityFolkStandOrLeaveByTheStory) {
    const std::vector<Placing> cases = {
        {"room_dw_city_big_1", 300, 200, 84, {}, "spr_npc_pitchel_blue"},
        {"room_dw_city_big_1", 300, 200, 84, {{salesmanprogress, 9}}, nullptr},
        {"room_dw_city_big_1", 300, 300, 84, {}, "spr_npc_pitchel_orange", 300, 300},
        {"room_dw_city_big_1", 300, 300, 84, {{salesmanprogress, 9}}, "spr_npc_zapkid_static_outline", 500, 384},
        {"room_dw_city_big_2", 300, 300, 0, {{salesmanprogress, 9}}, nullptr},
        {"room_dw_city_postbaseball_1", 300, 300, 0, {}, "spr_ivrana_walk_right_dw"},
        {"room_dw_mansion_bridges_funny", 10, 10, 0, {}, "spr_npc_butler", 1280, 140},
    };
    for (const Placing& c : cases) {
        SetUp();
        global.darkzone = 1;
        // Plot and flags have to be in place before the talker is created, since the checks below
        // run without a single frame in between.
        global.plot = c.plot;
        apply(c.flags);
        in_room(c.room, 1400);
        auto* n = eng::instance_create<obj_npc_room>(c.x, c.y);
        // Names the room and the starting x in failure messages, as the rows share one set of
        // checks.
        const std::string where = std::string(c.room) + " at " + std::to_string(int(c.x));
        EXPECT_EQ(n->is_alive(), c.look != nullptr) << where;
        // The EXPECT above does not end the test, so this guard keeps a talker that left against
        // expectation out of the look and place checks, and the loop goes on to the next row.
        if (c.look && n->is_alive()) {
            EXPECT_EQ(n->sprite_index, spr(c.look)) << where;
            if (c.at_x >= 0) { EXPECT_EQ(n->x, c.at_x) << where; }
            if (c.at_y >= 0) { EXPECT_EQ(n->y, c.at_y) << where; }
        }
        TearDown();
    }
}

// ---- The moss ----

class Moss : public CityMansion {
protected:
    // Neither pointer owns its object. Both are set by begin and belong to the current world, so
    // after a TearDown begin has to run again before they are used.
    obj_npc_dumpster* dump = nullptr;
    obj_readable_room1* moss = nullptr;
    // Takes the party as a function so that it is applied before the room is entered and the two
    // objects exist. Flags that affect creation, such as mossfound, must be set before this call.
    // The find needs both objects: the zone is what the player examines, and the dumpster carries
    // its progress in moss_con.
    void begin(void (*party)()) {
        global.darkzone = 1;
        party();
        in_room("room_dw_city_moss");
        dump = eng::instance_create<obj_npc_dumpster>(300, 120);
        moss = eng::instance_create<obj_readable_room1>(134, 214);
    }
    // Looks for a marker of any kind, which is enough because begin creates nothing else than the
    // dumpster and the zone.
    bool glint() { return eng::exists<obj_marker>(); }
};

// Follows the find from the examine to the return of control: message and flag first, then the
// companion's page, then the zones come back on.
TEST_F(Moss, TheFindShowsItsMessageSetsTheFlagAndIvranaAnswers) {
    begin(ivrana_along);
    EXPECT_TRUE(glint());
    scr_interact(*moss);
    // One frame is let through before the flag, the message and the vanished glint are checked.
    frame();
    EXPECT_EQ(global.flag[mossfound], 1);
    EXPECT_NE(global.msg[0].find("[Moss]"), std::string::npos) << global.msg[0];
    EXPECT_FALSE(glint());
    EXPECT_FALSE(moss->is_active()) << "the room's examine zones are off during the find";
    // The found box closes itself; 30 frames on, Ivrana's page follows.
    int guard = 0;
    while (global.flag[mossneutral] == 0 && guard++ < 300) frame();
    // The wait above gives up after 300 frames, so a page that never comes fails here instead of
    // hanging the test.
    EXPECT_EQ(global.flag[mossneutral], 1);
    EXPECT_NE(global.msg[0].find("pleased about moss"), std::string::npos);
    // The two reaction flags are separate: Ivrana's answer sets mossneutral and must leave
    // mossenjoyer alone.
    EXPECT_EQ(global.flag[mossenjoyer], 0);
    EXPECT_TRUE(finish());
    frame(40);
    // Closing the page is not the end of the find. Control and the examine zone are checked 40
    // frames later.
    EXPECT_EQ(global.interact, 0);
    EXPECT_TRUE(moss->is_active());
}

TEST_F(Moss, TheTitlePageSharesItsBoxWithIvranaAndZunkaAsksForHerScene) {
    // With mosseaten set the find shows a different text, "[Moss Finder]", and Ivrana's answer is
    // the second page of the same box instead of a box of its own.
    global.flag[mosseaten] = 1;
    begin(ivrana_along);
    scr_interact(*moss);
    int guard = 0;
    while (global.flag[mossneutral] == 0 && guard++ < 300) frame();
    const auto pages = shown();
    // ASSERT stops the test here on a wrong page count, because pages[1] below would otherwise be
    // read out of range.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("[Moss Finder]"), std::string::npos);
    EXPECT_NE(pages[1].find("pleased"), std::string::npos);
    EXPECT_TRUE(finish());
    TearDown();

    // The Zunka half starts from a new set-up, so the flags raised by Ivrana's find do not count
    // towards it.
    SetUp();
    begin(zunka_along);
    scr_interact(*moss);
    // The loop below confirms only on every second pass. The counter is raised in the condition,
    // so the first pass sees 1 and runs a plain frame, and the second sees 2 and presses. After
    // 400 passes it gives up and the check below fails.
    guard = 0;
    while (global.flag[mossenjoyer] == 0 && guard++ < 400) guard % 2 ? frame() : press(ow_test::confirm);
    EXPECT_EQ(global.flag[mossenjoyer], 1);
    EXPECT_EQ(global.flag[mossneutral], 0);
}

// Checks two separate reasons for having no glint: the route, and a find already made. Both are
// set before begin, as the marker is looked for right after the objects are created.
TEST_F(Moss, NoGlintOrFindOnTheRouteOrOnceFound) {
    route_phase_1();
    begin(ivrana_along);
    EXPECT_FALSE(glint());
    TearDown();
    SetUp();
    global.flag[mossfound] = 1;
    begin(ivrana_along);
    EXPECT_FALSE(glint());
    scr_interact(*moss);
    frame();
    // Examining the zone again must leave moss_con at -1, which shows that no second find was
    // started.
    EXPECT_EQ(dump->moss_con, -1);
}

// ---- The music-shop door ----

TEST_F(CityMansion, TheBagelGagTakesControlHidesTheVendorAndGivesBothBack) {
    global.darkzone = 1;
    // Plot 50 is before the point at which the door leaves; the next test uses 60, where it is
    // gone at creation.
    global.plot = 50;
    in_room("room_dw_cyber_musical_door");
    auto* door = eng::instance_create<obj_npc_musical_door>(0, 0);
    // The door brings these four talkers with it: the test itself creates only the door.
    EXPECT_EQ(eng::count<obj_npc_room>(), 2);
    EXPECT_EQ(eng::count<obj_npc_room_animated>(), 2);
    // The door keeps its vendor as an id, so the instance is looked up by it and checked before
    // use.
    auto* qq = eng::get<obj_npc_room_animated>(int(door->vendor));
    ASSERT_TRUE(qq);
    // Two rounds show that the gag can be played again and leaves nothing behind that would block
    // the second run.
    for (int round = 0; round < 2; ++round) {
        // Setting con by hand starts the gag without walking the player up to the door; con
        // returning to 0 marks its end.
        door->con = 1;
        frame();
        EXPECT_EQ(global.interact, 1);
        EXPECT_FALSE(qq->is_active()) << "the vendor cannot be talked to during the gag";
        bool crushed = false;
        for (int i = 0; i < 600 && door->con != 0; ++i) {
            // Pages replace one another while the gag runs, so the "400 bagels" line has to be
            // caught during the loop. By the end msg holds the closing pages.
            crushed |= global.msg[0].find("400 bagels") != std::string::npos;
            i % 2 ? frame() : press(ow_test::confirm);
        }
        EXPECT_TRUE(crushed) << round;
        EXPECT_EQ(door->con, 0) << round;
        EXPECT_NE(global.msg[1].find("carry that many"), std::string::npos);
        EXPECT_EQ(global.interact, 0);
        EXPECT_TRUE(qq->is_active());
    }
}

// At plot 60 the door removes itself at creation, yet it still sets musicshopsave and leaves one
// plain talker behind. The two animated ones from the earlier story do not appear.
TEST_F(CityMansion, TheDoorRoomSavesItsCheckpointOnceAfterTheStoryPassedIt) {
    global.darkzone = 1;
    global.plot = 60;
    in_room("room_dw_cyber_musical_door");
    EXPECT_FALSE(eng::instance_create<obj_npc_musical_door>(0, 0)->is_alive());
    EXPECT_EQ(global.flag[musicshopsave], 1);
    EXPECT_EQ(eng::count<obj_npc_room>(), 1) << "the plain Zapkid stays";
    EXPECT_EQ(eng::count<obj_npc_room_animated>(), 0);
}

// ---- The clam, the butlers and the bedrooms ----

TEST_F(CityMansion, TheClamGivesTheLongTipOncePerVisit) {
    in_room("room_beach");
    auto* c = eng::instance_create<obj_npc_clamguy>(90, 54);
    scr_interact(*c);
    // The first talk has four pages and a repeat three.
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_NE(shown()[1].find("\\cYstrange circle\\cW"), std::string::npos);
    // The talking look is taken on in a frame, not inside scr_interact, and is dropped again once
    // the box has closed.
    frame();
    EXPECT_EQ(c->sprite_index, spr("spr_clamguy_talk"));
    EXPECT_TRUE(finish());
    frame(8);
    EXPECT_EQ(c->sprite_index, spr("spr_clamguy"));
    scr_interact(*c);
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_TRUE(finish());
    frame(8);
    // Making the clam anew stands for leaving and coming back. Four pages again show that the
    // instance remembers the talk, not a saved flag.
    c->instance_destroy();
    auto* again = eng::instance_create<obj_npc_clamguy>(90, 54);
    scr_interact(*again);
    EXPECT_EQ(shown().size(), 4u);
}

TEST_F(CityMansion, ButlersAreRedUnlessTheRoomNamesAColourAndFrightenedOnesBlue) {
    global.darkzone = 1;
    in_room("room_dw_mansion_dining_a", 1400);
    auto* b = eng::instance_create<obj_npc_butler>(470, 205);
    // Compared with the butler's own red, so the check does not depend on which palette number
    // that is.
    EXPECT_EQ(b->current_pal, b->red);
    EXPECT_EQ(b->image_yscale, 2);
    EXPECT_EQ(b->sprite_index, spr("spr_npc_tuxlet_down"));
    scr_interact(*b);
    EXPECT_NE(shown()[0].find("special guests"), std::string::npos);
    EXPECT_EQ(eng::instance_create<obj_npc_tuxlet_scared>(550, 150)->current_pal, 1);
}

TEST_F(CityMansion, TheBedroomsAreFurnishedByStoryAndLanguage) {
    // Counts instances of any type by sprite; the comparison adds 1 for a match and 0 otherwise.
    auto count = [this](const char* sprite) {
        int n = 0;
        eng::with<eng::Instance>([&](eng::Instance& i) { n += i.sprite_index == spr(sprite); });
        return n;
    };
    // Language and plot are crossed into four cases, which shows that they act independently: the
    // piano sprite appears twice in English and once in Japanese at either plot, and the monitor
    // appears from 100 on in either language.
    for (const char* lang : {"en", "ja"})
        for (const double plot : {99.0, 100.0}) {
            SetUp();
            global.darkzone = 1;
            global.lang = lang;
            global.plot = plot;
            in_room("room_dw_mansion_vrellroom");
            eng::instance_create<obj_npc_mansion_room>(0, 0);
            EXPECT_EQ(count("spr_dw_mansion_room_vrell_ylvane_piano"), std::string(lang) == "en" ? 2 : 1);
            EXPECT_EQ(count("spr_dw_mansion_room_vrell_monitor"), plot >= 100 ? 1 : 0);
            EXPECT_EQ(count("spr_dw_mansion_room_vrell_bathbomb"), 1);
            TearDown();
        }
    SetUp();
    global.darkzone = 1;
    in_room("room_dw_mansion_zunkaroom");
    eng::instance_create<obj_npc_mansion_room>(0, 0);
    // The room is furnished with ordinary talkers, three plain and four animated, all brought by
    // the single object created above.
    EXPECT_EQ(eng::count<obj_npc_room>(), 3);
    EXPECT_EQ(eng::count<obj_npc_room_animated>(), 4);
}

}  // namespace

namespace {

// ---- The cyber field's set-ups, the cheese row, the reader and Ylvane ----

TEST_F(CityMansion, TheTriosLeaderRaisesTheStoryFliesOffNearTheSlideAndStaysGone) {
    global.darkzone = 1;
    global.plot = 40;
    in_room("room_dw_cyber_music_bullet");
    auto* r = eng::instance_create<obj_ruzer_dw_cyber_music_bullet>(400, 200);
    // The id is kept because the leader is destroyed later, and looking up an id is the way to ask
    // about it without touching the old pointer.
    const int leader = r->id;
    // Creation alone lifts the plot from 40 to 52, before any frame has run.
    EXPECT_EQ(global.plot, 52);
    // At x 150 the player is still too far off and five frames change nothing; at 210 a single
    // frame sets the leader moving and raises the flag.
    p->x = 150;
    frame(5);
    EXPECT_EQ(r->move, 0);
    p->x = 210;
    frame();
    EXPECT_EQ(r->move, 1);
    EXPECT_EQ(global.flag[sweetmusicbullet], 1);
    frame(200);
    EXPECT_EQ(eng::world().find_id(leader), nullptr) << "gone once off the right of the view";
    TearDown();

    SetUp();
    global.darkzone = 1;
    global.plot = 52;
    // With the flag already raised, as on a later visit, the leader is gone at creation.
    global.flag[sweetmusicbullet] = 1;
    in_room("room_dw_cyber_music_bullet");
    EXPECT_FALSE(eng::instance_create<obj_ruzer_dw_cyber_music_bullet>(400, 200)->is_alive());
}

TEST_F(CityMansion, TheQueenScreenMovesAndBringsItsExamineZoneFromPlot100) {
    global.darkzone = 1;
    global.plot = 99;
    in_room("room_dw_cyber_keyboard_puzzle_1", 1280);
    // At plot 99 the screen stays where it was put and brings no zone. One step later, at 100, the
    // same starting point gives (905, 75).
    auto* q = eng::instance_create<obj_whiffelQueenScreen>(300, 200);
    EXPECT_EQ(q->x, 300);
    EXPECT_FALSE(eng::exists<obj_readable_room1>());
    TearDown();
    SetUp();
    global.darkzone = 1;
    global.plot = 100;
    in_room("room_dw_cyber_keyboard_puzzle_1", 1280);
    q = eng::instance_create<obj_whiffelQueenScreen>(300, 200);
    EXPECT_EQ(q->x, 905);
    EXPECT_EQ(q->y, 75);
    auto* z = eng::find<obj_readable_room1>();
    // The zone is made by the screen, so it is searched for and has to exist before its place and
    // width are read.
    ASSERT_TRUE(z);
    EXPECT_EQ(z->x, 840);
    EXPECT_EQ(z->image_xscale, 7);
}

TEST_F(CityMansion, TheCheeseRowShoutsOnlyWithIvranaAndOtherwiseAChaserBlocksTheWay) {
    global.darkzone = 1;
    in_room("room_dw_city_cheese", 1000);
    eng::instance_create<obj_npc_city_cheese>(0, 0);
    // Before the maze is cleared the row creates a chaser, found here by its type name, and leaves
    // the player in control.
    EXPECT_EQ(eng::world().count(*eng::type_find("obj_chaseenemy")), 1);
    EXPECT_EQ(global.interact, 0);
    TearDown();
    for (const bool ivrana : {false, true}) {
        SetUp();
        global.darkzone = 1;
        // With the maze cleared, Ivrana decides: with her the scene takes control at creation,
        // without her control is never taken.
        global.flag[cheesemazecleared] = 1;
        if (ivrana) ivrana_along();
        in_room("room_dw_city_cheese", 1000);
        auto* c = eng::instance_create<obj_npc_city_cheese>(0, 0);
        EXPECT_EQ(global.interact, ivrana ? 1 : 0);
        bool shouted = false;
        // Runs only in the pass with Ivrana, until con reaches -1 or 200 passes are over. The
        // shout is gathered on the way because later pages overwrite msg[0].
        for (int i = 0; i < 200 && c->con != -1 && ivrana; ++i) {
            shouted |= global.msg[0].find("VRELL") != std::string::npos;
            i % 2 ? frame() : press(ow_test::confirm);
        }
        EXPECT_EQ(shouted, ivrana);
        EXPECT_EQ(global.interact, 0);
        TearDown();
    }
}

TEST_F(CityMansion, TheLibraryReaderAndYlvaneGreet) {
    in_room("room_lw_library_upstairs");
    // The object serves to place the reader, who is an ordinary room talker at x 200, mirrored by
    // a scale of -1.
    eng::instance_create<obj_npc_library_upstairs>(0, 0);
    auto* r = eng::find<obj_npc_room>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 200);
    EXPECT_EQ(r->image_xscale, -1);
    scr_interact(*r);
    EXPECT_NE(global.msg[0].find("Books are the best"), std::string::npos);
    EXPECT_TRUE(finish());
    frame(8);
    auto* y = eng::instance_create<obj_npc_ylvane>(300, 200);
    // Facing is set by hand instead of by where the player stands. She turns right for the talk
    // and looks down again within three frames of its end.
    y->facing = 1;
    scr_interact(*y);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(global.typer, 7);
    frame();
    EXPECT_EQ(y->sprite_index, spr("spr_ylvane_walk_right")) << "she turned to the player";
    EXPECT_TRUE(finish());
    frame(3);
    EXPECT_EQ(y->sprite_index, spr("spr_ylvane_walk_down"));
}

}  // namespace
