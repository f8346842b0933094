// The town's police station, convenience store and hospital room as shipped: the scenes a
// player meets there, what they leave behind, and when they do not play.
#include <functional>
#include <string>
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/story/light/conbini.h"
#include "game/story/light/hospital.h"
#include "game/story/light/police.h"
#include "game/text/obj_choicer.h"
#include "tests/game/story/story_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

// Drives three shipped rooms frame by frame and checks the flags, sprites, sounds and positions
// their scenes leave behind. A test sets its story flags first, because `go` or `enter` loads the
// room that reads them, then sends input through `play_until` until a condition holds. That
// condition usually pairs a flag with `idle()`, so the checks after it run once the scene has let
// go as well. Questions are answered with the shared `answer`, which must be changed before the
// wait that reaches the question.
class Town : public story_test::ShippedRooms {
protected:
    // How questions are answered: left picks the first choice, down the last of four.
    ow_test::Button answer = ow_test::left;
    // Confirms every other frame until `done` holds; false when it never does.
    bool play_until(const std::function<bool()>& done, int limit = 6000) {
        // `limit` counts passes, not frames: a pass with a choice box open steps one frame more.
        // `done` is tested before any input, so a condition that already holds costs nothing.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (eng::exists<obj_choicer_neo>()) {
                // The direction gets a frame of its own before the confirm, since a choice box
                // ignores a confirm that arrives in the same frame as the first direction.
                global.input_held[size_t(answer)] = 1;
                frame();
                global.input_held[size_t(answer)] = 0;
            }
            if (i % 2 == 0)
                press(ow_test::confirm);
            else
                frame();
        }
        // The loop tests before it steps, so this last test catches a condition first met by the
        // final pass.
        return done();
    }
    bool idle() { return global.interact == interact::free && !d_ex() && !i_ex(obj_cutscene_master::static_type()); }
    // Counts instances by the sprite they wear now, hidden ones included. One that changes its
    // look moves from one count to another without being destroyed.
    int count_look(const char* sprite) {
        int n = 0;
        eng::with<eng::Instance>([&](eng::Instance& i) { n += i.sprite_index == spr(sprite) ? 1 : 0; });
        return n;
    }
    bool song(const char* file) {
        bool found = false;
        eng::with<obj_astream>([&](obj_astream& s) { found = found || s.songname == file; });
        return found;
    }
    // Talks to the chief from the front of her desk and answers her question with its first
    // choice.
    void tell_the_chief() {
        // Only opens the talk. The answer is given later by `play_until`, which holds `answer`,
        // left by default.
        obj_mainchara* p = hero();
        p->x = 150;
        p->y = 165;
        global.facing = 2;
        press(ow_test::confirm);
        // A failed ASSERT returns from this helper alone, and the calling test carries on.
        ASSERT_EQ(global.msc, 1024);
    }
};

// ---- Police station ----

TEST_F(Town, TheChiefsLaughFreesTheDogsAndHandsOverTheCandy) {
    go("room_lw_police");
    // The closed cell is checked first, so that the zero counts after the scene prove a change.
    EXPECT_EQ(count_look("spr_npc_prisoner_dog_eye"), 1);
    EXPECT_EQ(count_look("bg_lw_police_house_bars"), 1);
    tell_the_chief();
    ASSERT_TRUE(play_until([&] { return global.flag[policestate] == 1 && idle(); }));
    EXPECT_EQ(global.litem[0], 10);  // the Box of Heart Candy
    EXPECT_EQ(count_look("spr_npc_prisoner_dog_eye"), 0);
    EXPECT_EQ(count_look("spr_npc_prisoner_dog_tandle"), 0);
    EXPECT_EQ(count_look("bg_lw_police_house_bars_open"), 1);
    EXPECT_EQ(count_look("spr_lw_police_table_broken"), 1);
    EXPECT_EQ(eng::count<obj_actor>(), 0);
    EXPECT_TRUE(hero()->visible);
    EXPECT_EQ(global.facing, 0);
    EXPECT_TRUE(played("snd_police_celldoor"));
    // The talk points went with the cell: the chief's question cannot be asked again.
    int talk_points = 0;
    // Adds one for each sign that is not visible, so zero means no hidden sign is left; visible
    // signs do not count.
    eng::with<obj_npc_sign>([&](obj_npc_sign& s) { talk_points += s.visible ? 0 : 1; });
    EXPECT_EQ(talk_points, 0);
}

TEST_F(Town, TheCellOpensOneHundredTwentyFramesAfterTheKeysFlyAndTheFirstDogRunsSeventyLater) {
    go("room_lw_police");
    tell_the_chief();
    auto* police = eng::find<obj_npc_police>();
    // `play_until` returns without a further step once `keycon` reaches 2, so the frame count
    // below starts from that moment.
    ASSERT_TRUE(play_until([&] { return police->keycon >= 2; }, 2000));
    int opened = -1, ran = -1;
    const double dog_x = 233;  // the first dog to run sits at the right of the cell
    // `f + 1` is the number of frames stepped so far: a cell seen open at f = 119 gives 120. If no
    // dog runs within 400 frames, `ran` stays -1 and the last check fails.
    for (int f = 0; f < 400 && ran < 0; ++f) {
        frame();
        if (opened < 0 && count_look("bg_lw_police_house_bars_open") == 1) opened = f + 1;
        bool moved = false;
        eng::with<obj_npc_sign>([&](obj_npc_sign& s) {
            // Any sign wearing this sprite away from (233, 59) counts as moved, so the check
            // relies on no other dog wearing it before the first one runs.
            if (s.sprite_index == spr("spr_npc_prisoner_dog_tandle") && (s.y != 59 || s.x != dog_x)) moved = true;
        });
        if (moved) ran = f + 1;
    }
    EXPECT_EQ(opened, 120);
    // Measured from the opening, so with the cell open at 120 the dog has to move at frame 190.
    EXPECT_EQ(ran - opened, 70);
}

TEST_F(Town, ADogRunningPastMovesThePlayerOutOfItsWayOnlyWhenInIt) {
    struct Case {
        double x;
        double end_x;
    };
    // At x 165 the player is in the way and ends 40 pixels to the left, at 125; at 120 he is clear
    // and must not move at all.
    for (const Case c : {Case{165, 125}, Case{120, 120}}) {
        SCOPED_TRACE(c.x);
        SetUp();
        go("room_lw_police");
        tell_the_chief();
        auto* police = eng::find<obj_npc_police>();
        ASSERT_TRUE(play_until([&] { return police->con >= 12; }, 3000));
        // The hero is placed only once the scene has reached this step, and the 40 frames that
        // follow send no confirm.
        hero()->x = c.x;
        frame(40);
        EXPECT_EQ(hero()->x, c.end_x);
        EXPECT_EQ(global.facing, 0);
        TearDown();
    }
}

TEST_F(Town, WithTheLightPocketsFullTheSceneStillEndsButNoCandyIsAdded) {
    // Puts item 1 in every slot, leaving no room for item 10. The scene must still reach its flag
    // and give control back.
    for (auto& it : global.litem) it = 1;
    go("room_lw_police");
    tell_the_chief();
    ASSERT_TRUE(play_until([&] { return global.flag[policestate] == 1 && idle(); }));
    for (double it : global.litem) EXPECT_NE(it, 10);
}

TEST_F(Town, TheDeputySoundsTheAlarmOnceTheCellIsEmptyAndItPlaysOnEveryVisit) {
    global.flag[policestate] = 1;
    go("room_lw_police");
    EXPECT_FALSE(song("wisper_alarm.ogg"));
    EXPECT_EQ(count_look("bg_lw_police_house_bars_open"), 1);
    auto* deputy = eng::find<obj_npc_wispermoan_cop>();
    ASSERT_NE(deputy, nullptr);
    // Calls the interaction on the deputy directly, so the hero's position and facing play no
    // part.
    scr_interact(*deputy);
    ASSERT_TRUE(play_until([&] { return global.flag[policestate] == 2 && idle(); }));
    EXPECT_TRUE(song("wisper_alarm.ogg"));
    eng::with<obj_doorAny>([](obj_doorAny& d) { EXPECT_EQ(d.doorFadeMusic.num(), 1); });
    EXPECT_TRUE(eng::find<obj_npc_wispermoan_cop>()->visible);
    EXPECT_EQ(eng::find<obj_npc_wispermoan_cop>()->con, -1);
    // A later talk is an ordinary one.
    scr_interact(*eng::find<obj_npc_wispermoan_cop>());
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.flag[policestate], 2);
    EXPECT_EQ(global.interact, interact::free);

    SetUp();
    global.flag[policestate] = 2;
    go("room_lw_police");
    // Two frames without input: the alarm has to start by itself on entry, without taking control
    // from the player.
    frame(2);
    EXPECT_TRUE(song("wisper_alarm.ogg"));
    EXPECT_EQ(global.interact, interact::free);
}

// ---- Convenience store ----

TEST_F(Town, TheParentsMeetAtTheCounterOnlyAfterAWalkToTheBackOfTheStore) {
    struct Case {
        const char* what;
        double seen;
        bool went_left;
        bool plays;
    };
    const Case cases[] = {{"first visit", 0, true, true},
                          {"never went left", 0, false, false},
                          {"already seen", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        global.flag[conbinivisit] = c.seen;
        go("room_lw_conbini");
        // One frame at x 100 counts as the walk to the back, and the return to x 200 then starts
        // the scene. Without that frame, x 200 alone must do nothing.
        if (c.went_left) {
            hero()->x = 100;
            frame();
        }
        hero()->x = 200;
        frame(2);
        EXPECT_EQ(eng::count<obj_actor>(), c.plays ? 3 : 0);
        if (c.plays) {
            ASSERT_TRUE(play_until([&] { return idle(); }));
            EXPECT_EQ(global.flag[conbinivisit], 1);
            EXPECT_EQ(eng::count<obj_actor>(), 0);
            EXPECT_EQ(count_look("spr_wibb_d"), 1);  // the clerk is back behind the counter
            EXPECT_EQ(hero()->cutscene, 0);
        } else {
            // A scene that does not play leaves the flag as it was: 0 stays 0 and 1 stays 1.
            EXPECT_EQ(global.flag[conbinivisit], c.seen);
        }
        TearDown();
    }
}

TEST_F(Town, ZunkaRemarksOnTheParentsOnlyWhenThePlayerStoodLowInTheStore) {
    for (const double y : {120.0, 180.0}) {
        SCOPED_TRACE(y);
        SetUp();
        go("room_lw_conbini");
        hero()->x = 100;
        frame();
        hero()->x = 200;
        // Set together with x, before the next frame runs, so the scene cannot start while the
        // hero is at another height.
        hero()->y = y;
        bool remarked = false;
        ASSERT_TRUE(play_until([&] {
            // Messages are replaced as the talk goes on, so they are searched on every pass and a
            // single match is remembered.
            for (const std::string& m : global.msg) remarked = remarked || m.find("weirdly polite") != std::string::npos;
            return global.flag[conbinivisit] == 1 && idle();
        }));
        // The two heights lie on either side of 150: 120 gives no remark, 180 does.
        EXPECT_EQ(remarked, y > 150);
        TearDown();
    }
}

TEST_F(Town, TheStoreSceneWaitsForATalkWithTheClerkToClose) {
    go("room_lw_conbini");
    hero()->x = 100;
    frame();
    auto* clerk = eng::find<obj_npc_conbini>();
    // The walk to the back is already done here, so the open talk is the only thing holding the
    // scene off when x becomes 200.
    scr_interact(*clerk);
    EXPECT_EQ(global.msc, 1153);
    EXPECT_EQ(clerk->talked, 1);
    hero()->x = 200;
    frame(3);
    EXPECT_EQ(eng::count<obj_actor>(), 0);
    answer = ow_test::down;  // "Nothing"
    // Closing the talk (any answer) lets the scene start on the next free frame.
    ASSERT_TRUE(play_until([&] { return eng::count<obj_actor>() == 3; }, 400));
}

// ---- Hospital ----

class Hospital : public Town {
protected:
    // Asks Gubbo about his condition: the first answer of his question.
    void ask_condition() {
        // This Gubbo is absent until the first visit is over, so `hospitalevent` has to be 1
        // before the room is entered. The helper stops at the open question and leaves the answer
        // to `play_until`.
        auto* g = eng::find<obj_npc_gubbo>();
        ASSERT_NE(g, nullptr);
        scr_interact(*g);
        ASSERT_EQ(global.msc, 1047);
    }
};

TEST_F(Hospital, TheFirstVisitPlaysAtOnceWithZunkaAndLeavesGubboFacingDown) {
    go("room_hospital_gubbo");
    // Checked straight after entry with no confirm sent, which shows that the scene starts without
    // the player.
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(global.char_[1], 2);
    ASSERT_TRUE(play_until([&] { return global.flag[hospitalevent] == 1 && idle(); }));
    auto* g = eng::find<obj_npc_gubbo>();
    EXPECT_EQ(g->sprite_index, spr("spr_gubbo_d"));
    EXPECT_EQ(g->x, 164);
    EXPECT_EQ(eng::count<obj_actor>(), 0);
    EXPECT_FALSE(eng::exists<obj_ch2_room_town_hospital>());
    EXPECT_TRUE(hero()->visible);
    int shown_followers = 0;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { shown_followers += c.visible ? 1 : 0; });
    EXPECT_EQ(shown_followers, 1);
    // The ordinary route leaves this value alone, while the alternate route below ends with 19.
    EXPECT_EQ(global.flag[sidebprogress], 0);
    EXPECT_TRUE(played("snd_gubbo_cough"));
}

TEST_F(Hospital, AfterTheVisitGubboLiesTurnedDownAndAFewPixelsRight) {
    global.flag[hospitalevent] = 1;
    go("room_hospital_gubbo");
    auto* g = eng::find<obj_npc_gubbo>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->sprite_index, spr("spr_gubbo_d"));
    // One pixel further right than the 164 where the scene itself leaves him, so the two tests
    // need different numbers.
    EXPECT_EQ(g->x, 165);
    EXPECT_FALSE(eng::exists<obj_ch2_room_town_hospital>());
    EXPECT_EQ(global.interact, interact::free);
    // In this chapter the first-visit Gubbo is gone and leaves no one else in the bed.
    EXPECT_FALSE(eng::exists<obj_gubbo>());
    EXPECT_EQ(eng::count<obj_npc_room>(), 1);
}

TEST_F(Hospital, OnTheAlternateRouteZunkaIsKeptBackAndTheDoorReturnsUnderThePlayer) {
    global.flag[sidebprogress] = 8;  // phase 3
    // `enter` is used here so that the door's own height can be read before the first frame, ahead
    // of the 40-pixel move checked later.
    enter(eng::world().rooms().find("room_hospital_gubbo"));
    double home = 0;
    eng::with<obj_doorB>([&](obj_doorB& d) { home = d.y; });
    frame();
    ASSERT_TRUE(play_until([&] { return global.flag[hospitalevent] == 1 && idle(); }));
    EXPECT_EQ(global.flag[sidebprogress], 19);
    eng::with<obj_doorB>([&](obj_doorB& d) { EXPECT_EQ(d.y, home + 40); });
    auto* v = eng::find<obj_ch2_room_town_hospital>();
    ASSERT_NE(v, nullptr);
    // Unlike on the ordinary route, the visit object outlives its scene: it waits at 60 until the
    // hero comes down, then goes to 61.
    EXPECT_EQ(v->con, 60);
    // The only way down to the door's row is through its opening.
    hero()->x = 150;
    hero()->y = 205;
    frame();
    EXPECT_EQ(v->con, 61);
    ASSERT_TRUE(finish());
    eng::with<obj_doorB>([&](obj_doorB& d) {
        EXPECT_EQ(d.y, home);
        EXPECT_EQ(d.doorDelay, 65);
        EXPECT_EQ(d.doorFadeMusicTime, 60);
    });
    const int hallway = eng::world().rooms().find("room_hospital_hallway");
    // No input is sent: the door, back at its own height, has to take the hero through by itself
    // within 200 frames.
    for (int f = 0; f < 200 && eng::world().room() != hallway; ++f) frame();
    EXPECT_EQ(eng::world().room(), hallway);
}

TEST_F(Hospital, AskingAboutHisConditionMakesHimCoughEachTimeWithPickleTalkOnceTheStoreWasSeen) {
    struct Case {
        double seen;
        size_t remark;
    };
    for (const Case c : {Case{0, 1}, Case{1, 6}}) {
        SCOPED_TRACE(c.seen);
        SetUp();
        global.flag[hospitalevent] = 1;
        global.flag[conbinivisit] = c.seen;
        go("room_hospital_gubbo");
        // The second round, in the same room, proves that the cough can be set off again and is
        // not a one-time event.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // Without this, the cough logged in the first round would satisfy the sound check of
            // the second.
            ow::sound_log().clear();
            ask_condition();
            auto* g = eng::find<obj_npc_gubbo>();
            ASSERT_TRUE(play_until([&] { return g->coughcon == 1; }, 600));
            EXPECT_EQ(g->sprite_index, spr("spr_gubbo_cough"));
            EXPECT_TRUE(played("snd_gubbo_cough"));
            // Talking to him while he coughs does nothing.
            const double talked = g->talked;
            scr_interact(*g);
            EXPECT_EQ(g->talked, talked);
            ASSERT_TRUE(play_until([&] { return g->coughcon == 3; }, 200));
            // Counted before `finish()` runs the remark to its end: one message before the store
            // scene was seen, six after it.
            EXPECT_EQ(shown().size(), c.remark);
            EXPECT_EQ(global.interact, interact::scene);
            ASSERT_TRUE(finish());
            // Back at -1 he can be spoken to again, which the next round depends on.
            EXPECT_EQ(g->coughcon, -1);
            EXPECT_EQ(global.interact, interact::free);
        }
        TearDown();
    }
}

TEST_F(Hospital, ThePreviousChaptersFirstVisitEndsWithHimInBedAndTheVisitCounted) {
    // Set before the room is entered, since the chapter decides which of the two Gubbo objects is
    // there.
    global.chapter = 1;
    go("room_hospital_gubbo");
    EXPECT_TRUE(eng::exists<obj_gubbo>());
    EXPECT_FALSE(eng::exists<obj_npc_gubbo>());
    EXPECT_EQ(global.interact, interact::scene);
    ASSERT_TRUE(play_until([&] { return global.flag[gubbo_visit] == 1 && idle(); }));
    EXPECT_FALSE(eng::exists<obj_gubbo>());
    EXPECT_EQ(eng::count<obj_npc_room>(), 1);
    EXPECT_EQ(global.facing, 0);
}

}  // namespace
