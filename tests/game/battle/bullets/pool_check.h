// Waves make and clear bullets all the time; a test that a wave asks the heap for nothing can
// only hold where the world's own bookkeeping of a bullet that comes and goes is free of the
// heap as well. This warms that bookkeeping and says whether it is.
#pragma once
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/state/globals.h"
#include "tests/engine/core/alloc_counter.h"

namespace bullet_test {

inline bool bullets_come_and_go_without_the_heap() {
    for (int i = 0; i < 4; ++i) eng::world().create<obj_regularbullet>(0, 0)->instance_destroy();
    eng::world().step_frame();
    alloc_counter::start();
    for (int i = 0; i < 4; ++i) eng::world().create<obj_regularbullet>(0, 0)->instance_destroy();
    eng::world().step_frame();
    return alloc_counter::stop() == 0;
}

// One enemy's wave of pattern `type` from (x, y), with a turn that does not run out.
inline obj_dbulletcontroller* start_wave(double type, double x, double y) {
    global.turntimer = 100000;
    auto* c = eng::world().create<obj_dbulletcontroller>(x, y);
    c->creator = 0;
    c->type = type;
    c->damage = 1;
    c->target = 0;
    return c;
}

// The arrows a player sweeping the heart up and down and side to side holds in frame i
// (indices into the input arrays: 0 down, 1 right, 2 up, 3 left).
inline int sweep_across(int i) { return (i / 20) % 2 ? 3 : 1; }
inline int sweep_along(int i) { return (i / 13) % 2 ? 2 : 0; }

}  // namespace bullet_test
