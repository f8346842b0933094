// Akwen's orbiting guards: small figures that circle the yellow heart, block what they touch
// and wear out (FluffyGuard).
#pragma once
#include "engine/core/instance.h"

#define OBJ_JNEO_TINY_AKWEN_FIELDS(X) \
    X(double, hpmax, 30)              \
    X(double, hp, 30)                 \
    X(double, active, 1)              \
    X(double, frametype, 0)           \
    X(double, length, 27)             \
    X(double, place, 0)               \
    X(double, myspeed, 8)             \
    X(double, xhold, 0)               \
    X(double, invtimer, 0)            \
    X(double, breaking, 0)

class obj_jneo_tiny_akwen : public eng::Instance {
    VEL_OBJECT(obj_jneo_tiny_akwen, eng::Instance)
public:
    obj_jneo_tiny_akwen();
    VEL_FIELDS(obj_jneo_tiny_akwen, OBJ_JNEO_TINY_AKWEN_FIELDS)
    void create() override;
    void end_step() override;
    // Loses `amount` HP and starts its 10 frames of invulnerability, unless they are running.
    void hit(double amount);
    // The same regardless of the invulnerability (the two hearts' blows).
    void hit_always(double amount);
    bool invulnerable() const { return invtimer > 0; }
    // The guard's answer to a wave object it touches, by the object's kind.
    void default_reaction(eng::Instance& other);

private:
    void touch_everything();
};
