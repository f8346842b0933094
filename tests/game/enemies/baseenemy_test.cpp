// The generic enemy's turn: a balloon each, the talk ending on its timer, the heart flying
// into the box, and on the twelfth frame of the wave its pattern and its flavour line.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/blcon.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/enemies/obj_baseenemy.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// Two enemies in slots 0 and 1, ready to talk: mnfight 1 with myfight -1 is the talk, mnfight 2
// the wave, and mnfight 0 with myfight 3 an ACT. A test reaches a later state by writing these
// globals instead of playing up to it.
class GenericEnemy : public BattleRoom {
protected:
    obj_baseenemy* e[2] = {};
    // The order matters: the base room first, then the encounter's tables, then each slot's stats
    // and instance. monster_in_slot is read only once the instance is made, and its unchecked cast
    // needs encounter 1 to put an obj_baseenemy in both slots.
    void SetUp() override {
        BattleRoom::SetUp();
        eng::world().create<obj_herovrell>(80, 140);
        scr_encountersetup(1);
        for (int s = 0; s < 2; ++s) {
            scr_monster_statreset(s);
            scr_monster_makeinstance(s);
            e[s] = static_cast<obj_baseenemy*>(monster_in_slot(s));
        }
        global.mnfight = 1;
        global.myfight = -1;
    }
    // Calls only the two enemies' own step, in slot order. Balloons, writers and controllers stay
    // where they are unless a test also calls frame().
    void step_enemies(int n = 1) {
        for (int i = 0; i < n; ++i)
            for (auto* x : e) x->step();
    }
};

TEST_F(GenericEnemy, EachTalksInItsBalloonOverOneDarkening) {
    step_enemies();
    EXPECT_EQ(eng::count<obj_battleblcon>(), 2);
    EXPECT_EQ(eng::count<obj_darkener>(), 1);
    EXPECT_EQ(e[0]->talked, 1);
    EXPECT_EQ(e[0]->mytarget, 4);
    EXPECT_EQ(global.targeted[0], 1);
    auto* b = eng::find<obj_battleblcon>();
    EXPECT_EQ(b->x, e[0]->x - 160);
}

TEST_F(GenericEnemy, TheTalkEndsOnItsNinetiethFrameAndTheHeartFliesIn) {
    // Stops one step short of the change, so the single step after it pins the end of the talk to
    // the ninetieth.
    step_enemies(89);
    EXPECT_EQ(global.mnfight, 1);
    step_enemies();
    EXPECT_EQ(global.mnfight, 2);
    EXPECT_EQ(eng::count<obj_moveheart>(), 1);
    EXPECT_EQ(eng::count<obj_growtangle>(), 1);
    EXPECT_EQ(global.inv, 0);
}

TEST_F(GenericEnemy, OnTheTwelfthFrameOfTheWaveEachStartsAPattern) {
    global.mnfight = 2;
    // The talk is skipped here, so the target it would have left (4, as the balloon test shows) is
    // written by hand. The controllers must carry it on as their own target.
    for (auto* x : e) x->mytarget = 4;
    step_enemies(11);
    EXPECT_EQ(eng::count<obj_dbulletcontroller>(), 0);
    // The wave's length is already raised to at least 120 before any pattern exists. The pattern
    // started one step later lifts it to at least 140.
    EXPECT_GE(global.turntimer, 120);
    step_enemies();
    ASSERT_EQ(eng::count<obj_dbulletcontroller>(), 2);
    EXPECT_GE(global.turntimer, 140);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(e[s]->attacked, 1);
        EXPECT_EQ(e[s]->turns, 1);
        // Either pattern may come up, so the test accepts both names here and below ties the
        // controller's type to the name chosen: 0 for HomingDiamonds, 1 for RisingDiamonds.
        const std::string& n = global.monsterattackname[size_t(s)];
        EXPECT_TRUE(n == "HomingDiamonds" || n == "RisingDiamonds") << n;
    }
    eng::with<obj_dbulletcontroller>([&](obj_dbulletcontroller& c) {
        EXPECT_EQ(c.damage, 7 * 5);
        EXPECT_EQ(c.target, 4);
        // creator is the slot number, so it finds the name stored by the same enemy that made the
        // controller.
        const std::string& n = global.monsterattackname[size_t(c.creator)];
        EXPECT_EQ(c.type, n == "HomingDiamonds" ? 0 : 1);
    });
}

TEST_F(GenericEnemy, AnEnemyAtAThirdOfItsHPGivesTheNextMenuLine) {
    auto* bc = eng::world().create<obj_battlecontroller>(0, 0);
    for (int round = 0; round < 10; ++round) {
        global.mnfight = 2;
        // Reset every round, or a priority left by the round before would satisfy the check by
        // itself.
        bc->messagepriority = -1;
        global.monsterhp[1] = 43;  // 130 / 3 and a little less
        // Both must go back to 0, since twelve more steps only reach the attack again if the enemy
        // counts from the start and has not yet attacked.
        for (auto* x : e) x->attacked = 0, x->rtimer = 0;
        step_enemies(12);
        EXPECT_GE(bc->messagepriority, 100);
    }
}

// The template leaves its words to the enemies built on it: no balloon line (not even at full
// mercy), no menu line, and ACT boxes with nothing to read that close by themselves.
TEST_F(GenericEnemy, ItsLinesAreEmptyAndItsActBoxesCloseAtOnce) {
    global.mercymod[0] = global.mercymax[0] = 100;
    step_enemies();
    frame();  // the balloons make their writers
    // A failed ASSERT inside the lambda leaves only the lambda. The counter rises after the
    // checks, so a total of 2 shows that both balloons existed and had a writer.
    int balloons = 0;
    eng::with<obj_battleblcon>([&](obj_battleblcon& b) {
        auto* w = eng::get<obj_writer>(int(b.mywriter));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mystring, "");
        ++balloons;
    });
    EXPECT_EQ(balloons, 2);
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    auto* bc = eng::world().create<obj_battlecontroller>(0, 0);
    global.mnfight = 2;
    bc->messagepriority = -1;
    // A line that is not empty, so finding "" afterwards proves the enemy wrote over it.
    global.battlemsg[0] = "* It is known.";
    step_enemies(12);
    EXPECT_EQ(global.battlemsg[0], "");
    // Writers left from earlier would spoil the count of exactly one after the ACT.
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    global.mnfight = 0;
    global.myfight = 3;
    e[0]->acting = 1;  // Check
    e[0]->step();
    EXPECT_EQ(eng::count<obj_writer>(), 1);
    frame(2);
    EXPECT_EQ(eng::count<obj_writer>(), 0);
}

TEST_F(GenericEnemy, VictoryFillsTheMercyAndShowsTheSparedPose) {
    global.myfight = 3;
    global.mnfight = 0;
    e[0]->acting = 3;
    e[0]->step();
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(e[0]->actcon, 1);
}

TEST_F(GenericEnemy, AnEnemyThatLeftTheBattleStopsAttacking) {
    // Only the slot's flag is cleared. The instance is still stepped with the other one, so the
    // single controller shows that the enemy itself checks the flag.
    global.monster[1] = 0;
    global.mnfight = 2;
    step_enemies(12);
    EXPECT_EQ(eng::count<obj_dbulletcontroller>(), 1);
}

}  // namespace

namespace {

// Starts from the bare battle room, without the two enemies above; each test fills slot 0 itself.
class OlderForm : public be_test::BattleRoom {};

TEST_F(OlderForm, VictoryAddsTwoHundredMercyWithoutAClamp) {
    global.monstertype[0] = 1;
    // Type and instance type are written by hand in place of an encounter's set-up, and must be
    // there before the stats are reset and the instance is made from them.
    global.monsterinstancetype[0] = obj_placeholderenemy::static_type().id;
    scr_monster_statreset(0);
    scr_monster_makeinstance(0);
    auto* e = static_cast<obj_placeholderenemy*>(monster_in_slot(0));
    ASSERT_NE(e, nullptr);
    // Starting at 50 tells the cases apart: adding gives 250, a clamp would give 100 and a plain
    // assignment 200.
    global.mercymod[0] = 50;
    global.myfight = 3;
    e->acting = 3;
    e->step();
    EXPECT_EQ(global.mercymod[0], 250);
}

TEST_F(OlderForm, TheRunAwayACTHoldsTheTurnAtTheWavesEnd) {
    // Has to exist before the step, because the enemy's result is read back from the controller's
    // noreturn.
    eng::world().create<obj_battlecontroller>(0, 0);
    global.monstertype[0] = 1;
    global.monsterinstancetype[0] = obj_placeholderenemy::static_type().id;
    scr_monster_statreset(0);
    scr_monster_makeinstance(0);
    auto* e = static_cast<obj_placeholderenemy*>(monster_in_slot(0));
    e->battlecancel = 2;
    // Puts the enemy straight at the end of its wave: it counts as having attacked, and turntimer
    // 1 leaves one step. That step moves battlecancel from 2 to 3.
    e->attacked = 1;
    global.mnfight = 2;
    global.myfight = -1;
    global.turntimer = 1;
    e->step();
    EXPECT_EQ(battlecontroller()->noreturn, 1);
    EXPECT_EQ(e->battlecancel, 3);
    EXPECT_EQ(e->con, 2);
}

}  // namespace
