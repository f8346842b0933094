// Beat bullets: arrivals on the song's beats read from its play position (the placeholder and a
// real Ogg file alike), the first target, the travel curve, readiness between travels, the song's
// loop, the clock of its own without a song, and the one burst sound per frame of flashes.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/base/paths.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/minigames/rhythm/beat.h"
#include "game/overworld/markers.h"
#include "game/util/names.h"
#include "tests/game/minigames/rhythm/silent_ogg.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/audio_frame.h"

using namespace ow_test;
using silent_ogg::write_silent_ogg;
namespace fs = std::filesystem;

namespace {

// Checks that rhythm bullets, flashes, floor glow and synced sprites keep to a 117 BPM song at 30
// frames a second, where a beat lasts about 0.513 s or 15.38 frames. The fixture starts a song and
// publishes it in global.currentsong, which must happen before a bullet is made if that bullet is
// to follow it; otherwise the bullet runs on its own clock. Each tick() then advances game and
// audio together, and tests compare the song position read before the tick with what the bullets
// did during it.
constexpr double spb = 60.0 / 117;

// The song frame (seconds × 30) of beat `b` of the 117 BPM song: the first frame at or after it.
long frame_of_beat(long b) {
    // b × 1800 / 117 frames, exactly, rounded up.
    return (b * 1800 + 116) / 117;
}

class Beat : public Field {
protected:
    int song = -1;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        // Audio is set up after the base fixture and reset before that fixture is torn down, so
        // the song lives inside the field's lifetime.
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
    }
    void TearDown() override {
        eng::audio_reset();
        Field::TearDown();
    }
    // Starts the field's song (the placeholder, or the file at `path`) as the area song.
    void play(const std::string& path = "mus/cyber.ogg", double from = 0) {
        const int s = eng::stream_create(path);
        song = eng::sound_play(s, 90, true);
        if (from > 0) eng::sound_set_position(song, from);
        // Slot 0 holds the stream and slot 1 the playing sound. Name and placeholder checks use
        // the first, position and playing checks the second.
        global.currentsong[0] = s;
        global.currentsong[1] = song;
    }
    void tick() { test_support::step_with_audio(); }
    // The song frame the next step will read.
    long song_frame() const { return std::lround(eng::sound_get_position(song) * 30); }

    // Runs the second maze room's beat bullets for `n` frames; every arrival as (bullet, song frame).
    std::vector<std::pair<int, long>> run_maze(int n, void (*during)(int frame, int song) = nullptr) {
        enter(room("room_dw_cyber_maze_pobaden"));
        obj_mainchara* p = player(450, 100);
        p->battlemode = 1;
        auto* c = eng::instance_create<obj_beatbulletroom>(400, 40);
        c->image_xscale = 11;
        c->image_yscale = 16;
        std::map<int, double> seen;
        std::vector<std::pair<int, long>> out;
        for (int i = 0; i < n; ++i) {
            // The hook runs before the position is read, so a pause or resume counts from this
            // very frame.
            if (during) during(i, song);
            // Read before the tick, because the step works from the position the song has now.
            // Read afterwards, each arrival would be noted one frame late.
            const long sf = song_frame();
            tick();
            eng::with<obj_beatbullet_2>([&](obj_beatbullet_2& b) {
                // A bullet not met before starts at 0 in the map, so its first arrival is recorded
                // as a change like the later ones.
                if (b.arrivals != seen[b.id]) out.push_back({b.id, sf});
                seen[b.id] = b.arrivals;
            });
        }
        return out;
    }
};

// Every arrival lies on a beat of the song, the bullets of beat 1 on odd and those of beat 2 on
// even beats, two beats apart; returns the beats.
std::map<int, std::vector<long>> beats_of(const std::vector<std::pair<int, long>>& arrivals) {
    std::map<int, std::vector<long>> by_bullet;
    for (auto [id, sf] : arrivals) {
        // The rounded guess is moved to the first beat whose frame is at or after sf. Frame 77
        // gives beat 5, whose frame is 77. Frame 78 would move on to beat 6 at frame 93, and the
        // check below would report the mismatch.
        long b = std::lround(sf * 117.0 / 1800);
        while (frame_of_beat(b) < sf) ++b;
        while (b > 0 && frame_of_beat(b - 1) >= sf) --b;
        EXPECT_EQ(frame_of_beat(b), sf) << "bullet " << id << " arrives off the beat at song frame " << sf;
        by_bullet[id].push_back(b);
    }
    for (auto& [id, bs] : by_bullet)
        for (size_t k = 1; k < bs.size(); ++k) EXPECT_EQ(bs[k] - bs[k - 1], 2) << "bullet " << id;
    return by_bullet;
}

TEST_F(Beat, MazeBulletsArriveOnTheSongsBeatsWithThePlaceholderAndARealOgg) {
    play();
    const auto placeholder = run_maze(200);
    const auto beats = beats_of(placeholder);
    ASSERT_EQ(beats.size(), 6u) << "six bullets in the maze";
    // The controller is touched on the first frame and makes its bullets five frames later, at
    // beat 0.39: beat 1 bullets first arrive on beat 5, beat 2 ones on beat 6.
    std::vector<long> firsts;
    for (auto& [id, bs] : beats) firsts.push_back(bs.front());
    // The map is walked in ascending bullet id, so this list is in id order and not in order of
    // arrival.
    EXPECT_EQ(firsts, (std::vector<long>{5, 6, 5, 5, 6, 5}));
    // 5 × 1800 / 117 is 76.92, so the first whole frame at or after beat 5 is 77.
    EXPECT_EQ(frame_of_beat(5), 77);

    // The process id in the name keeps test runs at the same time from sharing the folder.
    const fs::path dir = fs::temp_directory_path() / ("velmorise_beat_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const eng::SongInfo* info = eng::music_info("cyber.ogg");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->bpm, 117);
    const double length = info->length;
    // The file gets the catalog's length for this song, so both runs play a song that is equally
    // long.
    write_silent_ogg(dir / "cyber.ogg", length);
    // World, rooms and audio all start afresh, so that the second run begins at song position 0
    // with the same setup as the first.
    eng::world().reset();
    eng::world().rooms().clear();
    eng::audio_reset();
    play((dir / "cyber.ogg").string());
    // Without this the comparison could pass by playing the placeholder twice.
    ASSERT_FALSE(eng::sound_is_placeholder(int(global.currentsong[0])));
    EXPECT_NEAR(eng::sound_get_length(song), length, 1e-3);
    const auto real = run_maze(200);
    // The folder goes after the run, while nothing more needs to be read from the playing file.
    fs::remove_all(dir);
    std::vector<long> a, b;
    // Only the song frames are compared; bullet ids belong to their world and need not match
    // between the runs.
    for (auto& e : placeholder) a.push_back(e.second);
    for (auto& e : real) b.push_back(e.second);
    EXPECT_EQ(a, b) << "a dropped-in song gives the same arrival frames";
}

TEST_F(Beat, ArrivalsFollowTheSongsPositionNotTheFrameCount) {
    // The song is 10 s in when the room starts and stands paused for 25 frames on the way.
    play("mus/cyber.ogg", 10.0);
    // The pause covers frames 60 to 84. The song frame stands still there while the game goes on
    // stepping, so bullets that counted game frames would arrive off the beat afterwards.
    const auto arrivals = run_maze(260, [](int frame, int s) {
        if (frame == 60) eng::sound_pause(s);
        if (frame == 85) eng::sound_resume(s);
    });
    const auto beats = beats_of(arrivals);
    ASSERT_EQ(beats.size(), 6u);
    // The 235 unpaused frames are about 15.3 beats, from 19.5 to 34.8. With an arrival every
    // second beat that leaves room for about seven per bullet.
    for (auto& [id, bs] : beats) EXPECT_GE(bs.size(), 6u) << "bullet " << id << " keeps arriving";
}

TEST_F(Beat, FirstTargetIsTheBeatAfterTheNextBarLine) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    play("mus/cyber.ogg", 9.3 * spb);
    obj_beatbullet_2* b = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
    EXPECT_NEAR(b->beats, 9.3, 1e-6);
    // From beat 9.3 the next multiple of four is 12, and these arguments aim three beats past it,
    // at 15.
    EXPECT_EQ(b->targetBeat, 15);
    EXPECT_NEAR(b->beatMax, 240, 1e-4);
    // Without a song it counts on its own clock from its making.
    eng::sound_stop(song);
    // Its clock starts at beat 0, which is itself a bar line, so the same rule gives 0 + 3 = 3.
    obj_beatbullet_2* alone = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
    EXPECT_FALSE(alone->inSync);
    EXPECT_EQ(alone->targetBeat, 3);
    int frame = 0;
    while (alone->arrivals == 0 && frame < 100) {
        tick();
        ++frame;
    }
    // Three beats are 46.15 frames, so the first whole frame at or past the target is the 47th.
    EXPECT_EQ(frame, 47) << "three beats of 15.38 frames";
}

TEST_F(Beat, ABulletWaitsOnItsLineThenEasesInToArriveFastest) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    obj_mainchara* p = player(600, 200);
    p->battlemode = 1;
    play();
    obj_beatbullet_2* b = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
    std::vector<double> ys;
    bool seen_half = false;
    // The size limit ends the loop if the bullet does not arrive, and the checks below then fail
    // instead of hanging.
    while (b->arrivals == 0 && ys.size() < 200) {
        tick();
        if (b->framesAway > b->frames) { EXPECT_EQ(b->y, 100) << "on its start line"; }
        if (std::fabs(b->percent - 0.5) < 0.04) {
            // The distance covered follows (1 - percent) cubed, with percent falling to 0 at
            // arrival. This is its straight-line form around 0.5: one eighth of the 260 travelled
            // at the midpoint, plus slope 0.75. Within 0.04 of the midpoint the curve strays from
            // it by about 0.0024, well under the tolerance.
            EXPECT_NEAR((b->y - 100) / 260, std::pow(0.5, 3) + 3 * 0.25 * (0.5 - b->percent), 0.02);
            seen_half = true;
        }
        ys.push_back(b->y);
    }
    EXPECT_TRUE(seen_half);
    ASSERT_GE(ys.size(), 3u);
    // The last entry is the arrival itself, which lands on the end line and may be a shorter step,
    // so the step before it is measured.
    EXPECT_GT(ys[ys.size() - 2] - ys[ys.size() - 3], 20) << "fastest just before it arrives";
    EXPECT_EQ(b->y, 360);
}

TEST_F(Beat, OnlyABulletReadyBeforeItsTravelShowsAndHurts) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    obj_mainchara* p = player(600, 200);
    p->battlemode = 0;
    play();
    obj_beatbullet_2* b = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
    // Out of bullet mode until the middle of the first travel.
    while (b->framesAway > 15) tick();
    // Bullet mode comes on with 15 frames to go, too late for this travel. Readiness must be there
    // before the travel starts, so the bullet stays invisible and inactive until it arrives.
    p->battlemode = 1;
    double most = 0;
    bool hurt = false;
    while (b->arrivals == 0) {
        tick();
        // The highest alpha of the whole travel is kept, so even a single visible frame would be
        // caught.
        most = std::max(most, b->image_alpha);
        hurt = hurt || b->active == 1;
    }
    EXPECT_EQ(most, 0) << "a player who steps in mid-travel does not see that travel";
    EXPECT_FALSE(hurt);
    EXPECT_TRUE(b->readyToGo) << "ready for the next cycle";
    bool opaque = false;
    while (b->arrivals == 1) {
        tick();
        // Both conditions must hold in the same frame: a bullet that hurts while fully drawn.
        opaque = opaque || (b->active == 1 && b->image_alpha >= 1);
    }
    EXPECT_TRUE(opaque) << "the next travel shows and hurts";
}

TEST_F(Beat, ALoopOfTheSongKeepsTheArrivalsOnTheBeat) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    play("mus/cyber.ogg", 238 * spb);  // two beats before the end of the 240-beat song
    obj_beatbullet_2* b = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
    // Beat 238 rounds up to the bar line at 240, and three more give 243. The target runs past the
    // song's end instead of wrapping to 3.
    EXPECT_NEAR(b->targetBeat, 243, 1e-9);
    std::vector<double> at;  // the song's position read by each arrival's step
    for (int guard = 0; at.size() < 2; ++guard) {
        // From beat 238 to the second arrival at 247 are nine beats, about 139 frames, so 200 is
        // ample.
        ASSERT_LT(guard, 200);
        const double pos = eng::sound_get_position(song);
        const double before = b->arrivals;
        tick();
        if (b->arrivals != before) at.push_back(pos);
    }
    EXPECT_TRUE(b->inSync) << "a loop is not a seek";
    // Beat 243 is beat 3 of the next time round: the first frame at or past it, then beat 7.
    const double frame = 1.0 / 30;
    EXPECT_GE(at[0], 3 * spb - 1e-4);
    // One frame earlier the song was still short of the beat, so together with the line above this
    // pins the arrival to the first possible frame.
    EXPECT_LT(at[0] - frame, 3 * spb);
    EXPECT_GE(at[1], 7 * spb - 1e-4);
    EXPECT_LT(at[1] - frame, 7 * spb);
}

TEST_F(Beat, ASeekLeavesSyncAndTheBulletKeepsItsOwnTime) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    play();
    obj_beatbullet_2* b = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
    for (int i = 0; i < 10; ++i) tick();
    const double beats = b->beats;
    // Second 40 is beat 78. The bullet must not jump there: it drops its sync and adds one frame's
    // share, 117 / 60 / 30 = 0.065 beats, to the count it had.
    eng::sound_set_position(song, 40);
    tick();
    EXPECT_FALSE(b->inSync);
    EXPECT_NEAR(b->beats, beats + 117.0 / 60 / 30, 1e-9);
}

TEST_F(Beat, FlashesOfOneFrameGiveOneBurstAndNoneWhileThePlayerIsBusy) {
    enter(room("room_dw_cyber_music_final"));
    auto* c = eng::instance_create<obj_beatbulletroom>(0, 0);
    const int burst = eng::sound_find("snd_beatburst");
    ASSERT_GE(burst, 0);
    for (double interact : {0.0, 1.0}) {
        global.interact = interact;
        // Bursts left from the first round would otherwise be counted in the second.
        eng::sound_stop_all();
        eng::instance_create<obj_beatflash>(100, 100);
        eng::instance_create<obj_beatflash>(200, 100);
        // Making a flash raises the controller's request at once, and a second flash leaves it at
        // 1. That is how two flashes share one sound.
        EXPECT_EQ(c->playsound, 1);
        tick();
        const eng::Value playing = eng::audio_state_dump();
        int bursts = 0;
        for (const auto& v : playing.arr())
            if (v.dict().at("asset").str() == "snd_beatburst") ++bursts;
        EXPECT_EQ(bursts, interact == 0 ? 1 : 0) << "interact " << interact;
        tick();
        // The request is cleared even when the player was busy, so no late burst follows. Flashes
        // that are still alive do not raise it again.
        EXPECT_EQ(c->playsound, 0);
    }
    EXPECT_EQ(eng::count<obj_beatbullet_2>(), 0) << "the last room's controller makes no bullets";
}

TEST_F(Beat, TheRhythmRoomsStartTheFieldSongAndTheirBullets) {
    struct Case {
        const char* room;
        int bullets;  // five frames after the start
    };
    // The music bullet room's controller starts by itself; the maze's waits for the player's step.
    const Case cases[] = {{"room_dw_cyber_music_bullet", 20}, {"room_dw_cyber_maze_pobaden", 0},
                          {"room_dw_cyber_maze_rhythm", 0}};
    for (const Case& c : cases) {
        // World and audio are cleared for each room, so a song found playing was started by that
        // room and not by the one before.
        eng::world().reset();
        eng::audio_reset();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
        const int index = eng::world().rooms().find(c.room);
        ASSERT_GE(index, 0);
        enter(index);
        ASSERT_TRUE(eng::exists<obj_beatbulletroom>()) << c.room;
        if (c.room == std::string("room_dw_cyber_maze_pobaden")) {
            // The player steps onto the controller: its bullets come, and the floor glows under
            // their end line when the first of them arrive.
            for (int i = 0; i < 7; ++i) tick();
            // Seven frames would be enough for bullets due five frames after a start, so a count
            // of 0 means that the controller has not started.
            EXPECT_EQ(eng::count<obj_beatbullet_2>(), 0) << "it waits for the player";
            obj_mainchara* p = eng::find<obj_mainchara>();
            p->x = 450;
            p->y = 200;
            obj_beatFlashOW* glow = eng::find<obj_beatFlashOW>();
            ASSERT_NE(glow, nullptr);
            double brightest = 0;
            // The glow fades after each flash, so its peak over 120 frames is kept instead of its
            // value at the end.
            for (int i = 0; i < 120; ++i) {
                tick();
                brightest = std::max(brightest, glow->image_alpha);
            }
            EXPECT_EQ(eng::count<obj_beatbullet_2>(), 6);
            EXPECT_NEAR(brightest, 0.45, 1e-9) << "lit by the arrivals";
            continue;
        }
        for (int i = 0; i < 7; ++i) tick();
        EXPECT_EQ(eng::count<obj_beatbullet_2>(), c.bullets) << c.room;
        EXPECT_TRUE(snd_is_playing(global.currentsong[1])) << c.room << ": the field's song plays";
        EXPECT_EQ(eng::sound_get_name(eng::to_int(global.currentsong[0])), "cyber.ogg");
    }
}

}  // namespace

namespace {

TEST_F(Beat, ArrivalsFlashUnlessEffectsAreSimplifiedAndTheFloorGlowAnswers) {
    for (double simple : {0.0, 1.0}) {
        // Each setting starts in an empty world, so the flash count cannot include one from the
        // other round.
        eng::world().reset();
        enter(room("room_dw_cyber_music_bullet", 1280, 1600));
        global.flag[velflags::simplifyvfx] = simple;
        obj_mainchara* p = player(600, 200);
        p->battlemode = 1;
        play();
        auto* glow = eng::instance_create<obj_beatFlashOW>(560, 340);
        glow->image_xscale = 2;
        obj_beatbullet_2* b = scr_beatbullet_2(570, 30, 1, 117, -4, 4, 0, 100, 360);
        while (b->arrivals == 0) tick();
        const int flashes = eng::count<obj_beatflash>();
        EXPECT_EQ(flashes, simple == 0 ? 1 : 0) << "simplified " << simple;
        if (flashes == 1) {
            const obj_beatflash* f = eng::find<obj_beatflash>();
            EXPECT_EQ(f->image_xscale, 20) << "as wide as the bullet";
            EXPECT_EQ(f->y, 360);
            tick();
            EXPECT_NEAR(glow->image_alpha, 0.45, 1e-9) << "lit by the new flash, then fading";
            int life = 1;
            while (eng::count<obj_beatflash>() > 0 && life < 100) {
                tick();
                ++life;
            }
            // The flash must remove itself. The life counter starts at 1 for the tick already
            // taken above.
            EXPECT_LT(life, 52) << "gone once invisible";
        } else {
            tick();
            EXPECT_EQ(glow->image_alpha, 0);
        }
    }
}

TEST_F(Beat, TheSpriteOnTheBeatShowsFrameZeroOnEachBeat) {
    enter(room("room_dw_cyber_maze_pobaden"));
    play();
    // Two loops of 12 pictures in each beat make the 24 used below.
    obj_sprite_musicsync* s = scr_syncsprite(spr("spr_teacup_akwen"), 0, 0, 117, 2, 0);  // 12 frames
    std::vector<double> shown;
    for (int i = 0; i < 17; ++i) {
        tick();
        shown.push_back(s->image_index);
    }
    // 24 frames a beat of 15.38 game frames: the picture steps by 1.56 frames per game frame.
    EXPECT_EQ(shown[0], 0);
    // After n frames the index is n × 1.56, wrapped at 12 and cut down: 1.56 shows 1, and 6.24 at
    // n = 4 shows 6.
    EXPECT_EQ(shown[1], 1);
    EXPECT_EQ(shown[4], 6);
    // 8 × 1.56 is 12.48, which wraps to 0.48. At n = 16 it is 24.96, which wraps twice to 0.96 and
    // again shows picture 0.
    EXPECT_EQ(shown[8], 0) << "the second loop of the beat starts again";
    EXPECT_EQ(shown[16], 0) << "on the next beat, frame 0";
}

}  // namespace

namespace {

TEST_F(Beat, TheFirstBulletSnapsToAWholeBeatAndIsGoneWithAFlashOnArrival) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    global.flag[velflags::simplifyvfx] = 1;  // it flashes all the same
    // The controller is made before the flash so that there is one to receive its sound request,
    // which is read in the loop below.
    auto* c = eng::instance_create<obj_beatbulletroom>(0, 0);
    play("mus/cyber.ogg", 9.3 * spb);
    scr_beatbullet(570, 30, 2, 117, -4, 100, 360);
    obj_beatbullet* b = eng::find<obj_beatbullet>();
    ASSERT_NE(b, nullptr);
    // 9.3 + 2 is 11.3, cut down to beat 11. The travel is therefore a little shorter than two
    // beats.
    EXPECT_EQ(b->targetBeat, 11) << "two beats on, snapped down";
    EXPECT_EQ(b->damage, 10);
    int frames = 0;
    bool heard = false;
    while (eng::exists<obj_beatbullet>() && frames < 100) {
        // The position is taken before the tick, since the bullet is gone after the one in which
        // it arrives.
        const double pos = eng::sound_get_position(song);
        tick();
        ++frames;
        if (!eng::exists<obj_beatbullet>()) { EXPECT_GE(pos, 11 * spb - 1e-6) << "gone on beat 11"; }
        heard = heard || c->playsound != 0;
    }
    EXPECT_EQ(eng::count<obj_beatflash>(), 1);
    EXPECT_TRUE(heard);
}

TEST_F(Beat, TheFirstBulletStopsAtTheSecondMazesLine) {
    enter(room("room_dw_cyber_maze_pobaden"));
    scr_beatbullet(440, 45, 3, 117, -4, 60, 320);  // no song: its own clock
    double last_y = 0;
    for (int i = 0; i < 60 && eng::exists<obj_beatbullet>(); ++i) {
        // The bullet destroys itself within a tick, so its last height has to be noted beforehand.
        last_y = eng::find<obj_beatbullet>()->y;
        tick();
    }
    EXPECT_FALSE(eng::exists<obj_beatbullet>());
    EXPECT_LT(last_y, 240);
    // The bullet was sent to 320, but in this room it ends at 240, and its flash takes that height
    // and not the requested one.
    EXPECT_EQ(eng::find<obj_beatflash>()->y, 240) << "it flashes where it stopped";
}

TEST_F(Beat, TheExampleRoomLinesItsMiddleWithBulletsOnTheFieldSong) {
    enter(room("room_beat_example", 1400, 480));
    eng::instance_create<obj_beatbulletroomexample>(0, 0);
    std::vector<double> xs;
    eng::with<obj_beatbullet_2>([&](obj_beatbullet_2& b) {
        xs.push_back(b.x);
        // The offset alternates along the row: x / 200 is 2, 3, 4 and 5, so 600 and 1000 get 2
        // while 400 and 800 get 3. Neighbours thus arrive on different beats.
        EXPECT_EQ(b.loopOffset, int(b.x / 200) % 2 == 1 ? 2 : 3);
        EXPECT_EQ(b.looping, 1);
    });
    EXPECT_EQ(xs, (std::vector<double>{400, 600, 800, 1000}));
    EXPECT_EQ(eng::sound_get_name(eng::to_int(global.currentsong[0])), "cyber.ogg");
    EXPECT_TRUE(snd_is_playing(global.currentsong[1]));
}

}  // namespace

namespace {

TEST_F(Beat, ASidewaysBulletTravelsAlongXAndAFollowingOneKeepsToItsLeader) {
    enter(room("room_dw_cyber_music_bullet", 1280, 1600));
    obj_mainchara* p = player(600, 200);
    p->battlemode = 1;
    play();
    obj_beatbullet_2* side = scr_beatbullet_2(300, 30, 1, 117, -4, 4, 0, 100, 400, 15, true);
    // With the last argument true the axes swap: 100 and 400 become the start and end along x, and
    // the lane is a height.
    EXPECT_EQ(side->x, 100);
    EXPECT_EQ(side->y, 300);
    EXPECT_EQ(side->image_angle, 90);
    auto* leader = eng::instance_create<obj_marker>(50, 0);
    // The leader's id takes the place of the -4 passed elsewhere, and 20 is then an offset from
    // the leader, not a place in the room.
    obj_beatbullet_2* follower = scr_beatbullet_2(20, 30, 1, 117, leader->id, 4, 0, 100, 400);
    while (side->arrivals == 0) {
        leader->x += 3;
        // Taken before the tick, because the step decides whether to follow from the alpha it
        // starts with.
        const double faded = follower->image_alpha < 1;
        tick();
        EXPECT_EQ(side->y, 300) << "it keeps its line";
        if (faded) { EXPECT_EQ(follower->x, leader->x + 20) << "follows while faded"; }
    }
    EXPECT_EQ(side->x, 400);
    // The leader kept moving 3 a frame after the follower became opaque, so by the arrival the two
    // have drifted apart.
    EXPECT_NE(follower->x, leader->x + 20) << "opaque, it holds its lane";
}

}  // namespace
