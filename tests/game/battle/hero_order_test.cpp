// Who chooses next and what stepping back undoes; re-aiming at a living enemy; the MAGIC list
// built from the heroes' ACTs and spells.
#include "battle_fixture.h"
#include "game/battle/hero_order.h"
#include "game/core/flags.h"

using namespace battle_test;

namespace {

TEST_F(Battle, TheNextChooserSkipsTheDownedAndThoseInTheProtagonistsAct) {
    struct Case {
        std::array<double, 3> hp;
        std::array<double, 3> acting;
        double from, want;  // 3: the choosing ended
    };
    // Row two passes over slot 1 at -5 HP. Row three passes over nobody, since slot 1 is the one
    // hero not in the act. In row four all are acting, so the choosing ends at once, as it does
    // after slot 2.
    const Case cases[] = {
        {{90, 90, 90}, {0, 0, 0}, 0, 1},
        {{90, -5, 90}, {0, 0, 0}, 0, 2},
        {{90, 90, 90}, {1, 0, 1}, 0, 1},
        {{90, 90, 90}, {1, 1, 1}, 0, 3},
        {{90, 90, 90}, {0, 0, 0}, 1, 2},
        {{90, 90, -1}, {0, 0, 0}, 1, 3},
        {{90, 90, 90}, {0, 0, 0}, 2, 3},
    };
    for (const Case& c : cases) {
        party({{{1, c.hp[0], 90}, {2, c.hp[1], 90}, {3, c.hp[2], 90}}});
        enemies({1, 0, 0});
        global.acting = {c.acting[0], c.acting[1], c.acting[2], 0};
        global.charturn = c.from;
        // A row that ends the choosing moves the battle on, so each case starts again from phase
        // 0, in which heroes choose.
        global.myfight = 0;
        scr_nexthero();
        // With nobody left the choosing ends: the heroes' turn moves on (charturn 3).
        EXPECT_EQ(global.charturn, c.want) << "from " << c.from;
    }
}

TEST_F(Battle, SteppingBackRestoresTheTensionTheHeroStartedWith) {
    party({{{1, 90, 90}, {2, 90, 90}, {3, 90, 90}}});
    enemies({1, 0, 0});
    global.tension = 10;
    // temptension holds, per hero, the tension at the moment that hero began choosing. It is what
    // stepping back returns to.
    global.temptension[0] = 10;
    global.charturn = 0;
    global.charaction[0] = 10;  // DEFEND already gave its TP
    // DEFEND's 40 on top of the starting 10. scr_nexthero then records this 50 as slot 1's own
    // starting point.
    global.tension = 50;
    scr_nexthero();
    EXPECT_EQ(global.temptension[1], 50);
    global.charaction[1] = 1;
    // Going from slot 1 to slot 0 must restore slot 0's record of 10, not slot 1's 50, or the TP
    // from DEFEND could be kept and earned again. Both heroes' actions are cleared.
    scr_prevhero();
    EXPECT_EQ(global.charturn, 0);
    EXPECT_EQ(global.tension, 10);
    EXPECT_EQ(global.charaction[0], 0);
    EXPECT_EQ(global.charaction[1], 0);
}

TEST_F(Battle, SteppingBackFromTheThirdSkipsAHeroThatCannotMove) {
    party({{{1, 90, 90}, {2, -10, 90}, {3, 90, 90}}});
    global.charmove[1] = 0;
    global.charturn = 2;
    global.chartarget[2] = 2;
    scr_prevhero();
    EXPECT_EQ(global.charturn, 0);
    global.charmove[0] = 0;
    global.charturn = 2;
    // Set to a nonzero value so that the clearing checked below can be seen.
    global.chartarget[2] = 2;
    scr_prevhero();
    EXPECT_EQ(global.charturn, 2);  // nobody to go back to: a clean record instead
    EXPECT_EQ(global.chartarget[2], 0);
}

TEST_F(Battle, RetargetingGoesForwardToSlotTwoThenZeroThenOne) {
    struct Case {
        std::array<double, 3> standing;
        double from, want, cancel;
    };
    // A target still standing is kept, as in the last row. Otherwise slots are tried in the order
    // 2, 0, 1: from 1 with only slot 0 standing, 2 is empty and 0 is taken. With no enemy left the
    // target becomes 3 and the attack is cancelled.
    const Case cases[] = {
        {{1, 0, 1}, 1, 2, 0}, {{1, 0, 0}, 1, 0, 0}, {{0, 1, 0}, 2, 1, 0},
        {{0, 0, 1}, 0, 2, 0}, {{0, 0, 0}, 0, 3, 1}, {{1, 1, 1}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        enemies(c.standing);
        global.chartarget[0] = c.from;
        scr_retarget(*caller, 0);
        EXPECT_EQ(global.chartarget[0], c.want) << "from " << c.from;
        // The row after the empty field expects 0 again, so a cancel from an earlier call must not
        // linger on the caller.
        EXPECT_EQ(num("cancelattack"), c.cancel);
    }
}

TEST_F(Battle, CompanionActsComeFirstInTheMagicListWithTheirSpellsAfter) {
    party({{{1, 90, 90}, {2, 90, 90}, {}}});
    enemies({1, 0, 0});
    // The ACT tables go by enemy, then row; the battlespell tables go by hero slot, then row. The
    // enemy's row 2 therefore turns up as row 2 of slot 1's list.
    global.canactzun[0][2] = 1;
    global.actnamezun[0][2] = "Tease";
    global.actcostzun[0][2] = 32;
    scr_spellmenu_setup();
    EXPECT_EQ(global.battlespell[1][0], 0);
    // -1 marks an entry as an ACT rather than a spell, while 0 is a row with nothing to offer. The
    // count of 3 below includes the two empty rows before it.
    EXPECT_EQ(global.battlespell[1][2], -1);
    EXPECT_EQ(global.battlespellname[1][2], "Tease");
    EXPECT_EQ(global.battlespellcost[1][2], 32);
    EXPECT_EQ(global.battlespellspecial[1][2], 2);
    EXPECT_EQ(global.battleactcount[1], 3);
    // An enemy of another type beside slot 0's: the entry reads as the generic action.
    global.monster[1] = 1;
    global.monstertype[1] = 2;
    // The list is a snapshot, so it has to be built again before the second enemy can change the
    // entry's name.
    scr_spellmenu_setup();
    EXPECT_EQ(global.battlespellname[1][2], "Z-Action");
}

TEST_F(Battle, CursorMemorySurvivesTurnsOnlyWhenKept) {
    global.bmenucoord[4][1] = 5;
    global.flag[velflags::keepbattlecursor] = 1;
    scr_battlecursor_memory_reset();
    EXPECT_EQ(global.bmenucoord[4][1], 5);
    // The same call now clears the remembered position, so the flag alone decides whether the 5
    // survives.
    global.flag[velflags::keepbattlecursor] = 0;
    scr_battlecursor_memory_reset();
    EXPECT_EQ(global.bmenucoord[4][1], 0);
}

}  // namespace
