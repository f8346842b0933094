// The controller in a room: what a battle starts with, the heroes choosing through the menus
// with step-back, the panel, and the victory's rewards.
#include "battle_fixture.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/core/flags.h"
#include "engine/render/surface.h"
#include "game/core/gamestart.h"

using namespace battle_test;
using ow_test::cancel;
using ow_test::confirm;
using ow_test::down;
using ow_test::left;
using ow_test::right;

namespace {

class Controller : public Battle {
protected:
    obj_battlecontroller* bc = nullptr;
    // Each hero is given as character, HP and max HP. The party is in place before the controller
    // is made and the enemies join after it, then one frame runs. Tension is set to 0 on the way,
    // so a test that needs some must set it after this call.
    void start(std::array<Hero, 3> heroes = {{{1, 90, 90}, {2, 110, 110}, {3, 70, 70}}}) {
        global.monstertype = {0, 0, 0};
        party(heroes);
        bc = eng::instance_create<obj_battlecontroller>(0, 0);
        enemies({1, 1, 0});
        frame();
    }
    // Presses, each followed by frames enough for the menus' input buffers to run out.
    void keys(std::initializer_list<Button> list) {
        for (Button b : list) {
            press(b);
            frame(3);
        }
    }
};

TEST_F(Controller, ABattleStartsInTheMenuWithEverythingReset) {
    // These leftovers are all different from what a new battle should hold, so a reset that was
    // skipped would show.
    global.tension = 200;
    global.flag[velflags::battleresult] = 2;
    global.flag[velflags::forcewin] = 1;
    global.at[1] = 5;
    global.itemat[1] = {2, 1, 0, 0};
    start();
    EXPECT_EQ(global.fighting, 1);
    EXPECT_EQ(global.myfight, 0);
    EXPECT_EQ(global.mnfight, 0);
    EXPECT_EQ(global.charturn, 0);
    EXPECT_EQ(global.tension, 0);
    EXPECT_EQ(global.turntimer, 120);
    EXPECT_EQ(global.flag[velflags::battleresult], 0);
    EXPECT_EQ(global.flag[velflags::forcewin], 0);
    // The hero's own attack and his items add up: 5 + 2 + 1 = 8. The sum is stored by party slot
    // (0), while at and itemat go by character (1).
    EXPECT_EQ(global.battleat[0], 8);
    EXPECT_EQ(bc->chartotal, 3);
    EXPECT_EQ(bc->charpos[2], 2);
}

TEST_F(Controller, AmbushesGiveTheEnemiesTheFirstMoveOrTheHeroesAQuarterOfTheTension) {
    global.ambush = 1;
    start();
    EXPECT_EQ(global.myfight, -1);
    EXPECT_EQ(global.mnfight, 1);
    // Heroes choose in slots 0 to 2, so a turn of 3 is past the last one and nobody gets to
    // choose.
    EXPECT_EQ(global.charturn, 3);
    EXPECT_EQ(global.ambush, 0);
    // Run by hand so that the second ambush starts from a fresh room rather than from the first
    // battle.
    SetUp();
    global.ambush = 2;
    start();
    // A quarter of a full tension of 250 is 62.5, rounded up to 63.
    EXPECT_EQ(global.tension, 63);
    EXPECT_EQ(global.myfight, 0);
}

TEST_F(Controller, DefendGivesTensionAndSteppingBackTakesItAway) {
    start();
    // Both input buffers are emptied so that the very first press is taken.
    bc->onebuffer = bc->twobuffer = -1;
    keys({left, confirm});  // DEFEND is one to the left of FIGHT
    EXPECT_EQ(global.tension, 40);
    EXPECT_EQ(global.charaction[0], 10);
    EXPECT_EQ(global.charturn, 1);
    keys({cancel});
    EXPECT_EQ(global.charturn, 0);
    EXPECT_EQ(global.tension, 0);
    EXPECT_EQ(global.charaction[0], 0);
}

TEST_F(Controller, SteppingBackAfterAFirstStrikeKeepsTheBonusTension) {
    global.ambush = 2;
    start();
    bc->onebuffer = bc->twobuffer = -1;
    ASSERT_EQ(global.tension, 63);
    keys({left, confirm});  // DEFEND
    EXPECT_EQ(global.tension, 103);
    keys({cancel});
    EXPECT_EQ(global.charturn, 0);
    // DEFEND brought 63 up to 103, and stepping back takes off just those 40. Clearing the tension
    // instead would pass the test above but fail here.
    EXPECT_EQ(global.tension, 63);
}

TEST_F(Controller, FightRecordsTheEnemyUnderTheCursorAndPassesOn) {
    start();
    // The first confirm takes FIGHT and opens the enemy list, down moves from slot 0 to slot 1,
    // and the second confirm records that slot.
    keys({confirm, down, confirm});
    EXPECT_EQ(global.charaction[0], 1);
    EXPECT_EQ(global.chartarget[0], 1);
    EXPECT_EQ(global.faceaction[0], 1);
    EXPECT_EQ(global.charturn, 1);
    EXPECT_EQ(global.bmenuno, 0);
}

TEST_F(Controller, TargetListsOnlyStopOnEnemiesInTheBattle) {
    start();
    // With slots 0 and 1 empty the cursor has to open on slot 2, and down, finding no other enemy,
    // has to leave it there.
    enemies({0, 0, 1});
    keys({confirm});
    EXPECT_EQ(global.bmenuno, 1);
    EXPECT_EQ(global.bmenucoord[1][0], 2);
    keys({down, confirm});
    EXPECT_EQ(global.chartarget[0], 2);
}

TEST_F(Controller, AnItemChosenByOneHeroIsNotOfferedToTheNext) {
    global.item = {1, 5, 0};
    start();
    keys({right, right, confirm});  // ITEM
    ASSERT_EQ(global.bmenuno, 4);
    keys({confirm});  // the first item heals one ally: choose whom
    ASSERT_EQ(global.bmenuno, 7);
    keys({confirm});
    EXPECT_EQ(global.charaction[0], 4);
    EXPECT_EQ(global.charspecial[0], 201);
    EXPECT_EQ(global.charturn, 1);
    // The first index of tempitem is the place in the list and the second is the hero. For hero 1
    // item 1 is gone and 5 has moved up, while hero 0's list and global.item still hold it, which
    // is what lets stepping back restore the choice.
    EXPECT_EQ(bc->tempitem[0][1], 5);
    EXPECT_EQ(global.item[0], 1);  // spent only when the choosing ends
    keys({cancel});
    EXPECT_EQ(bc->tempitem[0][0], 1);
}

TEST_F(Controller, ItemWithNothingToUseStaysOnTheCommandRow) {
    global.item = {};
    start();
    keys({right, right, confirm});
    EXPECT_EQ(global.bmenuno, 0);
    // The sound plays even though the menu does not open, so it is no sign that a choice was
    // accepted.
    EXPECT_TRUE(played("snd_select"));
}

TEST_F(Controller, AnActNeedingAnAbsentCompanionCannotBeChosen) {
    start({{{1, 90, 90}, {3, 70, 70}, {}}});
    // Both arrays go by enemy slot and then by ACT. ACT 0 asks for character 2, and the party here
    // is 1 and 3.
    global.canact[0][0] = 1;
    global.actactor[0][0] = 2;  // with Zunka, who is not in the party
    global.canact[0][1] = 1;
    global.actactor[0][1] = 1;
    keys({right, confirm, confirm});
    ASSERT_EQ(global.bmenuno, 9);
    keys({confirm});
    EXPECT_EQ(global.bmenuno, 9);
    EXPECT_EQ(global.charaction[0], 0);
    // Left from ACT 0 lands on ACT 1, which needs nobody but the hero himself.
    keys({left, confirm});  // the ACT he can do alone
    EXPECT_EQ(global.charaction[0], 9);
    EXPECT_EQ(global.actingchoice[0], 1);
    EXPECT_EQ(global.charturn, 1);
}

TEST_F(Controller, ASpellCostingMoreThanTheTensionCannotBeCast) {
    start({{{1, 90, 90}, {3, 70, 70}, {}}});
    // Spells go by party slot and then by place in the list, so this is the first spell of the
    // hero in slot 1. Its cost of 80 is twice the tension set below.
    global.battlespell[1][0] = 2;
    global.battlespellcost[1][0] = 80;
    global.tension = 40;
    keys({confirm, down, confirm});  // Vrell fights
    ASSERT_EQ(global.charturn, 1);
    keys({right, confirm});
    ASSERT_EQ(global.bmenuno, 2);
    keys({confirm});
    EXPECT_EQ(global.bmenuno, 2);
    // The cost is still put up for display although the spell is refused.
    EXPECT_EQ(global.tensionselect, 80);
}

TEST_F(Controller, ThePanelRisesInElevenFrames) {
    start();
    // start() has already run a frame, so the panel is put back to the bottom before its rise is
    // recorded.
    bc->bp = 0;
    bc->intro = 1;
    std::vector<double> seen;
    for (int i = 0; i < 11; ++i) {
        frame();
        seen.push_back(bc->bp);
    }
    // It climbs by 30 up to 120, then by 13, 8, 4, 3, 2, 1 and 1 to rest at 152, and intro drops
    // to 0 on arrival.
    EXPECT_EQ(seen, (std::vector<double>{30, 60, 90, 120, 133, 141, 145, 148, 150, 151, 152}));
    EXPECT_EQ(bc->intro, 0);
}

TEST_F(Controller, APartyOfTwoStandsAtItsOffsetsWithHpBarsInTheHeroesColours) {
    start({{{1, 1, 160}, {4, 30, 60}, {}}});
    frame(12);  // the panel is up
    // Pixel values keep red in the lowest byte: 65535 is 0x00FFFF, yellow; 16776960 is 0xFFFF00,
    // cyan; 128 is a dark red.
    auto px = [](int x, int y) { return eng::surface_getpixel(eng::application_surface(), x, y); };
    const int y0 = 336 + 11 + 4;  // the bar's rows, below the panel's base line
    // Vrell at 1 of 160 HP, choosing, so his panel is lifted 32: one pixel of fill, then the
    // dark red.
    EXPECT_EQ(px(108 + 128, y0 - 32), 16776960u);
    EXPECT_EQ(px(108 + 131, y0 - 32), 128u);
    // Ivrana at half: yellow to the middle of her bar, from offset 322.
    EXPECT_EQ(px(322 + 128 + 30, y0), 65535u);
    // At 30 of 60 HP the fill has to end somewhere between pixels 30 and 45 of the bar.
    EXPECT_EQ(px(322 + 128 + 45, y0), 128u);
}

TEST_F(Controller, VictoryPaysMoneyForTheEnemiesAndTheTensionLeft) {
    start();
    // Index 3 lies past the three enemy slots and holds what the whole battle pays.
    global.monstergold[3] = 10;
    global.monsterexp[3] = 7;
    global.tension = 105;
    global.gold = 5;
    bc->victory = 1;
    frame();
    EXPECT_EQ(global.gold, 5 + 10 + 20);
    EXPECT_EQ(global.xp, 7);
    EXPECT_EQ(global.myfight, 7);
    // The 30 in the text is the enemies' 10 and the 20 for the tension; the 5 already in hand is
    // left out.
    EXPECT_EQ(global.battlemsg[0], "* You won^1!&* Got 7 EXP and 30 D$./%");
}

TEST_F(Controller, WithoutRewardsTheVictorySaysSoAndPaysNothing) {
    start();
    global.monstergold[3] = 10;
    global.flag[velflags::norewards] = 1;
    bc->victory = 1;
    frame();
    // Even the 10 set above is withheld, and the text names no sums.
    EXPECT_EQ(global.gold, 0);
    EXPECT_EQ(global.battlemsg[0], "* You won the battle!/%");
}

}  // namespace

