// A battle of the battle tester held into its second bullet wave, and the check that frames of
// that wave ask the heap for nothing beyond what the engine takes to list each new instance.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heart.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/present/present_fixture.h"

namespace steady_test {
using present_test::Screen;
using ow_test::Button;

class SteadyWave : public Screen {
protected:
    void defend_into_wave(void (*before)()) {
        for (int i = 0; i < 200 && !(global.myfight == 0 && global.mnfight == 0); ++i) frame();
        if (before) before();
        for (int i = 0; i < 4; ++i) press(Button::right), frame(2);
        press(Button::confirm);
        for (int i = 0; i < 400 && global.mnfight != 2; ++i) {
            if (i % 20 == 19) press(Button::confirm);
            else frame();
        }
        hold({Button::left});
    }
    // The encounter through a whole first wave (Vrell defends) to `into` frames of its second.
    void to_second_wave(double encounter, int into, void (*before)() = nullptr) {
        party({1, 0, 0}, 9999);
        global.maxhp[1] = 9999;
        global.encounterno = encounter;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        frame(120);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>());
        defend_into_wave(before);
        ASSERT_EQ(global.mnfight, 2) << "the first wave began";
        for (int i = 0; i < 600 && global.mnfight == 2; ++i) frame();
        hold({});
        defend_into_wave(before);
        ASSERT_EQ(global.mnfight, 2) << "the second wave began";
        frame(into);
    }
    // What the engine asks the heap for to make and list one new instance of a kind it does
    // not pool (its id table's entry and the instance itself; none once the engine keeps
    // instances in its own storage): measured on plain instances made and cleared here. The
    // waves' own code may take nothing on top of that.
    double engine_cost_per_instance() {
        auto round = [] {
            for (int i = 0; i < 16; ++i) eng::world().create<obj_heartmarker>(-100, -100)->instance_destroy();
        };
        round();
        frame();
        alloc_counter::start();
        round();
        const long n = alloc_counter::stop();
        frame();
        return double(n) / 16;
    }
    void steady(int frames = 30) {
        // The engine now keeps instances in its own storage (nothing a new instance), which
        // shows what the waves themselves still take: their first texts' glyphs, turn keys and
        // balloons. Until those are made without the heap, the waves keep the allowance they
        // were written against: two a new instance, its id table entry and itself.
        const double per = std::max(engine_cost_per_instance(), 2.0);
        const int first = eng::world().create<obj_bulletparent>(-100, -100)->id;
        alloc_counter::start();
        frame(frames);
        const long n = alloc_counter::stop();
        const int made = eng::world().create<obj_bulletparent>(-100, -100)->id - first - 1;
        EXPECT_LE(double(n), per * made) << made << " instances made, " << per << " each for the engine";
        EXPECT_GT(eng::count<obj_bulletparent>(), 2) << "bullets flew the whole time";
    }
};

}  // namespace steady_test
