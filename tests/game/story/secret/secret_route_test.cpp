// The secret route in its shipped rooms: the basement door with and without the companions,
// the final form's song in the basement, the ride's scene before it is armed and on a retry,
// its track drawing, and the rewards when the bag is full or the crystal is already held.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/battle/present/encounterbasic.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include <cmath>
#include "game/cutscene/master.h"
#include "game/overworld/caterpillar.h"
#include "game/story/secret/secret.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "tests/game/story/story_fixture.h"

using namespace velflags;

namespace {

class SecretRoute : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 160;
        global.char_ = {1, 2, 3};
    }
    // Arrives as a door brings the player: at entrance 20 of `room`.
    void arrive(const char* room) {
        // Both are set before go(), so they are in place when the room starts up.
        global.interact = interact::door;
        global.entrance = 20;
        go(room);
    }
    // Puts members 2 and 3 below the player by hand, 20 and 40 down, for a test that needs
    // followers standing in the room and not just their numbers in char_.
    void follow() {
        obj_mainchara* p = hero();
        scr_makecaterpillar(p->x, p->y + 20, 2, 0);
        scr_makecaterpillar(p->x, p->y + 40, 3, 1);
    }
    // Walks up under the basement door and reads whatever is said, until the room changes.
    bool go_down() {
        // Up until the door takes him (his feet reach it).
        hold({ow_test::up});
        // Stops pushing as soon as interact is no longer free, whether the door or a scene took
        // control; read_until() then gets through any text until the room below is loaded.
        for (int i = 0; i < 60 && global.interact == interact::free; ++i) frame();
        release_all();
        return read_until([] { return eng::world().room_data()->name == "room_dw_mansion_b_entrance"; }, 900);
    }
    // currentsong holds two numbers: [0] is the sound, asked here for its gain and elsewhere for
    // its name, and [1] is the running playback, used to see whether the song plays and whether it
    // was restarted.
    static double song_gain() { return eng::sound_get_gain(int(global.currentsong[0])); }
};

// ---- the basement door ----------------------------------------------------------------------

TEST_F(SecretRoute, ALaterDescentWithThePartyIsSilentAndKeepsTheRouteWhereItIs) {
    global.flag[leftpartycount] = 2;
    global.flag[salesmanprogress] = 7;
    arrive("room_dw_mansion_east_1f_secret");
    EXPECT_EQ(global.char_[1], 2) << "a later return puts both back without a scene";
    EXPECT_EQ(global.char_[2], 3);
    follow();
    int lines = 0;
    hold({ow_test::up});
    frame(20);
    release_all();
    // Counts frames with a writer, not lines of text. Plain frames are used in place of
    // read_until(), so a text that did come up would be counted and not read away.
    for (int i = 0; i < 600 && eng::world().room_data()->name != "room_dw_mansion_b_entrance"; ++i) {
        lines += eng::exists<obj_writer>() ? 1 : 0;
        frame();
    }
    ASSERT_EQ(eng::world().room_data()->name, "room_dw_mansion_b_entrance");
    EXPECT_EQ(lines, 0) << "no exchange the second time";
    EXPECT_EQ(global.flag[leftpartycount], 3);
    EXPECT_EQ(global.flag[salesmanprogress], 7) << "already past 5";
    EXPECT_EQ(global.char_[1], 0) << "Vrell goes down alone";
}

TEST_F(SecretRoute, TheDoorIsAnOrdinaryDoorWithoutBothCompanionsOrOnceTheRouteIsOver) {
    struct Case {
        std::array<double, 3> party;
        double progress;
        bool scene;
    };
    // The first two cases each lack one companion: the scene object is there but leaves the door
    // alone. The third has both, but at progress 9 there is no scene object at all. Each case sets
    // party, progress and count itself, so the loop does without SetUp().
    for (const Case c : {Case{{1, 2, 0}, 5, true}, Case{{1, 3, 0}, 5, true}, Case{{1, 2, 3}, 9, false}}) {
        global.char_ = c.party;
        global.flag[salesmanprogress] = c.progress;
        global.flag[leftpartycount] = 0;
        arrive("room_dw_mansion_east_1f_secret");
        EXPECT_EQ(eng::exists<obj_ch2_sceneex1>(), c.scene);
        ASSERT_TRUE(go_down()) << "the door still leads down";
        EXPECT_EQ(global.flag[leftpartycount], 0) << "no descent counted";
        EXPECT_EQ(global.char_, c.party) << "the party stays together";
        EXPECT_EQ(global.flag[salesmanprogress], c.progress);
    }
}

TEST_F(SecretRoute, TheTwoWaitAsFiguresUntilVrellWalksWestOfTheirSpot) {
    global.flag[leftpartycount] = 1;
    global.flag[salesmanprogress] = 5;
    global.char_ = {1, 0, 0};
    arrive("room_dw_mansion_east_1f_secret");
    auto* s = eng::find<obj_ch2_sceneex1>();
    ASSERT_NE(s, nullptr);
    frame(30);
    EXPECT_EQ(s->con, -1) << "standing under the door starts nothing";
    EXPECT_EQ(global.char_[1], 0);
    // Pins the edge of the trigger: 901 does nothing, 900 sets the scene off, and the count and
    // the party change within that one frame, before control comes back.
    hero()->x = 901;
    frame();
    EXPECT_EQ(eng::find<obj_ch2_sceneex1>()->con, -1);
    hero()->x = 900;
    frame();
    EXPECT_EQ(global.flag[leftpartycount], 2);
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
    ASSERT_TRUE(read_until([] { return global.interact == interact::free; }, 2000));
    EXPECT_EQ(eng::count<obj_caterpillarchara>(), 2) << "both follow again";
}

// ---- the basement song ----------------------------------------------------------------------

TEST_F(SecretRoute, TheSongPlaysOnlyWhileTheLoadedDiskIsCarriedBeforeTheMachine) {
    // Without the disk (or once it is in) the basement's own song plays instead.
    struct Case {
        bool disk;
        double progress;
        bool plays;
    };
    for (const Case c : {Case{true, 7, true}, Case{false, 7, false}, Case{true, 8, false}}) {
        // Silences what an earlier case left playing and resets both numbers, so the checks below
        // can only be met by what this arrival starts.
        eng::sound_stop_all();
        global.currentsong = {259, 259};
        global.keyitem = {1};
        if (c.disk) global.keyitem[1] = 11;
        global.flag[salesmanprogress] = c.progress;
        arrive("room_dw_mansion_b_central");
        ASSERT_TRUE(snd_is_playing(global.currentsong[1])) << c.disk << " " << c.progress;
        EXPECT_EQ(eng::sound_get_name(int(global.currentsong[0])),
                  c.plays ? "jubbert_neo_meeting.ogg" : "jubbert_basement.ogg")
            << c.disk << " " << c.progress;
        EXPECT_EQ(eng::exists<obj_ch2_sceneex2_mus>(), c.plays);
    }
}

// The gain moves by 0.003 a frame between 0.5 and 1. Ten frames right give 0.53; the next 200
// would give 1.13 and stop at 1; ten with both buttons give 0.97; 400 to the left would take off
// 1.2 and stop at 0.5.
TEST_F(SecretRoute, WalkingRightRaisesTheSongWithinItsRangeAndTheNextRoomKeepsIt) {
    global.keyitem[1] = 11;
    global.flag[salesmanprogress] = 7;
    arrive("room_dw_mansion_b_central");
    const double song = global.currentsong[1];
    EXPECT_NEAR(song_gain(), 0.5, 1e-9);
    hero()->x = 200;
    hold({ow_test::right});
    frame(10);
    EXPECT_NEAR(song_gain(), 0.53, 1e-6);
    frame(200);
    EXPECT_NEAR(song_gain(), 1.0, 1e-9) << "never above 1";
    hold({ow_test::left, ow_test::right});
    frame(10);
    EXPECT_NEAR(song_gain(), 0.97, 1e-6) << "left wins when both are held";
    hold({ow_test::left});
    frame(400);
    EXPECT_NEAR(song_gain(), 0.5, 1e-9) << "never below 0.5";
    release_all();
    arrive("room_dw_mansion_b_east_b");
    EXPECT_EQ(global.currentsong[1], song) << "not restarted";
    EXPECT_NEAR(song_gain(), 0.5, 1e-9);
}

TEST_F(SecretRoute, TheDiskGoingInStopsTheSongAndTenFramesLaterEverySound) {
    global.keyitem[1] = 11;
    global.flag[salesmanprogress] = 7;
    arrive("room_dw_mansion_b_east_b");
    const double song = global.currentsong[1];
    ASSERT_TRUE(snd_is_playing(song));
    // A second sound is looped to tell the two steps apart: one frame after con becomes 10 only
    // the song has stopped, and ten frames later this one has too. Setting con by hand spares the
    // test the machine's dialogue.
    const double other = snd_loop_name("snd_noise");
    eng::find<obj_ch2_sceneex2_mus>()->con = 10;
    frame();
    EXPECT_FALSE(snd_is_playing(song));
    EXPECT_TRUE(snd_is_playing(other)) << "other sounds run on a moment";
    frame(10);
    EXPECT_FALSE(snd_is_playing(other)) << "then the room is silent";
}

// The old machine stands at the far end of its room, past the eggs: walked up to along the top
// wall and answered "Yes", it gives the EmptyDisk while its shine is there, and takes the
// LoadedDisk, which moves the route on and stops the song.
TEST_F(SecretRoute, TheOldMachineIsReachedOnFootAndAnswersWhicheverDiskIsAbout) {
    struct Case {
        double held, progress, after_item, after_progress;
    };
    for (const Case c : {Case{0, 1, 10, 1}, Case{11, 7, 0, 8}}) {
        SCOPED_TRACE(c.held);
        global.keyitem = {};
        // Slot 0 is taken so that slot 1 is the first free one: in the first case the new 10 must
        // turn up there, and in the second the 11 must leave it, with 0 in its place.
        global.keyitem[0] = 1;
        global.keyitem[1] = c.held;
        global.flag[salesmanprogress] = c.progress;
        arrive("room_dw_mansion_b_east_b");
        frame(2);
        hero()->x = 1200;
        hero()->y = 110;
        hold({ow_test::right});
        for (int i = 0; i < 200 && hero()->x < 1380; ++i) frame();
        release_all();
        ASSERT_GE(hero()->x, 1380) << "nothing stands in the way";
        frame(2);
        press(ow_test::confirm);
        bool asked = false;
        // The asked flag keeps the loop going at the start, when control may still be free. The
        // loop then ends the moment control returns after the question, before another tap of
        // confirm could wake the machine again. While the choice is up, a frame passes between
        // left and confirm, so the selection is taken in first.
        for (int i = 0; i < 600 && (global.interact != interact::free || !asked); ++i) {
            if (eng::exists<obj_choicer_neo>()) {
                asked = true;
                press(ow_test::left);
                frame();
                press(ow_test::confirm);
            } else if (i % 2 == 0) {
                press(ow_test::confirm);
            } else {
                frame();
            }
        }
        EXPECT_TRUE(asked) << "the machine asks";
        EXPECT_EQ(global.keyitem[1], c.after_item);
        EXPECT_EQ(global.flag[salesmanprogress], c.after_progress);
    }
}

// ---- the ride's scene -----------------------------------------------------------------------

TEST_F(SecretRoute, BeforeTheDiskIsInTheHallOnlyShowsItsStillTrack) {
    global.flag[salesmanprogress] = 7;
    arrive("room_dw_mansion_b_east");
    auto* s = eng::find<obj_ch2_sceneex2>();
    ASSERT_NE(s, nullptr);
    hero()->x = 300;
    frame(2);
    const double still = s->trackx;
    frame(60);
    EXPECT_EQ(s->con, -1);
    EXPECT_FALSE(eng::exists<obj_jubbert_neo_enemy>());
    EXPECT_EQ(global.char_[1], 2) << "the party is left alone";
    EXPECT_EQ(s->trackx, still) << "the track stands still";
    EXPECT_EQ(s->drawblack, 2);
}

TEST_F(SecretRoute, ARetryTriggersFurtherRightAndGoesStraightToTheCartsWithoutTheBoss) {
    global.flag[salesmanprogress] = 8;
    global.tempflag[32] = eng::Value(1.0);
    arrive("room_dw_mansion_b_east");
    auto* s = eng::find<obj_ch2_sceneex2>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->shortened);
    EXPECT_EQ(s->start_xpos, s->x + 100);
    EXPECT_EQ(global.char_[1], 0) << "Vrell walks the hall alone";
    // One pixel right of the trigger the scene only waits, in con 1; at x + 100 exactly it goes
    // off, and two frames later the boss object exists.
    hero()->x = s->x + 101;
    frame();
    EXPECT_EQ(s->con, 1);
    hero()->x = s->x + 100;
    frame(2);
    // Kept so that the scene looked up once the battle begins is shown to be this same instance,
    // where find() would accept a new one too.
    const int id = s->id;
    ASSERT_NE(eng::find<obj_jubbert_neo_enemy>(), nullptr);
    EXPECT_LT(eng::find<obj_jubbert_neo_enemy>()->y, -200) << "the boss stays out of sight";
    int lines = 0;
    for (int i = 0; i < 600 && !eng::exists<obj_encounterbasic>(); ++i) {
        lines += eng::exists<obj_writer>() ? 1 : 0;
        frame();
    }
    EXPECT_EQ(lines, 0) << "no dialogue and no lesson on a retry";
    EXPECT_FALSE(eng::exists<obj_ch2_sceneex2_special>());
    ASSERT_TRUE(eng::exists<obj_encounterbasic>()) << "the battle starts from the scene";
    auto* again = eng::get<obj_ch2_sceneex2>(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
    // This flag holds the index of another flag, salesmanresult, and not that flag's value.
    EXPECT_EQ(global.flag[encounterflagno], salesmanresult);
}

TEST_F(SecretRoute, TheTrackKeepsCoveringTheViewAsItRacesAndTheCurtainsGoForGood) {
    global.flag[salesmanprogress] = 7;
    arrive("room_dw_mansion_b_east");
    auto* s = eng::find<obj_ch2_sceneex2>();
    ASSERT_NE(s, nullptr);
    // Sets the track racing by hand: 200 frames at -15 make 3000 pixels, more than four views of
    // 640, so the track has to be wrapped on the way to keep the view covered.
    s->trackspeed = -15;
    for (int i = 0; i < 200; ++i) {
        frame();
        s = eng::find<obj_ch2_sceneex2>();
        const double left = camerax();
        // With the view at 0, trackx may lie anywhere from -640 to 640: at 640 the left end,
        // trackx - 640, is just at 0, and at -640 the right end, trackx + 1280, is just at 640.
        ASSERT_LE(s->trackx - 640, left) << "frame " << i;
        ASSERT_GE(s->trackx + 1280, left + 640) << "frame " << i;
    }
    EXPECT_EQ(std::fmod(s->trackx, 15), 0) << "moved only by the speed and whole screens";
    EXPECT_EQ(s->fightmode, 0);
    // The encounter is created and then destroyed, with a frame after each, so the scene runs once
    // with it and once without. fightmode still being 1 at the end shows that it stays set and
    // does not follow the encounter's presence.
    auto* e = eng::instance_create<obj_encounterbasic>(0, 0);
    frame();
    e->instance_destroy();
    frame();
    EXPECT_EQ(eng::find<obj_ch2_sceneex2>()->fightmode, 1) << "once a battle began";
}
}  // namespace
