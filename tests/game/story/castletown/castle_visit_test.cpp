// The castle town after it fills with light: the square's scene object (reunion, south line,
// departure), Akwen's castle rooms, the smith's massage, and the light-world scenes on the
// way to the library, each in a small room built in code.
#include <algorithm>
#include <functional>
#include <string>

#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/items/items.h"
#include "game/overworld/markers.h"
#include "game/story/castletown/castle_rooms.h"
#include "game/story/castletown/obj_npc_hammerguy.h"
#include "game/story/castletown/obj_npc_king.h"
#include "game/story/castletown/obj_npc_puzzlemaster.h"
#include "game/story/castletown/town_rooms.h"
#include "game/story/castletown/scene6.h"
#include "game/story/castletown/scene7.h"
#include "tests/game/story/story_fixture.h"
#include "game/story/castletown/scene8.h"
#include "tests/game/content/npc/talk_fixture.h"

using namespace ow_test;

namespace {

// Plays the castle-town scenes to their end and checks what they leave behind: story value, flags,
// party slots, key items and control. Each case starts with fresh, which wipes world and globals,
// then writes its flags and enters a room built in code; many scene objects decide at creation
// whether to stay, so that order matters. Long scenes are driven by play_until, single talks by
// finish. The smith's tests skip his menu by writing con directly. CastleFloor is the exception
// and reads a shipped room.
constexpr double line_y = 1300;  // the square's south line: the scene object's y - 26

class CastleVisit : public npc_test::Talk {
protected:
    // Replaces the globals as a whole, so flags, party slots and items must be written after this
    // call, and instance pointers from before it must not be used again.
    void fresh(double plot, double chapter = 2) {
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.lang = "en";
        global.chapter = chapter;
        global.plot = plot;
        global.darkzone = 1;
    }
    // Returns null when the story value made the scene object remove itself. Since it calls fresh,
    // flags set beforehand are lost. The first room is only defined, so that the departure has
    // somewhere to lead.
    obj_ch2_scene6* square(double plot, double chapter = 2) {
        fresh(plot, chapter);
        room("room_dw_castle_area_1", 1280, 960);
        enter(room_with("room_dw_castle_area_2_transformed",
                        {{"obj_mainchara", 630, 900}, {"obj_ch2_scene6", 620, line_y + 26}}, 1280, 1600));
        return eng::find<obj_ch2_scene6>();
    }
    // Plays on, confirming every box, until `done` holds; false when it never does.
    bool play_until(const std::function<bool()>& done, int limit = 6000) {
        // The condition is tested before each step, so play stops as soon as it holds, without a
        // confirm too many.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (i % 2 == 0) press(confirm);
            else frame();
        }
        return done();
    }
    // Looked up on every call, so it stays right after a room has been entered anew.
    obj_mainchara* me() { return eng::find<obj_mainchara>(); }
    int sprites_shown(const char* sprite) {
        // Counts live instances of any type by their sprite, which lets a test check scenery
        // without knowing what object carries it.
        int n = 0;
        const int s = spr(sprite);
        for (eng::Instance* i : eng::world().snapshot())
            if (i->is_alive() && i->sprite_index == s) ++n;
        return n;
    }
};

// ---- The square ----

TEST_F(CastleVisit, TheSquaresSceneObjectIsSetUpByStoryValue) {
    struct Case {
        double plot;
        bool stays;
        double con;
    };
    // At 10 the object starts the reunion at 50; from 12 to 15 it waits at 0 for the south line;
    // from 16 on it removes itself.
    for (Case c : {Case{10, true, 50}, {12, true, 0}, {14, true, 0}, {15, true, 0}, {16, false, 0}, {40, false, 0}}) {
        SCOPED_TRACE(c.plot);
        obj_ch2_scene6* s = square(c.plot);
        ASSERT_EQ(s != nullptr, c.stays);
        if (s) { EXPECT_EQ(s->con, c.con); }
    }
    // In another chapter the object stays but is put out of action with -1, even at the value that
    // would start the reunion.
    obj_ch2_scene6* other = square(10, 1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->con, -1);
}

TEST_F(CastleVisit, BeforeTheCastleIsShownTheSouthLinePutsThePlayerBackEveryTime) {
    for (double plot : {12.0, 13.0, 14.0}) {
        SCOPED_TRACE(plot);
        square(plot);
        // Two attempts at each value show that the line is not used up by the first talk.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Two past the line, at 1302; the player is set back to 1299, just north of it, so the
            // same line can be crossed again.
            me()->y = line_y + 2;
            frame();
            EXPECT_EQ(me()->y, line_y - 1);
            EXPECT_EQ(global.interact, interact::scene);
            ASSERT_FALSE(shown().empty());
            EXPECT_NE(shown()[0].find("castle's up north"), std::string::npos);
            ASSERT_TRUE(finish());
            frame();
            EXPECT_EQ(global.interact, interact::free);
            // Being turned back must not advance the story, or the line would open without the
            // castle having been seen.
            EXPECT_EQ(global.plot, plot);
        }
    }
}

TEST_F(CastleVisit, TheDepartureFoldsTheTownsFriendsIntoThePocketAndGoesHome) {
    for (double walker : {0.0, 1.0}) {
        SCOPED_TRACE(walker);
        // The flag and the party are written after this call, since it wipes the globals.
        obj_ch2_scene6* s = square(15);
        global.char_[1] = 2;
        global.char_[2] = 3;
        // Slots and followers are set together, so the scene finds the same two members in both.
        scr_makecaterpillar(600, line_y - 40, 2, 0);
        scr_makecaterpillar(580, line_y - 40, 3, 1);
        global.flag[walkerrecruited] = walker;
        me()->y = line_y + 2;
        frame(2);
        EXPECT_EQ(s->con, 5);
        EXPECT_EQ(global.interact, interact::scene);
        // Glimtrotter's pocket is filled as the scene starts, only when he walked with them.
        EXPECT_EQ(scr_keyitemcheck(14) > 0, walker == 1);
        // Item 8 is still missing here and present at the end, so it is given in the course of the
        // scene, unlike item 14.
        EXPECT_EQ(scr_keyitemcheck(8), 0);
        ASSERT_TRUE(play_until([] { return global.plot == 16; }));
        EXPECT_GT(scr_keyitemcheck(8), 0);
        EXPECT_GT(scr_keyitemcheck(9), 0);
        EXPECT_EQ(scr_keyitemcheck(14) > 0, walker == 1);
        EXPECT_EQ(global.litem[0], 9);
        EXPECT_EQ(global.char_[1], 2);
        // Slot 1 keeps its member and slot 2 is emptied: only one companion goes home.
        EXPECT_EQ(global.char_[2], 0);
        EXPECT_EQ(global.interact, interact::free);
        // The story value is written before the room changes, so two more frames are needed to see
        // the new room.
        frame(2);
        EXPECT_EQ(room_name(), "room_dw_castle_area_1");
    }
}

TEST_F(CastleVisit, TheReunionEndsTheSameWithOrWithoutTheBeatenTownsfolk) {
    for (double beatup : {0.0, 1.0}) {
        SCOPED_TRACE(beatup);
        square(10);
        // Written after the scene object exists, so the scene has to read it while playing and not
        // at creation.
        global.flag[ch1beatup] = beatup;
        frame(2);
        // The reunion moves the player here from 630, 900 within its first two frames.
        EXPECT_EQ(me()->x, 740);
        EXPECT_EQ(me()->y, 720);
        EXPECT_EQ(global.char_[1], 2);
        EXPECT_EQ(global.char_[2], 3);
        ASSERT_TRUE(play_until([] { return global.plot == 12; }));
        EXPECT_EQ(global.interact, interact::free);
        // The object is not removed but falls back to the waiting state, the one it is given when
        // the room is entered at 12. It then guards the south line.
        EXPECT_EQ(eng::find<obj_ch2_scene6>()->con, 0);
        EXPECT_EQ(sprites_shown("spr_hoxby_rt"), 1);
        EXPECT_EQ(count_named("obj_actor"), 0);
        EXPECT_EQ(count_named("obj_caterpillarchara"), 2);
    }
}

// ---- Akwen's castle ----

TEST_F(CastleVisit, UpstairsTheFirstTryToLeaveSaysMoreThanTheLaterOnes) {
    fresh(14);
    enter(room_with("room_dw_akwen_castle_2f", {{"obj_mainchara", 300, 700}, {"obj_ch2_room_castle_2f", 200, 0}},
                    1280, 960));
    // Pages per attempt: three the first time, one each time after.
    const size_t expected[] = {3, 1, 1};
    for (size_t n : expected) {
        // Ten left of the controller's x of 200. The player is put back to 204, on the right side
        // of it, so every attempt crosses again.
        me()->x = 190;
        frame();
        EXPECT_EQ(me()->x, 204);
        EXPECT_EQ(shown().size(), n);
        ASSERT_TRUE(finish());
        EXPECT_EQ(global.interact, interact::free);
    }
    EXPECT_EQ(global.plot, 14);
}

TEST_F(CastleVisit, UpstairsTheSurpriseAndTheFarewellEachPlayOnce) {
    fresh(13);
    enter(room_with("room_dw_akwen_castle_2f", {{"obj_mainchara", 100, 700}, {"obj_ch2_room_castle_2f", 200, 0}},
                    1280, 960));
    // Crossing from left to right plays the surprise. The value turns to 14 in the same frame,
    // before the talk is read.
    me()->x = 210;
    frame();
    EXPECT_EQ(global.plot, 14);
    ASSERT_TRUE(finish());
    // Raised by hand to the value that the scene in Zunka's room reaches, since that room is not
    // played here.
    global.plot = 15;
    me()->x = 150;
    frame();
    EXPECT_EQ(global.flag[castle2fevent], 1);
    EXPECT_EQ(me()->x, 150);  // not put back
    ASSERT_TRUE(finish());
    // The same crossing once more from the right; with the flag set it has to pass in silence.
    me()->x = 250;
    frame();
    me()->x = 150;
    frame();
    EXPECT_FALSE(d_ex());
}

TEST_F(CastleVisit, ZunkasRoomKeepsHerKeepsakesAndRebuildsThePartyOnlyBeforeTheTour) {
    struct Case {
        double plot;
        bool controller;
        double char2;
    };
    // At 14 the controller stays and fills slot 2 with 3; at 15 it goes and leaves the slot at 0.
    // The keepsakes are checked in both rows, as they depend on flags and not on the controller
    // staying.
    for (Case c : {Case{14, true, 3}, {15, false, 0}}) {
        SCOPED_TRACE(c.plot);
        fresh(c.plot);
        global.char_[1] = 2;
        global.flag[statuelook_zunka] = 1;
        global.flag[giftto] = 2;
        enter(room_with("room_dw_castle_rooms_zunka", {{"obj_mainchara", 300, 350}, {"obj_ch2_room_castle_zunka", 0, 300}}));
        EXPECT_EQ(eng::exists<obj_ch2_room_castle_zunka>(), c.controller);
        EXPECT_EQ(sprites_shown("spr_zunka_statue"), 1);
        EXPECT_EQ(sprites_shown("spr_zunka_plush"), 1);
        EXPECT_EQ(global.char_[2], c.char2);
    }
    // A second run without the flags: no statue, and walking up past the controller's y of 300
    // plays the tour that sets 15.
    fresh(14);
    enter(room_with("room_dw_castle_rooms_zunka", {{"obj_mainchara", 300, 350}, {"obj_ch2_room_castle_zunka", 0, 300}}));
    EXPECT_EQ(sprites_shown("spr_zunka_statue"), 0);
    me()->y = 290;
    ASSERT_TRUE(play_until([] { return global.plot == 15; }));
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_FALSE(eng::exists<obj_ch2_room_castle_zunka>());
}

TEST_F(CastleVisit, VrellsRoomShowsWhatWasEarnedElsewhere) {
    struct Case {
        double statue, moss, manual;
        int cushion, moss_spot;
        const char* stand;
    };
    // The first row has earned nothing, the second everything. The manual's flag at 2 does not add
    // a thing but puts the trash can where the stand was asked for.
    for (Case c : {Case{0, 0, 0, 0, 0, "spr_castle_manual_stand"}, {1, 1, 2, 1, 1, "spr_castle_trashcan"}}) {
        fresh(20);
        global.flag[statuelook_vrell] = c.statue;
        global.flag[mosseaten] = c.moss;
        global.flag[manualtossed] = c.manual;
        enter(room_with("room_dw_castle_rooms_vrell", {{"obj_mainchara", 300, 350}, {"obj_ch2_room_castle_vrell", 0, 0}}));
        EXPECT_EQ(sprites_shown("spr_dw_frosto_cushion"), c.cushion);
        EXPECT_EQ(sprites_shown("spr_castle_moss"), c.moss_spot);
        EXPECT_EQ(sprites_shown(c.stand), 1);
    }
}

// In the shipped ground floor the cauldron is drawn behind what stands at its height: its depth
// lies 250 behind the depth its feet would give it.
using CastleFloor = story_test::ShippedRooms;

TEST_F(CastleFloor, TheCauldronIsDrawnBehindWhatStandsAtItsHeight) {
    global.chapter = 2;
    global.plot = 12;
    global.darkzone = 1;
    go("room_dw_akwen_castle_1f");
    obj_npc_room_animated* cauldron = nullptr;
    eng::with<obj_npc_room_animated>([&](obj_npc_room_animated& a) {
        // Found by its sprite, because other objects of this type may stand on the same floor.
        if (a.sprite_index == spr("spr_castle_cauldron")) cauldron = &a;
    });
    ASSERT_NE(cauldron, nullptr) << "the room places its cauldron";
    // Lower feet give a smaller depth and so a place further in front. Feet at 400 give 96000; the
    // cauldron's 96250 is the depth of something standing 25 higher up.
    const double at_its_height = 100000 - 10 * (cauldron->y + cauldron->sprite_height());
    EXPECT_EQ(cauldron->depth, at_its_height + 250);
}

TEST_F(CastleVisit, TheCakeFollowsTheFirstCauldronTalkOnce) {
    fresh(13);
    global.char_[1] = 2;
    enter(room_with("room_dw_akwen_castle_1f", {{"obj_mainchara", 620, 700}, {"obj_ch2_room_castle_1f_cake", 0, 0}},
                    1280, 960));
    auto* z = scr_makecaterpillar(580, 700, 2, 0);
    auto* cauldron = eng::instance_create<obj_npc_room_animated>(620, 300);
    cauldron->sprite_index = spr("spr_castle_cauldron");
    // The cake waits for the cauldron's talked and not for time, so these frames must bring
    // nothing.
    frame(5);
    EXPECT_FALSE(d_ex());
    cauldron->talked = 1;
    frame();
    ASSERT_TRUE(d_ex());
    ASSERT_TRUE(finish());
    // The cake is shown between the first talk and the end of the scene; it has to be gone by the
    // time the flag is set.
    EXPECT_EQ(sprites_shown("spr_castle_cake"), 1);
    ASSERT_TRUE(play_until([] { return global.flag[castlecake] == 1; }));
    EXPECT_EQ(sprites_shown("spr_castle_cake"), 0);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(z->fun, 0);
    fresh(13);
    // With the flag already set the controller removes itself on entry, so the scene cannot play
    // twice.
    global.flag[castlecake] = 1;
    enter(room_with("room_dw_akwen_castle_1f", {{"obj_ch2_room_castle_1f_cake", 0, 0}}));
    EXPECT_FALSE(eng::exists<obj_ch2_room_castle_1f_cake>());
}

// ---- The smith's massage ----

TEST_F(CastleVisit, TheMassagePosesEachMemberFromTheLastSlotAndHealsEveryone) {
    for (int members : {1, 3}) {
        SCOPED_TRACE(members);
        fresh(20);
        global.char_[1] = members == 3 ? 2 : 0;
        global.char_[2] = members == 3 ? 3 : 0;
        // Hit points are set for four ids although at most three are in the party, which lets the
        // end of the test show that healing reaches those who are absent too.
        for (int id = 1; id <= 4; ++id) {
            global.maxhp[id] = 100;
            global.hp[id] = 5;
        }
        enter(room_with("room_dw_castle_restaurant", {{"obj_mainchara", 300, 300}}));
        if (members == 3) {
            scr_makecaterpillar(260, 300, 2, 0);
            scr_makecaterpillar(220, 300, 3, 1);
        }
        auto* smith = eng::instance_create<obj_npc_hammerguy>(352, 115);
        // Starts the massage directly, without the talk that leads to it. After the 31 frames
        // below con has to lie between 11 and 16, or the counting loop would not run at all.
        smith->con = 10;
        frame(31);
        std::vector<double> posed;
        int frames = 0;
        while (smith->con >= 11 && smith->con <= 16 && frames < 400) {
            // A member is noted only when chartype changes, so the many frames of one pose count
            // once. A full party gives 3, 2, 1.
            if (smith->con == 13 && (posed.empty() || posed.back() != smith->chartype)) posed.push_back(smith->chartype);
            frame();
            ++frames;
        }
        const std::vector<double> order = members == 3 ? std::vector<double>{3, 2, 1} : std::vector<double>{1};
        EXPECT_EQ(posed, order);
        // About 36 frames for each member and 2 over: 38 for one and 110 for three, give or take
        // 3.
        EXPECT_NEAR(frames, 36 * members + 2, 3);
        ASSERT_TRUE(play_until([&] { return smith->con == 0; }));
        for (int id = 1; id <= 4; ++id) EXPECT_EQ(global.hp[id], 100) << id;
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_TRUE(me()->visible);
    }
}

// ---- Back in the light world, and the library ----

TEST_F(CastleVisit, TheLightWorldScenesWaitForTheirStoryValue) {
    // The school door scene belongs to 16 alone; the values on either side must remove it.
    for (double plot : {15.0, 16.0, 17.0}) {
        fresh(plot);
        global.darkzone = 0;
        enter(room_with("room_schooldoor", {{"obj_mainchara", 300, 120}, {"obj_ch2_scene7", 0, 0}}));
        EXPECT_EQ(eng::exists<obj_ch2_scene7>(), plot == 16) << plot;
    }
    for (double plot : {17.0, 20.0}) {
        fresh(plot);
        global.darkzone = 0;
        enter(room_with("room_library", {{"obj_mainchara", 150, 200}, {"obj_npc_room", 60, 200}, {"obj_ch2_scene8", 0, 0}},
                        320, 288));
        EXPECT_EQ(eng::exists<obj_ch2_scene8>(), plot < 20) << plot;
        // While the library scene is to play, the placed character is taken away; at 20 the scene
        // goes and the character stays.
        EXPECT_EQ(count_named("obj_npc_room"), plot < 20 ? 0 : 1) << plot;
    }
}

// ---- The dungeon and the main street ----

TEST_F(CastleVisit, TheKingTalksAtLengthOnceAndRefusesAfterwards) {
    fresh(20);
    enter(room_with("room_dw_castle_dungeon", {{"obj_mainchara", 1000, 200}, {"obj_npc_king", 1200, 110}}, 1600, 480));
    auto* king = eng::find<obj_npc_king>();
    // Runs the king's interaction directly, so the player need not stand in reach or face him.
    king->user_event(0);
    EXPECT_EQ(global.flag[kingtalk], 1);
    EXPECT_EQ(global.msc, 1012);
    // Through his question, taking its first answer.
    for (int n = 0; n < 600 && d_ex(); ++n) press(n % 3 == 0 ? left : confirm);
    // The loop above stops after 600 presses, so this tells a finished talk from one that hung.
    ASSERT_FALSE(d_ex());
    frame(2);
    king->user_event(0);
    ASSERT_FALSE(shown().empty());
    EXPECT_NE(shown()[0].find("go away"), std::string::npos);
    // After the chapter's end, without the town's recruits: a taunt, then a dismissal.
    ASSERT_TRUE(finish());
    fresh(200);
    enter(room_with("room_dw_castle_dungeon", {{"obj_mainchara", 1000, 200}, {"obj_npc_king", 1200, 110}}, 1600, 480));
    // Fetched again, as fresh removed the king of the first half.
    king = eng::find<obj_npc_king>();
    king->user_event(0);
    // Three pages for the taunt, one for the dismissal after it.
    EXPECT_EQ(shown().size(), 3u);
    ASSERT_TRUE(finish());
    king->user_event(0);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].find("Shoo"), std::string::npos);
}

TEST_F(CastleVisit, TheKingGlidesToHisBottleAndBackWithoutPassingTheWall) {
    fresh(20);
    enter(room_with("room_dw_castle_dungeon", {{"obj_npc_king", 1200, 110}}, 1600, 480));
    auto* king = eng::find<obj_npc_king>();
    // The cue of 3 sends him to the bottle and 0 sends him home; no box is opened, the flag is
    // written directly.
    global.flag[writercue] = 3;
    // The furthest point is followed frame by frame, since an overshoot that he corrected would
    // not show in where he stops.
    double highest = king->x;
    for (int n = 0; n < 60; ++n) {
        frame();
        highest = std::max(highest, double(king->x));
    }
    EXPECT_GE(king->x, 1380);
    EXPECT_LE(highest, 1455);
    EXPECT_EQ(king->hspeed(), 0);
    EXPECT_LT(king->y, 110);
    EXPECT_EQ(king->sprite_index, spr("spr_king_sulk_drink"));
    global.flag[writercue] = 0;
    // Ends as soon as he is back at 1200 or beyond; the extra frame after it lets him stop.
    for (int n = 0; n < 60 && king->x > 1200; ++n) frame();
    EXPECT_LE(king->x, 1200);
    frame();
    EXPECT_EQ(king->hspeed(), 0);
    // Ten further frames without movement show that he rests there and does not creep on.
    const double rest = king->x;
    frame(10);
    EXPECT_EQ(king->x, rest);
    EXPECT_EQ(king->sprite_index, spr("spr_king_sulk"));
}

TEST_F(CastleVisit, TheKingsQuestionFollowsHisFirstTalkOnce) {
    struct Case {
        double plot, kingtalk;
        bool controller;
    };
    // The controller stays only while the question is still to come: it goes once kingtalk is 2,
    // and after the chapter's end even at 1.
    for (Case c : {Case{20, 0, true}, {20, 2, false}, {200, 1, false}}) {
        fresh(c.plot);
        global.flag[kingtalk] = c.kingtalk;
        enter(room_with("room_dw_castle_dungeon", {{"obj_mainchara", 1050, 200}, {"obj_ch2_room_dungeon_2f", 1000, 0}},
                        1600, 480));
        EXPECT_EQ(eng::exists<obj_ch2_room_dungeon_2f>(), c.controller);
        // Scenery is placed in every row, including those where the controller removes itself.
        EXPECT_EQ(sprites_shown("spr_npc_pettiwald"), 2);
        EXPECT_EQ(sprites_shown("spr_smallcheckers_front"), 1);
    }
    fresh(20);
    enter(room_with("room_dw_castle_dungeon", {{"obj_mainchara", 1050, 200}, {"obj_ch2_room_dungeon_2f", 1000, 0}},
                    1600, 480));
    // The player is already left of the controller's x of 1000. The question waits there and comes
    // in the very frame in which kingtalk is 1.
    me()->x = 900;
    frame(3);
    EXPECT_FALSE(d_ex());  // no question before the king has talked
    global.flag[kingtalk] = 1;
    frame();
    // Moved to 2 as the question opens, the value that keeps the controller away on later visits.
    EXPECT_EQ(global.flag[kingtalk], 2);
    EXPECT_EQ(global.facing, 1);
    ASSERT_TRUE(finish());
    frame();
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_FALSE(eng::exists<obj_ch2_room_dungeon_2f>());
}

TEST_F(CastleVisit, TheMainStreetHasItsBookPillarAndGivesTheAdviceOnceAfterTheEnd) {
    for (double plot : {12.0, 200.0}) {
        fresh(plot);
        enter(room_with("room_dw_castle_area_2_transformed",
                        {{"obj_mainchara", 630, 900}, {"obj_ch2_room_castle_transformed", 0, 0}}, 1280, 1600));
        // The pillar is placed at both values, so it cannot depend on the controller staying.
        EXPECT_EQ(sprites_shown("spr_castle_book_pillar"), 1);
        EXPECT_EQ(eng::exists<obj_ch2_room_castle_transformed>(), plot >= 200);
    }
    // Back from the ending he arrives at the street's south end: the advice waits until he has
    // walked up past y 1220.
    fresh(200);
    enter(room_with("room_dw_castle_area_2_transformed",
                    {{"obj_mainchara", 630, 1400}, {"obj_ch2_room_castle_transformed", 0, 0}}, 1280, 1600));
    frame(3);
    EXPECT_FALSE(d_ex()) << "the advice came on arrival";
    // 1230 and 1210 lie on the two sides of the line, so the talk is tied to crossing it and not
    // to the time spent in the room.
    me()->y = 1230;
    frame(2);
    EXPECT_FALSE(d_ex());
    me()->y = 1210;
    frame();
    EXPECT_EQ(shown().size(), 3u);
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.flag[endingcastle], 1);
    EXPECT_EQ(global.interact, interact::free);
    fresh(200);
    global.flag[endingcastle] = 1;
    // The player is placed well past the line this time, so only the flag can be what keeps the
    // advice away.
    enter(room_with("room_dw_castle_area_2_transformed",
                    {{"obj_mainchara", 630, 1000}, {"obj_ch2_room_castle_transformed", 0, 0}}, 1280, 1600));
    frame(3);
    EXPECT_FALSE(d_ex());
}

TEST_F(CastleVisit, TheSquareFillsByStoryValueAndRecruits) {
    // The last three fields are the expected numbers of instances; talkers includes the one
    // character the room places itself.
    struct Case {
        double plot;
        int recruits;
        int talkers, owners, shop_doors;
    };
    // Below 9 only the placed dummy; from 9 two townsfolk; after the end two more, and the
    // music shop's owners outside until nine recruits open the shop itself.
    for (Case c : {Case{8, 0, 1, 0, 0}, {9, 0, 3, 0, 0}, {200, 8, 5, 3, 0}, {200, 9, 5, 0, 1}}) {
        SCOPED_TRACE(c.plot);
        SCOPED_TRACE(c.recruits);
        fresh(c.plot);
        // Recruit flags start at 630: eight recruits fill 630 to 637, and the ninth, 638, opens
        // the shop.
        for (int id = 30; id < 30 + c.recruits; ++id) global.flag[size_t(600 + id)] = 1;  // the recruit flags
        enter(room_with("room_castle_tutorial",
                        {{"obj_mainchara", 300, 240}, {"obj_npc_room", 770, 300}, {"obj_ch2_castle_tutorial", 0, 0}},
                        1040, 480));
        EXPECT_EQ(count_named("obj_npc_room"), c.talkers);
        EXPECT_EQ(count_named("obj_npc_room_animated"), c.owners);
        EXPECT_EQ(count_named("obj_doorw_musfade"), c.shop_doors);
    }
}

TEST_F(CastleVisit, ThePuzzleMasterTalksAtTheBottomInTheDojoAndAtTheTopElsewhere) {
    for (const char* where : {"room_dw_castle_dojo", "room_dw_castle_cafe"}) {
        SCOPED_TRACE(where);
        fresh(20);
        enter(room_with(where, {{"obj_mainchara", 130, 200}, {"obj_npc_puzzlemaster2", 130, 80}}));
        auto* m = eng::find<obj_npc_puzzlemaster2>();
        // In the dojo his first beanie value and the side of the box are both 1, elsewhere both
        // are 0.
        EXPECT_EQ(m->beanie[0], std::string(where) == "room_dw_castle_dojo" ? 1 : 0);
        m->user_event(0);
        EXPECT_EQ(global.msc, 1105);
        EXPECT_EQ(global.interact, interact::scene);
        auto* box = eng::find<obj_dialoguer>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->side, std::string(where) == "room_dw_castle_dojo" ? 1 : 0);
        // The box is removed without being read. He has to notice that it is gone and give control
        // back himself.
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
        frame(2);
        EXPECT_EQ(global.interact, interact::free);
        // Back at 0, so he can be spoken to again.
        EXPECT_EQ(m->myinteract, 0);
    }
}

TEST_F(CastleVisit, TheLandingTellsAWalkerAboutRunningOnceAtTheTopEdge) {
    struct Case {
        double plot, ran;
        bool hint;
    };
    // A runcounter of 5 still earns the hint and 6 does not; at story value 8 it is withheld even
    // from someone who never ran.
    for (Case c : {Case{7, 0, true}, {7, 5, true}, {7, 6, false}, {8, 0, false}}) {
        SCOPED_TRACE(c.ran);
        fresh(c.plot);
        enter(room_with("room_dw_castle_area_1", {{"obj_mainchara", 620, 200}, {"obj_ch2_room_castle_area_1", 0, 0}},
                        1280, 960));
        me()->runcounter = c.ran;
        // One short of the edge: 41 must stay silent, and 40 brings the hint.
        me()->y = 41;
        frame();
        EXPECT_FALSE(d_ex());
        me()->y = 40;
        frame();
        EXPECT_EQ(d_ex(), c.hint);
        EXPECT_EQ(global.flag[castlerunsecret], c.hint ? 1 : 0);
        if (!c.hint) continue;
        EXPECT_EQ(shown().size(), 3u);
        ASSERT_TRUE(finish());
        EXPECT_EQ(global.interact, interact::free);
        // Further up than before, with the flag set: the hint does not come again.
        me()->y = 30;
        frame();
        EXPECT_FALSE(d_ex());
    }
}

TEST_F(CastleVisit, TheQueenMovesInOnceAfterTheEndWhateverTheRecruits) {
    // One number for each version of the scene: none gives 0, some give 1, nine or more give 2.
    for (int recruits : {0, 5, 9}) {
        SCOPED_TRACE(recruits);
        fresh(200);
        for (int id = 30; id < 30 + recruits; ++id) global.flag[size_t(600 + id)] = 1;  // the recruit flags
        // A wrong member is put in slot 1 on purpose; entering has to replace it with 2.
        global.char_[1] = 3;
        scr_keyitemget(8);  // already held: not given twice
        enter(room_with("room_dw_castle_area_1", {{"obj_mainchara", 620, 300}, {"obj_ch2_room_castle_area_1", 0, 0}},
                        1280, 960));
        // No frame has run since the room was entered, so party and items are corrected during
        // creation.
        EXPECT_EQ(global.char_[1], 2);
        EXPECT_EQ(global.char_[2], 0);
        int eights = 0;
        for (double k : global.keyitem) eights += k == 8;
        EXPECT_EQ(eights, 1);
        EXPECT_GT(scr_keyitemcheck(9), 0);
        frame();
        EXPECT_EQ(global.interact, interact::scene);
        EXPECT_EQ(eng::find<obj_ch2_room_castle_area_1>()->version, recruits >= 9 ? 2 : recruits == 0 ? 0 : 1);
        ASSERT_TRUE(play_until([] { return global.flag[endcastlereturn] == 1; }));
        EXPECT_EQ(global.interact, interact::free);
        // Slot 2 was empty during the scene and is filled only at its end.
        EXPECT_EQ(global.char_[2], 3);
        EXPECT_EQ(count_named("obj_actor"), 0);
        // The next visit plays nothing and keeps Akwen.
        enter(room_with("room_dw_castle_area_1", {{"obj_mainchara", 620, 300}, {"obj_ch2_room_castle_area_1", 0, 0}},
                        1280, 960));
        frame(3);
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_EQ(global.char_[2], 3);
    }
}

TEST_F(CastleVisit, WithTheTownFullTheKingsFirstTalkBringsTheQueenOnce) {
    fresh(200);
    // Nine is the number at which the town counts as full; the king's talk then starts the visit
    // instead of opening a box.
    for (int id = 30; id < 39; ++id) global.flag[size_t(600 + id)] = 1;  // nine recruit flags
    global.char_[1] = 2;
    global.char_[2] = 3;
    enter(room_with("room_dw_castle_dungeon", {{"obj_mainchara", 1100, 250}, {"obj_npc_king", 1200, 110}}, 1600, 480));
    scr_makecaterpillar(1060, 250, 2, 0);
    scr_makecaterpillar(1020, 250, 3, 1);
    auto* king = eng::find<obj_npc_king>();
    king->user_event(0);
    EXPECT_FALSE(d_ex());
    EXPECT_TRUE(eng::exists<obj_ch2_room_dungeon_2f_ee>());
    frame();
    // The real king is hidden and an actor plays him, which is why the loop below measures the
    // actor.
    EXPECT_FALSE(king->visible);
    EXPECT_EQ(global.interact, interact::scene);
    auto* visit = eng::find<obj_ch2_room_dungeon_2f_ee>();
    double farthest = 0;
    bool drank = false;
    for (int i = 0; i < 12000 && eng::exists<obj_ch2_room_dungeon_2f_ee>(); ++i) {
        // The actor may not exist in a given frame, so it is looked up by id each time and skipped
        // when absent.
        if (auto* a = eng::get<obj_actor>(int(visit->ki_actor))) {
            farthest = std::max(farthest, double(a->x));
            // Kept once seen, because the drinking is over before the loop ends.
            drank = drank || visit->king_drink;
        }
        if (i % 2 == 0) press(confirm);
        else frame();
    }
    EXPECT_FALSE(eng::exists<obj_ch2_room_dungeon_2f_ee>());
    EXPECT_TRUE(drank);
    EXPECT_LE(farthest, 1380);
    EXPECT_GT(farthest, 1200);
    EXPECT_EQ(global.flag[kingvisit], 1);
    EXPECT_TRUE(king->visible);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(count_named("obj_actor"), 0);
    // Later talks give only the refusal.
    king->talked = 0;
    king->user_event(0);
    EXPECT_FALSE(eng::exists<obj_ch2_room_dungeon_2f_ee>());
    EXPECT_NE(shown()[0].find("go away"), std::string::npos);
}

TEST_F(CastleVisit, TheFusionShowWaitsLongerOnTheVisitsFirstFusion) {
    fresh(20);
    enter(room_with("room_dw_castle_restaurant", {{"obj_mainchara", 300, 300}}));
    auto* smith = eng::instance_create<obj_npc_hammerguy>(352, 115);
    // The first fusion waits 50 frames and the next 18. The smith is the same instance for both,
    // so he has to remember that he has already fused.
    const int expected_wait[] = {50, 18};
    for (int wait : expected_wait) {
        SCOPED_TRACE(wait);
        // Enters the show directly at 70 with a result name supplied by hand, without choosing any
        // items.
        smith->con = 70;
        smith->fusionResultName = "Spiky Band";
        frame();
        EXPECT_EQ(smith->con, 71);
        ASSERT_TRUE(d_ex());
        ASSERT_TRUE(finish());
        int hammering = 0;
        while (smith->con >= 72 && smith->con <= 77 && hammering < 200) {
            frame();
            ++hammering;
        }
        // The wait and three frames more, give or take two: 51 to 55 for the first fusion and 19
        // to 23 for the second.
        EXPECT_NEAR(hammering, wait + 3, 2);
        EXPECT_EQ(smith->con, 78);
        ASSERT_FALSE(shown().empty());
        EXPECT_NE(shown()[0].find("Spiky Band"), std::string::npos);
        ASSERT_TRUE(finish());
        EXPECT_EQ(smith->con, 0);
        EXPECT_EQ(global.interact, interact::free);
    }
    EXPECT_EQ(smith->times_fused, 2);
}

}  // namespace
