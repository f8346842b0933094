// What the scene benchmarks share: booting the game into a scratch save and stepping one frame
// as the game loop does (input, the world, the 30 fps clock).
#pragma once
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"

bool bench_boot(const std::string& save_name);

inline void bench_scene_frame() {
    eng::input_begin_frame();
    eng::world().step_frame();
    eng::advance_clock(1.0 / 30);
}
