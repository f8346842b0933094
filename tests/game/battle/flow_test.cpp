// A whole battle from the field: entered through the battle-start, heroes and enemies made,
// a turn chosen and played through to the enemies' wave and back to the menu.
#include <array>
#include <cmath>


#include "battle_fixture.h"
#include "engine/base/random.h"
#include "game/battle/battle_start.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/attackpress.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heroes.h"
#include "game/battle/spells.h"
#include "game/core/flags.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

using namespace battle_test;
using ow_test::confirm;
using ow_test::left;

namespace {

double scr_monsterpop_for_test() { return global.monster[0] + global.monster[1] + global.monster[2]; }

class Flow : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        enter(room_with("room_test_field", {{"obj_mainchara", 300, 240}}, 1280, 960));
        room("room_gameover");
        party({{{1, 90, 90}, {}, {}}});
        global.charname[1] = "Vrell";
        global.at[1] = 10;
        global.flag[velflags::battlemusic] = 1;
        eng::random_set_seed(14);
    }
    obj_battlecontroller* bc() { return battlecontroller(); }
    // Into encounter 1 and on to the first command row.
    void begin() {
        scr_battle(1, 0, 0, 0, 0);
        frame(33);
        ASSERT_NE(bc(), nullptr);
    }
    template <class F>
    int until(F&& done, int limit) {
        int n = 0;
        while (!done() && n < limit) frame(), ++n;
        return n;
    }
};

TEST_F(Flow, ABattleFromTheFieldReachesTheMenuThenTheEnemiesTurnAndBack) {
    global.flag[velflags::encounterflagno] = 0;
    scr_battle(1, 0, 0, 0, 0);
    EXPECT_EQ(bc(), nullptr);
    frame(30);
    ASSERT_NE(bc(), nullptr);
    EXPECT_EQ(global.fighting, 1);
    EXPECT_EQ(eng::count<obj_heroparent>(), 1);
    EXPECT_GE(global.monster[0] + global.monster[1] + global.monster[2], 1);
    EXPECT_EQ(global.myfight, 0);
    frame(3);
    press(left);
    frame(2);
    press(confirm);  // DEFEND
    EXPECT_EQ(global.tension, 40);
    int n = 0;
    while (global.myfight != -1 && n++ < 200) frame();
    EXPECT_EQ(global.mnfight, 1);
    n = 0;
    while (global.mnfight != 2 && n++ < 400) frame();
    EXPECT_EQ(global.mnfight, 2);
    n = 0;
    while (global.myfight != 0 && n++ < 1000) frame();
    EXPECT_EQ(global.myfight, 0);
    EXPECT_EQ(global.charaction[0], 0);
}

TEST_F(Flow, APerfectFightPressDealsItsDamageAndRaisesTension) {
    global.battleat = {};
    begin();
    const double hp_before = global.monsterhp[0];
    press(confirm);
    frame(2);
    press(confirm);  // FIGHT on the first enemy
    ASSERT_EQ(global.charaction[0], 1);
    until([] { return eng::exists<obj_attackpress>(); }, 100);
    auto* bar = eng::find<obj_attackpress>(0);
    ASSERT_NE(bar, nullptr);
    until([&] { return bar->boltframe[0] - bar->boltx == 0; }, 100);
    press(confirm);
    EXPECT_EQ(bar->points[0], 150);
    until([] { return global.myfight != 1; }, 200);
    // Vrell's attack 10 at 150 points on the generic enemy (defence 0): 10 x 150 / 20 = 75.
    ASSERT_EQ(global.battleat[0], 10);
    EXPECT_EQ(hp_before, 130);
    EXPECT_EQ(global.monsterhp[0], 55);
    auto* number = eng::find<obj_dmgwriter>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->damage, 75);  // the number shown
    EXPECT_EQ(global.tension, 15);
}

TEST_F(Flow, LosingTheLastHeroEndsInTheGameOverRoom) {
    party({{{1, 1, 90}, {}, {}}});
    begin();
    press(ow_test::left);
    frame(2);
    press(confirm);  // DEFEND, and wait for the wave to land
    until([&] { return room_name() == "room_gameover"; }, 3000);
    EXPECT_EQ(room_name(), "room_gameover");
    EXPECT_LE(hp(1), 0);
}

TEST_F(Flow, WhenTheLastEnemyLeavesAChainedWaveSlidesInAndTheMenuReturns) {
    begin();
    const double first = scr_monsterpop_for_test();
    ASSERT_GT(first, 0);
    global.flag[velflags::nextencounter] = 1;
    for (int e = 0; e < 3; ++e)
        if (eng::Instance* m = battlecontroller() ? eng::get<eng::Instance>(int(global.monsterinstance[size_t(e)])) : nullptr)
            if (global.monster[size_t(e)] == 1) scr_monsterdefeat(*m);
    global.myfight = 3;  // the ACT phase finds the field empty once no text is showing
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    frame();
    EXPECT_EQ(global.myfight, 5);
    EXPECT_EQ(global.flag[velflags::nextencounter], 0);
    EXPECT_EQ(scr_monsterpop_for_test(), first);
    until([] { return global.myfight == 0; }, 30);
    EXPECT_EQ(global.myfight, 0);
    EXPECT_NE(bc(), nullptr);
    for (int e = 0; e < 3; ++e)
        if (global.monster[size_t(e)] == 1) {
            auto* m = eng::get<eng::Instance>(int(global.monsterinstance[size_t(e)]));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->x, global.monstermakex[size_t(e)]);  // slid in from the right
        }
}

// The mist sweeps every enemy, but only a TIRED one falls asleep and leaves; the others stay
// on the field and the battle goes on.
TEST_F(Flow, SleepMistSendsOffOnlyTheTiredEnemies) {
    struct Case {
        const char* what;
        std::array<double, 2> tired;
    } cases[] = {{"the second tired", {0, 1}}, {"the first tired", {1, 0}}, {"none tired", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        begin();
        ASSERT_EQ(global.monster[0] + global.monster[1], 2) << "the encounter's pair stands";
        const std::array<int, 2> ids = {int(global.monsterinstance[0]), int(global.monsterinstance[1])};
        for (size_t s = 0; s < 2; ++s) global.monsterstatus[s] = c.tired[s];
        eng::Instance* hero = eng::find<obj_heroparent>(0);
        ASSERT_NE(hero, nullptr);
        scr_spell(*hero, 8, 0);
        frame(80);
        for (size_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            if (c.tired[s]) {
                EXPECT_EQ(global.monster[s], 0) << "asleep, it leaves the battle";
                EXPECT_EQ(global.flag[51 + s], 3) << "counted as pacified";
            } else {
                EXPECT_EQ(global.monster[s], 1) << "awake, it stays";
                eng::Instance* m = eng::get<eng::Instance>(ids[s]);
                ASSERT_NE(m, nullptr);
                EXPECT_TRUE(m->visible);
                EXPECT_GT(m->image_alpha, 0.99);
            }
        }
        EXPECT_NE(bc(), nullptr) << "one enemy is always left, so the battle goes on";
    }
}

TEST_F(Flow, SparingEveryEnemyAtFullMercyWinsAndWritesTheResultIntoTheNamedFlag) {
    global.flag[velflags::encounterflagno] = 700;
    global.gold = 100;
    party({{{1, 999, 999}, {}, {}}});  // the heart stands still: the waves must not end it first
    begin();
    for (int e = 0; e < 3; ++e)
        if (global.monster[size_t(e)] == 1) global.mercymod[size_t(e)] = 100;
    for (int round = 0; round < 6 && scr_monsterpop_for_test() > 0; ++round) {
        // Messages that wait to be read are read; the menu comes back at the next turn.
        for (int n = 0; n < 400 && global.myfight != 0 && scr_monsterpop_for_test() > 0; ++n) {
            if (n % 6 == 0) press(confirm);
            frame();
        }
        if (scr_monsterpop_for_test() == 0) break;
        frame(3);
        for (Button b : {ow_test::right, ow_test::right, ow_test::right, confirm, confirm}) {
            press(b);  // SPARE, on the first enemy still here
            frame(2);
        }
    }
    for (int n = 0; n < 200 && global.myfight != 7; ++n) {
        press(confirm);  // the spare's message closes
        frame(4);
    }
    ASSERT_EQ(global.myfight, 7);
    // Two generic enemies at 20 D$ each, and TP 11 gives floor(11 / 10) x chapter 2 more.
    ASSERT_NEAR(global.tension, 11.17, 0.01);
    EXPECT_EQ(global.gold, 100 + 42);
    EXPECT_EQ(global.battlemsg[0], "* You won^1!&* Got 0 EXP and 42 D$./%");
    for (int n = 0; n < 60 && bc(); ++n) {
        press(confirm);  // the victory line waits to be read
        frame(4);
    }
    until([&] { return bc() == nullptr; }, 100);
    EXPECT_EQ(bc(), nullptr);
    EXPECT_EQ(global.fighting, 0);
    frame(20);
    EXPECT_EQ(global.interact, 0);  // the party is back in the field, under control
}

}  // namespace
