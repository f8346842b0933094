// The tutorial dummy's lessons: which command moves Akwen's lesson on, and which ends it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/core/flags.h"
#include "game/enemies/obj_akwenenemy.h"
#include "game/enemies/obj_dummyenemy.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

using be_test::BattleRoom;

// Drives a single dummy in monster slot 0 by calling its step directly instead of running frames,
// so a lesson moves on one talk at a time. The outcome is read back from plot, won and the
// tutorialdummy flag.
class Tutorial : public BattleRoom {
protected:
    obj_dummyenemy* d = nullptr;
    void SetUp() override {
        BattleRoom::SetUp();
        party({1, 3, 0});
        eng::world().create<obj_battlecontroller>(0, 0);
        global.monstertype[0] = 3;
        // The type id has to be in the slot before scr_monster_makeinstance runs. It also keeps
        // the static_cast below valid, which needs slot 0 to hold an obj_dummyenemy.
        global.monsterinstancetype[0] = obj_dummyenemy::static_type().id;
        global.monstermakex[0] = 500;
        global.monstermakey[0] = 160;
        scr_monster_statreset(0);
        scr_monster_makeinstance(0);
        d = static_cast<obj_dummyenemy*>(monster_in_slot(0));
        d->firstframe = 0;
        d->attackcon = 2;
        // Starts level with the slot's HP, so that only a hit made by talk_after opens a gap
        // between the two.
        d->dummyhp = global.monsterhp[0];
    }
    // One enemy talk after Vrell's command (1 FIGHT, 10 DEFEND, 4 ITEM); `hit` lowers the HP.
    void talk_after(double command, bool hit = false) {
        global.charaction[0] = command;
        global.charspecial[0] = 0;
        if (hit) global.monsterhp[0] -= 10;
        // The talk phase is reopened by hand on each call, since no battle turn runs in between to
        // do it.
        global.mnfight = 1;
        d->talked = 0;
        d->step();
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        // Levels the two again after the step: a hit takes 450 to 440, and a later call without a
        // hit must not find that old gap.
        d->dummyhp = global.monsterhp[0];
    }
};

TEST_F(Tutorial, TheDummyIsTheTableRowAndNeverCountsAsKilledOrSpared) {
    EXPECT_EQ(global.monstername[0], "Dummy");
    EXPECT_EQ(global.monsterhp[0], 450);
    EXPECT_EQ(global.battlemsg[0], "* The tutorial begins.");
    d->step();
    EXPECT_EQ(global.flag[51], 4);
}

TEST_F(Tutorial, NineMissesMoveOnAndATenthEndsIt) {
    d->plot = 1;
    for (int i = 0; i < 9; ++i) talk_after(1);
    EXPECT_EQ(d->plot, 2);
    EXPECT_EQ(d->won, 0);
    talk_after(1);
    EXPECT_EQ(d->won, 1);
    EXPECT_EQ(global.flag[velflags::tutorialdummy], 6);
}

TEST_F(Tutorial, NineMissesAfterADefendSkipToTheSpellLesson) {
    d->plot = 1;
    talk_after(10);
    // The defend beforehand changes where the same nine misses lead: plot ends at 3, not at 2 as
    // in the test above.
    for (int i = 0; i < 9; ++i) talk_after(1);
    EXPECT_EQ(d->plot, 3);
}

TEST_F(Tutorial, AHitInTheFightLessonTeachesDefendNext) {
    d->plot = 1;
    talk_after(1, true);
    EXPECT_EQ(d->plot, 2);
    talk_after(10);
    EXPECT_EQ(d->plot, 3);
}

TEST_F(Tutorial, TheFifthDefendEndsIt) {
    d->plot = 1;
    for (int i = 0; i < 4; ++i) talk_after(10);
    EXPECT_EQ(d->won, 0);
    talk_after(10);
    EXPECT_EQ(d->won, 1);
    EXPECT_EQ(global.flag[velflags::tutorialdummy], 5);
}

// Five hits in all take 50 of the 450 HP, so the end comes from counting hits and not from HP
// running out.
TEST_F(Tutorial, TheFourthHitAfterTheFightLessonEndsIt) {
    d->plot = 1;
    talk_after(1, true);  // the lesson's own hit
    for (int i = 0; i < 3; ++i) talk_after(1, true);
    EXPECT_EQ(d->won, 0);
    talk_after(1, true);
    EXPECT_EQ(d->won, 1);
    EXPECT_EQ(global.flag[velflags::tutorialdummy], 4);
}

TEST_F(Tutorial, SparingInTheLastLessonCompletesIt) {
    d->plot = 5;
    global.charaction[0] = 2;
    // Set by hand because talk_after always clears charspecial, and this case needs 100 together
    // with command 2.
    global.charspecial[0] = 100;
    global.mnfight = 1;
    d->talked = 0;
    d->step();
    EXPECT_EQ(d->won, 1);
}

}  // namespace

namespace {

// The lesson as the battle tester's sparring key starts it, played from the menu.
class SparringLesson : public present_test::Screen {};

TEST_F(SparringLesson, FiveDefendsFromTheMenuEndTheLesson) {
    party({1, 0, 0}, 999);
    player(200, 200);
    scr_sparring_battle();
    frame(120);
    ASSERT_TRUE(eng::exists<obj_battlecontroller>());
    int defends = 0;
    // Capped at 9000 passes and nine defends, so a lesson that fails to end shows up as a wrong
    // count below and not as an endless loop.
    for (int i = 0; i < 9000 && eng::exists<obj_battlecontroller>() && defends < 9; ++i) {
        if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0) {
            for (int k = 0; k < 8 && global.bmenucoord[0][0] != 4; ++k) press(ow_test::Button::right), frame();
            ASSERT_EQ(global.bmenucoord[0][0], 4) << "DEFEND";
            press(ow_test::Button::confirm);
            defends += 1;
            // Gives the confirmed command time to leave the open menu, so that the next pass does
            // not count the same turn twice.
            frame(3);
        } else if (i % 6 == 0) {
            press(ow_test::Button::confirm);
        } else {
            frame();
        }
        if (global.flag[velflags::tutorialdummy] != 0) break;
    }
    EXPECT_EQ(defends, 5);
    EXPECT_EQ(global.flag[velflags::tutorialdummy], 5) << "ended by the fifth defend";
}

}  // namespace
