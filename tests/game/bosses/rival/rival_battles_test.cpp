// The rival's two battles started from the battle tester, as a player reaches them there: how
// each ends and what the outcome flag then holds, and the city rival's wire enemies.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/rival/coaster.h"
#include "game/bosses/rival/rival.h"
#include "game/bosses/ulwickb2/obj_ulwickb2_enemy.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/enemies/city/zipcoil.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

using ow_test::Button;

class RivalBattle : public present_test::Screen {
protected:
    void start(double encounter, double flagno, std::array<double, 3> heroes) {
        party(heroes, 999);
        global.encounterno = encounter;
        global.flag[velflags::encounterflagno] = flagno;
        global.gold = 0;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        frame(120);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>());
    }
    // Until the battle is over, the player closing every text as it comes.
    // The heroes' choices made: the menu's text is gone.
    void menu_done() {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
    // The player's own way through: on Vrell's turn ACT, the first enemy's name and the ACT in
    // the left column's second row (down once); any companion whose turn comes defends; every
    // text closed as it comes. The number of Vrell's turns, or -1 if the battle did not end.
    int act_second_row_until_over(int frames = 40000) {
        int turns = 0;
        for (int i = 0; i < frames && eng::exists<obj_battlecontroller>(); ++i) {
            if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0 && global.charturn <= 2) {
                const bool vrell = global.charturn == 0;
                if (vrell) ++turns;
                const double want = vrell ? 1 : 4;
                const size_t h = size_t(global.charturn);
                for (int k = 0; k < 8 && global.bmenucoord[0][h] != want; ++k) press(Button::right), frame();
                EXPECT_EQ(global.bmenucoord[0][h], want);
                press(Button::confirm), frame(2);
                if (vrell) {
                    EXPECT_EQ(global.bmenuno, 11) << "the enemy's name to act on, turn " << turns;
                    press(Button::confirm), frame(2);
                    EXPECT_EQ(global.bmenuno, 9) << "the ACT list";
                    press(Button::down), frame(2);
                    EXPECT_EQ(global.bmenucoord[9][0], 2);
                    press(Button::confirm), frame(2);
                }
                continue;
            }
            if (i % 6 == 0) press(Button::confirm);
            else frame();
        }
        return eng::exists<obj_battlecontroller>() ? -1 : turns;
    }
    bool to_the_end(int frames = 900) {
        for (int i = 0; i < frames && eng::exists<obj_battlecontroller>(); ++i) {
            if (i % 6 == 0) press(Button::confirm);
            else frame();
        }
        return !eng::exists<obj_battlecontroller>();
    }
};

// Spared is played from the menu below; killed keeps the blow that empties his HP written here.
TEST_F(RivalBattle, TheCoasterRivalsClosingAfterAFatalBlowRecordsKilledWithoutMoney) {
    struct Case {
        double hp;
        double outcome;
    };
    for (const Case c : {Case{0, 1}}) {
        start(58, velflags::enc_rivalcoaster, {1, 2, 3});
        EXPECT_EQ(eng::count<o_coaster_hero>(), 3);
        EXPECT_FALSE(eng::exists<obj_battleback>()) << "fought on the track, not the backdrop";
        auto* r = eng::find<obj_ulwickb_enemy>(0);
        ASSERT_NE(r, nullptr);
        global.monsterhp[0] = c.hp;
        if (c.hp > 0) global.mercymod[0] = 100;
        r->endcon = 1;  // as a ride's close at full mercy, or a blow that empties his HP, does
        ASSERT_TRUE(to_the_end()) << "hp " << c.hp;
        EXPECT_EQ(global.flag[velflags::enc_rivalcoaster], c.outcome) << "hp " << c.hp;
        EXPECT_EQ(global.gold, 0) << "no rewards";
        EXPECT_FALSE(eng::exists<o_coaster_hero>()) << "the carts leave with him";
        TearDown();
        SetUp();
    }
}

TEST_F(RivalBattle, TheCoasterRivalSparedByEveryoneBumpingFromTheMenu) {
    start(58, velflags::enc_rivalcoaster, {1, 2, 3});
    ASSERT_NE(eng::find<obj_ulwickb_enemy>(0), nullptr);
    const double hp0 = global.monsterhp[0];
    const int turns = act_second_row_until_over();  // BumpX: the whole party rides
    ASSERT_GE(turns, 0) << "the rides' bumps filled his mercy and his cart broke";
    EXPECT_EQ(turns, 6) << "three bumps of 6 a ride: full on the sixth";
    EXPECT_EQ(global.flag[velflags::enc_rivalcoaster], 2) << "spared";
    EXPECT_EQ(global.monsterhp[0], hp0) << "bumps are no blows";
    EXPECT_EQ(global.gold, 0) << "no rewards";
    EXPECT_FALSE(eng::exists<o_coaster_hero>()) << "the carts leave with him";
}

TEST_F(RivalBattle, TheCityRivalSummonsTwoWireEnemiesAtHisThirdTalk) {
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    auto* r = eng::find<obj_ulwickb2_enemy>(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(global.monster[1] + global.monster[2], 0) << "alone at first";
    r->turns = 2;
    menu_done();
    global.myfight = -1;
    global.mnfight = 1;
    for (int i = 0; i < 200 && !r->summoning && global.mnfight == 1; ++i) {
        if (i % 6 == 0) press(Button::confirm);
        else frame();
    }
    frame(25);
    EXPECT_EQ(eng::count<obj_zipcoil_enemy>(), 2);
    EXPECT_EQ(global.monster[1] + global.monster[2], 2);
    eng::with<obj_zipcoil_enemy>([](obj_zipcoil_enemy& w) {
        EXPECT_EQ(w.talkwait, 2) << "from the end of this talk they speak, and he ends the talk";
    });
}

// The city rival met from the menu as a player does: Vrell's choice made with the arrows and
// confirm (ACT, his name, Play Smart, which Ivrana joins), every text closed as it comes.
TEST_F(RivalBattle, TheCityRivalSparedByPlayingSmartFromTheMenu) {
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    auto* r = eng::find<obj_ulwickb2_enemy>(0);
    ASSERT_NE(r, nullptr);
    const double hp0 = global.monsterhp[0];
    const int turns = act_second_row_until_over();  // Play Smart, which Ivrana joins
    ASSERT_GE(turns, 0) << "the battle ended";
    EXPECT_EQ(global.flag[velflags::enc_rivalcity], 2) << "spared";
    EXPECT_EQ(global.monsterhp[0], hp0) << "no blow struck";
    EXPECT_EQ(turns, 7) << "Play Smart's 16 fills his mercy on the seventh turn";
    EXPECT_GE(global.gold, 100) << "sparing him pays his 100";
    EXPECT_FALSE(eng::exists<obj_ulwickb2_postBattle_ivrana>()) << "Ivrana stays with the party";
}

TEST_F(RivalBattle, TheCityRivalBeatenLeavesIvranasFigureAndFailsTheRoute) {
    // Beaten: at 0 HP he leaves the battle and stays on screen; at progress 5 the route fails.
    global.flag[velflags::sidebprogress] = 5;
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    auto* r = eng::find<obj_ulwickb2_enemy>(0);
    ASSERT_NE(r, nullptr);
    global.monsterhp[0] = 0;
    menu_done();
    scr_monsterdefeat(*r);
    bool figure = false;
    for (int i = 0; i < 900 && eng::exists<obj_battlecontroller>(); ++i) {
        if (i % 6 == 0) press(Button::confirm);
        else frame();
        figure = figure || eng::exists<obj_ulwickb2_postBattle_ivrana>();
    }
    EXPECT_TRUE(figure) << "Ivrana's figure stands in her place";
    EXPECT_EQ(global.flag[velflags::sidebfailed], 1) << "the route failed";
    EXPECT_EQ(global.flag[velflags::enc_rivalcity], 1);
}

TEST_F(RivalBattle, TheCityRivalFrozenByTheIceSpellTakesIvranaAway) {
    // Frozen: the ice spell's effect hands over to his ending, which takes Ivrana away.
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    auto* r = eng::find<obj_ulwickb2_enemy>(0);
    menu_done();
    global.myfight = -1;
    global.mnfight = -1;
    r->sidebcon = 1;
    // The battle is won; its end is the scene's (kind 1), so the battle tester stays on it.
    for (int i = 0; i < 1500 && global.myfight != 7; ++i) {
        if (i % 6 == 0) press(Button::confirm);
        else frame();
    }
    ASSERT_EQ(global.myfight, 7);
    EXPECT_EQ(r->sidebcon, 11);
    EXPECT_EQ(global.flag[velflags::sidebprogress], 6);
    EXPECT_EQ(global.flag[velflags::novictorytext], 1);
    EXPECT_EQ(global.char_[1], 0) << "Ivrana left the party";
    EXPECT_EQ(global.gold, 0);
    EXPECT_EQ(global.flag[velflags::enc_rivalcity], 2);
    EXPECT_EQ(global.flag[velflags::rivalicecasts], 0);
}

TEST_F(RivalBattle, IvranaRefusesTheIceSpellFourTimesAndTheMenuComesBack) {
    // The spell the alley taught her wants the whole gauge: with the thorn ring, all 250 TP.
    scr_spellget(4, 10);
    global.charweapon[4] = 13;
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    global.tension = global.maxtension;
    frame(10);
    // Vrell defends; on Ivrana's turn the player opens MAGIC and picks the ice spell.
    for (int i = 0; i < 4; ++i) press(Button::right), frame(2);
    press(Button::confirm);
    frame(4);
    ASSERT_EQ(global.charturn, 1) << "Ivrana's turn";
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        if (global.bmenuno != 2) {
            press(Button::right), frame(2);
            press(Button::confirm), frame(2);
        }
        ASSERT_EQ(global.bmenuno, 2) << "her MAGIC list";
        int ice = -1;
        for (int n = 0; n < 12; ++n)
            if (global.battlespell[1][size_t(n)] != 0 && global.battlespellcost[1][size_t(n)] == global.maxtension) ice = n;
        ASSERT_GE(ice, 0) << "the ice spell is on her list";
        for (int i = 0; i < 12 && global.bmenucoord[2][1] < ice; ++i) {
            press(global.bmenucoord[2][1] + 2 <= ice ? Button::down : Button::right);
            frame(2);
        }
        ASSERT_EQ(global.bmenucoord[2][1], ice);
        press(Button::confirm);
        frame(2);
        EXPECT_TRUE(eng::exists<obj_writer>()) << "she answers";
        for (int i = 0; i < 300 && global.bmenuno != 2; ++i) {
            if (i % 6 == 0) press(Button::confirm);
            else frame();
        }
        EXPECT_EQ(global.bmenuno, 2) << "back to the MAGIC list";
        EXPECT_EQ(global.charturn, 1) << "still her turn: the spell was not cast";
    }
    EXPECT_EQ(global.flag[velflags::rivalicecasts], 4);
    EXPECT_FALSE(exists_named("obj_spell_snowgrave"));
}

}  // namespace
