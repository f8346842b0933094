/*
 * Checks the audio engine's catalogues, gains, voices, positions and mixing against numbers worked
 * out by hand. The fixture writes small catalogue and sound files into a temporary directory,
 * initialises the engine and then loads that directory, so the tests start from the same ids. Time
 * moves in one of two ways: frames() steps the clock and yields no samples, while audio_mix moves
 * the same positions and hands back the output to inspect. Sounds, streams and playing instances
 * are all plain ints told apart by range. The engine's state is global, so the teardown resets it
 * before the next test.
 */
#include "engine/audio/audio.h"
#include "engine/base/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace eng;

namespace {

void write_text(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

// 16-bit stereo PCM holding one constant value: what the mixer makes of it shows the gain.
void write_dc_wav(const fs::path& p, int rate, int frames, int16_t value) {
    std::ofstream f(p, std::ios::binary);
    // Writes the integer's bytes as they lie in memory, which gives the little-endian fields WAV
    // needs on a little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two channels of two bytes make 4 bytes a frame, so 48000 frames give 192000 bytes of data.
    uint32_t data = uint32_t(frames) * 4;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 4);
    u16(4);
    u16(16);
    f.write("data", 4);
    u32(data);
    // Left and right are interleaved, hence two values per frame. The cast keeps the bit pattern
    // of a negative value.
    for (int i = 0; i < frames * 2; ++i) u16(uint16_t(value));
}

class Audio : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's files.
        dir = fs::temp_directory_path() /
              ("velmorise_audio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left, since a stray
        // fragment would change the ids and counts.
        fs::remove_all(dir);
        // The directories must exist before the writes below, because an ofstream does not create
        // them.
        for (const char* d : {"snd", "mus", "sounds.d", "music.d"}) fs::create_directories(dir / d);
        // The order of the entries matters: the tests expect ids 0 to 4 in this order, with the
        // fragment's new sound after them.
        write_text(dir / "sounds.json", R"({
            "snd_a": {"file": null, "group": 1, "length": 0.5, "source": "placeholder"},
            "snd_b": {"group": 2, "gain": 0.5},
            "snd_dc": {"file": "dc.wav", "group": 1, "source": "given"},
            "snd_missing": {"file": "nothere.wav"},
            "snd_bad": {"file": "bad.wav", "length": 0.3}
        })");
        write_text(dir / "snd" / "bad.wav", "RIFF? not really");
        // One entry is new and one repeats a name from sounds.json with no gain, so that both
        // adding and overriding are covered.
        write_text(dir / "sounds.d" / "10_more.json",
                   R"({"snd_c": {"length": 2.0}, "snd_b": {"group": 3}})");
        // The beats are out of order on purpose; the catalogue test expects them back sorted.
        write_text(dir / "music.json", R"({"music": {
            "song.ogg": {"length": 2.0, "bpm": 120, "source": "given"},
            "beats.ogg": {"length": 3, "beats": [1.5, 0.5]}
        }})");
        write_text(dir / "music.d" / "x.json", R"({"extra.ogg": 5})");
        write_dc_wav(dir / "snd" / "dc.wav", 48000, 48000, 16384);  // 0.5 for 1 s
        fs::copy_file(fs::path(eng::source_dir()) / "tests/engine/audio/fixtures/tone.ogg",
                      dir / "mus" / "tone.ogg");
        // The engine is initialised before the catalogue is loaded, and the files are all in place
        // by then.
        audio_init(true);
        sound_catalog_load(dir.string());
    }
    void TearDown() override {
        // Resets the engine while the files still exist, and only then deletes them.
        audio_reset();
        fs::remove_all(dir);
    }
    // Steps the clock by n thirtieths of a second. At 48000 samples a second one step is 1600
    // samples, so frames(3) is 0.1 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) audio_advance_frame(1.0 / 30);
    }
    static int snd(const char* name) { return sound_find(name); }
};

// Matches on a part of the text, so a test need not repeat a warning's full wording or the
// temporary path in it.
bool has_warning(const std::string& part) {
    const auto& w = sound_catalog_warnings();
    return std::any_of(w.begin(), w.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

// ---- catalogues ----

TEST_F(Audio, CatalogueKeepsFileOrderAndLetsFragmentsOverride) {
    // Five entries from sounds.json plus snd_c. The repeated snd_b keeps its id 1 and adds nothing
    // to the count.
    EXPECT_EQ(sound_count(), 6);
    EXPECT_EQ(snd("snd_a"), 0);
    EXPECT_EQ(snd("snd_b"), 1);
    EXPECT_EQ(snd("snd_c"), 5);
    EXPECT_EQ(snd("nope"), -1);
    EXPECT_EQ(sound_get_name(2), "snd_dc");
    EXPECT_EQ(sound_get_group(snd("snd_a")), 1);
    // The fragment's entry replaces the whole earlier one, gain included.
    EXPECT_EQ(sound_get_group(snd("snd_b")), 3);
    // The 0.5 from sounds.json is gone, not merged: the fragment's entry has no gain, so the
    // default of 1 holds.
    EXPECT_DOUBLE_EQ(sound_get_gain(snd("snd_b")), 1.0);
    EXPECT_TRUE(has_warning("snd_b overrides"));
    EXPECT_TRUE(has_warning("nothere.wav not found"));
    EXPECT_FALSE(sound_is_placeholder(snd("snd_dc")));
    EXPECT_TRUE(sound_is_placeholder(snd("snd_missing")));
    // Music is found both with the mus/ prefix and without it.
    ASSERT_NE(music_info("mus/beats.ogg"), nullptr);
    EXPECT_EQ(music_info("beats.ogg")->beats, (std::vector<double>{0.5, 1.5}));
    EXPECT_TRUE(music_info("song.ogg")->given);
    EXPECT_DOUBLE_EQ(music_info("extra.ogg")->length, 5);
    EXPECT_EQ(music_info("none.ogg"), nullptr);
}

TEST_F(Audio, BrokenFragmentIsSkippedWithAWarning) {
    write_text(dir / "sounds.d" / "20_bad.json", "{ not json");
    write_text(dir / "sounds.d" / "30_ok.json", R"({"snd_d": {}, "snd_e": 3})");
    // Loading again rebuilds the catalogue from the files. If it appended instead, snd_d would not
    // come out as id 6, right after the six sounds already known.
    sound_catalog_load(dir.string());
    EXPECT_TRUE(has_warning("20_bad.json: not a JSON object"));
    EXPECT_TRUE(has_warning("snd_e: entry is not an object"));
    EXPECT_EQ(snd("snd_d"), 6);
    // The entry that is not an object is dropped on its own; snd_d from the same fragment still
    // loads.
    EXPECT_EQ(snd("snd_e"), -1);
}

TEST_F(Audio, LengthsOfSoundsStreamsAndPlaceholders) {
    struct Case {
        const char* what;
        bool stream;
        double length;
        bool placeholder;
    } cases[] = {
        {"snd_a", false, 0.5, true},            // catalogued placeholder length
        {"snd_b", false, 0.15, true},           // default placeholder length
        {"snd_dc", false, 1.0, false},          // a real file
        {"snd_bad", false, 0.3, true},          // a file that does not decode
        {"mus/song.ogg", true, 2.0, true},      // missing file: catalogued length
        {"mus/extra.ogg", true, 5.0, true},     // from a music.d fragment
        {"mus/unknown.ogg", true, 60.0, true},  // uncatalogued: 60 s
        {"mus/tone.ogg", true, 1.0, false},     // a real stream: its own length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A stream is opened by path and gets a fresh id, while a sound is looked up by its
        // catalogue name.
        int id = c.stream ? stream_create(c.what) : snd(c.what);
        ASSERT_TRUE(sound_exists(id));
        EXPECT_NEAR(sound_get_length(id), c.length, 1e-6);
        EXPECT_EQ(sound_is_placeholder(id), c.placeholder);
        EXPECT_EQ(sound_is_stream(id), c.stream);
    }
}

TEST_F(Audio, StreamsAreNewEachTimeAndNamedByFile) {
    int a = stream_create("mus/song.ogg");
    int b = stream_create("mus/song.ogg");
    EXPECT_NE(a, b);
    // Stream ids start at audio_stream_base, which keeps them apart from the small catalogue ids.
    EXPECT_GE(a, audio_stream_base);
    EXPECT_EQ(sound_get_name(a), "song.ogg");
    EXPECT_EQ(sound_get_group(a), 0);
    EXPECT_EQ(sound_get_group(stream_create("mus/song.ogg", 4)), 4);
    // Playing returns a handle for the instance, from a range of its own, and not the id of the
    // stream.
    int h = sound_play(a, 90, true);
    EXPECT_GE(h, audio_handle_base);
    EXPECT_NE(h, a);
}

// ---- gain ----

TEST_F(Audio, HeardGainIsInstanceTimesAssetTimesGroupTimesMaster) {
    struct Case {
        double inst, asset, group, master;
    } cases[] = {{1, 1, 1, 1},   {0.5, 1, 1, 1},       {1, 0.5, 1, 1}, {1, 1, 0.5, 1},
                 {1, 1, 1, 0.5}, {0.5, 0.8, 0.5, 0.6}, {0, 1, 1, 1},   {1, 1, 1, 0}};
    int dc = snd("snd_dc");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.inst << " " << c.asset << " " << c.group << " " << c.master);
        // Stops the instance of the case before, so that only one voice is in the mix. The asset,
        // group and master gains outlive it, which is why each case sets all of them.
        sound_stop_all();
        int h = sound_play(dc, 50, true);
        sound_gain(h, c.inst, 0);
        sound_gain(dc, c.asset, 0);
        group_set_gain(1, c.group, 0);
        master_gain(c.master);
        double want = c.inst * c.asset * c.group * c.master;
        EXPECT_NEAR(sound_get_heard_gain(h), want, 1e-9);
        std::vector<float> out(2 * 300);
        audio_mix(out.data(), 300);
        EXPECT_NEAR(out[0], 0.5 * want, 1e-3);
        // Index 599 is the right channel of the last of 300 stereo frames, so the gain is checked
        // at both ends and on both channels.
        EXPECT_NEAR(out[599], 0.5 * want, 1e-3);
    }
}

TEST_F(Audio, AssetGainIsSeparateFromInstanceGain) {
    int a = snd("snd_a");
    int h1 = sound_play(a, 50, true);
    sound_gain(a, 0.25, 0);
    sound_gain(h1, 0.5, 0);
    int h2 = sound_play(a, 50, true);
    EXPECT_DOUBLE_EQ(sound_get_gain(a), 0.25);
    EXPECT_DOUBLE_EQ(sound_get_gain(h1), 0.5);
    EXPECT_DOUBLE_EQ(sound_get_gain(h2), 1.0);  // a new instance starts at 1
    // The asset's 0.25 applies to instances started before and after it was set: 0.25 * 0.5 =
    // 0.125 here, and 0.25 * 1 for the second one.
    EXPECT_NEAR(sound_get_heard_gain(h1), 0.125, 1e-12);
    EXPECT_NEAR(sound_get_heard_gain(h2), 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(sound_get_gain(snd("snd_b")), 1.0);
}

TEST_F(Audio, GainMovesFromTheCurrentValueOverTime) {
    int h = sound_play(snd("snd_c"), 50, true);
    sound_gain(h, 0, 1000);
    EXPECT_DOUBLE_EQ(sound_get_gain(h), 1.0);  // nothing moves until the clock does
    // 15 frames are 500 ms, half of the 1000 ms move from 1 to 0.
    frames(15);
    EXPECT_NEAR(sound_get_gain(h), 0.5, 1e-9);
    // A new move mid-move starts where the old one had got to.
    sound_gain(h, 1, 500);
    EXPECT_NEAR(sound_get_gain(h), 0.5, 1e-9);
    // 6 frames are 200 ms of the new 500 ms move: 0.5 + 0.5 * 0.4 = 0.7. Starting from the old
    // target 0 instead would give 0.4.
    frames(6);
    EXPECT_NEAR(sound_get_gain(h), 0.7, 1e-9);
    frames(9);
    EXPECT_NEAR(sound_get_gain(h), 1.0, 1e-12);
    frames(9);
    EXPECT_NEAR(sound_get_gain(h), 1.0, 1e-12);  // stays at the target
    sound_gain(h, 0.3, 0);
    EXPECT_DOUBLE_EQ(sound_get_gain(h), 0.3);
}

TEST_F(Audio, AssetAndGroupGainsMoveToo) {
    int a = snd("snd_a");
    sound_gain(a, 0, 100);
    group_set_gain(2, 0.5, 200);
    // 3 frames are 100 ms: the asset's move is complete, while the group is halfway from 1 to 0.5,
    // at 0.75.
    frames(3);
    EXPECT_NEAR(sound_get_gain(a), 0, 1e-12);
    EXPECT_NEAR(group_get_gain(2), 0.75, 1e-12);
    frames(3);
    EXPECT_NEAR(group_get_gain(2), 0.5, 1e-12);
    EXPECT_NEAR(group_get_gain(1), 1.0, 1e-12);
}

TEST_F(Audio, MixedOutputFollowsAFade) {
    int h = sound_play(snd("snd_dc"), 50, true);
    sound_gain(h, 0, 100);  // 4800 samples
    std::vector<float> out(2 * 4800);
    audio_mix(out.data(), 2400);
    EXPECT_NEAR(out[0], 0.5, 1e-3);
    // Frame 2399 is the last of the first 2400, the middle of the fade, so the constant 0.5 is
    // heard at half gain.
    EXPECT_NEAR(out[2 * 2399], 0.25, 2e-3);
    audio_mix(out.data(), 2400);
    EXPECT_NEAR(out[2 * 2399], 0.0, 2e-3);
    audio_mix(out.data(), 100);
    // Past the end of the fade the output must be exactly zero, not merely close to it.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(sound_is_playing(h));  // a faded sound still plays
}

// ---- voices and priorities ----

TEST_F(Audio, LowerPrioritiesYieldWhenVoicesRunShort) {
    struct Case {
        std::vector<double> playing;
        double incoming;
        // The two negative values differ in what the new sound gets: with -1 it plays in a free
        // voice, with -2 it gets no handle.
        int yields;  // index into playing of the voice that stops; -1 none; -2 refused
    } cases[] = {
        {{50, 50, 90}, 90, 0},  // an effect yields to music, the oldest first
        {{90, 50, 50}, 90, 1},  {{50, 10, 90}, 50, 1},   // the lowest goes
        {{50, 50, 90}, 50, -2},                          // an equal priority does not take a voice
        {{50, 50, 90}, 10, -2}, {{90, 90, 90}, 50, -2},  // music outranks effects
        {{50, 50}, 10, -1},                              // a free voice: nothing yields
    };
    // Three voices are enough to fill the limit in all cases but the last, which leaves one free.
    audio_set_voice_limit(3);
    int a = snd("snd_c");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "incoming " << c.incoming << " yields " << c.yields);
        sound_stop_all();
        std::vector<int> hs;
        // Looping keeps the voices alive, so a voice that has stopped can only have yielded. The
        // order of starting also sets which one is the oldest.
        for (double p : c.playing) hs.push_back(sound_play(a, p, true));
        int h = sound_play(a, c.incoming, true);
        if (c.yields == -2) {
            EXPECT_EQ(h, -1);
        } else {
            EXPECT_GE(h, audio_handle_base);
            EXPECT_TRUE(sound_is_playing(h));
        }
        // No index equals -1 or -2, so in those cases all the earlier voices must still be
        // playing.
        for (size_t i = 0; i < hs.size(); ++i)
            EXPECT_EQ(sound_is_playing(hs[i]), int(i) != c.yields) << "voice " << i;
        EXPECT_LE(audio_voices_in_use(), 3);
    }
}

TEST_F(Audio, EndedVoicesFreeTheirPlace) {
    audio_set_voice_limit(1);
    int h = sound_play(snd("snd_b"), 50, false);  // 0.15 s
    // The only voice is taken, and an equal priority does not displace it.
    EXPECT_EQ(sound_play(snd("snd_b"), 50, false), -1);
    // 5 frames are about 0.167 s, just past the 0.15 s placeholder, so the voice ends by itself
    // and its place is free.
    frames(5);
    EXPECT_FALSE(sound_is_playing(h));
    EXPECT_GE(sound_play(snd("snd_b"), 50, false), audio_handle_base);
}

// ---- pitch and position ----

TEST_F(Audio, PitchSetsHowFastThePositionMoves) {
    struct Case {
        double asset_pitch, inst_pitch;
        int frames;
        double position;
    } cases[] = {
        {1, 1, 3, 0.1}, {1, 2, 3, 0.2}, {0.5, 1, 6, 0.1}, {0.5, 2, 3, 0.1}, {1, 0.97, 30, 0.97}};
    // The position is time * asset pitch * instance pitch: 6 frames at 0.5 * 1 are 0.2 s * 0.5 =
    // 0.1 s.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asset_pitch << " x " << c.inst_pitch);
        // A new stream for each case starts with a fresh asset pitch, so nothing carries over from
        // the case before.
        int s = stream_create("mus/song.ogg");
        sound_pitch(s, c.asset_pitch);
        int h = sound_play(s, 90, true);
        sound_pitch(h, c.inst_pitch);
        EXPECT_DOUBLE_EQ(sound_get_pitch(h), c.inst_pitch);
        EXPECT_DOUBLE_EQ(sound_get_pitch(s), c.asset_pitch);
        frames(c.frames);
        EXPECT_NEAR(sound_get_position(h), c.position, 1e-6);
        stream_destroy(s);
    }
}

TEST_F(Audio, HigherPitchEndsAOneShotSooner) {
    int h = sound_play(snd("snd_a"), 50, false, 1, 0, 2);  // 0.5 s at double speed
    // At double speed 7 frames cover 0.467 s of the 0.5 s sound; the eighth brings it to 0.533 s
    // and ends it.
    frames(7);
    EXPECT_TRUE(sound_is_playing(h));
    frames(1);
    EXPECT_FALSE(sound_is_playing(h));
}

TEST_F(Audio, LoopingWrapsAndOneShotsEnd) {
    int s = stream_create("mus/song.ogg");  // 2 s
    int loop = sound_play(s, 90, true);
    int once = sound_play(s, 90, false);
    // 59 frames are 1.967 s, one frame short of the end of the 2 s song.
    frames(59);
    EXPECT_TRUE(sound_is_playing(once));
    frames(11);  // 70 frames: 2 1/3 s
    EXPECT_TRUE(sound_is_playing(loop));
    EXPECT_NEAR(sound_get_position(loop), 1.0 / 3, 1e-6);
    EXPECT_FALSE(sound_is_playing(once));
    // The handle of an ended instance reports position 0, not the place where it stopped.
    EXPECT_EQ(sound_get_position(once), 0);
}

TEST_F(Audio, LoopedSoundIsContinuousAcrossItsEnd) {
    for (double pitch : {1.0, 1.5, 0.7}) {
        SCOPED_TRACE(pitch);
        sound_stop_all();
        // At pitch 1.5 the 48 remaining frames last 32 output frames, at 0.7 about 69. Either way
        // the end falls well inside the 200 that are mixed.
        int h = sound_play(snd("snd_dc"), 50, true, 1, 0.999, pitch);  // 48 frames before the end
        std::vector<float> out(2 * 200);
        audio_mix(out.data(), 200);
        // The file is constant, so any gap, or any blending with silence at the seam, would show
        // as a dip below 0.5.
        for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.5f, 1e-4) << "sample " << i;
        // The position has wrapped: at pitch 1.5, 300 frames are covered, 252 of them after the
        // seam, which is about 0.005 s.
        EXPECT_LT(sound_get_position(h), 0.01);
        // Without looping the sound ends there and the rest is silence.
        sound_stop_all();
        int once = sound_play(snd("snd_dc"), 50, false, 1, 0.999, pitch);
        audio_mix(out.data(), 200);
        EXPECT_NEAR(out[0], 0.5f, 1e-4);
        EXPECT_EQ(out[2 * 199], 0.0f);
        EXPECT_FALSE(sound_is_playing(once));
    }
}

TEST_F(Audio, PositionCanBeSetAndIsKeptInsideTheSound) {
    int s = stream_create("mus/song.ogg");
    int h = sound_play(s, 90, true);
    EXPECT_TRUE(sound_set_position(h, 1.5));
    EXPECT_NEAR(sound_get_position(h), 1.5, 1e-9);
    frames(3);
    EXPECT_NEAR(sound_get_position(h), 1.6, 1e-6);
    // A position past the end is held just below the length and does not wrap; wrapping 5 in a 2 s
    // song would give 1.
    EXPECT_TRUE(sound_set_position(h, 5));
    EXPECT_LT(sound_get_position(h), 2.0);
    EXPECT_GT(sound_get_position(h), 1.999);
    EXPECT_TRUE(sound_set_position(h, -1));
    EXPECT_EQ(sound_get_position(h), 0);
    EXPECT_FALSE(sound_set_position(s, 1));  // an asset has no position
    EXPECT_FALSE(sound_set_position(audio_handle_base + 999999, 1));
    // The fifth argument is the offset in seconds at which the instance starts.
    int off = sound_play(s, 90, false, 1, 1.25);
    EXPECT_NEAR(sound_get_position(off), 1.25, 1e-9);
}

// ---- pause, stop, free ----

TEST_F(Audio, PausedInstancesHoldTheirPositionAndStillCountAsPlaying) {
    int s = stream_create("mus/song.ogg");
    int h1 = sound_play(s, 90, true);
    int h2 = sound_play(s, 90, true);
    frames(3);
    sound_pause(h1);
    // Only h2 moves during these frames, so the two positions differ by 0.1 s afterwards.
    frames(3);
    EXPECT_TRUE(sound_is_playing(h1));
    EXPECT_TRUE(sound_is_paused(h1));
    EXPECT_FALSE(sound_is_paused(h2));
    EXPECT_NEAR(sound_get_position(h1), 0.1, 1e-6);
    EXPECT_NEAR(sound_get_position(h2), 0.2, 1e-6);
    sound_resume(h1);
    frames(3);
    EXPECT_NEAR(sound_get_position(h1), 0.2, 1e-6);
    // An asset id pauses and resumes all its instances.
    sound_pause(s);
    EXPECT_TRUE(sound_is_paused(h1) && sound_is_paused(h2));
    sound_resume(s);
    EXPECT_FALSE(sound_is_paused(s));
    sound_pause_all();
    frames(3);
    // h2 had reached 0.3 s before the global pause, and the 3 frames since then must not have
    // moved it.
    EXPECT_NEAR(sound_get_position(h2), 0.3, 1e-6);
    sound_resume_all();
    frames(3);
    EXPECT_NEAR(sound_get_position(h2), 0.4, 1e-6);
}

TEST_F(Audio, StoppingAnAssetStopsAllItsInstancesOnly) {
    int a = snd("snd_c"), b = snd("snd_a");
    int a1 = sound_play(a, 50, true), a2 = sound_play(a, 50, true), b1 = sound_play(b, 50, true);
    // An asset id counts as playing while any of its instances does.
    EXPECT_TRUE(sound_is_playing(a));
    sound_stop(a);
    EXPECT_FALSE(sound_is_playing(a1) || sound_is_playing(a2) || sound_is_playing(a));
    EXPECT_TRUE(sound_is_playing(b1));
    sound_stop(b1);
    EXPECT_FALSE(sound_is_playing(b));
}

TEST_F(Audio, StopAllKeepsStreamsOpen) {
    int s = stream_create("mus/song.ogg");
    sound_play(s, 90, true);
    sound_play(snd("snd_a"), 50, true);
    sound_stop_all();
    EXPECT_EQ(audio_voices_in_use(), 0);
    EXPECT_TRUE(sound_exists(s));
    // The stream's id is still usable after the stop, so it can be played without being opened
    // again.
    EXPECT_GE(sound_play(s, 90, true), audio_handle_base);
}

TEST_F(Audio, FreeingAStreamStopsItsInstancesAndNoOther) {
    int s1 = stream_create("mus/song.ogg");
    int s2 = stream_create("mus/song.ogg");
    // A looping and a one-shot instance, to show that freeing the stream stops both kinds.
    int h1 = sound_play(s1, 90, true), h1b = sound_play(s1, 90, false);
    int h2 = sound_play(s2, 90, true);
    EXPECT_TRUE(stream_destroy(s1));
    EXPECT_FALSE(sound_is_playing(h1) || sound_is_playing(h1b));
    EXPECT_TRUE(sound_is_playing(h2));
    EXPECT_FALSE(sound_exists(s1));
    // The freed id is not handed a voice, even though the same file is still open under s2.
    EXPECT_EQ(sound_play(s1, 90, true), -1);
    EXPECT_FALSE(stream_destroy(s1));            // twice: nothing
    EXPECT_FALSE(stream_destroy(snd("snd_a")));  // a sound is no stream
    EXPECT_TRUE(sound_exists(snd("snd_a")));
}

TEST_F(Audio, CallsOnWhatDoesNotExistDoNothing) {
    int h = sound_play(snd("snd_c"), 50, true);
    // The ids cover negative values, numbers past the catalogue's six sounds, and stream and
    // handle numbers that were not given out.
    for (int t : {-1, -4, 259, 999, audio_stream_base + 12345, audio_handle_base + 99999}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(sound_play(t, 50, false), -1);
        sound_stop(t);
        sound_pause(t);
        sound_gain(t, 0, 0);
        sound_pitch(t, 3);
        EXPECT_FALSE(sound_is_playing(t));
        // Queries on an unknown id give fixed answers: gain 0 but pitch 1, and 0 or an empty name
        // for the rest.
        EXPECT_EQ(sound_get_gain(t), 0);
        EXPECT_EQ(sound_get_pitch(t), 1);
        EXPECT_EQ(sound_get_position(t), 0);
        EXPECT_EQ(sound_get_length(t), 0);
        EXPECT_EQ(sound_get_name(t), "");
    }
    // The stop, pause and gain calls above must not have reached the one real instance.
    EXPECT_TRUE(sound_is_playing(h));
    EXPECT_FALSE(sound_is_paused(h));
    EXPECT_DOUBLE_EQ(sound_get_gain(h), 1);
}

// ---- groups ----

TEST_F(Audio, GroupsLoadWithinAFrame) {
    // Group 0 counts as loaded from the start; the others have to be asked for.
    EXPECT_TRUE(group_is_loaded(0));
    EXPECT_FALSE(group_is_loaded(1));
    group_load(1);
    // Loading only takes effect once the clock moves, so the group is not ready right after the
    // call.
    EXPECT_FALSE(group_is_loaded(1));
    frames(1);
    EXPECT_TRUE(group_is_loaded(1));
    EXPECT_FALSE(group_is_loaded(2));
    // Both ends of the valid range, 0 to audio_group_count - 1, are overstepped by one; these
    // calls must be ignored.
    group_load(-1);
    group_load(audio_group_count);
    EXPECT_FALSE(group_is_loaded(audio_group_count));
}

// ---- the clock and the mixer ----

TEST_F(Audio, HeadlessClockIsExactAndRepeatable) {
    // Plays one fixed script from a fresh audio_init and returns the engine's state, so two runs
    // can be compared in full. The catalogue is not loaded again, as it outlives audio_init.
    auto run = [&] {
        audio_init(true);
        int s = stream_create("mus/song.ogg");
        int h = sound_play(s, 90, true);
        sound_gain(h, 0.2, 700);
        sound_pitch(h, 1.13);
        int e = sound_play(snd("snd_a"), 50, false);
        frames(10);
        sound_pause(e);
        frames(23);
        sound_set_position(h, 0.7);
        frames(7);
        return audio_state_dump();
    };
    Value first = run();
    // 10 + 23 + 7 frames of 1600 samples. The clock restarts at audio_init, so the fixture's own
    // set-up adds nothing.
    EXPECT_EQ(audio_clock_samples(), 40 * 1600);
    Value second = run();
    EXPECT_EQ(first, second);
    ASSERT_TRUE(first.is_array());
    // The effect is still listed beside the song because it was paused after 10 frames, 0.333 s
    // into its 0.5 s.
    ASSERT_EQ(first.arr().size(), 2u);
    const auto& m = first.arr()[0].dict();
    EXPECT_EQ(m.at("asset").str(), "song.ogg");
    EXPECT_TRUE(m.at("loop").truthy());
    EXPECT_TRUE(first.arr()[1].dict().at("paused").truthy());
    // A fractional frame length carries over instead of drifting.
    audio_init(true);
    // One step is 1066.67 samples. Rounding each step alone would give 3201 after three, and
    // cutting it off 3198; carrying the fraction gives 3200.
    for (int i = 0; i < 3; ++i) audio_advance_frame(1.0 / 45);
    EXPECT_EQ(audio_clock_samples(), 3200);
}

TEST_F(Audio, MixingAndTheFrameClockAgreeOnPositions) {
    int s = stream_create("mus/tone.ogg");  // 44.1 kHz: resampled
    int h = sound_play(s, 90, true, 1, 0, 1.3);
    std::vector<float> out(2 * 1600);
    // 20 buffers of 1600 samples cover the same time as the 20 frames stepped below.
    for (int i = 0; i < 20; ++i) audio_mix(out.data(), 1600);
    double mixed = sound_get_position(h);
    audio_init(true);
    // The stream is opened again after audio_init, so both halves start from the same fresh state.
    s = stream_create("mus/tone.ogg");
    h = sound_play(s, 90, true, 1, 0, 1.3);
    frames(20);
    EXPECT_DOUBLE_EQ(sound_get_position(h), mixed);
    // 20 frames at pitch 1.3 are 0.867 s, still inside the 1 s tone.
    EXPECT_NEAR(mixed, std::fmod(20 * 1.3 / 30, 1.0), 1e-6);
}

TEST_F(Audio, RealStreamIsDecodedThroughLoopsAndSeeks) {
    int s = stream_create("mus/tone.ogg");
    int h = sound_play(s, 90, true);
    std::vector<float> out(2 * 4800);
    // Takes the root mean square over both channels. For a sine this does not depend on the phase,
    // so the buffer may start anywhere in the wave.
    auto rms = [&] {
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        return std::sqrt(sum / double(out.size()));
    };
    audio_mix(out.data(), 4800);
    EXPECT_NEAR(rms(), 0.5 / std::sqrt(2.0), 0.05);            // a 0.5 sine
    // With the first buffer, eleven of 0.1 s reach 1.1 s, so the one measured was decoded after
    // the 1 s stream started over.
    for (int i = 0; i < 10; ++i) audio_mix(out.data(), 4800);  // across the loop point
    EXPECT_NEAR(rms(), 0.5 / std::sqrt(2.0), 0.05);
    sound_set_position(h, 0.25);
    audio_mix(out.data(), 4800);
    EXPECT_NEAR(rms(), 0.5 / std::sqrt(2.0), 0.05);
    // The 0.25 s set above plus the 0.1 s just mixed.
    EXPECT_NEAR(sound_get_position(h), 0.35, 1e-6);
}

TEST_F(Audio, PlaceholderSongClicksOnItsBeats) {
    int s = stream_create("mus/beats.ogg");  // beats at 0.5 s and 1.5 s
    sound_play(s, 90, false);
    std::vector<float> out(2 * 24000);
    // The first beat falls on sample 24000, so this stops 10 samples before it and must be silent
    // throughout.
    audio_mix(out.data(), 23990);  // just short of 0.5 s
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 2 * 23990, [](float v) { return v == 0; }));
    // These samples run from 23990 to 24374 and so take in the beat. Only the part just written is
    // searched.
    audio_mix(out.data(), 384);
    EXPECT_TRUE(std::any_of(out.begin(), out.begin() + 2 * 384, [](float v) { return v != 0; }));
}

TEST_F(Audio, PlaceholderEffectIsAnAudibleTone) {
    sound_play(snd("snd_a"), 50, false);
    std::vector<float> out(2 * 2400);
    audio_mix(out.data(), 2400);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // The bounds are loose on purpose: the tone has to be audible but stay below half of full
    // scale, whatever its exact shape.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(peak, 0.5f);
}

}  // namespace

namespace {

// A placeholder is made as it is heard: a voice started part-way (or jumped forward) must hear
// exactly what a voice that played through from the start hears at that point.
TEST_F(Audio, PlaceholderSoundsTheSameWhereverItIsFirstHeard) {
    const int at = 48000;  // 1 s into snd_c's 2 s
    std::vector<float> through(2 * 4800), jumped(2 * 4800), skip(2 * 4800);
    int h = sound_play(snd("snd_c"), 50, false);
    // Ten buffers of 4800 samples bring the voice to 1 s. They are thrown away, and only the next
    // buffer is kept for comparison.
    for (int k = 0; k < at / 4800; ++k) audio_mix(skip.data(), 4800);
    audio_mix(through.data(), 4800);
    sound_stop(h);
    EXPECT_TRUE(std::any_of(through.begin(), through.end(), [](float v) { return v != 0; }));

    // Starts the engine afresh, so that the second voice cannot draw on samples the first one
    // caused to be made.
    audio_reset();
    audio_init(true);
    sound_catalog_load(dir.string());
    sound_play(snd("snd_c"), 50, false, 1, 1.0);  // offset of 1 s: nothing before was made
    audio_mix(jumped.data(), 4800);
    // Compares sample by sample with no tolerance, so even a small shift in phase would fail.
    EXPECT_EQ(jumped, through);
    EXPECT_DOUBLE_EQ(sound_get_length(snd("snd_c")), 2.0);
}

}  // namespace
