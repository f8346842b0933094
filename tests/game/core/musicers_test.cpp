/*
 * Creates one music starter at a time in a bare room and checks which song, if any, becomes the
 * area song. The result is read from global.currentsong: slot 0 holds the stream, which has the
 * name, and slot 1 the instance that plays. Plot, flags and entrance have to be set before the
 * starter is created, because the song is read right after creation with no step in between. Songs
 * outlive a room change, so cases that must not affect each other call fresh() first.
 */
#include "game/overworld/musicers.h"

#include <gtest/gtest.h>

#include "core_world_fixture.h"
#include "engine/audio/audio.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/overworld/doors.h"

namespace {

class CoreMusicers : public core_test::CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        scr_gamestart();
    }
    // The file of the area song that plays, "" when none.
    std::string playing() {
        // The instance is asked and not the stream, because a stopped song can still have its
        // stream loaded; the name alone would not show that anything is heard.
        if (!snd_is_playing(global.currentsong[1])) return "";
        return eng::sound_get_name(int(global.currentsong[0]));
    }
    // The room is made before the starter, since several starters choose by the room they are
    // created in. A song left from an earlier call is returned too if the new starter does not
    // replace it.
    template <class T>
    std::string start_in(const std::string& room) {
        plain_room(room);
        eng::instance_create<T>(0, 0);
        return playing();
    }
    // Frees the songs and resets the world but leaves global.flag as it was, so a test that needs
    // another flag value has to write it again.
    void fresh() {
        snd_free_all();
        eng::world().reset();
    }
};

// The empty town's song belongs to plot 8: 7 and 9 on either side are silent, and the full song
// begins at 12. A jukebox choice is ignored at 199 and honoured at 250; at 200 without a choice
// the town's own song plays.
TEST_F(CoreMusicers, CastleTownByPlot) {
    struct Case {
        double plot;
        // Holds either the number 0.0 for no choice or the file name of the chosen song.
        eng::Value jukebox;
        const char* song;
    } cases[] = {
        {7, 0.0, ""},
        {8, 0.0, "castletown_empty.ogg"},
        {9, 0.0, ""},
        {11, 0.0, ""},
        {12, 0.0, "castletown.ogg"},
        {199, "town.ogg", "castletown.ogg"},
        {200, 0.0, "castletown.ogg"},
        {250, "town.ogg", "town.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        fresh();
        global.plot = c.plot;
        // Written in every case, 0.0 included, so that the town.ogg of the 199 case cannot carry
        // over into the 200 case.
        global.tempflag[tempflags::jukeboxsong] = c.jukebox;
        EXPECT_EQ(start_in<obj_musicer_darkcastle>("room_dw_castle_area_1"), c.song);
    }
}

TEST_F(CoreMusicers, FixedSongsAndTheRoutePhase) {
    fresh();
    EXPECT_EQ(start_in<obj_musicer_mansion>("room_m"), "mansion.ogg");
    fresh();
    global.flag[sidebprogress] = 7;  // phase 3
    EXPECT_EQ(start_in<obj_musicer_mansion>("room_m"), "jubbert_neo_meeting.ogg");
    fresh();
    // Progress is still 7 from the case above, so the entrance gets the phase 3 song as well.
    EXPECT_EQ(start_in<obj_musicer_mansion_entrance>("room_m"), "jubbert_neo_meeting.ogg");
    fresh();
    global.flag[sidebfailed] = 1;  // a failed route has phase 0
    EXPECT_EQ(start_in<obj_musicer_mansion_entrance>("room_m"), "mansion_entrance.ogg");
    fresh();
    EXPECT_EQ(start_in<obj_musicer_mansion_basement>("room_m"), "jubbert_basement.ogg");
    fresh();
    EXPECT_EQ(start_in<obj_musicer_mansion_top>("room_m"), "wind_highplace.ogg");
    fresh();
    EXPECT_EQ(start_in<obj_musicer_conbini>("room_c"), "muscle.ogg");
}

TEST_F(CoreMusicers, APlayingSongKeepsRunningIntoTheNextRoom) {
    global.plot = 12;
    start_in<obj_musicer_darkcastle>("room_a");
    const double stream = global.currentsong[0], inst = global.currentsong[1];
    // Ten frames move the song away from its start; a restart in the next room would then show as
    // a different position.
    step(10);
    const double pos = eng::sound_get_position(int(inst));
    start_in<obj_musicer_darkcastle>("room_b");
    EXPECT_EQ(global.currentsong[0], stream);
    EXPECT_EQ(global.currentsong[1], inst);
    // A second holder would mean the file had been loaded again beside the running song.
    EXPECT_EQ(eng::count<obj_astream>(), 1);
    EXPECT_NEAR(eng::sound_get_position(int(inst)), pos, 1e-9);
    // Silence where the rule picks none leaves the old song alone too.
    global.plot = 10;
    start_in<obj_musicer_darkcastle>("room_c");
    EXPECT_TRUE(snd_is_playing(inst));
    // After the song is freed the next starter begins again from the start.
    snd_free(global.currentsong[0]);
    global.plot = 12;
    start_in<obj_musicer_darkcastle>("room_d");
    // The same file plays again, but as a new instance, so the old handle must not come back.
    EXPECT_NE(global.currentsong[1], inst);
    EXPECT_EQ(playing(), "castletown.ogg");
}

TEST_F(CoreMusicers, FieldShowsItsTitleCardOnlyWithTheFirstStart) {
    global.flag[fieldlogoshown] = 0;
    mus_initloop("town.ogg");  // a song already plays on entry
    // With town.ogg running the starter still turns footsteps off, but it starts no song and so
    // leaves the title card flag at 0 for a later entry.
    start_in<obj_musicer_field>("room_field");
    EXPECT_EQ(global.flag[nofootsteps], 1);
    EXPECT_EQ(global.flag[fieldlogoshown], 0);
    snd_free_all();
    EXPECT_EQ(start_in<obj_musicer_field>("room_field"), "field_of_hopes.ogg");
    EXPECT_EQ(global.flag[fieldlogoshown], 1);
    // The field song is started at 0.7, scaled by the player's music setting, and the gain is read
    // from the stream in slot 0.
    EXPECT_NEAR(eng::sound_get_gain(int(global.currentsong[0])), 0.7 * global.flag[musicvolume],
                1e-9);
}

// In its own room the starter remains as a visible, still picture on image 1. In another room it
// removes itself during creation, since no step runs before the check.
TEST_F(CoreMusicers, BirdStaysOnlyInTheFieldStart) {
    start_in<obj_musicer_bird>("room_field_start");
    auto* b = eng::find<obj_musicer_bird>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->visible);
    EXPECT_EQ(b->image_index, 1);
    EXPECT_EQ(b->image_speed, 0);
    EXPECT_EQ(playing(), "bird.ogg");
    fresh();
    start_in<obj_musicer_bird>("room_field1");
    EXPECT_FALSE(eng::exists<obj_musicer_bird>());
}

TEST_F(CoreMusicers, RoomStarterByRoom) {
    struct Case {
        const char* room;
        double plot, progress;
        const char* song;
        // Whether the starter still exists afterwards. This is separate from silence: at the
        // savepoint, progress 4 gives no song and removes it, while plot 100 gives no song and
        // keeps it.
        bool stays;
    } cases[] = {
        {"room_dw_city_savepoint", 50, 0, "cyberhouse.ogg", true},
        {"room_dw_city_savepoint", 50, 4, "", false},  // route phase 2
        {"room_dw_city_savepoint", 100, 0, "", true},
        {"room_dw_city_intro", 0, 0, "alley_ambience.ogg", true},
        {"room_dw_city_jubbert_house", 0, 0, "alley_ambience.ogg", true},
        {"room_dw_city_big_1", 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        fresh();
        global.plot = c.plot;
        global.flag[sidebprogress] = c.progress;
        EXPECT_EQ(start_in<obj_musicer_room>(c.room), c.song);
        EXPECT_EQ(eng::exists<obj_musicer_room>(), c.stays);
    }
}

TEST_F(CoreMusicers, CityPicksBySideRoutePhase) {
    EXPECT_EQ(start_in<obj_musicer_city>("room_dw_city_big_1"), "cybercity.ogg");
    // The two city songs differ in pitch as well as in file: 0.97 for the normal one and 1.2 for
    // the alternate.
    EXPECT_NEAR(eng::sound_get_pitch(int(global.currentsong[0])), 0.97, 1e-9);
    fresh();
    global.flag[sidebprogress] = 4;
    EXPECT_EQ(start_in<obj_musicer_city>("room_dw_city_big_1"), "cybercity_alt.ogg");
    EXPECT_NEAR(eng::sound_get_pitch(int(global.currentsong[0])), 1.2, 1e-9);
    // Progress 3 with the route alive: the city is silent and the starter gone.
    fresh();
    global.flag[sidebprogress] = 3;
    EXPECT_EQ(start_in<obj_musicer_city>("room_dw_city_big_1"), "");
    EXPECT_FALSE(eng::exists<obj_musicer_city>());
    // Not even a stream was opened, which an empty playing() would not prove by itself.
    EXPECT_EQ(eng::count<obj_astream>(), 0);
    // The quiet arrival at the clikkit room starts nothing.
    fresh();
    global.flag[sidebprogress] = 6;
    global.entrance = 24;
    EXPECT_EQ(start_in<obj_musicer_city>("room_dw_city_clikkit"), "");
    // Unlike at progress 3, the silent starter stays in the room.
    EXPECT_TRUE(eng::exists<obj_musicer_city>());
}

TEST_F(CoreMusicers, CityUpdateFadesThenSwapsAfterSixteenFrames) {
    start_in<obj_musicer_city>("room_dw_city_big_1");
    const double old_inst = global.currentsong[1];
    // Changed after the first song has started, so the update has a different song to pick.
    global.flag[sidebprogress] = 4;
    auto* c = eng::find<obj_musicer_city>();
    c->update = 1;
    // The timer counts one per step while update is set. After 15 steps the old instance is still
    // current; the 16th step swaps the song and puts timer and update back to 0.
    step(15);
    EXPECT_EQ(global.currentsong[1], old_inst);
    EXPECT_EQ(c->timer, 15);
    step();
    EXPECT_NE(global.currentsong[1], old_inst);
    EXPECT_EQ(playing(), "cybercity_alt.ogg");
    EXPECT_EQ(c->update, 0);
    EXPECT_EQ(c->timer, 0);
    EXPECT_EQ(eng::count<obj_astream>(), 2);  // the faded stream is not freed here
}

// The fading door becomes a plain obj_doorA from plot 55 in the boxing room and from plot 60 in
// the second maze. A room without such a rule keeps its fading door even at plot 100.
TEST_F(CoreMusicers, CyberFieldKeepsItsSongThroughFadingDoorsLater) {
    struct Case {
        const char* room;
        double plot;
        bool replaced;
    } cases[] = {
        {"room_dw_cyber_queen_boxing", 54, false},  {"room_dw_cyber_queen_boxing", 55, true},
        {"room_dw_cyber_battle_maze_2", 59, false}, {"room_dw_cyber_battle_maze_2", 60, true},
        {"room_dw_cyber_intro_1", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.plot));
        fresh();
        global.plot = c.plot;
        plain_room(c.room);
        // The door must exist before the starter, which swaps it during its own creation.
        auto* d = eng::instance_create<obj_doorA_musfade>(40, 80);
        // Two different scales, so that a replacement with the axes mixed up or left at the
        // default would be noticed.
        d->image_xscale = 3;
        d->image_yscale = 2;
        eng::instance_create<obj_musicer_cyber>(0, 0);
        EXPECT_EQ(playing(), "cyber.ogg");
        EXPECT_EQ(eng::exists<obj_doorA_musfade>(), !c.replaced);
        if (c.replaced) {
            auto* n = eng::find<obj_doorA>();
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->x, 40);
            EXPECT_EQ(n->y, 80);
            EXPECT_EQ(n->image_xscale, 3);
            EXPECT_EQ(n->image_yscale, 2);
        }
    }
}

}  // namespace
