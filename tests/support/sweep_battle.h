// The battle the scene sweep fights for one encounter, shared by the benchmarks that time it and
// the tests that fight it: the party of three at 9999 HP, and the backdrop and encounter maker
// that start the battle on the next step.
#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/world.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/state/globals.h"

// `before` runs once the encounter is chosen and before the party is set (a benchmark that
// changes what the battle meets).
inline void begin_sweep_battle(int encounter, const std::function<void()>& before = {}) {
    global.encounterno = encounter;
    if (before) before();
    for (size_t s = 0; s < 3; ++s) {
        global.char_[s] = double(s + 1);
        global.maxhp[s + 1] = global.hp[s + 1] = 9999;
    }
    eng::instance_create<obj_battleback>(0, 0);
    eng::instance_create<obj_encounterbasic>(0, 0);
}
