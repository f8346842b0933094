// The loudspeakers of pattern 22 as the bullet tester calls them up: a pair beside the box on
// the controller's sixth step and a pair on the next side every 120 frames after; each speaker
// pops up, beats seven crosses of notes with a sound ring each, and shrinks away. The notes
// that fly away from the box are harmless from the start; the ring widens and fades.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/bosses/machine/speakers.h"
#include "game/devtools/battletesters.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

class SpeakerPattern : public be_test::BattleRoom {
protected:
    // The bullet tester with its first enemy's pattern stepped up to 22 by its keys.
    void SetUp() override {
        BattleRoom::SetUp();
        eng::world().create<obj_bullettester>(200, 60);
        const int w = eng::vk_a + ('W' - 'A');
        key_press({eng::vk_shift, w});  // ten up
        key_press({eng::vk_shift, w});
        key_press({w});
        key_press({w});
    }
    // One frame with the keys pressed, then one with them let go.
    void key_press(std::initializer_list<int> keys) {
        for (int k : keys) eng::input_inject_key(k, true);
        eng::input_begin_frame();
        frame();
        for (int k : keys) eng::input_inject_key(k, false);
        eng::input_begin_frame();
        frame();
    }
    static std::vector<obj_musicalfight_speakers*> speakers() {
        std::vector<obj_musicalfight_speakers*> all;
        eng::with<obj_musicalfight_speakers>([&](obj_musicalfight_speakers& s) { all.push_back(&s); });
        return all;
    }
    // Frames until the controller of pattern 22 stands.
    void until_controller() {
        for (int f = 0; f < 200 && !eng::exists<obj_dbulletcontroller>(); ++f) frame();
        ASSERT_TRUE(eng::exists<obj_dbulletcontroller>());
        ASSERT_EQ(eng::find<obj_dbulletcontroller>()->type, 22);
    }
};

TEST_F(SpeakerPattern, APairComesOnTheSixthStepThenTheNextSideEvery120Frames) {
    until_controller();
    const int at = [&] {
        for (int f = 1; f <= 10; ++f) {
            frame();
            if (!speakers().empty()) return f;
        }
        return -1;
    }();
    EXPECT_EQ(at, 6);
    const obj_dbulletcontroller* c = eng::find<obj_dbulletcontroller>();
    const double bx = (c->minx + c->maxx) / 2, by = (c->miny + c->maxy) / 2, d = (c->maxy - c->miny) / 2 + 30;
    EXPECT_GT(d, 30) << "the box's bounds were read";
    auto pair = speakers();
    ASSERT_EQ(pair.size(), 2u);
    const int side = int(std::lround(pair[0]->direction() / 90)) % 4;
    // Side by side, 80 px apart along the box's side, facing into it.
    const double along_x = (side == 1 || side == 3) ? 80 : 0, along_y = 80 - along_x;
    EXPECT_EQ(pair[1]->x - pair[0]->x, along_x);
    EXPECT_EQ(pair[1]->y - pair[0]->y, along_y);
    const double ex[4] = {bx - d, bx - 40, bx + d, bx - 40};
    const double ey[4] = {by - 40, by + d, by - 40, by - d};
    EXPECT_NEAR(pair[0]->x, ex[side], 1) << "side " << side;
    EXPECT_NEAR(pair[0]->y, ey[side], 1) << "side " << side;
    EXPECT_EQ(pair[0]->damage, eng::find<obj_dbulletcontroller>()->damage);
    frame(119);
    EXPECT_EQ(speakers().size(), 2u) << "the first pair still stands";
    frame();
    ASSERT_EQ(speakers().size(), 4u);
    EXPECT_EQ(int(std::lround(speakers()[2]->direction() / 90)) % 4, (side + 1) % 4);
}

TEST_F(SpeakerPattern, ASpeakerBeatsSevenCrossesOfNotesAndIsGoneAtItsHundredAndThirtiethFrame) {
    until_controller();
    while (speakers().empty()) frame();
    obj_musicalfight_speakers* s = speakers()[0];
    const int id = s->id;
    EXPECT_EQ(s->image_xscale, 0) << "it pops up from nothing";
    std::vector<int> beats;
    std::vector<double> crosses;
    for (int f = 1; f <= 131; ++f) {  // f: the speaker's age after the frame
        const double beats_before = eng::get<obj_musicalfight_speakers>(id)->beatcount;
        frame();
        auto* me = eng::get<obj_musicalfight_speakers>(id);
        if (!me) {
            EXPECT_EQ(f, 130) << "gone on its 130th frame";
            break;
        }
        if (f == 1) {
            EXPECT_GT(me->image_xscale, 0) << "popping up";
        }
        if (me->beatcount > beats_before) {
            beats.push_back(f);
            int mine = 0;
            eng::with<obj_soundwave_effect>([&](obj_soundwave_effect& r) {
                if (r.x == me->x && r.y == me->y && r.timer == 1) {
                    mine += 1;
                    EXPECT_EQ(r.maxradius, 150);
                    EXPECT_EQ(r.fadetime, 20);
                    EXPECT_EQ(r.easepower, 0);
                    EXPECT_EQ(r.depth, eng::find<obj_heart>()->depth + 1) << "just behind the heart";
                }
            });
            EXPECT_EQ(mine, 1) << "its ring";
            int notes = 0;
            eng::with<obj_fadingbullet>([&](obj_fadingbullet& n) {
                const double far = std::hypot(n.x - me->x, n.y - me->y);
                notes += n.timer <= 1 && far < 14.5;
            });
            EXPECT_EQ(notes, 4) << "a cross of four notes, 10 px out and moving at 3";
            EXPECT_NEAR(me->image_xscale, 1.2, 1e-9) << "it thumps";
            crosses.push_back(me->baseangle);
        }
    }
    EXPECT_EQ(beats, (std::vector<int>{15, 30, 45, 60, 75, 90, 105}));
    ASSERT_EQ(crosses.size(), 7u);
    for (size_t i = 1; i < crosses.size(); ++i) EXPECT_EQ(crosses[i] - crosses[i - 1], 45) << "each cross turned by 45";
}

TEST_F(SpeakerPattern, NotesFlyingAwayFromTheBoxAreHarmlessFromTheStart) {
    until_controller();
    while (speakers().empty()) frame();
    while (!eng::exists<obj_fadingbullet>()) frame();
    const double facing = speakers()[0]->direction();
    int harmful = 0, harmless = 0;
    eng::with<obj_fadingbullet>([&](obj_fadingbullet& n) {
        const double off = std::abs(eng::angle_difference(n.direction(), facing));
        EXPECT_EQ(n.lifetime, off <= 70 ? 60 : 0) << "a note at " << off << " degrees from the box";
        EXPECT_EQ(n.speed(), 3);
        EXPECT_EQ(n.grazepoints, 4);
        (off <= 70 ? harmful : harmless) += 1;
    });
    EXPECT_GT(harmful, 0);
    EXPECT_GT(harmless, 0);
    frame(2);
    eng::with<obj_fadingbullet>([&](obj_fadingbullet& n) {
        if (n.lifetime == 0) {
            EXPECT_EQ(n.active, 0) << "it cannot hurt";
            EXPECT_LT(n.image_alpha, 1) << "and it fades";
        }
    });
}

class SoundRing : public be_test::BattleRoom {};

TEST_F(SoundRing, TheSpeakersRingWidensEvenlyAndFadesOverItsLastTwentyFrames) {
    auto* r = eng::instance_create<obj_soundwave_effect>(320, 240);
    r->minradius = 10;
    r->maxradius = 150;
    r->growtime = 45;
    r->fadetime = 20;
    r->easepower = 0;
    struct Case {
        double t, radius, width, opacity;
    } cases[] = {{0, 10, 4, 1}, {9, 38, 3.6, 1}, {25, 87.777777777777, 2.888888888888, 1}, {35, 118.888888888888, 2.444444444444, 0.5}, {45, 150, 2, 0}};
    for (const Case& c : cases) {
        r->timer = c.t;
        EXPECT_NEAR(r->radius(), c.radius, 1e-6) << c.t;
        EXPECT_NEAR(r->width(), c.width, 1e-6) << c.t;
        EXPECT_NEAR(r->opacity(), c.opacity, 1e-9) << c.t;
    }
}

TEST_F(SoundRing, ByDefaultItDoesNotFadeAndGoesAfterItsGrowthAndOneFrame) {
    auto* r = eng::instance_create<obj_soundwave_effect>(320, 240);
    const int id = r->id;
    EXPECT_EQ(r->opacity(), 1);
    frame(30);
    EXPECT_NE(eng::get<obj_soundwave_effect>(id), nullptr);
    EXPECT_EQ(eng::get<obj_soundwave_effect>(id)->opacity(), 1);
    frame();
    EXPECT_EQ(eng::get<obj_soundwave_effect>(id), nullptr);
}

}  // namespace
