// A battle screen at rest — the party, the gauge, the backdrop, the open box, the heart and a
// number over an enemy —
// draws frame after frame without asking the heap for anything.
#include <gtest/gtest.h>

#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/tensionbar.h"
#include "present_fixture.h"
#include "tests/engine/core/alloc_counter.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"

namespace {
using present_test::Screen;
using ow_test::Button;

class SteadyBattleScreen : public Screen {};

TEST_F(SteadyBattleScreen, DrawsWithoutHeapAllocations) {
    party({1, 2, 3});
    enemies({1, 0, 0});
    global.fighting = 1;
    global.tension = 120;
    eng::instance_create<obj_battleback>(0, 0);
    for (int s = 0; s < 3; ++s) {
        auto* h = eng::world().create(*battle_hero_type(s + 1), 100, 100 + 60 * s);
        h->set_var("myself", eng::Value(double(s)));
        global.charinstance[size_t(s)] = h->id;
    }
    eng::instance_create<obj_tensionbar>(0, 0);
    eng::instance_create<obj_growtangle>(320, 170);
    eng::instance_create<obj_heart>(310, 160);
    hold({Button::right});
    frame(35);  // everything made and settled
    auto* number = eng::instance_create<obj_dmgwriter>(480, 100);
    number->damage = 123;
    number->delay = 1;
    frame(5);
    alloc_counter::start();
    frame(30);
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_TRUE(number->is_alive()) << "the number was up the whole time";
}

// The whole battle as an encounter starts it: the controller's own drawing (names, gauges, the
// command buttons, the list of enemies to fight with their mercy and health) frame after frame.
TEST_F(SteadyBattleScreen, TheEnemyListOfAnEncounterDrawsWithoutHeapAllocations) {
    party({1, 2, 3});
    global.encounterno = 2;
    player(200, 200);
    eng::instance_create<obj_battleback>(0, 0);
    eng::instance_create<obj_encounterbasic>(0, 0);
    frame(120);  // the transition, the party in place, the menu open
    ASSERT_TRUE(eng::exists<obj_battlecontroller>());
    press(Button::confirm);  // FIGHT: the enemies to choose from
    frame(5);
    alloc_counter::start();
    frame(30);
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_TRUE(eng::exists<obj_battlecontroller>()) << "still choosing";
}
}  // namespace

namespace {

// A box of another size, as a wave sets it up: made, settled, then gone with its wave.
int box_sprite_of_a_wave(double xscale, double yscale) {
    auto* box = eng::instance_create<obj_growtangle>(320, 170);
    box->maxxscale = xscale;
    box->maxyscale = yscale;
    const int id = box->id;
    eng::world().step_frame();
    auto* b = eng::get<obj_growtangle>(id);
    const int sprite = b ? int(b->spr_custom_box_) : -1;
    if (b) b->instance_destroy();
    eng::world().step_frame();
    return sprite;
}

}  // namespace

// Every wave of a long battle sets its box up again, often at the size of an earlier one: that box
// is drawn once and kept, so the waves after the first ask the heap for nothing for it, and a box of
// another size gets its own picture.
TEST_F(SteadyBattleScreen, ABoxOfARepeatedSizeIsKeptFromWaveToWave) {
    party({1, 2, 3});
    eng::instance_create<obj_battleback>(0, 0);
    const int first = box_sprite_of_a_wave(3.2, 1.6);
    ASSERT_TRUE(eng::sprite_exists(first));
    const eng::Sprite* s = eng::sprite_get(first);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 120);  // 75 x 3.2 / 2
    EXPECT_EQ(s->height, 60);
    frame(30);  // the battle's cleanup has run: the kept box is still there
    EXPECT_TRUE(eng::sprite_exists(first));
    alloc_counter::start();
    const int again = box_sprite_of_a_wave(3.2, 1.6);
    const long asked = alloc_counter::stop();
    EXPECT_EQ(again, first);
    EXPECT_EQ(asked, 0);
    const int other = box_sprite_of_a_wave(2.4, 2.4);
    EXPECT_NE(other, first);
    ASSERT_NE(eng::sprite_get(other), nullptr);
    EXPECT_EQ(eng::sprite_get(other)->width, 90);
}
