// The butlers' colour rules: the start colours of each variant, handed out in creation order;
// the ACTs that warm and cool them (steps, the cut to one step, the ends of the scale); the
// mercy that comes when one ACT leaves every butler in one colour; and how a wave counts them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/core/flags.h"
#include "game/enemies/mansion/tuxlet.h"
#include "game/enemies/mansion/tuxlet_bullets.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using namespace tuxlet;
using be_test::BattleRoom;

TEST(TuxletColours, EachVariantHandsOutItsStartColours) {
    struct Case {
        double variant;
        std::array<int, 3> colours;
    };
    const Case cases[] = {
        {-1, {red, red, blue}},     {0, {red, orange, blue}},   {1, {blue, green, yellow}},
        {2, {red, orange, yellow}}, {3, {blue, yellow, red}},   {4, {red, blue, yellow}},
        {5, {blue, yellow, green}}, {6, {red, yellow, blue}},   {7, {blue, red, yellow}},
        {8, {yellow, green, orange}}, {9, {red, blue, yellow}}, {-2, {red, blue, yellow}},
    };
    for (const Case& c : cases) EXPECT_EQ(start_colours(c.variant), c.colours) << "variant " << c.variant;
}

// mine, warm, steps, the others, the colour after the act.
struct Act {
    int mine;
    bool warm;
    int steps;
    std::vector<int> others;
    int after;
};

class TuxletActs : public BattleRoom {
protected:
    std::vector<obj_tuxlet_enemy*> b;
    void butlers(int n) {
        global.flag[velflags::vevuzuvariant] = 4;
        scr_encountersetup(n == 3 ? 56 : 64);
        global.flag[velflags::vevuzuvariant] = 4;
        b.clear();
        for (int s = 0; s < n; ++s) {
            scr_monster_statreset(s);
            scr_monster_makeinstance(s);
            b.push_back(static_cast<obj_tuxlet_enemy*>(monster_in_slot(s)));
        }
        for (int s = n; s < 3; ++s) global.monster[size_t(s)] = 0;
        for (auto* x : b) x->step();  // colours handed out
    }
    void colour(obj_tuxlet_enemy* x, int c) {
        x->currentcolor = x->previouscolor = x->current_pal = c;
        x->loaded_color = true;
    }
    // Runs the answer to the act on butler 0 until it hands the turn on.
    void act_on_first(int acting, int zun = 0, int akw = 0) {
        global.myfight = 3;
        b[0]->acting = acting;
        b[0]->actingzun = zun;
        b[0]->actconzun = zun;
        b[0]->actingakw = akw;
        b[0]->actconakw = akw;
        for (int i = 0; i < 200 && b[0]->actcon != 1; ++i) {
            b[0]->step();
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        }
    }
};

TEST_F(TuxletActs, TheButlersTakeTheirStartColoursInCreationOrder) {
    butlers(3);
    EXPECT_EQ(b[0]->currentcolor, red);
    EXPECT_EQ(b[1]->currentcolor, blue);
    EXPECT_EQ(b[2]->currentcolor, yellow);
    for (auto* x : b) EXPECT_TRUE(x->color_init);
    // All fade in from red: the blue one takes 40 frames at 0.1 a frame.
    EXPECT_FALSE(b[1]->loaded_color);
    for (int i = 0; i < 45; ++i) b[1]->step();
    EXPECT_TRUE(b[1]->loaded_color);
    EXPECT_EQ(b[1]->current_pal, blue);
}

TEST_F(TuxletActs, EachColourRuleGivesItsColourAndMercyOnlyWhenAllMatch) {
    const Act cases[] = {
        {red, true, 2, {red, red}, red},            // already as warm as can be
        {blue, true, 2, {green, green}, green},     // cut: the others are in between
        {yellow, true, 2, {green, green}, orange},  // cut applies whatever the direction
        {yellow, true, 2, {orange, orange}, orange},
        {yellow, true, 2, {green, orange}, orange},  // green or orange both count for yellow
        {orange, true, 2, {red, red}, red},         // clamps at red after one real step
        {green, false, 2, {blue, blue}, blue},      // clamps at blue
        {red, false, 2, {orange, orange}, orange},  // cut
        {red, false, 2, {orange, yellow}, yellow},  // no cut: not every other is in between
        {blue, false, 2, {blue, red}, blue},
        {blue, true, 1, {green, red}, green},       // a half act
        {orange, false, 1, {yellow, yellow}, yellow},
    };
    for (const Act& c : cases) {
        butlers(3);
        colour(b[0], c.mine);
        colour(b[1], c.others[0]);
        colour(b[2], c.others[1]);
        if (c.steps == 1) act_on_first(0, c.warm ? 1 : 0, c.warm ? 0 : 1);
        else act_on_first(c.warm ? 2 : 3);
        const bool one = c.after == c.others[0] && c.after == c.others[1];
        EXPECT_EQ(b[0]->currentcolor, c.after) << c.mine << (c.warm ? " warm " : " cold ") << c.steps;
        for (size_t s = 0; s < 3; ++s)
            EXPECT_EQ(global.mercymod[s], one ? 100 : 0) << "slot " << s << " from " << c.mine;
        TearDown();
        SetUp();
    }
}

TEST_F(TuxletActs, AHalfActAtTheEndOfTheScaleChangesNothingAndGivesNoMercy) {
    butlers(2);
    colour(b[0], red);
    colour(b[1], red);
    act_on_first(0, 1, 0);
    EXPECT_EQ(b[0]->currentcolor, red);
    EXPECT_EQ(global.mercymod[0], 0) << "no mercy test after a half act that did nothing";
    EXPECT_EQ(b[0]->actconzun, 0);
}

TEST_F(TuxletActs, ALoneButlerIsTiredAndAnyActOnItGivesMercy) {
    butlers(1);
    colour(b[0], blue);
    b[0]->step();
    EXPECT_EQ(global.monsterstatus[0], 1);
    act_on_first(3);  // Coldify on blue: nothing changes, one butler is one colour
    EXPECT_EQ(b[0]->currentcolor, blue);
    EXPECT_EQ(global.mercymod[0], 100);
}

TEST_F(TuxletActs, AWaveCountsEachColourGroupAndStartsEachPatternOnItsFrame) {
    butlers(3);  // red, blue, yellow
    global.mnfight = 2;
    for (auto* x : b) x->mytarget = 0;
    for (auto* x : b) x->step();  // frame 1
    auto* bc = eng::find<obj_tuxlet_battle_controller>();
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(eng::count<obj_tuxlet_battle_controller>(), 1);
    EXPECT_EQ(bc->red_count, 1);
    EXPECT_EQ(bc->blue_count, 1);
    EXPECT_EQ(bc->yellow_count, 1);
    for (auto* x : b) x->step();  // frame 2: the blue one bounces
    ASSERT_EQ(eng::count<obj_dbulletcontroller>(), 1);
    EXPECT_EQ(eng::find<obj_dbulletcontroller>()->type, 7);
    for (int f = 3; f <= 16; ++f)
        for (auto* x : b) x->step();
    EXPECT_EQ(eng::count<obj_dbulletcontroller>(), 3);
    std::array<double, 3> types{};
    eng::with<obj_dbulletcontroller>([&](obj_dbulletcontroller& c) { types[size_t(c.creator)] = c.type; });
    EXPECT_EQ(types, (std::array<double, 3>{5, 7, 6}));
    EXPECT_EQ(global.monsterattackname[0], "Shockwave");
    EXPECT_EQ(global.monsterattackname[1], "Bounce");
    EXPECT_EQ(global.monsterattackname[2], "Platter");
}

}  // namespace
