// Crushers: open jaws that shots slip through and cannot hurt, closed jaws shot in the middle
// until the column breaks for TP, a stack's gap shrinking with its HP, a bomb that bites itself
// apart with a blast, broken columns that stay as walls, and the controller's seven levels.
#include <cmath>

#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/crushers.h"
#include "game/bosses/finalform/finalform.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

// These tests make one crusher directly instead of waiting for the controller, so its cargo,
// difficulty and movement mode are known. Checks that the heart is hurt set global.inv to -1 and
// step with frame(); the remaining stepping goes through frames_safe().
class FFACrusher : public Wave {
protected:
    void SetUp() override {
        Wave::SetUp();
        heart_at(150, 162);  // far left of the columns, out of their way
    }
    // A sliding crusher, made as the controller makes it.
    int crusher(double x, double y, double cargo = 0, double difficulty = 1, double movement = 0) {
        // The movement mode lives in the boss, not in the crusher, so it is written before the
        // crusher is made and is in place from its first event on.
        set_boss("newcrushermovement", movement);
        auto* k = eng::instance_create<obj_jneo_crusher>(x, y);
        k->destroyable = 1;
        k->crushedObj = cargo;
        k->difficulty = difficulty;
        k->set_var("damage", eng::Value(65.0));
        // The id is handed out rather than the pointer because the crusher may be destroyed while
        // frames run; tests look it up again through get() after each step.
        return k->id;
    }
    // The result is dereferenced unchecked by the callers, so a test whose crusher may have gone
    // asks alive() first.
    obj_jneo_crusher* get(int id) { return eng::get<obj_jneo_crusher>(id); }
    // A shot flying in from just left of the crusher at height dy from its middle, as a
    // fired shot meets it; the frame runs.
    int shoot_at(int id, double dy, bool big = false) {
        // For a crusher at (420, 170) and dy 0 the shot is put at (384, 162), and 16 px a step
        // then carries it rightwards into the column. A positive dy is below the middle.
        const int s = shot_at(get(id)->x - 36, get(id)->y - 8 + dy, big);
        eng::get<obj_yheart_shot>(s)->set_hspeed(16);
        frames_safe(1);
        return s;
    }
    // For hits where the shot's own fate doesn't matter, so its id is dropped.
    void shoot_middle(int id, bool big = false) { shoot_at(id, 0, big); }
};

// The shot is put right on the crusher with no speed given here, so whatever ends it is the
// crusher's rule about position and not a flight into the jaws.
TEST_F(FFACrusher, OpenJawsLetAShotThroughWithoutHarmAndTheShotStillEndsAheadOfIt) {
    const int id = crusher(420, 170);
    // A new crusher starts wider open than offsetZuv, the gap its jaws come to rest at. If it
    // started at rest, the rest of the test would be checking closed jaws.
    ASSERT_GT(get(id)->offset, get(id)->offsetZuv);
    const int s = shot_at(get(id)->x, get(id)->y);
    frames_safe(1);
    EXPECT_EQ(get(id)->hp, 3) << "open jaws take no damage";
    frames_safe(1);
    EXPECT_FALSE(alive(s)) << "past x - 22 of a crusher ahead of the heart, no shot lives";
}

TEST_F(FFACrusher, ClosedJawsAreShotInTheMiddleUntilTheColumnBreaksForTp) {
    const int id = crusher(420, 170);
    // Twelve frames are enough for the jaws to travel from their starting gap to rest. A column
    // without cargo rests at 0, fully shut.
    frames_safe(12);
    ASSERT_TRUE(get(id)->closed());
    ASSERT_EQ(get(id)->offset, 0);
    shoot_middle(id);
    EXPECT_EQ(get(id)->hp, 2);
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 0) << "a normal shot is spent";
    shoot_middle(id);
    // After two of three hits nothing has been paid yet: the 5 TP come with the break, not with
    // each hit.
    EXPECT_EQ(global.tension, 0);
    shoot_middle(id);
    EXPECT_GT(get(id)->destroying, 0);
    EXPECT_EQ(get(id)->active, 0) << "a breaking column hurts no more";
    EXPECT_EQ(global.tension, 5);
    // Fourteen frames cover the whole break at difficulty 1. A difficulty-5 column behaves
    // differently and stays on the field after it.
    frames_safe(14);
    EXPECT_FALSE(alive(id)) << "gone once the break has run";
}

TEST_F(FFACrusher, AShotAboveOrBelowTheMiddleIsBlockedAndDoesNoHarm) {
    const int id = crusher(420, 170);
    frames_safe(12);
    // With the crusher at y 170 the shot flies at 170 - 8 + 78 = 240, well below the middle but
    // still against the column. It is spent, yet the HP stays at 3.
    const int s = shoot_at(id, 78);
    EXPECT_FALSE(alive(s));
    EXPECT_EQ(get(id)->hp, 3);
}

TEST_F(FFACrusher, AStacksGapShrinksByFifteenWithEveryHpLost) {
    // Cargo 1 makes the crusher a stack. Its jaws rest on the stack instead of meeting: a gap of
    // 30 at 3 HP and 15 at 2 HP. Being shut enough to be hurt therefore doesn't mean offset 0.
    const int id = crusher(420, 170, 1);
    frames_safe(12);
    EXPECT_EQ(get(id)->offsetZuv, 30);
    EXPECT_EQ(get(id)->offset, 30);
    EXPECT_EQ(get(id)->maxspeed, 3);
    shoot_middle(id);
    // One frame more than the hit itself, so that both the resting gap and the jaws that follow it
    // have taken in the lost HP.
    frames_safe(1);
    EXPECT_EQ(get(id)->hp, 2);
    EXPECT_EQ(get(id)->offsetZuv, 15);
    EXPECT_EQ(get(id)->offset, 15) << "the jaws close on the smaller stack";
}

TEST_F(FFACrusher, ABombBitesItselfApartAndItsBlastHurtsTheRowOfTheHeart) {
    struct Case {
        bool shoot;
        int frames_to_break_at_most;
    };
    // The bomb breaks in two ways: by itself within 60 counted frames, or from a single shot
    // within 12.
    for (const Case c : {Case{false, 60}, Case{true, 12}}) {
        // gtest calls SetUp once per test, so the loop calls it again to give each case its own
        // wave; otherwise the second case would start among the first one's column and blast.
        SetUp();
        const int id = crusher(420, 170, 2);
        // The cargo is assigned after instance_create has returned, so creation can't know of the
        // bomb. The HP is still 3 here and drops to 1 in the first step.
        EXPECT_EQ(get(id)->hp, 3);
        frames_safe(1);
        EXPECT_EQ(get(id)->hp, 1) << "a bomb crusher has 1 HP";
        EXPECT_EQ(get(id)->offsetZuv, 15);
        int n = 0;
        if (c.shoot) {
            frames_safe(10);
            n = 10;
            shoot_middle(id);
        }
        // alive() comes first because get() is dereferenced next. The cap of 100 lies above both
        // limits, so a bomb that doesn't go off ends the loop and fails the checks below instead
        // of hanging.
        while (alive(id) && get(id)->destroying == 0 && n < 100) {
            frames_safe(1);
            ++n;
        }
        ASSERT_TRUE(alive(id));
        EXPECT_GT(get(id)->destroying, 0) << (c.shoot ? "shot" : "left alone");
        EXPECT_LE(n, c.frames_to_break_at_most);
        int blasts = 0;
        // Other attacks may use the same bullet type, so the blast is picked out by its speed of
        // exactly 45 px a frame to the left.
        eng::with<obj_regularbullet>([&](obj_regularbullet& b) {
            if (b.hspeed() == -45) ++blasts;
        });
        EXPECT_EQ(blasts, 1);
        // The heart on the blast's line, well left of the column: the blast reaches it.
        heart_at(200, get(id)->y - 17 - 8);
        global.inv = -1;
        const auto before = party_hp();
        // From the column at about x 420 to the heart at 200 is at most some 220 px, about five
        // steps at 45 px, so ten frames leave room to spare.
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_LT(party_hp()[0], before[0]) << "the blast hurts";
    }
}

TEST_F(FFACrusher, BrokenColumnsOfTheWaveLevelsStayAsMovingWallsWithAGap) {
    const int id = crusher(420, 170, 0, 5);
    frames_safe(12);
    for (int i = 0; i < 3; ++i) shoot_middle(id);
    ASSERT_GT(get(id)->destroying, 0);
    // Longer than the 14 frames in which a difficulty-1 column breaks and vanishes, so a column
    // still alive here is one that means to stay.
    frames_safe(20);
    ASSERT_TRUE(alive(id)) << "a level-5 column does not vanish when broken";
    EXPECT_EQ(get(id)->destroying, 45);
    const double x0 = get(id)->x;
    frames_safe(3);
    EXPECT_LT(get(id)->x, x0) << "it keeps moving";
    int walls = 0;
    double top_end = 0, bottom_start = 0;
    // The two walls are told apart by their height against the column: the upper one gives the
    // bottom edge that opens the gap, the lower one the top edge that closes it.
    eng::with<obj_basicbullet_jneo>([&](obj_basicbullet_jneo& w) {
        ++walls;
        EXPECT_EQ(w.destroyable, -1);
        EXPECT_NEAR(w.x, get(id)->x - 20, 8) << "riding it (a frame behind its motion)";
        if (w.y < get(id)->y) top_end = w.bbox_bottom();
        else bottom_start = w.bbox_top();
    });
    EXPECT_EQ(walls, 2);
    EXPECT_NEAR(bottom_start - top_end, 60, 2) << "a 60 px gap between the two walls";
    // The walls block shots: a shot into the upper wall is spent.
    const int s = shot_at(get(id)->x - 20, get(id)->y - 100);
    // The shot stands 100 px above the column's middle, outside the 60 px gap, which reaches only
    // about 30 px to either side.
    frames_safe(1);
    EXPECT_FALSE(alive(s));
    get(id)->instance_destroy();
    // The walls are separate instances and get one step in which to go after their column.
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_basicbullet_jneo>(), 0) << "the walls go with the column";
}

TEST_F(FFACrusher, AColumnHurtsTheHeartItReaches) {
    const int id = crusher(420, 170);
    frames_safe(12);
    // The heart's position is its top left corner, so 8 px off each way puts its middle on the
    // crusher.
    heart_at(get(id)->x - 8, get(id)->y - 8);
    global.inv = -1;
    const auto before = party_hp();
    frame();
    EXPECT_EQ(party_hp()[0], before[0] - 65);
}

TEST_F(FFACrusher, ATurretPairRidesAFastCrusherAndFiresUntilItHasPassedTheHeart) {
    // Difficulty 4 together with movement mode 1 gives the crusher its pair of turrets, 44 px
    // above and below its middle.
    const int id = crusher(420, 170, 0, 4, 1);
    frames_safe(1);
    ASSERT_EQ(eng::count<obj_crusher_gun>(), 2);
    eng::with<obj_crusher_gun>([&](obj_crusher_gun& g) {
        EXPECT_NEAR(std::abs(g.y - get(id)->y), 44, 3) << "riding it (a frame behind its motion)";
    });
    frames_safe(15);
    EXPECT_GE(eng::count<obj_regularbullet>(), 2) << "both turrets have fired";
    get(id)->instance_destroy();
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_crusher_gun>(), 0);
}

// Here the controller makes the crushers itself, so these tests cover when columns come, how many,
// and with which settings.
class FFACrusherLevels : public Wave {
protected:
    int wave(double difficulty) {
        // The controller from the fixture goes first, so that only the one made below sends
        // columns and the counts stay exact.
        ctrl()->instance_destroy();
        auto* c = eng::instance_create<obj_jneo_bulletcontroller>(520, 160);
        // Type 2 selects the crusher attack; the difficulty of the controller is the level, which
        // is not the same number as the difficulty given to its crushers.
        c->type = 2;
        c->difficulty = difficulty;
        c->damage = 65;
        c->target = 0;
        heart_at(100, 162);
        return c->id;
    }
};

TEST_F(FFACrusherLevels, EachLevelSendsItsColumnsFromItsFirstStep) {
    struct Case {
        double level;
        // The step at which the first crusher must appear, the number of frames to run, and the
        // counts expected at the end of them. Level 0 runs 61 frames because its columns come at
        // steps 1, 31 and 61.
        int first, frames, crushers, headless, leeways;
        double crusher_difficulty, movement;
    };
    const Case cases[] = {
        {0, 1, 61, 3, 0, 0, 1, 0},   // one at once, then every 30 frames
        {1, 1, 92, 6, 0, 0, 2, 0},   // two rows of three
        {2, 1, 31, 2, 0, 0, 3, 1},   // in whatever mode the boss was left
        {3, 10, 11, 1, 0, 0, 4, 1},  // the next waits 10 + 15 frames per crusher present
        {4, 1, 92, 6, 0, 4, 5, 0},   // with four leeway bands
        {5, 1, 22, 3, 0, 0, 6, 0},
        {6, 1, 21, 1, 2, 0, 4, 1},   // a fast crusher and a pair of headless columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        // The mode starts at 1 for every level, so a 0 in the table proves that the level switched
        // it off, while level 2 must leave the 1 alone.
        set_boss("newcrushermovement", 1);
        wave(c.level);
        int first = -1;
        for (int i = 1; i <= c.frames; ++i) {
            // Renewed before each frame, so the heart stays invulnerable through runs of up to 92
            // frames.
            global.inv = 5;
            frame();
            if (first < 0 && eng::exists<obj_jneo_crusher>()) first = i;
        }
        EXPECT_EQ(first, c.first) << "the first crusher's step";
        EXPECT_EQ(eng::count<obj_jneo_crusher>(), c.crushers);
        // Headless columns are a type of their own and are not in the crusher count: level 6 shows
        // 1 crusher and 2 headless ones.
        EXPECT_EQ(eng::count<obj_jneo_crusher_nohead>(), c.headless);
        EXPECT_EQ(eng::count<obj_crusher_leeway>(), c.leeways);
        eng::with<obj_jneo_crusher>([&](obj_jneo_crusher& k) {
            EXPECT_EQ(k.difficulty, c.crusher_difficulty);
            EXPECT_EQ(k.destroyable, 1);
            EXPECT_EQ(k.damage, 65);
        });
        EXPECT_EQ(boss_field("newcrushermovement"), c.movement);
    }
}

TEST_F(FFACrusherLevels, TheLastLevelsWaveEndsAsSoonAsItsThreeCrushersAreGone) {
    wave(5);
    // Level 5 has sent its three crushers by frame 22, so at 25 the wave is complete and still
    // holds the turn at 600.
    frames_safe(25);
    ASSERT_EQ(eng::count<obj_jneo_crusher>(), 3);
    EXPECT_EQ(global.turntimer, 600);
    eng::with<obj_jneo_crusher>([](obj_jneo_crusher& k) { k.instance_destroy(); });
    frames_safe(1);
    EXPECT_EQ(global.turntimer, 2);
}

TEST_F(FFACrusherLevels, AShotThroughALeewayBandIsPulledOntoItsCrushersLine) {
    wave(4);
    frames_safe(15);
    obj_crusher_leeway* band = eng::find<obj_crusher_leeway>();
    ASSERT_NE(band, nullptr);
    const int bid = band->id;
    // Kept as numbers because the band is expected to be destroyed in the frame run below, after
    // which its pointer must not be used.
    const double by = band->y;
    // Only the band's own column stays, so no other one ends the shot first.
    eng::with<obj_jneo_bulletcontroller>([](obj_jneo_bulletcontroller& c) { c.instance_destroy(); });
    // The controller is already gone, so no new column can replace the ones removed here.
    eng::with<obj_jneo_crusher>([&](obj_jneo_crusher& k) {
        if (k.id != int(band->parent)) k.instance_destroy();
    });
    auto* s = eng::instance_create<obj_yheart_shot>(band->x + 10, by + 30);
    // With neither speed nor friction the shot has no motion of its own, so any change of its
    // height is the band's doing. It starts 30 px below the line and must end within 5 px of it.
    s->set_hspeed(0);
    s->friction = 0;
    const int sid = s->id;
    frames_safe(1);
    ASSERT_TRUE(alive(sid));
    EXPECT_NEAR(eng::get<obj_yheart_shot>(sid)->y, by, 5) << "onto the band's line, 4 px above its crusher";
    EXPECT_GT(std::abs(eng::get<obj_yheart_shot>(sid)->y - (by + 30)), 20);
    EXPECT_FALSE(alive(bid)) << "the band is used up";
}

}  // namespace
