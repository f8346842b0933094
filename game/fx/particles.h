// Short-lived decorations: general particles, confetti thrown onto the floor and its popper,
// and the ring of sleepy letters over a pacified enemy.
#pragma once
#include "engine/core/instance.h"

// lifetime counts steps and zero keeps the particle until it leaves the view; started guards the
// one-time random frame pick.
#define OBJ_PARTICLE_EFFECT_FIELDS(X) \
    X(double, lifetime, 0)            \
    X(bool, fadeondeath, false)       \
    X(bool, destroyoffscreen, true)   \
    X(double, rotation, 0)            \
    X(bool, random_image, false)      \
    X(double, started, 0)

class obj_particle_effect : public eng::Instance {
    VEL_OBJECT(obj_particle_effect, eng::Instance)
public:
    VEL_FIELDS(obj_particle_effect, OBJ_PARTICLE_EFFECT_FIELDS)
    void step() override;
};

// A negative fallspeed means rising. siner drives the sway in the air and the fade after landing.
// shadow holds an instance id, and maxy is the floor line below which a piece cannot land.
#define OBJ_CONFETTI_OVERWORLD_FIELDS(X) \
    X(double, fallspeed, 0)              \
    X(double, fallFriction, 2)           \
    X(double, height, 1)                 \
    X(double, siner, 0)                  \
    X(bool, airborne, true)              \
    X(bool, destroyOnLand, false)        \
    X(double, falltime, 0)               \
    X(double, maxDepth, 800000)          \
    X(double, maxy, 340)                 \
    X(double, shadow, -4)                \
    X(double, started, 0)

class obj_confetti_overworld : public eng::Instance {
    VEL_OBJECT(obj_confetti_overworld, eng::Instance)
public:
    VEL_FIELDS(obj_confetti_overworld, OBJ_CONFETTI_OVERWORLD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    // Deletes the shadow along with the piece, so use this rather than a bare instance_destroy().
    void remove();
};

// Starting altitude handed to the pieces, replacing their own default of 1.
#define OBJ_CONFETTI_POPPER_FIELDS(X) X(double, height, 20)

// Throws fifteen pieces around its own direction on its first step.
class obj_confetti_popper : public eng::Instance {
    VEL_OBJECT(obj_confetti_popper, eng::Instance)
public:
    VEL_FIELDS(obj_confetti_popper, OBJ_CONFETTI_POPPER_FIELDS)
    void step() override;
    void draw() override {}
};

// timer counts down to the next letter; zcounter is both the number sent and the index of the next
// angle.
#define OBJ_VISUALEFFECT_PACIFY_FIELDS(X) \
    X(double, timer, 0)                   \
    X(double, zcounter, 0)

class obj_visualEffect_pacify : public eng::Instance {
    VEL_OBJECT(obj_visualEffect_pacify, eng::Instance)
public:
    VEL_FIELDS(obj_visualEffect_pacify, OBJ_VISUALEFFECT_PACIFY_FIELDS)
    void step() override;
    void draw() override {}
};
