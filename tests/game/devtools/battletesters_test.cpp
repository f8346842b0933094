// The battle tools: the encounter picker's range and keys, the bullet tester's enemies and
// spawn types, and the forced-attack picker.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/core/flags.h"
#include "game/battle/enemy/tables.h"
#include "game/devtools/battletesters.h"
#include "game/devtools/debug_stubs.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;
namespace tf = velflags::tempflags;

// Both tools read the keyboard inside their own step or draw call, so a test drives them by
// handing press a lambda that makes that one call while the keys are down.
class BattleTools : public BattleRoom {
protected:
    // One press of each key, seen by the next call.
    template <class F>
    void press(std::initializer_list<int> keys, F&& then) {
        // Injected keys count only from the next input_begin_frame, so the order is down, begin
        // frame, call. Releasing the keys and beginning another frame afterwards lets the same key
        // register as a new press next time, as the two presses of 9 and of D below need.
        for (int k : keys) eng::input_inject_key(k, true);
        eng::input_begin_frame();
        then();
        for (int k : keys) eng::input_inject_key(k, false);
        eng::input_begin_frame();
    }
    static int digit(int d) { return eng::vk_0 + d; }
    // Takes capital letters only, since the key code is the offset from 'A'.
    static int letter(char c) { return eng::vk_a + (c - 'A'); }
};

// Covers both ends of the range. Creating the picker already lifts 30 to 50, and key 1 cannot go
// below that. At the top, key 4 takes 997 only as far as 999, and key 3 then steps back five to
// 994.
TEST_F(BattleTools, TheEncounterPickerKeepsToItsRange) {
    global.encounterno = 30;
    auto* t = eng::world().create<obj_battletester>(0, 0);
    EXPECT_EQ(global.encounterno, 50);
    press({digit(1)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.encounterno, 50);
    global.encounterno = 997;
    press({digit(4)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.encounterno, 999);
    press({digit(3)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.encounterno, 994);
    // The record ends on the chosen encounter.
    global.encounterno = 52;
    // Drawn with no key down, so the number stays 52 and the enemy type read next must be that
    // encounter's, although the preview has set up others in the same globals.
    t->draw_gui();
    EXPECT_EQ(global.monstertype[0], 32);
    EXPECT_EQ(global.flag[velflags::oldspellmenu], 0);
}

// The preview sets up five encounters a frame to name their enemies: frame after frame, with
// nothing asked of the heap, and the chosen encounter's record left standing.
TEST_F(BattleTools, ThePreviewDrawsWithoutHeapAllocations) {
    global.encounterno = 52;
    auto* t = eng::world().create<obj_battletester>(0, 0);
    // These draws come before the count, so storage that is allocated once and then reused does
    // not show up in it.
    for (int i = 0; i < 3; ++i) t->draw_gui();
    alloc_counter::start();
    for (int i = 0; i < 10; ++i) t->draw_gui();
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_EQ(global.monstertype[0], 32);
    // Copied before the direct setup overwrites it, and after the count has stopped, so this
    // string's own allocation is not counted. Equal messages mean the preview left the same text
    // as a plain setup of 52.
    const std::string message = global.battlemsg[0];
    scr_encountersetup(52);
    EXPECT_EQ(global.battlemsg[0], message);
    // Guards the zero count above: a short message would fit inside the string object and never
    // need the heap, so the test would prove little.
    EXPECT_GT(message.size(), 15u) << "a message longer than a string keeps in itself";
}

TEST_F(BattleTools, OtherChaptersMayPickFromOne) {
    global.chapter = 1;
    global.encounterno = 3;
    // Creation alone applies the lower limit. Here 3 survives it, while the range test sees 30
    // raised to 50.
    eng::world().create<obj_battletester>(0, 0);
    EXPECT_EQ(global.encounterno, 3);
}

TEST_F(BattleTools, PartyPresetsReplaceTheCompanions) {
    auto* t = eng::world().create<obj_battletester>(0, 0);
    press({digit(6)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.char_, (std::array<double, 3>{1, 2, 3}));
    press({digit(8)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.char_, (std::array<double, 3>{1, 3, 0}));
    press({digit(7)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.char_, (std::array<double, 3>{1, 0, 0}));
    // Pressed twice on purpose: the party must come out the same as from one press, while the item
    // list must then hold exactly two entries of 1.
    press({digit(9)}, [&] { t->draw_gui(); });
    press({digit(9)}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.char_, (std::array<double, 3>{1, 4, 0}));
    int dodis = 0;
    for (double it : global.item) dodis += it == 1 ? 1 : 0;
    EXPECT_EQ(dodis, 2);
}

TEST_F(BattleTools, DuringABattleOnlyTheOverlayKeyWorks) {
    auto* t = eng::world().create<obj_battletester>(0, 0);
    global.fighting = 1;
    global.encounterno = 60;
    // Both keys fall in the same call, so one draw shows the picker key being ignored, with 60
    // unchanged, and the overlay key still working.
    press({digit(2), letter('D')}, [&] { t->draw_gui(); });
    EXPECT_EQ(global.encounterno, 60);
    EXPECT_EQ(eng::count<obj_danmaku_analyzer>(), 1);
    EXPECT_EQ(global.hp[1], 999);
    // The same key toggles: the first press made the analyzer, this one removes it.
    press({letter('D')}, [&] { t->draw_gui(); });
    EXPECT_EQ(eng::count<obj_danmaku_analyzer>(), 0);
}

class BulletTester : public BattleTools {
protected:
    // Created in SetUp after the battle room is ready and owned by the world, so the fixture never
    // deletes it.
    obj_bullettester* tester = nullptr;
    void SetUp() override {
        BattleTools::SetUp();
        tester = eng::world().create<obj_bullettester>(200, 60);
    }
    obj_bullettester_enemy* enemy(int s) {
        // The slots hold instance ids as numbers, and the cast is unchecked, so s must be a slot
        // from 0 to 2 that the tester has filled.
        return static_cast<obj_bullettester_enemy*>(eng::world().find_id(int(global.monsterinstance[size_t(s)])));
    }
};

TEST_F(BulletTester, ItFillsThreeTestEnemiesAndEnablesTheFirst) {
    EXPECT_EQ(global.encounterno, 777);
    EXPECT_EQ(eng::count<obj_bullettester_enemy>(), 3);
    EXPECT_EQ(global.monster, (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(global.mnfight, 2);
    EXPECT_EQ(global.tempflag[size_t(tf::tester_keep)].num(), 1);
}

// Key 1 is refused while enemy 0 is the only one enabled. Once key 2 has enabled enemy 1 the same
// key works, so the record goes from 1,0,0 through 1,1,0 to 0,1,0.
TEST_F(BulletTester, TheLastEnabledEnemyStaysEnabled) {
    press({digit(1)}, [&] { tester->step(); });
    EXPECT_EQ(global.monster, (std::array<double, 3>{1, 0, 0}));
    press({digit(2)}, [&] { tester->step(); });
    press({digit(1)}, [&] { tester->step(); });
    EXPECT_EQ(global.monster, (std::array<double, 3>{0, 1, 0}));
}

// W goes from 0 to 1, and Shift with Q takes ten off, giving -9. A plain Q then changes nothing,
// as the value is already below zero. The tempflag must hold the same number as the enemy.
TEST_F(BulletTester, SpawnTypesStepByOneOrTenAndNeverBelowByStepping) {
    press({letter('W')}, [&] { tester->step(); });
    EXPECT_EQ(enemy(0)->spawntype, 1);
    press({eng::vk_shift, letter('Q')}, [&] { tester->step(); });
    EXPECT_EQ(enemy(0)->spawntype, -9);
    press({letter('Q')}, [&] { tester->step(); });
    EXPECT_EQ(enemy(0)->spawntype, -9);
    EXPECT_EQ(global.tempflag[size_t(tf::tester_spawn0)].num(), -9);
}

TEST_F(BulletTester, AnEnabledEnemyFiresItsPatternOnTheFifteenthFrame) {
    enemy(0)->spawntype = 40;
    for (int f = 0; f < 14; ++f) enemy(0)->step();
    EXPECT_EQ(eng::count<obj_dbulletcontroller>(), 0);
    enemy(0)->step();
    ASSERT_EQ(eng::count<obj_dbulletcontroller>(), 1);
    auto* c = eng::find<obj_dbulletcontroller>();
    EXPECT_EQ(c->type, 40);
    EXPECT_EQ(c->damage, 10);
    EXPECT_EQ(global.monsterattackname[0], "ThisAttack40");
    EXPECT_EQ(global.turntimer, 180);
    // Its controller of an earlier turn still there: no second one.
    enemy(0)->attacked = 0;
    // Clearing attacked and setting the timer to 14 puts the enemy one step before firing again,
    // so only the controller still standing can hold back a second one.
    enemy(0)->timer = 14;
    enemy(0)->step();
    EXPECT_EQ(eng::count<obj_dbulletcontroller>(), 1);
}

TEST_F(BulletTester, TheTurnRestartsTwoFramesAfterItEndsWithThePartyHealed) {
    global.maxhp[1] = 120;
    global.hp[1] = 3;
    // Zero marks the turn as over. The first step must leave it so, and the second starts the next
    // turn and refills 3 hp to the maximum of 120.
    global.mnfight = 0;
    tester->step();
    EXPECT_EQ(global.mnfight, 0);
    tester->step();
    EXPECT_EQ(global.mnfight, 2);
    EXPECT_EQ(global.hp[1], 120);
}

TEST_F(BattleTools, TheAttackPickerReadsDigitsWithinTheBossesAttacks) {
    struct P {
        std::initializer_list<int> keys;
        double count, want;
    };
    // The current attack is 2 in each case. With 4 attacks a 7 is out of range and 2 stays, while
    // 9 is accepted when there are 12. Minus gives -1, and no key leaves 2.
    const P cases[] = {
        {{digit(7)}, 4, 2},
        {{eng::vk_numpad0 + 3}, 4, 3},
        {{eng::vk_minus}, 4, -1},
        {{digit(9)}, 12, 9},
        {{}, 4, 2},
    };
    for (const P& p : cases) {
        double got = 0;
        press(p.keys, [&] { got = scr_attack_override(2, p.count, "Boss"); });
        EXPECT_EQ(got, p.want);
    }
}

TEST_F(BattleTools, TheRoomSkipperLeavesAtOnceInANormalRun) {
    auto* s = eng::world().create<obj_kvl_debug_failsafe>(10, 10);
    s->step();
    EXPECT_FALSE(s->is_alive());
}

}  // namespace
