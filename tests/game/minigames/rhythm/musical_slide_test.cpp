// The musical slide's bullets land on their beats by the song's position, even when the song
// stalls on the way, and the slide keeps its own time to the fade when the song stops.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "game/core/sound.h"
#include "game/minigames/rhythm/musical_slide.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/audio_frame.h"

using namespace ow_test;

namespace {

class MusicalSlide : public Field {
protected:
    obj_musicalslide* slide = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        // Enough health that the bullets it takes in lane 0 never end the run.
        global.char_[0] = 1;
        global.hp[1] = global.maxhp[1] = 999;
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
        enter(eng::world().rooms().find("room_dw_cyber_escalator_slide"));
        slide = eng::find<obj_musicalslide>();
        ASSERT_NE(slide, nullptr) << "the slide stands in its room";
        obj_mainchara* p = eng::find<obj_mainchara>();
        ASSERT_NE(p, nullptr);
        p->x = 210;
        p->y = 161;
    }
    void TearDown() override {
        eng::audio_reset();
        Field::TearDown();
    }
    void tick() { test_support::step_with_audio(); }
    // Runs until the fade starts; every landing as target beat → the song frame its step read.
    std::multimap<double, long> run(void (*during)(int frame, double song)) {
        std::map<int, double> alive;
        std::multimap<double, long> landed;
        for (int i = 0; i < 900 && !slide->fadingOut; ++i) {
            if (during && slide->state == 3) during(i, global.currentsong[1]);
            const rhythm::Track t = rhythm::area_track();
            const long sf = t.playing ? std::lround(t.position * 30) : -1;
            alive.clear();
            eng::with<obj_slidebullet>([&](obj_slidebullet& b) { alive[b.id] = b.targetBeat; });
            tick();
            for (auto& [id, beat] : alive)
                if (!eng::get<obj_slidebullet>(id)) landed.insert({beat, sf});
        }
        return landed;
    }
};

// The first song frame at or after beat b of the 117 BPM song.
long frame_of_beat(double b) { return long(std::ceil(b * 1800 / 117 - 1e-9)); }

TEST_F(MusicalSlide, EveryBulletLandsOnItsBeatAndTheFadeStartsOnBeat32) {
    const auto landed = run(nullptr);
    ASSERT_EQ(landed.size(), size_t(rhythm::slide_note_count));
    for (auto& [beat, sf] : landed) EXPECT_EQ(sf, frame_of_beat(beat)) << "beat " << beat;
    EXPECT_EQ(landed.count(12), 2u);
    EXPECT_EQ(landed.count(28), 2u);
    EXPECT_TRUE(slide->fadingOut);
    EXPECT_GE(slide->beats, 32);
}

TEST_F(MusicalSlide, AStalledSongHoldsTheBulletsBackToItsBeats) {
    const auto landed = run([](int frame, double song) {
        static int start = -1;
        if (start < 0) start = frame;
        if (frame == start + 100) snd_pause(song);
        if (frame == start + 140) snd_resume(song);
    });
    ASSERT_EQ(landed.size(), size_t(rhythm::slide_note_count));
    for (auto& [beat, sf] : landed) EXPECT_EQ(sf, frame_of_beat(beat)) << "beat " << beat;
}

TEST_F(MusicalSlide, WithoutTheSongTheSlideCountsOnToItsEnd) {
    const auto landed = run([](int, double song) { snd_stop(song); });
    EXPECT_EQ(landed.size(), size_t(rhythm::slide_note_count));
    EXPECT_TRUE(slide->fadingOut);
}

}  // namespace
