// The enemy slots and the shared enemy behaviour a player sees: who stands where when
// enemies join, how a hurt enemy shakes and tires, when it flashes, and the attack counts.
#include <gtest/gtest.h>
#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/enemies/obj_baseenemy.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

class EnemyFramework : public BattleRoom {
protected:
    // Encounter 1 filled, then slot s made as the controller makes it.
    void make(int s) {
        // The reset comes first because it would wipe the name and stats that making the instance
        // fills in. It keeps the slot's type and place, which the encounter setup wrote.
        scr_monster_statreset(s);
        scr_monster_makeinstance(s);
    }
    // The cast is unchecked, so the slot must hold an obj_baseenemy; an empty slot's null stays
    // null.
    obj_baseenemy* enemy(int s) { return static_cast<obj_baseenemy*>(monster_in_slot(s)); }
};

TEST_F(EnemyFramework, AMadeEnemyStandsInItsSlotWithTheTableStats) {
    scr_encountersetup(1);
    make(0);
    make(1);
    ASSERT_NE(enemy(0), nullptr);
    ASSERT_NE(enemy(1), nullptr);
    EXPECT_EQ(enemy(1)->myself, 1);
    EXPECT_EQ(enemy(1)->x, 500);
    EXPECT_EQ(enemy(1)->y, 200);
    EXPECT_EQ(global.monstername[1], "Enemy");
    EXPECT_EQ(global.monsterhp[1], 130);
    // The centre of its sprite, for numbers and effects.
    EXPECT_EQ(global.monsterx[1], 500 + enemy(1)->sprite_width() / 2);
    // The recruit table's count replaces the template's 5.
    EXPECT_EQ(enemy(0)->recruitcount, 1);
    EXPECT_EQ(global.monster[0], 1);
}

TEST_F(EnemyFramework, AJoiningEnemyTakesTheFirstFreeSlotAtItsPlace) {
    scr_encountersetup(99);
    make(0);
    make(1);
    // Slot 2 is busy by its flag alone, with no instance behind it, which is why the count at the
    // end is 2 and not 3.
    global.monster[2] = 1;  // slot 2 busy
    global.monster[1] = 0;  // slot 1 left the battle
    enemy(1)->instance_destroy();
    const int got = scr_monster_add(1, obj_baseenemy::static_type());
    EXPECT_EQ(got, 1);
    ASSERT_NE(enemy(1), nullptr);
    EXPECT_EQ(enemy(1)->x, 500);
    EXPECT_EQ(enemy(1)->y, 160);
    // The three slots are now taken, so the call returns -1 and makes no instance.
    EXPECT_EQ(scr_monster_add(1, obj_baseenemy::static_type()), -1);
    EXPECT_EQ(eng::count<obj_baseenemy>(), 2);
}

TEST_F(EnemyFramework, AChangedSlotShowsBothEnemiesUntilTheOldOneIsRemoved) {
    scr_encountersetup(1);
    make(0);
    obj_baseenemy* old = enemy(0);
    // The slot refers to the new enemy at once, but the old instance lives on until someone
    // destroys it; a caller that forgets leaves two enemies on screen.
    scr_monster_change(0, 1, obj_baseenemy::static_type());
    EXPECT_TRUE(old->is_alive());
    EXPECT_EQ(eng::count<obj_baseenemy>(), 2);
    EXPECT_NE(enemy(0), old);
}

TEST_F(EnemyFramework, AHurtEnemyShakesLessAndLessForThirtyFrames) {
    scr_encountersetup(1);
    make(0);
    obj_baseenemy* e = enemy(0);
    e->state = 3;
    e->hurttimer = 30;
    e->shakex = 9;
    std::vector<double> seen;
    // Thirty calls find the enemy hurt, and the 31st is there to show that nothing more is
    // recorded once the state is back at 0.
    for (int f = 0; f < 31; ++f) {
        scr_enemy_drawhurt_generic(*e);
        if (e->state == 3) seen.push_back(e->shakex);
    }
    // The shake loses 1 and changes side at every second frame, 9, -8, -8, 7, 7, and so runs out
    // after 17 frames; the enemy stays in its hurt state for the other 13.
    const std::vector<double> want = {9, -8, -8, 7, 7, -6, -6, 5, 5, -4, -4, 3, 3, -2, -2, 1, 1,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(e->state, 0);
}

TEST_F(EnemyFramework, HalfHPOrBelowTiresTheEnemyOnItsFirstHurtFrame) {
    scr_encountersetup(1);
    make(0);
    obj_baseenemy* e = enemy(0);
    // The enemy has 130 HP, so 66 is just above half and 65 is exactly half, which already tires
    // it.
    global.monsterhp[0] = 66;
    e->state = 3;
    e->hurttimer = 30;
    e->draw();
    EXPECT_EQ(global.monstercomment[0], " ");
    global.monsterhp[0] = 65;
    e->draw();
    EXPECT_EQ(global.monstercomment[0], "(Tired)");
    EXPECT_EQ(global.monsterstatus[0], 1);
}

TEST_F(EnemyFramework, TheFlashStopsTheFrameAfterTheCursorLeaves) {
    scr_encountersetup(1);
    make(0);
    obj_baseenemy* e = enemy(0);
    // The cursor's request is made once here and not renewed. The first draw uses it up and still
    // flashes; the second finds no request and stops.
    e->flash = e->becomeflash = 1;
    e->draw();
    EXPECT_EQ(e->flash, 1);
    e->draw();
    EXPECT_EQ(e->flash, 0);
}

TEST_F(EnemyFramework, AttackNamesCountOnlyEnemiesStillInTheBattle) {
    global.monster = {1, 1, 0};
    // Slot 2 keeps its attack name but has left the battle, so the count is 2 and not 3.
    global.monsterattackname = {"HomingDiamonds", "HomingDiamonds", "HomingDiamonds"};
    EXPECT_EQ(scr_monsterattacknamecount("HomingDiamonds"), 2);
    EXPECT_EQ(scr_monsterattackcheck("RisingDiamonds"), 0);
    EXPECT_EQ(scr_attackprepcheck(0, "HomingDiamonds"), 0);
    // Counts the living enemies in earlier slots with this attack: none before slot 0, two before
    // slot 2.
    EXPECT_EQ(scr_attackprepcheck(2, "HomingDiamonds"), 2);
    // The id is matched against the number in the name, so ThisAttack4 answers to 4.
    global.monsterattackname[1] = "ThisAttack4";
    EXPECT_EQ(scr_monsterattackidcount(4), 1);
}

TEST_F(EnemyFramework, FindCharGivesThePartySlot) {
    party({1, 3, 4});
    // The result is a place in the party, not a character number: character 4 stands in slot 2. An
    // absent character gives -1, which must not be used as an index.
    EXPECT_EQ(scr_findchar(4), 2);
    EXPECT_EQ(scr_findchar(2), -1);
    EXPECT_EQ(scr_findchar(1), 0);
}

TEST_F(EnemyFramework, AResetSlotForgetsEverythingButItsEncounterRecord) {
    scr_encountersetup(1);
    make(0);
    global.monsterattackname[0] = "HomingDiamonds";
    global.monsterstatus[0] = 1;
    scr_monster_statreset(0);
    EXPECT_EQ(global.monster[0], 0);
    // A cleared name is a single space, not an empty string, so a test for emptiness would miss
    // it.
    EXPECT_EQ(global.monstername[0], " ");
    EXPECT_EQ(global.monsterattackname[0], " ");
    EXPECT_EQ(global.monsterstatus[0], 0);
    EXPECT_EQ(global.canact[0][0], 0);
    // The type and the starting place survive, so the same enemy can be made again in this slot.
    EXPECT_EQ(global.monstertype[0], 1);
    EXPECT_EQ(global.monstermakex[0], 480);
}

}  // namespace
