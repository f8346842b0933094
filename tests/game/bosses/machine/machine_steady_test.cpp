// The machine duel's waves, drawn frame after frame, ask the heap for nothing once they run:
// the falling blocks, the sword head's volleys and the wheels of the foot attack.
#include <gtest/gtest.h>

#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/bullets/pool_check.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class SteadyMachineWave : public present_test::Screen {
protected:
    void SetUp() override {
        present_test::Screen::SetUp();
        if (!bullet_test::bullets_come_and_go_without_the_heap())
            GTEST_SKIP() << "the world still asks the heap for each bullet it makes";
        party({1, 3, 0});
        global.maxhp[1] = global.hp[1] = global.maxhp[3] = global.hp[3] = 99999;
        global.fighting = 1;
        global.monster = {1, 0, 0};
        global.flag[velflags::thrashpart_head] = 1;
        global.flag[velflags::thrashpart_feet] = 1;
        eng::instance_create<obj_growtangle>(320, 170);
        eng::instance_create<obj_heart>(312, 162);
        knight_id = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
    }
    int knight_id = -4;
    void wave(double type) { bullet_test::start_wave(type, 500, 60); }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The foot attack's run ends after one charge; the knight starts another.
            if (auto* e = eng::get<obj_fyxel_enemy>(knight_id); e && e->thrashmode == 0) e->thrashmode = 1;
            hold({ow_test::Button(bullet_test::sweep_across(i)), ow_test::Button(bullet_test::sweep_along(i))});
            frame();
        }
    }
};

TEST_F(SteadyMachineWave, EachOfItsAttacksRunsWithoutHeapAllocations) {
    for (double type : {26.0, 27.0, 28.0}) {
        SetUp();
        wave(type);
        // Long enough for every kind of piece (the hit's shake and numbers too) to have come
        // once and for the thrown swords to have reached their most at one time.
        play(1400);
        ASSERT_GT(eng::count<obj_collidebullet>(), 0) << type;
        alloc_counter::start();
        play(60);
        EXPECT_EQ(alloc_counter::stop(), 0) << type;
    }
}

TEST_F(SteadyMachineWave, EveryHeadsAttackRunsWithoutHeapAllocations) {
    for (int head : {0, 1, 2, 3}) {
        SetUp();
        eng::get<obj_fyxel_enemy>(knight_id)->instance_destroy();
        global.flag[velflags::thrashpart_head] = head;
        knight_id = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
        wave(26);
        play(300);
        ASSERT_EQ(eng::count<obj_thrash_headattack>(), 1) << head;
        alloc_counter::start();
        play(60);
        EXPECT_EQ(alloc_counter::stop(), 0) << head;
    }
}

}  // namespace
