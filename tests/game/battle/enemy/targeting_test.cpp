// Whom the enemies aim at: every hero that can be hit is marked, and the one hit is picked
// when the hit lands; nobody targetable means the whole party.
#include <gtest/gtest.h>

#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/targeting.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// enemy() makes a fresh obj_monsterparent on each call and this class never destroys it, so a test
// that loops works on a new instance per case while the global arrays carry over.
class Targeting : public BattleRoom {
protected:
    eng::Instance* enemy() { return eng::world().create<obj_monsterparent>(500, 100); }
    double mytarget(eng::Instance* e) { return e->field("mytarget").num(); }
};

struct Case {
    // can is copied into charcantarget and marked is what targeted must then hold, both by party
    // slot. mytarget is 4 when at least one hero can be hit and 3 when none can.
    std::array<double, 3> can;
    double mytarget;
    std::array<double, 3> marked;
};

TEST_F(Targeting, RandomTargetMarksEveryTargetableHero) {
    const Case cases[] = {
        {{1, 0, 1}, 4, {1, 0, 1}},
        {{0, 0, 0}, 3, {0, 0, 0}},
        {{1, 1, 0}, 4, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        global.charcantarget = c.can;
        // The marks are global, so they are wiped for each case: the second row expects none at
        // all, right after the first has marked slots 0 and 2.
        global.targeted = {};
        eng::Instance* e = enemy();
        scr_randomtarget(*e);
        EXPECT_EQ(mytarget(e), c.mytarget);
        for (size_t p = 0; p < 3; ++p) EXPECT_EQ(global.targeted[p], c.marked[p]) << p;
        // The weights change nothing.
        global.targeted = {};
        // The weights 3, 1, 0 give slot 2 nothing, yet in the first row slot 2 is targetable and
        // the result is still 4.
        scr_prioritytarget(*e, 3, 1, 0);
        EXPECT_EQ(mytarget(e), c.mytarget);
    }
}

TEST_F(Targeting, AHitPicksOnlyATargetableHero) {
    eng::Instance* e = enemy();
    global.charcantarget = {0, 1, 0};
    // Fifty draws, because a single one could land on slot 1 by luck even if charcantarget were
    // ignored.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(scr_randomtarget_old(*e), 1);
    EXPECT_EQ(global.targeted[1], 1);
    global.charcantarget = {0, 0, 0};
    EXPECT_EQ(scr_randomtarget_old(*e), 3);
    // A two-hero party never picks the empty slot.
    global.charcantarget = {1, 1, 0};
    global.targeted = {};
    for (int i = 0; i < 200; ++i) EXPECT_NE(scr_randomtarget_old(*e), 2);
    EXPECT_EQ(global.targeted[2], 0);
}

TEST_F(Targeting, WeightsDrawInProportionAndNeverAZeroWeight) {
    int n[3] = {};
    // scr_weightedrandom returns an index, not a weight. With 3 against 1, 8000 draws should give
    // about 6000 zeros and 2000 ones; the tolerance of 0.35 on the ratio is over four standard
    // deviations, so chance rarely fails it.
    for (int i = 0; i < 8000; ++i) ++n[scr_weightedrandom({3, 1, 0})];
    EXPECT_EQ(n[2], 0);
    EXPECT_NEAR(double(n[0]) / n[1], 3.0, 0.35);
    // With no weight to draw from the answer is slot 0, unlike the targeting scripts, which answer
    // 3.
    EXPECT_EQ(scr_weightedrandom({0, 0, 0}), 0);
}

TEST_F(Targeting, TargetAllAimsAtEveryone) {
    eng::Instance* e = enemy();
    global.charcantarget = {1, 0, 1};
    scr_targetall(*e);
    EXPECT_EQ(mytarget(e), 3);
    EXPECT_EQ(e->field("target").num(), 3);
    EXPECT_EQ(global.targeted[0], 1);
    EXPECT_EQ(global.targeted[1], 0);
}

}  // namespace
