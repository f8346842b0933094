// The loudspeakers of pattern 22 as the bullet tester calls them up: a pair beside the box on
// the controller's sixth step and a pair on the next side every 120 frames after; each speaker
// pops up, beats seven crosses of notes with a sound ring each, and shrinks away. A note flying
// into the box hurts the heart it meets for 60 frames; one that flies away from the box is
// harmless from the start; the ring widens and fades.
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
            // 4 on the way: a turn that does not end, so one controller goes all round the box.
            if (f <= 2) {
                eng::input_inject_key(eng::vk_0 + 4, f == 1);
                eng::input_begin_frame();
            }
            frame();
            if (!speakers().empty()) return f;
        }
        return -1;
    }();
    EXPECT_EQ(at, 6);
    const obj_dbulletcontroller* c = eng::find<obj_dbulletcontroller>();
    const double bx = (c->minx + c->maxx) / 2, by = (c->miny + c->maxy) / 2, d = (c->maxy - c->miny) / 2 + 30;
    EXPECT_GT(d, 30) << "the box's bounds were read";
    // Where the first speaker of a pair stands on each side, measured from the box's centre, and
    // which way the second stands 80 px from it; both face into the box.
    struct Side {
        double dx, dy, along_x, along_y, facing;
    } const sides[4] = {
        {-d, -40, 0, 80, 0},   // left, the second lower
        {-40, d, 80, 0, 90},   // below, the second further right
        {d, -40, 0, 80, 180},  // right
        {-40, -d, 80, 0, 270}, // above
    };
    auto pair = speakers();
    ASSERT_EQ(pair.size(), 2u);
    const int first = int(std::lround(pair[0]->direction() / 90)) % 4;
    for (int k = 0; k < 4; ++k) {
        const int side = (first + k) % 4;
        SCOPED_TRACE("pair " + std::to_string(k) + " on side " + std::to_string(side));
        pair = speakers();
        ASSERT_GE(pair.size(), 2u);
        obj_musicalfight_speakers* a = pair[pair.size() - 2];
        obj_musicalfight_speakers* b = pair[pair.size() - 1];
        const Side& e = sides[side];
        EXPECT_NEAR(a->x, bx + e.dx, 1e-9);
        EXPECT_NEAR(a->y, by + e.dy, 1e-9);
        EXPECT_EQ(b->x - a->x, e.along_x);
        EXPECT_EQ(b->y - a->y, e.along_y);
        EXPECT_EQ(a->direction(), e.facing);
        EXPECT_EQ(b->direction(), e.facing);
        EXPECT_EQ(a->damage, c->damage);
        frame(119);
        EXPECT_EQ(speakers().back()->id, b->id) << "no new pair before 120 frames";
        frame();
    }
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

TEST_F(SpeakerPattern, ANoteHurtsTheHeartItMeetsOnlyWhileItIsLive) {
    // Which note of the first beat the heart meets, how many frames after the beat, and what it does.
    struct Case {
        bool into_box;  // within 70 degrees of the speaker's facing
        int after;
        bool hurts;
    } const cases[] = {
        {true, 0, true},     // flying into the box
        {true, 50, true},    // still live late in its flight
        {true, 62, false},   // its 60 frames are over: it fades
        {false, 0, false},   // flying away from the box: harmless from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.into_box ? "into the box" : "away from it") + ", met " + std::to_string(c.after) +
                     " frames after the beat");
        SetUp();
        until_controller();
        while (!eng::exists<obj_fadingbullet>()) frame();
        // Only this one note stays, so no other can hurt the heart first.
        int id = -1;
        eng::with<obj_fadingbullet>([&](obj_fadingbullet& n) {
            if (id < 0 && (n.lifetime == 60) == c.into_box) id = n.id;
            else n.instance_destroy();
        });
        eng::with<obj_musicalfight_speakers>([](obj_musicalfight_speakers& s) { s.instance_destroy(); });
        ASSERT_GE(id, 0);
        obj_heart* h = eng::find<obj_heart>();
        auto beside = [&](double off) {
            const obj_fadingbullet* n = eng::get<obj_fadingbullet>(id);
            h->x = n->x + eng::lengthdir_x(off, n->direction() + 90) - 8;
            h->y = n->y + eng::lengthdir_y(off, n->direction() + 90) - 8;
        };
        for (int f = 0; f < c.after; ++f) {
            beside(60);
            frame();
        }
        ASSERT_NE(eng::get<obj_fadingbullet>(id), nullptr);
        const double before = global.hp[1];
        for (int f = 0; f < 4 && eng::get<obj_fadingbullet>(id); ++f) {
            beside(0);
            frame();
        }
        if (c.hurts) {
            EXPECT_LT(global.hp[1], before);
            EXPECT_EQ(eng::get<obj_fadingbullet>(id), nullptr) << "a note that hits is gone";
        } else {
            EXPECT_EQ(global.hp[1], before);
        }
    }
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
