// Mercy within 0-100, recruiting by spares, and the one bookkeeping of leaving enemies: the
// rewards, the outcome counters and the battle result in the flag the starter named.
#include "battle_fixture.h"
#include "game/battle/mercy.h"
#include "game/core/flags.h"
#include "game/items/recruits.h"

using namespace battle_test;

namespace {

double& outcome(int s) { return global.flag[size_t(velflags::outcome_slot0 + s)]; }

TEST_F(Battle, MercyStaysWithinZeroAndAHundred) {
    struct Case {
        double start, add, want;
    };
    for (const Case& c : {Case{95, 10, 100}, Case{5, -20, 0}, Case{40, 25, 65}}) {
        global.mercymod[1] = c.start;
        scr_mercyadd(1, c.add);
        EXPECT_EQ(global.mercymod[1], c.want) << c.start << " + " << c.add;
    }
    EXPECT_EQ(global.hittarget[1], 3);  // each number stands one step higher
}

TEST_F(Battle, TheLastEnemyToLeaveWritesTheBattleResultIntoTheNamedFlag) {
    struct Case {
        std::array<double, 3> outcomes;  // set before leaving; 0 = by HP
        std::array<double, 3> hp;
        double want;
    };
    const Case cases[] = {
        {{1, 2, 0}, {0, 5, 0}, 1},  // a kill and a spare: killed
        {{2, 3, 0}, {5, 5, 0}, 2},  // a spare and a pacify: spared
        {{6, 3, 0}, {0, 5, 0}, 1},  // frozen with another: killed
        {{6, 6, 0}, {0, 0, 0}, 6},
        {{0, 0, 0}, {0, 4, 0}, 1},  // by HP: killed and spared
        {{4, 4, 0}, {5, 5, 0}, 0},  // practice fights count nowhere
    };
    for (const Case& c : cases) {
        SetUp();
        global.flag[velflags::encounterflagno] = 700;
        const double frozen_before = global.flag[velflags::frozenbattles];
        for (int s = 0; s < 2; ++s) {
            global.monster[size_t(s)] = 1;
            outcome(s) = c.outcomes[size_t(s)];
            global.monsterhp[size_t(s)] = c.hp[size_t(s)];
        }
        global.monster[2] = 0;
        for (int s = 0; s < 2; ++s) {
            caller->set_var("myself", eng::Value(double(s)));
            scr_monsterdefeat(*caller);
        }
        EXPECT_EQ(global.flag[velflags::battleresult], c.want);
        EXPECT_EQ(global.flag[700], c.want);
        EXPECT_EQ(global.flag[velflags::encounterflagno], 0);
        EXPECT_EQ(global.flag[velflags::frozenbattles] - frozen_before, c.want == 6 ? 1 : 0);
    }
}

TEST_F(Battle, LeavingTwiceCountsOnceAndAddsTheRewardsOnce) {
    global.monster = {1, 1, 0};
    global.monstergold = {12, 0, 0, 0};
    global.monsterexp = {3, 0, 0, 0};
    global.monsterhp[0] = 4;
    caller->set_var("myself", eng::Value(0.0));
    scr_monsterdefeat(*caller);
    scr_monsterdefeat(*caller);
    EXPECT_EQ(global.monstergold[3], 12);
    EXPECT_EQ(global.monsterexp[3], 3);
    EXPECT_EQ(global.flag[velflags::sparecount], 1);
    EXPECT_EQ(outcome(0), 2);
    EXPECT_EQ(global.flag[velflags::battleresult], 0);  // slot 1 is still in the battle
}

TEST_F(Battle, AFrozenEnemyAddsItsBonusMoneyAndCountsAsFrozen) {
    global.monster = {1, 0, 0};
    global.monstergold = {10, 0, 0, 0};
    outcome(0) = 6;
    caller->set_var("myself", eng::Value(0.0));
    scr_monsterdefeat(*caller);
    EXPECT_EQ(global.monstergold[3], 34);
    EXPECT_EQ(global.flag[velflags::frozencount], 1);
}

TEST_F(Battle, SparesCountTowardsARecruitUntilItIsWhole) {
    global.monstertype[0] = 30;
    caller->set_var("myself", eng::Value(0.0));
    caller->set_var("recruitable", eng::Value(1.0));
    caller->set_var("recruitcount", eng::Value(3.0));
    double& flag = global.flag[600 + 30];
    const double want[] = {1.0 / 3, 2.0 / 3, 1, 1};
    for (double w : want) {
        scr_recruit(*caller);
        EXPECT_NEAR(flag, w, 1e-9);
    }
    // Every count a kind of this chapter needs comes to exactly one on its last spare.
    for (double need : {1.0, 3.0, 4.0, 5.0, 6.0}) {
        flag = 0;
        caller->set_var("recruitcount", eng::Value(need));
        for (int k = 1; k < need; ++k) {
            scr_recruit(*caller);
            EXPECT_LT(flag, 1) << need << " after " << k;
        }
        scr_recruit(*caller);
        EXPECT_EQ(flag, 1) << need;
        EXPECT_EQ(scr_get_total_recruits(2), 1) << need;
    }
    global.flag[velflags::norecruit] = 1;
    global.flag[600 + 31] = 0;
    global.monstertype[0] = 31;
    scr_recruit(*caller);
    EXPECT_EQ(global.flag[600 + 31], 0);
}

}  // namespace
