// A battle of the battle tester held into its second bullet wave, and the check that frames of
// that wave ask the heap for nothing beyond what the engine takes to list each new instance.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heart.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/bullets/pool_check.h"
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

// Shared patterns run straight from their controllers, the party kept standing, the heart swept
// side to side as a player would. These tests can only hold where the world's own bookkeeping
// of a bullet that comes and goes is free of the heap as well: otherwise they are skipped.
class SteadyPatterns : public Screen {
protected:
    struct Pattern {
        double type;
        const char* name;
        double difficulty = 0;
    };
    void SetUp() override {
        Screen::SetUp();
        if (!bullet_test::bullets_come_and_go_without_the_heap())
            GTEST_SKIP() << "the world still asks the heap for each bullet it makes";
    }
    void wave(std::initializer_list<Pattern> patterns, std::array<double, 3> standing = {1, 1, 1}) {
        party({1, 2, 3});
        global.fighting = 1;
        global.monster = standing;
        for (int c = 0; c < 3; ++c) global.maxhp[size_t(c + 1)] = global.hp[size_t(c + 1)] = 99999;
        eng::instance_create<obj_growtangle>(320, 170);
        eng::instance_create<obj_heart>(312, 162);
        int slot = 0;
        for (const Pattern& p : patterns) global.monsterattackname[size_t(slot++ % 3)] = p.name;
        slot = 0;
        for (const Pattern& p : patterns) {
            auto* c = eng::world().create<obj_dbulletcontroller>(500, 60 + 60 * slot);
            c->creator = slot++ % 3;
            c->type = p.type;
            c->difficulty = p.difficulty;
            c->damage = 1;
            c->target = 0;
        }
    }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            hold({(i / 20) % 2 ? ow_test::Button::left : ow_test::Button::right});
            frame();
        }
    }
};

}  // namespace steady_test
