// The flying heads and the egg arm: what the heart's shots do to heads and eggs (and the TP
// they pay), the rows the head spawner sends, an egg's burst at the box, the arm's timetable
// of lobs and flat throws, and the arm laser that only hurts while it fires.
#include <set>
#include <vector>

#include "game/bosses/finalform/attacks/eggs.h"
#include "game/bosses/finalform/attacks/heads.h"
#include "game/screen/afterimages.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"
#include "engine/base/random.h"
#include "engine/base/mathx.h"

namespace {

using ffa_test::Wave;

// Heads, eggs, their spawners and the arm laser are put into the fixture's world, stepped frame by
// frame and judged by which ids survive, what TP was paid and where new objects started. Two small
// fixtures supply a shootable head and an egg. Steps go through frames_safe where the heart must
// stay out of the result, and through plain frame where a hit on it is the point. The spawner
// tests run over several random seeds and clear the field between them, while the laser and
// end-of-turn tests write state fields directly to reach a phase at once.
class FFAHeads : public Wave {
protected:
    int head_at(double x, double y) {
        auto* h = eng::instance_create<obj_jneo_lilguy>(x, y);
        // Without this flag a shot passes through the head, as the test of the unshootable head
        // below relies on.
        h->destroyable = 1;
        return h->id;
    }
};

TEST_F(FFAHeads, ANormalShotCutsOneHeadDownForTPThatFollowsTheDifficulty) {
    struct Case {
        double difficulty, tp;
    };
    for (const Case c : {Case{1, 1.3}, Case{3, 1.0}}) {
        global.tension = 0;
        set_boss("difficulty", c.difficulty);
        const int h = head_at(500, 120), s = shot_at(500, 120);
        // The safe frame also keeps graze TP out of the sum, so tension holds just what the shot
        // paid: 1.3 at difficulty 1 and 1.0 at difficulty 3.
        frames_safe(1);
        EXPECT_FALSE(alive(h)) << "difficulty " << c.difficulty;
        EXPECT_FALSE(alive(s)) << "a normal shot is spent on the head";
        EXPECT_NEAR(global.tension, c.tp, 1e-9);
        EXPECT_TRUE(eng::exists<obj_afterimage_cut>()) << "the head leaves its cut halves";
    }
}

TEST_F(FFAHeads, ABigShotCutsThroughARowOfHeadsAndFliesOn) {
    // The heads stand one pixel apart so that the single shot overlaps the three of them in the
    // same frame.
    const int a = head_at(480, 120), b = head_at(480, 121), c = head_at(480, 122);
    const int s = shot_at(480, 121, true);
    frames_safe(1);
    EXPECT_FALSE(alive(a));
    EXPECT_FALSE(alive(b));
    EXPECT_FALSE(alive(c));
    EXPECT_TRUE(alive(s));
}

TEST_F(FFAHeads, AHeadThatIsNotShootableLetsShotsThrough) {
    auto* h = eng::instance_create<obj_jneo_lilguy>(500, 120);
    const int id = h->id, s = shot_at(500, 120);
    frames_safe(1);
    EXPECT_TRUE(alive(id));
    EXPECT_TRUE(alive(s));
}

TEST_F(FFAHeads, AHeadSpitsOneBulletAtTheHeartAndItHurts) {
    heart_at(300, 200);
    const int h = head_at(500, 100);
    // An alarm of 1 runs out on the next frame, so the spit comes at once instead of on the head's
    // own schedule.
    eng::get<obj_jneo_lilguy>(h)->alarm[1] = 1;
    frame(1);
    obj_jneo_lilguy_bullet* b = eng::find<obj_jneo_lilguy_bullet>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->damage, 65) << "the boss's attack x 5";
    // The bullet starts 12 below the head's y of 100 and aims at the heart's position plus 8 on
    // both axes: 300, 200 gives 308, 208.
    EXPECT_NEAR(b->direction(), eng::point_direction(500, 112, 308, 208), 1e-6);
    const double hp = global.hp[1];
    b->x = heart()->x + 8;
    b->y = heart()->y + 8;
    b->set_speed(0);
    frame(1);
    EXPECT_LT(global.hp[1], hp);
}

// The dash rows of the spawner's second pattern never repeat a lane and never start low.
TEST_F(FFAHeads, DashRowsChangeLaneEveryCycleAndTheFirstIsNeverTheLowest) {
    for (int seed = 1; seed <= 6; ++seed) {
        eng::random_set_seed(seed);
        // The set of seen ids starts empty for each seed, so a head left from the seed before
        // would be logged as a new one.
        eng::with<obj_jneo_lilguy>([](obj_jneo_lilguy& h) { h.instance_destroy(); });
        set_boss("difficulty", 1);
        const int maker = eng::instance_create<obj_jneo_guymaker>(0, 0)->id;
        std::vector<double> lanes;
        std::set<int> seen;
        for (int f = 0; f < 41 * 5; ++f) {
            frames_safe(1);
            eng::with<obj_jneo_lilguy>([&](obj_jneo_lilguy& h) {
                // A head is logged once, when its id is first met, by the height it started at.
                // Heads that share the last logged lane add no entry, so a row of several heads
                // counts as one: starts at 110, 110, 160 would give the list 110, 160.
                if (seen.insert(h.id).second && (lanes.empty() || lanes.back() != h.ystart)) lanes.push_back(h.ystart);
            });
        }
        eng::world().find_id(maker)->instance_destroy();
        // Four entries mean at least three changes of lane within the 205 frames.
        ASSERT_GE(lanes.size(), 4u) << "seed " << seed;
        EXPECT_NE(lanes[0], 210) << "seed " << seed;
        for (size_t i = 1; i < lanes.size(); ++i) EXPECT_NE(lanes[i], lanes[i - 1]) << "seed " << seed;
    }
}

TEST_F(FFAHeads, ThePairedSpawnerNeverOpensWithVerticalPairs) {
    for (int seed = 1; seed <= 12; ++seed) {
        eng::random_set_seed(seed);
        set_boss("difficulty", 3);
        const int maker = eng::instance_create<obj_jneo_guymaker>(0, 0)->id;
        int pairs = 0;
        std::set<int> seen;
        for (int f = 0; f < 49; ++f) {
            frames_safe(1);
            eng::with<obj_jneo_lilguy>([&](obj_jneo_lilguy& h) {
                // Vertical pairs are told by their starting x of 300. Reading xstart keeps a head
                // that flies across 300 from counting as one.
                if (seen.insert(h.id).second && h.xstart == 300) pairs += 1;
            });
        }
        EXPECT_EQ(pairs, 0) << "seed " << seed;
        eng::world().find_id(maker)->instance_destroy();
        eng::with<obj_jneo_lilguy>([](obj_jneo_lilguy& h) { h.instance_destroy(); });
    }
}

// The seventh pattern's heads fly a curved path in from the right, not a straight line, and
// go once the path has carried them out past the left edge.
TEST_F(FFAHeads, PathHeadsCurveInFromTheRightAndGoAtThePathsEnd) {
    set_boss("difficulty", 7);
    heart_at(40, 20);  // out of the head's way, so no hit ends its flight early
    const int maker = eng::instance_create<obj_jneo_guymaker>(0, 0)->id;
    frames_safe(5);
    obj_jneo_lilguy* h = eng::find<obj_jneo_lilguy>();
    ASSERT_NE(h, nullptr);
    const int id = h->id;
    // The spawner goes once its first head is out, so the flight can be followed without more
    // heads arriving.
    eng::world().find_id(maker)->instance_destroy();
    EXPECT_GE(h->x, ffa::vx() + 600) << "it enters from the right of the view";
    double minx = h->x, lowest = h->y, climb = 0;
    for (int f = 0; f < 120 && alive(id); ++f) {
        frames_safe(1);
        if (auto* g = eng::get<obj_jneo_lilguy>(id)) {
            minx = std::min(minx, double(g->x));
            lowest = std::max(lowest, double(g->y));
            // y grows downwards, so lowest is the greatest y so far and climb is the largest rise
            // back above it. A flight through y 100, 180, 120 gives lowest 180 and climb 60, which
            // would pass the check for more than 50.
            climb = std::max(climb, lowest - g->y);
        }
    }
    EXPECT_GT(climb, 50) << "it swoops down and climbs back, as no straight or steadily turning flight does";
    EXPECT_LT(minx, ffa::vx() + 20) << "it crosses the whole box";
    EXPECT_FALSE(alive(id)) << "gone at the end of its path";
}

TEST_F(FFAHeads, TheArmLaserHurtsOnlyWhileItFires) {
    heart_at(300, 160);
    auto* l = eng::instance_create<obj_jneo_biglaser>(200, 168);
    const int id = l->id;
    // Direction 0 points right, so the beam runs from 200, 168 along the height of the heart's
    // middle, 160 + 8.
    l->set_direction(0);
    l->image_angle = 0;
    const double start = global.hp[1];
    frame(5);
    EXPECT_EQ(global.hp[1], start) << "charging";
    eng::get<obj_jneo_biglaser>(id)->firecon = 1;
    frame(5);
    EXPECT_LT(global.hp[1], start) << "firing";
    // The hit may have left the heart invulnerable. Clearing that makes the unchanged HP below
    // evidence about the fading beam and not about the heart.
    global.inv = -1;
    const double after = global.hp[1];
    eng::get<obj_jneo_biglaser>(id)->firecon = 2;
    frame(3);
    EXPECT_EQ(global.hp[1], after) << "fading";
    frame(40);
    EXPECT_FALSE(alive(id)) << "gone once its beam has faded";
}

// ---- eggs ---------------------------------------------------------------------------------

class FFAEggs : public Wave {
protected:
    int egg_at(double x, double y) {
        auto* e = eng::instance_create<obj_eggbo_egg_bullet>(x, y);
        e->type = 2;
        return e->id;
    }
};

TEST_F(FFAEggs, ThreeNormalShotsOrOneBigShotBreakAnEggWithoutBullets) {
    struct Case {
        bool big;
        int shots;
        double difficulty, tp;
    };
    for (const Case c : {Case{false, 3, 0, 3}, Case{true, 1, 0, 3}, Case{false, 3, 1, 2}}) {
        global.tension = 0;
        set_boss("difficulty", c.difficulty);
        const int e = egg_at(560, 60);
        for (int i = 0; i < c.shots; ++i) {
            // Checked before every shot, so it also shows that fewer shots than the case lists do
            // not break the egg.
            ASSERT_TRUE(alive(e)) << "shot " << i;
            auto* egg = eng::get<obj_eggbo_egg_bullet>(e);
            // The egg is stopped again before each shot, so it is still where the shot is put when
            // the frame's collisions are worked out.
            egg->set_speed(0);
            egg->gravity = 0;
            shot_at(egg->x, egg->y, c.big);
            frames_safe(1);
        }
        EXPECT_FALSE(alive(e));
        EXPECT_EQ(eng::count<obj_eggbo_bullet_cone>(), 0);
        EXPECT_NEAR(global.tension, c.tp, 1e-9);
        // The next case lays its egg at the same 560, 60, where a leftover shot could hit it and
        // spoil the count.
        eng::with<obj_yheart_shot>([](obj_yheart_shot& s) { s.instance_destroy(); });
    }
}

TEST_F(FFAEggs, TwoNormalShotsLeaveTheEggCrackedAndFlying) {
    const int e = egg_at(560, 60);
    for (int i = 0; i < 2; ++i) {
        auto* egg = eng::get<obj_eggbo_egg_bullet>(e);
        egg->set_speed(0);
        egg->gravity = 0;
        shot_at(egg->x, egg->y);
        frames_safe(1);
    }
    ASSERT_TRUE(alive(e));
    EXPECT_EQ(eng::get<obj_eggbo_egg_bullet>(e)->image_index, 2);
    // TP is paid for the break and not for the cracks, so two hits leave tension at 0.
    EXPECT_EQ(global.tension, 0);
}

TEST_F(FFAEggs, AnEggReachingTheBoxBurstsIntoTenHeadsAimedAtTheHeart) {
    heart_at(300, 200);
    const int e = egg_at(400, 110);
    frames_safe(1);
    EXPECT_FALSE(alive(e));
    ASSERT_EQ(eng::count<obj_eggbo_bullet_cone>(), 10);
    eng::with<obj_eggbo_bullet_cone>([&](obj_eggbo_bullet_cone& c) {
        const double aim = eng::point_direction(c.xstart, c.ystart, 310, 210);
        // angle_difference wraps round the circle, so 350 against 10 counts as 20 degrees apart
        // and not 340. The aim is taken from each head's starting point, since it may have moved
        // since the burst.
        EXPECT_LE(std::abs(eng::angle_difference(c.direction(), aim)), 25.0 + 1e-6);
        EXPECT_GE(c.speed(), 15);
        EXPECT_EQ(c.element.num(), 6);
    });
}

TEST_F(FFAEggs, TheArmThrowsFlatOnTheThirdFifthAndNinthLayingAndStopsAtTen) {
    set_boss("difficulty", 0);
    const int arm = eng::instance_create<obj_eggbo_controller>(0, 0)->id;
    std::vector<int> flat_layings;
    std::set<int> seen;
    int most_eggs = 0, layings_with_eggs = 0;
    double last_count = 0;
    for (int f = 0; f < 1500 && alive(arm); ++f) {
        // The timer is held at 500 so that the turn cannot run out while the arm works through its
        // layings.
        global.turntimer = 500;
        frames_safe(1);
        auto* a = eng::get<obj_eggbo_controller>(arm);
        if (!a) break;
        bool laid = false;
        eng::with<obj_eggbo_egg_bullet>([&](obj_eggbo_egg_bullet& e) {
            // An egg is judged only in the frame it is first seen, while eggbocount still belongs
            // to the laying that made it.
            if (!seen.insert(e.id).second) return;
            laid = true;
            if (e.directhit == 1) flat_layings.push_back(int(a->eggbocount));
        });
        if (laid) layings_with_eggs += 1;
        most_eggs = std::max(most_eggs, eng::count<obj_eggbo_egg_bullet>());
        last_count = a->eggbocount;
        // Running on to 12 gives the tenth and eleventh layings time to show that they bring no
        // eggs.
        if (a->eggbocount >= 12) break;
    }
    EXPECT_LE(most_eggs, 3);
    // Guards the check on layings below, which would also pass if the loop had ended early.
    EXPECT_GE(last_count, 10);
    for (int n : flat_layings) EXPECT_TRUE(n == 3 || n == 5 || n == 9) << "laying " << n;
    EXPECT_LE(layings_with_eggs, 9) << "the tenth laying and later lay nothing";
}

TEST_F(FFAEggs, TenLayingsEndTheTurnOnceNoEggIsLeft) {
    auto* a = eng::instance_create<obj_eggbo_controller>(0, 0);
    // Puts the arm straight into the state after its tenth laying. No egg exists in this world, so
    // one step is enough to cut the timer from 300 to 10.
    a->eggbocount = 10;
    a->movecon = 1;
    a->con = 2;
    global.turntimer = 300;
    frames_safe(1);
    EXPECT_EQ(global.turntimer, 10);
}

}  // namespace
