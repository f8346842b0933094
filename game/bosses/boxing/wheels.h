// The queen's wheel attack: the big wheels that roll in pairs from both edges (a duck passes
// under them), the little wheels she sprays as she rises and the blinking arrows that point at
// the edges they come from.
#pragma once
#include "engine/core/instance.h"

#define O_BOXING_WHEEL_FIELDS(X)       \
    X(double, size, 0.85)              \
    X(double, rotspeed, 40)            \
    X(double, speedup, 0)              \
    X(double, playsound, 0)            \
    X(double, wheel_hitbox, -4)        \
    X(double, wheel_hitbox_graze, -4)

class o_boxing_wheel : public eng::Instance {
    VEL_OBJECT(o_boxing_wheel, eng::Instance)
public:
    VEL_FIELDS(o_boxing_wheel, O_BOXING_WHEEL_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;
    // The wheel from the right edge rolls and turns the other way.
    void from_right();
    // The story duel's wheels come in slower and speed up once near the robot.
    void slow_start();
};

#define O_MINIWHEEL_FIELDS(X)  \
    X(double, rotspeed, 20)    \
    X(double, timer, 0)

class o_miniwheel : public eng::Instance {
    VEL_OBJECT(o_miniwheel, eng::Instance)
public:
    VEL_FIELDS(o_miniwheel, O_MINIWHEEL_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_WHEEL_TUTORIAL_ARROW_FIELDS(X) \
    X(double, timer, 0)                    \
    X(double, flashtimer, 0)

class obj_wheel_tutorial_arrow : public eng::Instance {
    VEL_OBJECT(obj_wheel_tutorial_arrow, eng::Instance)
public:
    VEL_FIELDS(obj_wheel_tutorial_arrow, OBJ_WHEEL_TUTORIAL_ARROW_FIELDS)
    void create() override;
    void step() override;
};
