#include "game/core/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_world_fixture.h"
#include "engine/audio/audio.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/sound_name_log.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "tests/engine/core/alloc_counter.h"

namespace {

using core_test::CoreWorld;

class CoreSound : public CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        scr_gamestart();
        plain_room();
    }
    int holders() { return eng::count<obj_astream>(); }
};

TEST_F(CoreSound, MusicGainCountsTwiceThroughStreamAndInstance) {
    global.flag[musicvolume] = 0.5;
    eng::master_gain(1);
    const double s = snd_init("battle.ogg");
    const double i = mus_loop_ext(s, 0.8, 0.97);
    EXPECT_NEAR(eng::sound_get_gain(int(s)), 0.4, 1e-9);
    EXPECT_NEAR(eng::sound_get_gain(int(i)), 0.5, 1e-9);
    EXPECT_NEAR(eng::sound_get_pitch(int(s)), 0.97, 1e-9);
    EXPECT_TRUE(snd_is_playing(i));
    // mus_volume changes only the instance's factor, again scaled by the setting.
    mus_volume(i, 0.6, 0);
    EXPECT_NEAR(eng::sound_get_gain(int(i)), 0.3, 1e-9);
    EXPECT_NEAR(eng::sound_get_gain(int(s)), 0.4, 1e-9);
    // A plain loop keeps the stream's own gain at 1.
    const double s2 = snd_init("town.ogg");
    const double i2 = mus_loop(s2);
    EXPECT_NEAR(eng::sound_get_gain(int(s2)), 1, 1e-9);
    EXPECT_NEAR(eng::sound_get_gain(int(i2)), 0.5, 1e-9);
}

TEST_F(CoreSound, SilentMusicSettingMutesSongsOnly) {
    global.flag[musicvolume] = 0;
    mus_initloop("town.ogg");
    EXPECT_EQ(eng::sound_get_gain(int(global.currentsong[1])), 0);
    const double fx = snd_play(snd_find("snd_text"));
    ASSERT_GE(fx, 0);
    EXPECT_GT(eng::sound_get_gain(int(fx)), 0);
}

// The game keeps 259 for "no sound"; a catalogued sound numbered 259 could never be heard.
TEST_F(CoreSound, EveryCataloguedSoundCanBePlayed) {
    ASSERT_GT(eng::sound_count(), 260);
    std::vector<std::string> silent;
    for (int i = 0; i < eng::sound_count(); ++i) {
        if (!eng::sound_exists(i) || eng::sound_is_stream(i)) continue;
        const double v = snd_play(i);
        if (v < 0) silent.push_back(eng::sound_get_name(i));
        snd_stop(v);  // one at a time: the voices are limited
    }
    EXPECT_TRUE(silent.empty()) << silent.front();
    EXPECT_FALSE(eng::sound_exists(259));
    EXPECT_NE(snd_find("snd_txtakw"), 259);
    EXPECT_LT(snd_play(259), 0);
}

TEST_F(CoreSound, FadesAreFramesAtTheMeasuredRate) {
    EXPECT_NEAR(snd_frames_to_ms(30), 1000, 1e-9);
    eng::world().set_game_speed(15);
    EXPECT_NEAR(snd_frames_to_ms(30), 2000, 1e-9);
    eng::world().set_game_speed(30);

    global.flag[musicvolume] = 1;
    mus_initloop("town.ogg");
    const int i = int(global.currentsong[1]);
    mus_fade(i, 30);
    step(15);
    EXPECT_NEAR(eng::sound_get_gain(i), 0.5, 0.02);
    step(15);
    EXPECT_NEAR(eng::sound_get_gain(i), 0, 1e-6);
}

TEST_F(CoreSound, PlaceholderAndEndedHandlesAreInert) {
    EXPECT_EQ(global.currentsong[1], 259);
    EXPECT_FALSE(snd_is_playing(global.currentsong[1]));
    EXPECT_FALSE(snd_is_playing(global.batmusic[1]));
    snd_stop(259);
    snd_pause(259);
    snd_volume(259, 0.2, 0);
    snd_free(259);
    snd_free_all();
    EXPECT_EQ(holders(), 0);
}

TEST_F(CoreSound, StreamsAndHolders) {
    const double a = snd_init("town.ogg");
    const double b = snd_init("town.ogg");
    EXPECT_NE(a, b);
    ASSERT_EQ(holders(), 2);
    EXPECT_EQ(eng::find<obj_astream>(0)->songname, "town.ogg");
    const double ib = mus_loop(b);
    snd_free(a);
    EXPECT_EQ(holders(), 1);
    EXPECT_TRUE(snd_is_playing(ib));
    snd_free(a);  // freed already: nothing happens
    EXPECT_EQ(holders(), 1);

    snd_stop_all();
    EXPECT_FALSE(snd_is_playing(ib));
    EXPECT_EQ(holders(), 1);
    snd_free_all();
    EXPECT_EQ(holders(), 0);
}

TEST_F(CoreSound, SongsOutliveRoomChanges) {
    mus_initloop("town.ogg");
    plain_room("room_core_other");
    EXPECT_EQ(holders(), 1);
    EXPECT_TRUE(snd_is_playing(global.currentsong[1]));
}

TEST_F(CoreSound, ConsolePauseMutesAndResumesAtFullGain) {
    global.flag[musicvolume] = 0.5;
    mus_initloop("town.ogg");
    const double i = global.currentsong[1];
    global.is_console = true;
    snd_pause(i);
    EXPECT_EQ(eng::sound_get_gain(int(i)), 0);
    snd_resume(i);
    EXPECT_EQ(eng::sound_get_gain(int(i)), 1);
    EXPECT_TRUE(snd_is_playing(i));

    global.is_console = false;
    mus_volume(i, 1, 0);
    snd_pause(i);
    EXPECT_NEAR(eng::sound_get_gain(int(i)), 0.5, 1e-9);  // PC only pauses
    snd_resume(i);
    EXPECT_NEAR(eng::sound_get_gain(int(i)), 0.5, 1e-9);
}

TEST_F(CoreSound, PitchGlideRestartsFromThePitchReached) {
    mus_initloop("town.ogg");
    const double i = global.currentsong[1];
    snd_pitch_time(i, 2, 10);
    step(5);
    EXPECT_NEAR(eng::sound_get_pitch(int(i)), 1.5, 1e-9);
    snd_pitch_time(i, 1, 10);
    EXPECT_EQ(eng::count<obj_lerppitch>(), 1);
    step(5);
    EXPECT_NEAR(eng::sound_get_pitch(int(i)), 1.25, 1e-9);
    step(5);
    EXPECT_NEAR(eng::sound_get_pitch(int(i)), 1, 1e-9);
    EXPECT_EQ(eng::count<obj_lerppitch>(), 0);
}

TEST_F(CoreSound, MusicTrackerFollowsTheAreaSong) {
    mus_initloop("town.ogg");
    auto* t = eng::instance_create<obj_musictracker>(0, 0);
    step(30);
    // Read during the step, before the frame's audio advances.
    EXPECT_NEAR(t->trackpos, eng::sound_get_position(int(global.currentsong[1])) - 1.0 / 30, 1e-9);
    EXPECT_GT(t->trackpos, 0.9);
}

}  // namespace

namespace {

// A long session asks for thousands of sounds. Once the log of their names has filled, it drops
// its older half and writes the next names into the strings it let go of: the heap is not asked
// again, and the log still holds the latest names, oldest first.
TEST(SoundNameLog, AFullLogNotesNewSoundsWithoutTheHeapAndKeepsTheLatest) {
    snd_log::NameLog log(64);
    auto name = [](int i) { return "snd_a_rather_long_sound_name_" + std::to_string(i % 10); };
    for (int i = 0; i < 64; ++i) log.note(name(i));
    std::vector<std::string> names(64 * 4);
    for (size_t i = 0; i < names.size(); ++i) names[i] = name(int(i));
    alloc_counter::start();
    for (size_t i = 0; i < names.size(); ++i) log.note(names[i]);
    EXPECT_EQ(alloc_counter::stop(), 0);
    ASSERT_FALSE(log.names.empty());
    EXPECT_LE(log.names.size(), 64u);
    EXPECT_GE(log.names.size(), 32u);
    const size_t n = log.names.size();
    for (size_t k = 0; k < n; ++k) EXPECT_EQ(log.names[k], names[names.size() - n + k]);
    log.note("snd_short");
    EXPECT_EQ(log.names.back(), "snd_short");
}

// The log makes every name's room when it is made; a name longer than that room is still kept
// whole, and a fresh log lists what it was told in order.
TEST(SoundNameLog, AFreshLogKeepsEveryNameWholeAndInOrder) {
    snd_log::NameLog log(8, 8);
    const std::vector<std::string> told = {"snd_a", "snd_a_name_far_longer_than_the_room_made", "snd_b", ""};
    for (const std::string& n : told) log.note(n);
    EXPECT_EQ(log.names, told);
    for (int i = 0; i < 8; ++i) log.note("snd_c" + std::to_string(i));
    ASSERT_FALSE(log.names.empty());
    EXPECT_EQ(log.names.back(), "snd_c7");
    EXPECT_LE(log.names.size(), 8u);
}

}  // namespace
