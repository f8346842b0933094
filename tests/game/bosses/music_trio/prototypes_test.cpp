// The older lane notes: each lands on a beat of the battle song whatever height it starts
// from, a jump of the song makes the low ones give up, and the older controller lays its
// eight beats of notes once and ends its phase a few frames early.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "game/bosses/music_trio/prototypes.h"
#include "game/bosses/music_trio/wave.h"
#include "game/battle/present/heart.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/audio_frame.h"

namespace {

// Fixture with the audio engine running, so a test can set the song's position and compare where
// notes land with that position.
class LaneNotes : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
        enter(room("room_lanes"));
    }
    void TearDown() override {
        // The order mirrors the setup: instances go while audio is still up, and the base fixture
        // is torn down last.
        eng::world().reset();
        eng::audio_reset();
        Field::TearDown();
    }
    void play_song(double from) {
        // Slot 0 holds the loaded song and slot 1 the playing handle; every seek and position read
        // here goes through slot 1.
        global.batmusic[0] = snd_init("cyber_battle_prototype.ogg");
        global.batmusic[1] = mus_loop(global.batmusic[0]);
        eng::sound_set_position(int(global.batmusic[1]), from);
    }
    // Song position in thirtieths of a second, rounded, so a beat of the 60 BPM song is a multiple
    // of 30: 13.0 s gives 390.
    long song_frame() const { return std::lround(eng::sound_get_position(int(global.batmusic[1])) * 30); }
    void tick() { test_support::step_with_audio(); }
    // Song frame at which each bullet landed (left a note).
    std::map<int, long> landings(int frames, void (*during)(int) = nullptr) {
        std::map<int, long> out;
        std::map<int, double> xs;
        for (int i = 0; i < frames; ++i) {
            // Runs before the position is read, so a jump made here already counts in this frame's
            // number.
            if (during) during(i);
            const long sf = song_frame();
            std::map<int, bool> alive;
            // Taken before the step, because a note that lands is gone afterwards. A note already
            // marked failed is left out, so fading away is not recorded as a landing.
            eng::with<obj_musicalbattlebullet>([&](obj_musicalbattlebullet& b) { alive[b.id] = b.failed == 0; });
            tick();
            for (auto [id, ok] : alive)
                if (ok && !eng::world().find_id(id)) out[id] = sf;
        }
        return out;
    }
};

TEST_F(LaneNotes, NotesLandOnTheBeatAndOneStarted300PxHigherStillDoes) {
    play_song(10.4);
    // Two non-zero entries make two notes. From 10.4 s the next whole beat is 11, and two more
    // give 13 s, frame 390: 78 song frames after the start at 312, within the 120 ticks watched.
    scr_musicalbattlebullet({1, 0, 2, 0, 0, 0, 0, 0}, 2, 50);
    ASSERT_EQ(eng::count<obj_musicalbattlebullet>(), 2);
    const auto land = landings(120);
    ASSERT_EQ(land.size(), 2u);
    for (auto [id, sf] : land) EXPECT_EQ(sf, 13 * 30) << "the beat after the next whole one plus two";
}

TEST_F(LaneNotes, AJumpOfTheSongMakesLowNotesGiveUpAndHighOnesKeepTheirBeat) {
    play_song(20.0);
    scr_musicalbattlebullet({0, 0, 1, 0, 0, 0, 0, 0}, 3, 50);   // low by the time of the jump
    scr_musicalbattlebullet({0, 0, 0, 0, 0, 0, 0, 1}, 7, 50);   // still above the line
    int low = -1;
    // The id is kept while the note exists, since its landing is judged after it has gone.
    eng::with<obj_musicalbattlebullet>([&](obj_musicalbattlebullet& b) {
        if (b.x == 260) low = b.id;
    });
    const auto land = landings(260, [](int i) {
        // Half a second is 15 song frames, half a beat, so a note timed to the old position would
        // now arrive between beats.
        if (i == 70) eng::sound_set_position(int(global.batmusic[1]), eng::sound_get_position(int(global.batmusic[1])) + 0.5);
    });
    EXPECT_EQ(land.count(low), 0u) << "the low note faded instead of landing";
    ASSERT_EQ(land.size(), 1u);
    EXPECT_EQ(land.begin()->second % 30, 0) << "the high one lands on a beat";
}

TEST_F(LaneNotes, TheOlderControllerLaysItsPatternOnceAndEndsThePhaseEarly) {
    global.turntimer = 200;
    auto* c = eng::instance_create<obj_musicalbullet_controller_old>(0, 0);
    const int controller = c->id;
    // The test starts no song itself; the handle must come from creating the controller.
    EXPECT_TRUE(snd_is_playing(global.batmusic[1])) << "it brings the 60 BPM song";
    tick();
    const int made = eng::count<obj_musicalbattlebullet>();
    EXPECT_GE(made, 32) << "one note a call at the least";
    tick();
    // At most, not equal: notes may leave during the tick, but a second laying would raise the
    // count.
    EXPECT_LE(eng::count<obj_musicalbattlebullet>(), made) << "laid once";
    // A single tick from 7 must both set the timer to exactly 3 and remove the controller.
    global.turntimer = 7;
    tick();
    EXPECT_EQ(global.turntimer, 3);
    EXPECT_EQ(eng::world().find_id(controller), nullptr);
}

}  // namespace

namespace {

class RingNotes : public ow_test::Field {};

TEST_F(RingNotes, EachEmitterFiresItsVolleysWhenItsRingHasClosed) {
    struct Case {
        eng::TypeInfo* type;
        int notes;
    };
    const Case cases[] = {{&obj_musical_ring_bullet::static_type(), 6},
                          {&obj_musical_ring_bullet_fast::static_type(), 1},
                          {&obj_musical_ring_bullet_multiple::static_type(), 4},
                          {&obj_musical_ring_bullet_multiple_old::static_type(), 6}};
    for (const Case& c : cases) {
        enter(room("room_rings"));
        eng::Instance* e = eng::world().create(*c.type, 320, 200);
        // The emitter is expected to delete itself, so later checks look it up by id instead of
        // using the pointer.
        const int emitter = e->id;
        int first_at = -1;
        for (int i = 0; i < 120 && eng::world().find_id(emitter); ++i) {
            frame();
            // Keeps the first frame index with a note present. If none appears it stays -1, which
            // also fails the check below.
            if (first_at < 0 && eng::count<obj_musical_note_bullet>() > 0) first_at = i;
        }
        EXPECT_EQ(eng::count<obj_musical_note_bullet>(), c.notes) << c.type->name;
        EXPECT_GT(first_at, 10) << c.type->name << " fires only once its ring has closed";
        EXPECT_EQ(eng::world().find_id(emitter), nullptr) << c.type->name << " removes itself";
        // Clears leftover notes so the next type's count starts from zero.
        eng::world().reset();
    }
}

}  // namespace

namespace {

class PathNotes : public ow_test::Field {};

TEST_F(PathNotes, AHeadFliesItsRouteAndBurstsIntoSixNotesAtItsEnd) {
    struct Case {
        eng::TypeInfo* type;
        // Offset of the route's end from its start at (200, 300). With y growing downwards, the
        // two routes end at (360, 300) and (200, 172).
        double ex, ey;
    };
    for (Case c : {Case{&obj_musical_path_bullet::static_type(), 160, 0},
                   Case{&obj_musical_path_bullet2::static_type(), 0, -128}}) {
        enter(room("room_paths"));
        eng::instance_create<obj_heart>(320, 400);
        eng::Instance* e = eng::world().create(*c.type, 200, 300);
        const int emitter = e->id;
        bool dots = false;
        double bx = 0, by = 0;
        int burst = 0;
        for (int i = 0; i < 120 && eng::world().find_id(emitter); ++i) {
            // Counted before the frame, so the change from no notes to some marks the burst
            // itself.
            const int before = eng::count<obj_musical_note_bullet>();
            frame();
            dots |= eng::count<obj_musical_path_dot>() > 0;
            if (before == 0 && eng::count<obj_musical_note_bullet>() > 0) {
                // Also guards the reads of e below, which are valid only while the emitter exists.
                ASSERT_NE(eng::world().find_id(emitter), nullptr) << "it bursts before it goes";
                bx = e->x, by = e->y;
                // Taken in the burst frame, so all six notes must appear together.
                burst = eng::count<obj_musical_note_bullet>();
            }
        }
        EXPECT_TRUE(dots) << c.type->name << " shows its route first";
        EXPECT_EQ(burst, 6) << c.type->name;
        EXPECT_NEAR(bx, 200 + c.ex, 1) << c.type->name << " bursts at its route's end";
        EXPECT_NEAR(by, 300 + c.ey, 1) << c.type->name;
        eng::world().reset();
    }
}

}  // namespace
