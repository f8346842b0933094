// The scripts enemies call every turn, and the turn's end: downed heroes heal an eighth each
// turn and stand up, the first chooser is the first hero who can move.
#include "battle_fixture.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"

using namespace battle_test;

namespace {

TEST_F(Battle, PhaseNamesReadTheTwoSidesOfThePhaseMachine) {
    struct Case {
        double myfight, mnfight;
        const char* name;
        double want;
    };
    const Case cases[] = {
        {0, 0, "menu", 1},         {3, 0, "acting", 1},   {7, -1, "victory", 1},
        {1, 0, "attack", 1},       {1, 0, "fight", 1},    {4, 0, "spell", 1},
        {4, 0, "item", 1},         {-1, 1, "enemytalk", 1}, {-1, 1, "balloon", 1},
        {-1, 2, "bullets", 1},     {-1, 2, "enemyattack", 1}, {0, 0, "bullets", 0},
        {0, 0, "no such phase", 0},
    };
    for (const Case& c : cases) {
        global.myfight = c.myfight;
        global.mnfight = c.mnfight;
        EXPECT_EQ(scr_isphase(c.name), c.want) << c.name;
    }
}

TEST_F(Battle, TheTurnTimerIsOnlyEverRaised) {
    global.turntimer = 140;
    scr_turntimer(100);
    EXPECT_EQ(global.turntimer, 140);
    global.turntimer = -1;
    scr_turntimer(100);
    EXPECT_EQ(global.turntimer, 100);
}

TEST_F(Battle, ConfirmEndsTheEnemyTalkOnlyAfterItsFirstFrames) {
    // A press in a call that finds the timer at 15 or less does nothing.
    set("talkmax", 90);
    set("talktimer", 15);
    global.mnfight = 1;
    global.input_pressed[ow_test::confirm] = 1;
    scr_blconskip(*caller, 15);
    EXPECT_EQ(global.mnfight, 1);
    EXPECT_EQ(num("talktimer"), 16);
    scr_blconskip(*caller, 15);
    EXPECT_EQ(global.mnfight, 2);
    // Without a press the talk ends in the call that brings the timer to its end.
    global.input_pressed[ow_test::confirm] = 0;
    global.mnfight = 1;
    set("talktimer", 0);
    int calls = 0;
    while (global.mnfight == 1 && calls < 200) scr_blconskip(*caller, 15), ++calls;
    EXPECT_EQ(calls, 90);
}

TEST_F(Battle, AtTheTurnsEndADownedHeroHealsAnEighthUntilItStandsUp) {
    party({{{1, 90, 90}, {2, -20, 100}, {}}});
    global.charmove[1] = global.charcantarget[1] = 0;
    enemies({1, 0, 0});
    scr_mnendturn();
    EXPECT_EQ(hp(2), -7);
    EXPECT_EQ(global.charmove[1], 0);
    scr_mnendturn();
    EXPECT_EQ(hp(2), 17);  // 6 after the heal: raised to a sixth of 100
    EXPECT_EQ(global.charmove[1], 1);
    EXPECT_EQ(global.myfight, 0);
    EXPECT_EQ(global.charturn, 0);
}

TEST_F(Battle, TheFirstChooserIsTheFirstHeroWhoCanMove) {
    party({{{1, -50, 90}, {2, 90, 100}, {}}});
    global.charmove[0] = 0;
    enemies({1, 0, 0});
    scr_mnendturn();
    EXPECT_EQ(global.charturn, 1);
}

TEST_F(Battle, AForcedWinEndsTheBattleAtTheEndOfTheWave) {
    enemies({1, 0, 0});
    global.flag[velflags::forcewin] = 1;
    scr_mnendturn();
    EXPECT_EQ(global.myfight, 7);
    EXPECT_EQ(global.mnfight, -1);
}

TEST_F(Battle, NobodyLeftMeansVictoryNotTheNextAction) {
    enemies({0, 0, 0});
    global.charaction[0] = 1;
    scr_attackphase();
    EXPECT_EQ(global.myfight, 7);
}

}  // namespace
