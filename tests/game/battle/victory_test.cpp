// Growth after a battle that cost a recruit, and the three ways a lost battle ends.
#include "battle_fixture.h"
#include "game/battle/victory.h"
#include "game/core/flags.h"

using namespace battle_test;

namespace {

// Runs the level-up and game-over scripts on a prepared party and reads the growth, flags and room
// back from global state. Growth depends on the number of level-ups so far and on who is in the
// party; a defeat branches on the gameovermode flag, which has to be set before scr_gameover is
// called.
TEST_F(Battle, LevelUpsGrowThePartyByTheirCount) {
    struct Case {
        double before;  // level-ups so far
        bool ivrana;
        double vrell, zunka, ivr, at_vrell, mag_zunka, bonus_ivr_at;
    };
    const Case cases[] = {
        {0, false, 102, 102, 100, 10, 5, 10},  // the first: +2 each
        {1, false, 102, 103, 100, 10, 5, 10},  // the second: Zunka +1 more
        {9, false, 102, 103, 100, 11, 6, 10},  // the tenth: attack and magic
        {3, true, 102, 103, 104, 10, 5, 11},   // the fourth with Ivrana
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh battle, so growth from the row before does not add up.
        SetUp();
        party({{{1, 100, 100}, {2, 100, 100}, {c.ivrana ? 4.0 : 3.0, 100, 100}}});
        // Ivrana's HP is filled in even when she is not in the party: her 100 then shows that an
        // absent hero gains nothing.
        global.maxhp[4] = global.hp[4] = 100;
        for (size_t k = 1; k <= 4; ++k) global.at[k] = 10, global.mag[k] = 5;
        global.flag[velflags::levelups] = c.before;
        scr_levelup();
        EXPECT_EQ(global.maxhp[1], c.vrell) << c.before;
        EXPECT_EQ(global.maxhp[2], c.zunka) << c.before;
        EXPECT_EQ(global.maxhp[4], c.ivr) << c.before;
        EXPECT_EQ(global.at[1], c.at_vrell) << c.before;
        EXPECT_EQ(global.mag[2], c.mag_zunka) << c.before;
        EXPECT_EQ(global.at[4], c.bonus_ivr_at) << c.before;
    }
}

TEST_F(Battle, MaxHpStopsAtEachHerosCeiling) {
    party({{{1, 159, 159}, {2, 189, 189}, {3, 139, 139}}});
    // 159 + 2 would be 161, so the ceiling of 160 cuts the gain to 1; the other two are stopped
    // the same way.
    scr_levelup();
    EXPECT_EQ(global.maxhp[1], 160);
    EXPECT_EQ(global.hp[1], 160);
    EXPECT_EQ(global.maxhp[2], 190);
    EXPECT_EQ(global.maxhp[3], 140);
}

TEST_F(Battle, LosingEveryoneGoesToTheGameOverRoomWithTheScreenKept) {
    room("room_gameover");
    global.flag[velflags::gameovermode] = 0;
    scr_gameover();
    frame();
    EXPECT_EQ(room_name(), "room_gameover");
    EXPECT_GE(global.screenshot, 0);
    EXPECT_TRUE(played("snd_hurt1"));
}

TEST_F(Battle, TheRestartModeStartsTheRoomAgainWithEveryoneAtOneHp) {
    party({{{1, -40, 90}, {2, -10, 110}, {}}});
    global.fighting = 1;
    global.interact = 2;
    global.flag[velflags::gameovermode] = 2;
    scr_gameover();
    EXPECT_EQ(hp(1), 1);
    EXPECT_EQ(hp(2), 1);
    EXPECT_EQ(global.fighting, 0);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.tempflag[velflags::tempflags::roomrestarted].num(), 1);
}

}  // namespace
