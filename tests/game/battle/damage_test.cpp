// Hits on heroes: the defense and element rules, the fall to minus half max HP, DEFEND, the
// invulnerability after a hit, hits on everyone skipping the fallen, and losing everyone.
#include "battle_fixture.h"
#include "game/battle/damage.h"
#include "game/core/flags.h"

using namespace battle_test;

namespace {

TEST_F(Battle, DefenseTakesThreeTwoOrOnePerPointByTheDamageLeft) {
    party({{{1, 90, 90}, {}, {}}});
    struct Case {
        double damage, defense, want;
    };
    // The cost of a point is judged again after each one. A hit of 20 on defense 2 loses 3, then
    // 2, and lands as 15, while 50 on defense 4 loses 3 four times. A half point still takes a
    // full 3 (30 becomes 27), negative defense adds nothing, and 5 against defense 10 stops at 1.
    const Case cases[] = {
        {50, 4, 38}, {20, 2, 15}, {5, 10, 1}, {30, 0, 30}, {30, -2, 30}, {30, 0.5, 27},
    };
    for (const Case& c : cases) {
        global.battledf[0] = c.defense;
        EXPECT_EQ(scr_damage_calculation(c.damage, 0), c.want) << c.damage << " def " << c.defense;
    }
}

TEST_F(Battle, ArmourElementsScaleDamageDownToAQuarter) {
    struct Case {
        double bullet, el1, amt1, el2, amt2, want;
    };
    // The two reductions are added when both cover the bullet: 0.4 + 0.15 leaves 0.45. Two halves
    // would leave nothing, so the floor of 0.25 applies.
    const Case cases[] = {
        {6, 6, 0.4, 6, 0.15, 0.45},
        {6, 6, 0.5, 6, 0.5, 0.25},  // never below a quarter
        {0, 10, 0.5, 6, 0.5, 1},    // no element: never reduced
        {2, 9, 0.3, 0, 0.9, 0.7},   // 9 covers 2 and 8
        {8, 9, 0.3, 0, 0, 0.7},
        {3, 9, 0.3, 0, 0, 1},
        {7, 10, 0.2, 1, 0.5, 0.8},  // 10 covers everything
    };
    for (const Case& c : cases) {
        global.itemelement[2] = {0, c.el1, c.el2, 0};
        global.itemelementamount[2] = {0, c.amt1, c.amt2, 0};
        // Sums of decimal fractions are not exact in binary, hence the tolerance.
        EXPECT_NEAR(scr_element_damage_reduction(c.bullet, 2), c.want, 1e-9) << c.bullet << " vs " << c.el1;
    }
}

TEST_F(Battle, AHitThatEmptiesHpDownsTheHeroAtMinusHalfItsMax) {
    party({{{1, 10, 90}, {2, 50, 110}, {}}});
    // A FIGHT is set up first so that its being dropped can be seen.
    global.charaction[0] = 1;
    set("damage", 10);
    set("target", 0);
    scr_damage(*caller);
    // The hit leaves exactly 0, which already counts as down, and HP is then set to -45, half of
    // 90, instead of staying at 0.
    EXPECT_EQ(hp(1), -45);
    EXPECT_EQ(global.charmove[0], 0);
    EXPECT_EQ(global.charcantarget[0], 0);
    EXPECT_EQ(global.charaction[0], 0);  // its FIGHT is dropped
    EXPECT_EQ(global.inv, 40);
}

TEST_F(Battle, WhileInvulnerableAHitDoesNothing) {
    party({{{1, 60, 90}, {}, {}}});
    // Zero still protects; the tests that land several hits set inv to -1 before each one.
    global.inv = 0;
    set("damage", 10);
    set("target", 0);
    scr_damage(*caller);
    EXPECT_EQ(hp(1), 60);
    EXPECT_EQ(global.inv, 0);
}

TEST_F(Battle, DefendCutsAThirdRoundedUpAndNeverBelowOne) {
    struct Case {
        double damage, want_loss;
    };
    // Two thirds of the damage, rounded up: 4 gives 2.67 and so 3, and 1 gives 0.67 and so 1.
    for (const Case& c : {Case{1, 1}, Case{4, 3}, Case{30, 20}}) {
        party({{{1, 100, 100}, {}, {}}});
        global.battledf[0] = 0;
        global.charaction[0] = 10;
        // The hit of the case before left 40 frames of invulnerability, which would swallow this
        // one.
        global.inv = -1;
        set("damage", c.damage);
        set("target", 0);
        scr_damage(*caller);
        EXPECT_EQ(100 - hp(1), c.want_loss) << c.damage;
    }
}

TEST_F(Battle, AHitOnADownedTargetGoesToAStandingHeroAndStaysAimedThere) {
    party({{{1, 50, 90}, {2, -20, 110}, {}}});
    global.charcantarget[1] = 0;
    set("damage", 10);
    set("target", 1);
    scr_damage(*caller);
    // The new target is written back to the caller, so its later hits go to slot 0 as well.
    EXPECT_EQ(num("target"), 0);
    EXPECT_EQ(hp(1), 40);
    EXPECT_EQ(hp(2), -20);
}

TEST_F(Battle, ARandomTargetIsPickedAtTheHitAndTheBulletKeepsAimingAtRandom) {
    // With a single hero the random pick can have just one outcome.
    party({{{1, 90, 90}, {}, {}}});
    set("damage", 10);
    set("target", 4);
    scr_damage(*caller);
    EXPECT_EQ(hp(1), 80);
    // Unlike the redirected hit above, the caller's target stays at 4; the hero picked is noted in
    // targeted instead.
    EXPECT_EQ(num("target"), 4);
    EXPECT_EQ(global.targeted[0], 1);
}

TEST_F(Battle, AHitOnEveryoneSkipsTheFallenAndRenewsInvulnerabilityOnce) {
    party({{{1, 90, 90}, {2, -20, 110}, {3, 70, 70}}});
    global.charcantarget[1] = 0;
    set("damage", 10);
    set("target", 3);
    scr_damage_all(*caller);
    EXPECT_EQ(hp(1), 80);
    EXPECT_EQ(hp(2), -20);
    // The hit on the first hero must not shield the third, though it is the kind that grants
    // invulnerability. The counter ends at 40, not at a sum of the hits.
    EXPECT_EQ(hp(3), 60);
    EXPECT_EQ(num("target"), 3);
    EXPECT_EQ(global.inv, 40);
}

TEST_F(Battle, ProportionalHitsAreSizedByTheTargetsRemainingHp) {
    struct Case {
        double hp, defense, want_hp;
    };
    const Case cases[] = {
        {100, 0, 80},  // above half: a fifth of max
        {40, 0, 30},   // above a fifth: a tenth
        {10, 0, 6},    // above a twentieth: a 25th
        {2, 0, 1},     // HP - 1
        {1, 0, -50},   // 25 at 1 HP: falls
    };
    for (const Case& c : cases) {
        // With a max of 100 the sizes are easy to follow: 20 from 100 HP, 10 from 40, 4 from 10.
        // At 1 HP the hero drops to -50, again minus half the max.
        party({{{1, c.hp, 100}, {}, {}}});
        global.battledf[0] = c.defense;
        global.inv = -1;
        set("target", 0);
        scr_damage_proportional(*caller);
        EXPECT_EQ(hp(1), c.want_hp) << c.hp;
    }
}

TEST_F(Battle, LosingTheLastHeroInAPracticeFightEndsTheWaveAsAFailedWin) {
    party({{{1, 5, 90}, {}, {}}});
    global.flag[velflags::gameovermode] = 1;
    global.turntimer = 200;
    set("damage", 50);
    set("target", 0);
    scr_damage(*caller);
    // A timer of -1 ends the wave at once instead of after the 200 frames left.
    EXPECT_EQ(global.turntimer, -1);
    EXPECT_EQ(global.flag[velflags::battlefailed], 1);
    EXPECT_EQ(global.flag[velflags::forcewin], 1);
}

TEST_F(Battle, FieldHitsOnEveryoneNeverTakeAHeroBelowOne) {
    party({{{1, 30, 90}, {2, 2, 110}, {}}});
    set("damage", 40);
    set("target", 3);
    scr_damage_all_overworld(*caller);
    // A loss of 40 from 30 HP is cut to 29 to leave 1. From 2 HP the same cut leaves a loss of 1,
    // which is then dropped.
    EXPECT_EQ(hp(1), 1);
    EXPECT_EQ(hp(2), 2);  // a loss of 1 or less is dropped
    EXPECT_TRUE(played("snd_hurt1"));
}

}  // namespace
