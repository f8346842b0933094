// The queen's background attack: rows of kicking copies of her come at the robot out of the
// far end of the ring, each row with a gap (or a tall figure in the middle) to escape by.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_BG_ATTACK_FIELDS(X)               \
    X(double, variant, 0)                     \
    X(double, timer, 240)                     \
    X(double, timer_end_attack, 0)            \
    X(double, state, 0)                       \
    X(double, invis, 1)

class obj_bg_attack : public eng::Instance {
    VEL_OBJECT(obj_bg_attack, eng::Instance)
public:
    VEL_FIELDS(obj_bg_attack, OBJ_BG_ATTACK_FIELDS)
    void step() override;
    std::array<int, 5> piece{-4, -4, -4, -4, -4};
};

#define OBJ_BGATTACK_PIECE_FIELDS(X)       \
    X(double, xrange, 0.5)                 \
    X(double, variant, 0)                  \
    X(double, flip, 1)                     \
    X(double, animtimer, 0)                \
    X(double, create_hitbox, 0)            \
    X(double, playsounds, 0)               \
    X(double, kick_hitbox, -4)             \
    X(double, leggy_hitbox, -4)            \
    X(double, tall, 0)

class obj_bgattack_piece : public eng::Instance {
    VEL_OBJECT(obj_bgattack_piece, eng::Instance)
public:
    VEL_FIELDS(obj_bgattack_piece, OBJ_BGATTACK_PIECE_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};
