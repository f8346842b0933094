// The head waves and the shrinking box: a head shoots once and can be shot only once it has
// faded in; bouncers close the walls in, shots split them and regrow the box, and a closed box
// crushes the heart for the bouncers that are left.
#include "game/bosses/finalform/attacks/pendulums.h"
#include "game/bosses/finalform/attacks/waves.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

// Checks head waves, the shrinking box with its bouncers, and the rings and pendulums, each by
// placing an object, laying shots on it and stepping frames. Instances are held by id and looked
// up again after frames have run, because a hit may have removed them. Most objects are stopped by
// hand first, so that a shot meets them where the test put it.
class FFAHeadWave : public Wave {};

TEST_F(FFAHeadWave, AHeadIsShotOnlyOnceItHasFadedInAndTakesThreeNormalShots) {
    auto* h = eng::instance_create<obj_jneo_headwave>(500, 120);
    const int id = h->id;
    h->set_speed(0);
    const int early = shot_at(500, 120);
    frames_safe(1);
    EXPECT_TRUE(alive(early)) << "it lets shots through while faint";
    // The shot that passed through is still in flight; left there, it could land once the head has
    // faded in and spoil the count of three.
    eng::world().find_id(early)->instance_destroy();
    frames_safe(5);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(alive(id)) << "shot " << i;
        auto* w = eng::get<obj_jneo_headwave>(id);
        w->set_speed(0);
        shot_at(w->x, w->y);
        frames_safe(1);
    }
    EXPECT_FALSE(alive(id));
}

TEST_F(FFAHeadWave, ItStopsFiresOneShotSpinsAndFliesOff) {
    heart_at(300, 160);
    auto* h = eng::instance_create<obj_jneo_headwave>(560, 120);
    // Direction 180 is left, so the head flies from x 560 towards the heart at 300.
    h->motion_set(180, 8);
    const int id = h->id;
    int shots = 0;
    for (int f = 0; f < 80 && alive(id); ++f) {
        frames_safe(1);
        shots = std::max(shots, eng::count<obj_regularbullet>());
    }
    EXPECT_EQ(shots, 1);
    ASSERT_TRUE(alive(id));
    EXPECT_EQ(eng::get<obj_jneo_headwave>(id)->state, 4);
}

class FFAShrinkBox : public Wave {
protected:
    int box_id = eng::noone;
    void SetUp() override {
        Wave::SetUp();
        auto* s = eng::instance_create<obj_shrinktangle>(320, 170);
        s->target = 0;
        box_id = s->id;
    }
    obj_shrinktangle* shrink() { return eng::get<obj_shrinktangle>(box_id); }
    int bouncer(double x, double y, double dir, double size = 3) {
        auto* b = eng::instance_create<obj_jneo_splitbouncer>(x, y);
        b->size = size;
        b->motion_set(dir, 1);
        return b->id;
    }
};

TEST_F(FFAShrinkBox, EachBounceMovesAWallInByTheBlocksSize) {
    const double top = shrink()->top;
    bouncer(320, top + 20, 90);
    // Stops at the first frame in which the wall moves, so a single bounce is measured: size 3
    // brings the top in by 6.
    for (int f = 0; f < 20 && shrink()->top == top; ++f) frames_safe(1);
    EXPECT_EQ(shrink()->top, top + 6);
}

TEST_F(FFAShrinkBox, ShootingABlockSplitsItAndRegrowsTheBox) {
    // Starts the top wall 20 further in, which leaves it room to move back out.
    shrink()->top += 20;
    const int b = bouncer(360, 130, 0);
    frames_safe(1);
    auto* bb = eng::get<obj_jneo_splitbouncer>(b);
    ASSERT_NE(bb, nullptr);
    bb->set_speed(0);
    shot_at(bb->x, bb->y, true);
    frames_safe(1);
    // A size 3 block gives back 6, as much as one of its bounces takes.
    EXPECT_EQ(shrink()->sizeup, 6);
    frames_safe(12);
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(eng::count<obj_jneo_splitbouncer>(), 2) << "two of the middle size";
    eng::with<obj_jneo_splitbouncer>([](obj_jneo_splitbouncer& s) { EXPECT_EQ(s.size, 2); });
    // y grows downwards, so a smaller top means the wall has moved outwards.
    EXPECT_LT(shrink()->top, shrink()->maxtop + 20) << "the walls went back out";
}

TEST_F(FFAShrinkBox, AClosedBoxCrushesTheHeartForTheBlocksLeft) {
    bouncer(300, 150, 0);
    bouncer(340, 190, 0);
    frames_safe(1);
    // Leaves the walls 9 apart, which counts as closed on the next frame.
    shrink()->bottom = shrink()->top + 9;
    global.turntimer = 200;
    global.inv = -1;
    frame(1);
    EXPECT_EQ(shrink()->playercrush, 1);
    EXPECT_EQ(eng::count<obj_jneo_splitbouncer>(), 0);
    EXPECT_EQ(global.turntimer, 30);
    // Just a drop is checked, because the heroes' defence comes off the 54.
    EXPECT_LT(global.hp[1], 100) << "54 before defence";
}

// ---- pendulums and rings ------------------------------------------------------------------

class FFARings : public Wave {
protected:
    int ring(double difficulty) {
        auto* r = eng::instance_create<obj_jneo_cshot>(520, 170);
        r->difficulty = difficulty;
        r->set_speed(0);
        const int id = r->id;
        frames_safe(1);
        // Both speeds are zeroed after the first frame, so the opening stays at the angle a test
        // gives it.
        eng::get<obj_jneo_cshot>(id)->angle_speed = eng::get<obj_jneo_cshot>(id)->target_speed = 0;
        return id;
    }
    obj_jneo_cshot* at(int id) { return eng::get<obj_jneo_cshot>(id); }
};

TEST_F(FFARings, TheOpeningNarrowsWithTheDifficulty) {
    for (double d : {0.0, 1.0, 2.0}) {
        const int id = ring(d);
        // Gives 135, 90 and 45 degrees for difficulties 0, 1 and 2.
        EXPECT_EQ(at(id)->openingsize, 135 - 45 * d);
        at(id)->instance_destroy();
    }
}

TEST_F(FFARings, AShotOutsideTheOpeningIsBlockedEvenABigOne) {
    // Difficulty 2 has the narrowest opening, 45, so a shot from the opposite side is well clear
    // of it.
    const int id = ring(2);
    at(id)->opening = 0;  // the opening faces right; shots from the left meet the ring
    const int s = shot_at(at(id)->x - 10, at(id)->y, true);
    frames_safe(1);
    EXPECT_FALSE(alive(s));
    EXPECT_TRUE(alive(id));
}

TEST_F(FFARings, TwoShotsThroughTheOpeningOrOneBigOneBreakTheRing) {
    struct Case {
        bool big;
        int shots;
    };
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        const int id = ring(0);
        at(id)->opening = 180;  // facing the heart
        for (int i = 0; i < c.shots; ++i) {
            shot_at(at(id)->x - 2, at(id)->y, c.big);
            frames_safe(1);
        }
        frames_safe(5);
        EXPECT_FALSE(alive(id)) << (c.big ? "big" : "normal");
        EXPECT_EQ(eng::count<obj_jneo_cshot_weakpoint>(), 0);
        // Clears any shot left over from this round, which could otherwise hit the next round's
        // ring.
        eng::with<obj_yheart_shot>([](obj_yheart_shot& s) { s.instance_destroy(); });
    }
}

TEST_F(FFARings, ShotsSpeedAPendulumUpAndABigShotSetsItsSwing) {
    auto* p = eng::instance_create<obj_jneo_pendulum1>(0, 0);
    p->place = -60;  // hanging in the box, still, before its first swing
    p->myspeed = 0;
    const int id = p->id;
    frames_safe(1);
    auto* q = eng::get<obj_jneo_pendulum1>(id);
    // The pendulum was created at (0, 0) but hangs elsewhere, so the shot is aimed at the position
    // read after its first frame.
    shot_at(q->x, q->y);
    frames_safe(1);
    EXPECT_NEAR(eng::get<obj_jneo_pendulum1>(id)->myspeed, 1, 1e-9);
    q = eng::get<obj_jneo_pendulum1>(id);
    shot_at(q->x, q->y, true);
    frames_safe(1);
    // The normal shot took the speed from 0 to 1; the big one then brings it to 4.
    EXPECT_NEAR(eng::get<obj_jneo_pendulum1>(id)->myspeed, 4, 1e-9);
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 0) << "every shot ends on it";
    EXPECT_TRUE(alive(id));
}

}  // namespace
