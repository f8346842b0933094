// The giant queen's bullet turns: a missile launcher over the box that fires volleys of homing
// missiles, and a nozzle that sweeps a hose of flames across it. Each stands in for the queen
// robot above the box for the whole turn.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"

// volleycount starts at -1 so that the first step of a volley lands on slot 0. volleytotal must
// not exceed the six entries of missilex, because volleycount indexes that array.
#define OBJ_BQUEEN_MISSLE_CONTROLLER_FIELDS(X)   \
    X(double, damage, 37.5)                      \
    X(double, target, 0)                         \
    X(double, introtimer, 0)                     \
    X(double, openmisslechambertimer, 0)         \
    X(double, misslewaittimer, 0)                \
    X(double, con, 0)                            \
    X(double, timer, 0)                          \
    X(double, volleytimer, 0)                    \
    X(double, volleycount, -1)                   \
    X(double, volleytotal, 6)                    \
    X(double, shotcount, 0)                      \
    X(double, difficulty, 1)                     \
    X(double, anchorx, 0)                        \
    X(double, anchory, 0)                        \
    X(double, opened, 0)                         \
    X(double, start_depth, 0)

class obj_bqueen_missle_controller : public obj_bulletgenparent {
    VEL_OBJECT(obj_bqueen_missle_controller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_bqueen_missle_controller, OBJ_BQUEEN_MISSLE_CONTROLLER_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    // One frame of its work, drawn or not.
    void update();
    // Sideways offsets by slot: 0 to 2 are the upper row, 3 to 5 the lower one, 20 pixels further
    // down. Slot 3 is skipped when firing, but its entry keeps 4 and 5 at their right index.
    static constexpr std::array<double, 6> missilex{-30, 0, 30, -30, 0, 30};
};

// pull is the speed added towards the heart in one step. It starts at 0, so a missile's first step
// keeps its launch velocity.
#define OBJ_BQUEEN_MISSLE_HOMING_FIELDS(X) \
    X(double, timer, 0)                    \
    X(double, pull, 0)

class obj_bqueen_missle_homing : public obj_collidebullet {
    VEL_OBJECT(obj_bqueen_missle_homing, obj_collidebullet)
public:
    VEL_FIELDS(obj_bqueen_missle_homing, OBJ_BQUEEN_MISSLE_HOMING_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};

// place1 is the aim in degrees, with 270 straight down. It swings up to 40 either side at
// amplitude 1, and existing flames follow it too.
#define OBJ_BQUEEN_BREATH_CONTROLLER_FIELDS(X)   \
    X(double, damage, 37.5)                      \
    X(double, target, 0)                         \
    X(double, timer, 0)                          \
    X(double, bulletcount, 0)                    \
    X(double, bulletcountmax, 4)                 \
    X(double, siner, 0.5)                        \
    X(double, amplitude, 0)                      \
    X(double, maxamplitude, 1)                   \
    X(double, introtimer, 0)                     \
    X(double, place1, 270)

class obj_bqueen_breath_controller : public obj_bulletgenparent {
    VEL_OBJECT(obj_bqueen_breath_controller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_bqueen_breath_controller, OBJ_BQUEEN_BREATH_CONTROLLER_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void update();
    void sway();
};

// dist is how far along the line the flame has come. nozzle is the controller's instance id, set
// right after creation; looking it up anew on each step lets a flame notice that its nozzle is
// gone.
#define OBJ_BQUEEN_BREATH_FIELDS(X) \
    X(double, dist, 2)              \
    X(double, nozzle, -4)

class obj_bqueen_breath : public obj_collidebullet {
    VEL_OBJECT(obj_bqueen_breath, obj_collidebullet)
public:
    VEL_FIELDS(obj_bqueen_breath, OBJ_BQUEEN_BREATH_FIELDS)
    void create() override;
    void step() override;
};
