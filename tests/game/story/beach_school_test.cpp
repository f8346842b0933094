// The beach (the lake creature's one meeting and the rest by the water), the school lobby's
// guard and sunset, and the school rooms: Vobbi's egg, Ylvane's desks and the old classroom.
#include <string>

#include "engine/base/diag.h"
#include "engine/input/input.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/story/light/beach.h"
#include "game/story/light/school_rooms.h"
#include "game/story/light/schoollobby.h"
#include "game/story/light/town_events.h"
#include "game/story/light/town_props.h"
#include "game/text/obj_choicer.h"
#include "tests/game/content/npc/talk_fixture.h"

namespace {

using ow_test::confirm;
using ow_test::left;
using ow_test::right;
using ow_test::up;

// Steps small rooms frame by frame and reads the result from global flags, live instances and
// queued text. A test sets the story flags, builds a room, creates the scene object under test and
// then moves the player or injects keys. Story adds waiting and answering helpers to the talk
// fixture; Shore, OldClassroom and Vobbi add the set-up of one place each. Flags are written
// before the scene objects are created, because several of them decide at creation whether to
// stay. Tests that loop over a table clear the world between rows so that instances of one row
// cannot answer for the next.
class Story : public npc_test::Talk {
protected:
    // The base fixture is set up first. Keys and reports are cleared after it, so a test starts
    // with no key down and no report of earlier work to find.
    void SetUp() override {
        Talk::SetUp();
        eng::input_reset();
        eng::clear_reports();
    }
    // Input is cleared before the base fixture goes, the reverse of the order in SetUp.
    void TearDown() override {
        eng::input_reset();
        Talk::TearDown();
    }
    // One keyboard key tapped in a frame of its own, the way the platform delivers it.
    void tap_key(int vk) {
        // The press is latched and one game frame sees it. The release is latched as well but no
        // game frame runs for it, so a tap costs exactly one frame and can stand in for a plain
        // frame in a counted loop.
        eng::input_inject_key(vk, true);
        eng::input_begin_frame();
        frame();
        eng::input_inject_key(vk, false);
        eng::input_begin_frame();
    }
    // Frames until `done` holds; false when it never does.
    template <class F>
    bool until(F done, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frames. A
        // limit of 80 means at most 80 frames and a last test after them.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Reads every box to its end, answering any question by the choice in that direction.
    bool answer_and_finish(ow_test::Button choice) {
        // An open question takes the direction first and then two frames to register it. The pass
        // does not end there: on an even pass the confirm follows at once, on an odd one it comes
        // with the next pass, after the direction has been pressed again if the question is still
        // open.
        for (int i = 0; i < 4000; ++i) {
            if (!d_ex()) return true;
            if (eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>()) {
                press(choice);
                frame(2);
            }
            if (i % 2 == 0) press(confirm);
            else frame();
        }
        // Reached when 4000 passes did not see the talk closed; the test at the top of the loop is
        // the only way to succeed.
        return false;
    }
    // The party slot and the follower both carry the number 2, so the two agree. The follower is
    // placed 20 left of the player, so the player has to stand at the final spot before this is
    // called.
    void zunka_follows() {
        global.char_[1] = 2;
        scr_makecaterpillar(p->x - 20, p->y, 2, 0);
    }
    // Searches every queued page and not just the one on screen, so a match shows that the text
    // belongs to the talk, not that the player has reached it.
    static bool box_says(const char* part) {
        for (const std::string& m : global.msg)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

// ---- The lake creature ----

TEST_F(Story, TheCreatureMeetsOnlyThoseWhoMetItBeforeAndOnlyOnce) {
    // The first five fields are the state a row starts from; meets is the expected outcome, from
    // which the checks below derive all the others.
    struct Case {
        const char* name;
        double state, farewell;
        bool console, won;
        bool meets;
    };
    // A meeting needs the farewell unset and a state of 1 or 2, or else a console with the game
    // won. The first row has the game won without a console and the last a console without the
    // win, so neither is enough alone.
    const Case cases[] = {
        {"never met", 0, 0, false, true, false},
        {"refused", 3, 0, false, false, false},
        {"already said goodbye", 2, 1, false, false, false},
        {"met", 1, 0, false, false, true},
        {"befriended", 2, 0, false, false, true},
        {"console, chapter won", 0, 0, true, true, true},
        {"console, not won", 0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Instances, room definitions and globals are all renewed for a row; a farewell flag or a
        // body left from the row before would otherwise change the result.
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.flag[kelpostate] = c.state;
        global.flag[kelpofarewell] = c.farewell;
        global.is_console = c.console;
        global.game_won = c.won;
        in_room("room_beach", 640, 480, 200);
        p->x = 100;
        auto* beach = eng::instance_create<obj_ch2_room_beach>(320, 60);
        // The id is kept for the lookup after the frame, so the check does not lean on a pointer
        // taken before it.
        const int beach_id = beach->id;
        eng::instance_create<obj_kelpo_event>(320, 0);
        frame();
        EXPECT_EQ(eng::exists<obj_kelpo_event>(), c.meets);
        // The body is there in every row, glowing or not; only the event object goes away when
        // there is to be no meeting.
        ASSERT_TRUE(eng::exists<obj_kelpobody>());
        EXPECT_EQ(eng::find<obj_kelpobody>()->on, 0);
        // A pending meeting and resting exclude each other, so canrest has to be the opposite of
        // meets.
        EXPECT_EQ(eng::get<obj_ch2_room_beach>(beach_id)->canrest, !c.meets);
        // Walking past the line starts the meeting: the player stops facing the water.
        p->x = 330;
        frame();
        EXPECT_EQ(global.interact, c.meets ? interact::scene : interact::free);
    }
}

TEST_F(Story, WithoutABeachControllerTheEventWaitsIdle) {
    // With a controller present this state makes the event remove itself, as the first row of the
    // table above shows. Its survival here therefore comes from the missing controller.
    global.flag[kelpostate] = 0;
    in_room("room_beach", 640, 480, 200);
    eng::instance_create<obj_kelpo_event>(320, 0);
    frame(5);
    EXPECT_TRUE(eng::exists<obj_kelpo_event>());
}

TEST_F(Story, AloneTheCreatureTalksAfterItRisesAndTheShoreOpensAfterItSinks) {
    global.flag[kelpostate] = 1;
    in_room("room_beach", 640, 480, 200);
    p->x = 330;
    auto* b = eng::instance_create<obj_ch2_room_beach>(320, 60);
    const int beach = b->id;
    eng::instance_create<obj_kelpo_event>(320, 0);
    auto body = [] {
        // A missing body reads as -1, which matches no expected phase, so the comparison fails
        // instead of reading through a null pointer.
        obj_kelpobody* b = eng::find<obj_kelpobody>();
        return b ? b->on : -1;
    };
    frame();
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(global.facing, 1);
    // The glow, 50 frames later the rise, 150 frames later the creature's greeting.
    EXPECT_EQ(body(), 1);
    // Brackets the rise: after 49 frames in all the body still glows, after 51 it has risen.
    frame(48);
    EXPECT_EQ(body(), 1);
    frame(2);
    EXPECT_EQ(body(), 2);
    // This brings the count to 151 frames with no box yet; the greeting then has 80 more frames to
    // appear.
    frame(100);
    EXPECT_FALSE(d_ex());
    ASSERT_TRUE(until([] { return d_ex(); }, 80));
    EXPECT_EQ(global.msc, 1030);
    ASSERT_TRUE(answer_and_finish(right));
    // The right-hand answer stores 2; the left-hand one stores 1, as the test with Zunka shows.
    EXPECT_EQ(global.flag[kelpomissed], 2);
    // It sinks for 150 frames with control still held.
    EXPECT_EQ(body(), 4);
    // Ten frames short of the full sinking time. The farewell flag is still 0 here, so it is
    // written at the end of the scene and not when the talk closes.
    frame(140);
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(global.flag[kelpofarewell], 0);
    ASSERT_TRUE(until([] { return !eng::exists<obj_kelpo_event>(); }, 20));
    EXPECT_FALSE(eng::exists<obj_kelpobody>());
    EXPECT_EQ(global.flag[kelpofarewell], 1);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.facing, 0);
    EXPECT_TRUE(eng::get<obj_ch2_room_beach>(beach)->canrest);
}

TEST_F(Story, WithZunkaSheWalksOffBeforeTheTalkAndIsPutBackAfterIt) {
    global.flag[kelpostate] = 2;
    in_room("room_beach", 640, 480, 200);
    // Called after the player has been moved to 330, since the follower's place is taken from the
    // player's.
    p->x = 330;
    zunka_follows();
    eng::instance_create<obj_ch2_room_beach>(320, 60);
    eng::instance_create<obj_kelpo_event>(320, 0);
    frame(52);
    // Her "!" at the rise, in a scene of the party's stand-ins.
    EXPECT_TRUE(eng::exists<obj_cutscene_master>());
    EXPECT_EQ(eng::count<obj_actor>(), 2);
    EXPECT_FALSE(eng::find<obj_caterpillarchara>()->visible);
    frame(150);
    // Her exchange with the creature comes first; the creature's own talk only after she left.
    ASSERT_TRUE(until([] { return d_ex(); }, 60));
    EXPECT_NE(global.msc, 1030);
    ASSERT_TRUE(finish());
    // Her place at the end of the exchange is noted so the distance she walks can be measured: by
    // the time the creature speaks she must be at least 150 further left.
    double zx = 0;
    eng::with<obj_actor>([&](obj_actor& a) {
        if (a.field("name").str() == "zunka") zx = a.x;
    });
    ASSERT_TRUE(until([] { return d_ex(); }, 80));
    EXPECT_EQ(global.msc, 1030);
    eng::with<obj_actor>([&](obj_actor& a) {
        if (a.field("name").str() == "zunka") { EXPECT_LE(a.x, zx - 150); }
    });
    ASSERT_TRUE(answer_and_finish(left));
    EXPECT_EQ(global.flag[kelpomissed], 1);
    // Sinking, her return and her two lines, then the party stands where it stood.
    ASSERT_TRUE(until([] { return d_ex(); }, 260));
    EXPECT_TRUE(box_says("Let's just go"));
    ASSERT_TRUE(finish());
    ASSERT_TRUE(until([] { return !eng::exists<obj_kelpo_event>(); }, 200));
    EXPECT_EQ(eng::count<obj_actor>(), 0);
    EXPECT_TRUE(eng::find<obj_caterpillarchara>()->visible);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(global.flag[kelpofarewell], 1);
    EXPECT_EQ(global.interact, interact::free);
}

// ---- Resting on the shore ----

class Shore : public Story {
protected:
    // Id of the beach controller, filled by open_shore. The accessor below looks it up afresh on
    // every call, so no pointer is held across frames.
    int beach = -4;
    void open_shore(double px, bool with_zunka = true) {
        // With state 0 the event removes itself in the frame run below, which leaves the shore
        // open for resting. That one frame also counts towards the idle time the tests measure.
        global.flag[kelpostate] = 0;
        in_room("room_beach", 640, 480, 200);
        p->x = px;
        if (with_zunka) zunka_follows();
        beach = eng::instance_create<obj_ch2_room_beach>(320, 60)->id;
        eng::instance_create<obj_kelpo_event>(320, 0);
        frame();
    }
    obj_ch2_room_beach* shore() { return eng::get<obj_ch2_room_beach>(beach); }
    static int actor_sprite(const char* name) {
        int s = -1;
        eng::with<obj_actor>([&](obj_actor& a) {
            if (a.field("name").str() == name) s = a.sprite_index;
        });
        return s;
    }
};

TEST_F(Shore, TenIdleSecondsRightOfTheLineSeatTheParty) {
    open_shore(400);
    // With the frame spent in open_shore this makes 299, one short of ten seconds at 30 frames a
    // second, and the player must still be free.
    frame(298);
    EXPECT_EQ(global.interact, interact::free);
    ASSERT_TRUE(until([&] { return shore()->customcon == 1; }, 200));
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(actor_sprite("vrell"), spr("spr_vrell_sit_lw"));
    EXPECT_EQ(actor_sprite("zunka"), spr("spr_zunka_sit_lw"));
    EXPECT_GE(shore()->oceansong[1], 0);
}

TEST_F(Shore, WhatCountsAsStandingIdle) {
    struct Case {
        const char* name;
        double x;
        // A tap at frame 150 leaves 170 of the 320 frames, too few for a new count of 300, so that
        // row must not be seated.
        int tap_at;  // frame of a key tap, -1 for none
        bool seated_at_320;
    };
    const Case cases[] = {
        {"idle right of the line", 400, -1, true},
        {"left of the line", 200, -1, false},
        {"a key tapped midway", 400, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        eng::input_reset();
        open_shore(c.x);
        // Both branches run one game frame, so every row lasts the same 320 frames whether or not
        // it has a tap.
        for (int f = 0; f < 320; ++f) {
            if (f == c.tap_at) tap_key(eng::vk_space);
            else frame();
        }
        EXPECT_EQ(shore()->con != -1, c.seated_at_320);
    }
}

TEST_F(Shore, AHeldKeyDoesNotCountButAFreshPressStandsThemUp) {
    open_shore(400, false);
    eng::input_inject_key(eng::vk_right, true);
    // The first input frame registers the press and the second turns it into a mere hold. The
    // limit of 500 below leaves room for a full count of 300 even if the press restarted it.
    eng::input_begin_frame();
    frame();
    eng::input_begin_frame();  // still held, no longer pressed
    ASSERT_TRUE(until([&] { return shore()->customcon == 1; }, 500));
    // The held key is let go first, so that the tap of Z is the only new press that can end the
    // rest.
    eng::input_inject_key(eng::vk_right, false);
    eng::input_begin_frame();
    tap_key('Z');
    ASSERT_TRUE(until([&] { return shore()->con == -1; }, 200));
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.facing, 0);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(p->cutscene, 0);
    EXPECT_EQ(shore()->oceansong[0], -1);
    EXPECT_EQ(eng::count<obj_actor>(), 0);
    // And again after another ten idle seconds.
    ASSERT_TRUE(until([&] { return shore()->con == 3; }, 320));
}

TEST_F(Shore, NoRestStartsWhileSomethingElseHoldsControl) {
    open_shore(400);
    global.interact = interact::scene;
    // Well beyond the 300 idle frames that would seat a free player.
    frame(400);
    EXPECT_EQ(shore()->con, -1);
}

TEST_F(Shore, TheClamIsOnlyThereForThoseWhoNeverMetTheCreature) {
    for (double state : {0.0, 1.0}) {
        SCOPED_TRACE(state);
        // Cleared for each state, because the search below would otherwise find the clam's name in
        // the reports of the first pass.
        eng::clear_reports();
        global.flag[kelpostate] = state;
        in_room("room_beach");
        eng::instance_create<obj_ch2_room_beach>(320, 60);
        // The clam counts as asked for when it lives in the room or when its name turns up in a
        // report, so the test works whether or not that type can be created.
        bool asked = ow::type_has_instances("obj_npc_clamguy");
        for (const std::string& r : eng::reports()) asked |= r.find("obj_npc_clamguy") != std::string::npos;
        EXPECT_EQ(asked, state == 0);
    }
}

// ---- The school lobby ----

TEST_F(Story, TheLobbyTurnsThePlayerBackFromEverySideAtEight) {
    struct Case {
        double x, y;
        double to_x, to_y;
    };
    const Case cases[] = {
        {357, 200, 363, 200}, {603, 200, 597, 200}, {450, 345, 450, 339}, {358, 346, 364, 340}};
    // Each row crosses an edge and expects to be moved 6 back inside. The last crosses the left
    // and the bottom edge together and is moved on both axes, from 358, 346 to 364, 340.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.plot = 8;
        in_room("room_schoollobby", 640, 480, 100);
        p->x = 450;
        eng::instance_create<obj_ch2_room_schoollobby>(0, 0);
        // Inside the edges the guard has to stay silent, which shows that the talk below comes
        // from the new position and not from entering.
        frame(2);
        EXPECT_FALSE(d_ex());
        p->x = c.x;
        p->y = c.y;
        frame();
        ASSERT_TRUE(d_ex());
        EXPECT_TRUE(box_says("old classroom"));
        ASSERT_TRUE(finish());
        EXPECT_EQ(p->x, c.to_x);
        EXPECT_EQ(p->y, c.to_y);
        EXPECT_EQ(global.facing, 2);
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(Story, TheLobbyIsFreeAndTintedByStoryValue) {
    struct Case {
        double plot;
        bool guard, tint;
    };
    // The guard holds from 8 up to but not including 9, with 8.5 as the value between. At 9
    // neither guard nor tint is there, and at 100 the tint stands without the guard.
    const Case cases[] = {{7, false, false}, {8, true, false}, {8.5, true, false}, {9, false, false}, {100, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.plot = c.plot;
        in_room("room_schoollobby", 640, 480, 400);
        eng::instance_create<obj_ch2_room_schoollobby>(0, 0);
        // No frame has run yet, so the object decides while it is being created. At 100 it is gone
        // although the tint it leads to remains.
        EXPECT_EQ(eng::exists<obj_ch2_room_schoollobby>(), c.guard);
        bool tinted = false;
        eng::with<obj_marker>([&](obj_marker& m) {
            tinted |= m.sprite_index == spr("spr_lw_sunset_overlay") && m.depth == 2000 && m.image_alpha == 0.4;
        });
        EXPECT_EQ(tinted, c.tint);
    }
}

// ---- The old classroom ----

class OldClassroom : public Story {
protected:
    void enter_room(double plot) {
        // The story value goes in before the room is entered, because from 9 on the junk is
        // already missing on entry.
        global.plot = plot;
        enter(room_with("room_school_unusedroom",
                        {{"obj_markerC", 150, 170},
                         {"obj_solidblock", 108, 110},
                         {"obj_solidblock", 0, 0},
                         {"obj_readable_room1", 40, 40},
                         {"obj_readable_room1", 120, 150},
                         {"obj_readable_room1", 190, 170},
                         {"obj_readable_room1", 215, 40},
                         {"obj_unusedclassevent", 0, 0}},
                        320, 240));
        p = player(150, 170);
    }
    static int junk_left() {
        // Counts the four readables and the solid block at x 108, five in all before the sweep.
        // The block at 0, 0 is no junk and is left out.
        int n = eng::count<obj_readable_room1>();
        eng::with<obj_solidblock>([&](obj_solidblock& b) { n += b.x == 108; });
        return n;
    }
};

TEST_F(OldClassroom, WalkingUpFromTheDoorSweepsTheJunkIntoABallOnTheHead) {
    enter_room(8);
    frame(5);
    EXPECT_FALSE(d_ex());
    // The player starts at y 170 by the door, where five frames brought nothing; 155 is far enough
    // up to start the sweep.
    p->y = 155;
    frame();
    ASSERT_TRUE(d_ex());
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_TRUE(eng::exists<obj_fadeout>());
    ASSERT_TRUE(finish());
    ASSERT_TRUE(until([] { return d_ex(); }, 80));
    EXPECT_TRUE(box_says("dusty ball"));
    EXPECT_EQ(global.flag[headobject], 1);
    EXPECT_EQ(eng::count<obj_vrell_headobj>(), 1);
    EXPECT_EQ(junk_left(), 2);  // the locked door and the light switch stay
    EXPECT_TRUE(played("snd_junk_gather"));
    // The story value moves to 9 only once the last box is closed, not when the ball appears.
    EXPECT_EQ(global.plot, 8);
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.plot, 9);
    EXPECT_EQ(global.interact, interact::free);
    // Once only.
    p->y = 170;
    frame(3);
    p->y = 150;
    frame(3);
    EXPECT_FALSE(d_ex());
}

TEST_F(OldClassroom, FromNineOnTheRoomIsAlreadyEmpty) {
    enter_room(9);
    // Checked before a frame has run: entering alone has to clear the room, with no fade and no
    // talk.
    EXPECT_EQ(junk_left(), 2);
    p->y = 150;
    frame(3);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(eng::find<obj_unusedclassevent>()->lightsoff, 2);
    // The room is empty but no ball is handed out, so entering late does not count as having done
    // the sweep.
    EXPECT_EQ(global.flag[headobject], 0);
}

TEST_F(OldClassroom, TheSweepWaitsForOtherTalkToEnd) {
    enter_room(8);
    global.interact = interact::scene;
    p->y = 150;
    frame(3);
    EXPECT_FALSE(eng::exists<obj_fadeout>());
    // The player does not move again. The trigger was held back and not lost, so it fires in the
    // first frame with control free.
    global.interact = interact::free;
    frame();
    EXPECT_TRUE(eng::exists<obj_fadeout>());
}

// ---- Vobbi and the egg ----

class Vobbi : public Story {
protected:
    int vob = -4;
    // The default of 200 is a value at which he is in class; at 199 he would remove himself.
    void in_class(double plot = 200) {
        global.plot = plot;
        in_room("room_ovkinclass", 320, 240, 100);
        p->x = 160;
        vob = eng::instance_create<obj_vob_school>(180, 100)->id;
    }
    obj_vob_school* v() { return eng::get<obj_vob_school>(vob); }
    void talk(double player_facing) {
        global.facing = player_facing;
        // He is turned to 3 before every talk so that a later check can see him turn back to his
        // own dfacing.
        v()->facing = 3;
        scr_interact(*v());
    }
    int eggs() {
        int n = 0;
        eng::with<obj_marker>([&](obj_marker& m) { n += m.sprite_index == spr("spr_vob_egg"); });
        return n;
    }
};

TEST_F(Vobbi, IsInClassOnlyBeforeTheLessonEndsAndAtTheChaptersEnd) {
    struct Case {
        double plot;
        bool there;
    };
    const Case cases[] = {{0, true}, {2, true}, {3, false}, {199, false}, {200, true}};
    in_room("room_ovkinclass", 320, 240, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        global.plot = c.plot;
        // Whether he stays is settled during creation, so no frame is needed. The rows put 2
        // against 3 and 199 against 200, the two edges of his absence.
        EXPECT_EQ(eng::instance_create<obj_vob_school>(10, 10)->is_alive(), c.there);
    }
}

TEST_F(Vobbi, TheFirstTalkWithTheEggSetsItDownAndALaterOneCountsTheEggs) {
    in_class();
    // The egg item and both flags are set before the first talk; with both flags at 1 the later
    // count reads 2.
    scr_litemget(8);
    global.flag[ch1egg] = 1;
    global.flag[eggtaken] = 1;
    talk(3);  // facing left, but the first talk still gives the usual lines
    EXPECT_TRUE(box_says("middle distance"));
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.interact, interact::scene);  // frozen while the egg goes down
    frame(60);
    EXPECT_EQ(eggs(), 1);
    EXPECT_EQ(global.interact, interact::free);
    eng::with<obj_marker>([&](obj_marker& m) {
        if (m.sprite_index != spr("spr_vob_egg")) return;
        // The egg lies at a fixed offset from where he stands: 180 + 29 and 100 + 3 give 209, 103.
        EXPECT_EQ(m.x, 180 + 29);
        EXPECT_EQ(m.y, 100 + 3);
    });
    talk(3);
    EXPECT_TRUE(box_says("Eggs collected:^1 2."));
    ASSERT_TRUE(finish());
    // From facing 1 the usual lines return, so the count depends on the player's direction and
    // does not replace the talk for good.
    talk(1);
    EXPECT_TRUE(box_says("middle distance"));
    ASSERT_TRUE(finish());
    // Longer than the 60 frames in which the first egg was set down, so a second one would have
    // shown by now.
    frame(70);
    EXPECT_EQ(eggs(), 1);  // one egg a visit
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(Vobbi, WithoutTheEggThereIsNoCountAndNoEgg) {
    in_class();
    // Two talks, because with the egg it is the second one at this facing that gives the count.
    for (int k = 0; k < 2; ++k) {
        talk(3);
        EXPECT_TRUE(box_says("middle distance"));
        ASSERT_TRUE(finish());
        frame(2);
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_EQ(v()->facing, v()->dfacing);
    }
    frame(70);
    EXPECT_EQ(eggs(), 0);
}

// ---- Ylvane's classroom ----

TEST_F(Story, YlvanesClassroomSetsOutItsDesksAndLateInTheDayTheSunset) {
    for (double plot : {9.0, 100.0}) {
        SCOPED_TRACE(plot);
        eng::world().reset();
        eng::world().rooms().clear();
        global.plot = plot;
        in_room("room_ylvaneclass");
        eng::instance_create<obj_ylvaneclass_event>(0, 0);
        int desks = 0, sunset = 0;
        // If neither sprite were placed both depths would stay 0, and the comparison of 0 with -10
        // at the end would still fail.
        double front = 0, fruit = 0;
        eng::with<obj_marker>([&](obj_marker& m) {
            desks += m.sprite_index == spr("spr_ylvaneclass_desk");
            sunset += m.sprite_index == spr("spr_lw_sunset_overlay");
            if (m.sprite_index == spr("spr_ylvaneclass_desk_front")) front = m.depth;
            if (m.sprite_index == spr("spr_ylvaneclass_fruit_ch2")) fruit = m.depth;
        });
        EXPECT_EQ(desks, 6);
        EXPECT_EQ(sunset, plot >= 100 ? 1 : 0);
        // A smaller depth is drawn in front, so 10 less puts the fruit on top of the front desk.
        EXPECT_EQ(fruit, front - 10);
    }
}

}  // namespace
