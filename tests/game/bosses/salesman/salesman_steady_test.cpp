// The salesman's waves, drawn frame after frame, ask the heap for nothing once they run:
// minions, words, and the vacuum with its banknotes and warped box.
#include <gtest/gtest.h>

#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/salesman/salesman.h"
#include "engine/render/draw_basic.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/bullets/pool_check.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class SteadySalesmanWave : public present_test::Screen {
protected:
    void SetUp() override {
        present_test::Screen::SetUp();
        if (!bullet_test::bullets_come_and_go_without_the_heap())
            GTEST_SKIP() << "the world still asks the heap for each bullet it makes";
        party({1, 0, 0});
        global.maxhp[1] = global.hp[1] = 99999;
        global.fighting = 1;
        global.monster = {1, 0, 0};
        eng::instance_create<obj_growtangle>(320, 170);
        eng::instance_create<obj_heart>(312, 162);
        // The font makes each letter's picture the first time it is drawn; the words' letters
        // are made here so a word's first appearance is not counted as the wave's.
        eng::draw_set_font(eng::font_find("fnt_main"));
        eng::draw_text(0, 0, "$DEALSVUPRICHBGN49.8\"");
    }
    void wave(double type) { bullet_test::start_wave(type, 490, 180); }
    // The heart sweeps up and down and side to side, as a player would.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            hold({ow_test::Button(bullet_test::sweep_across(i)), ow_test::Button(bullet_test::sweep_along(i))});
            frame();
        }
    }
};

TEST_F(SteadySalesmanWave, EachOfHisAttacksRunsWithoutHeapAllocations) {
    for (double type : {23.0, 24.0, 25.0}) {
        SetUp();
        wave(type);
        play(600);
        ASSERT_GT(eng::count<obj_collidebullet>(), 0) << type;
        alloc_counter::start();
        play(60);
        EXPECT_EQ(alloc_counter::stop(), 0) << type;
    }
}

}  // namespace
