// Waves make and clear bullets all the time; a test that a wave asks the heap for nothing can
// only hold where the world's own bookkeeping of a bullet that comes and goes is free of the
// heap as well. This warms that bookkeeping and says whether it is.
#pragma once
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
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

}  // namespace bullet_test
