// The game-over room's heart break: the frozen screen, the heart, its shards, the way on.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_GAMEOVER_INIT_FIELDS(X)                \
    X(double, timer, 0)                            \
    X(double, Z_COUNT, 0)                          \
    X(double, bg, -4)                              \
    X((std::array<double, 6>), sh, {-4, -4, -4, -4, -4, -4})

class obj_gameover_init : public eng::Instance {
    VEL_OBJECT(obj_gameover_init, eng::Instance)
public:
    obj_gameover_init();
    VEL_FIELDS(obj_gameover_init, OBJ_GAMEOVER_INIT_FIELDS)
    void create() override;
    void step() override;
};
