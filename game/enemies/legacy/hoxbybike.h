// The older battle system's leftovers: the set-up of a stand-alone test battle, its test enemy,
// and the motorbike of Hoxby's old boss battle with the behaviourless objects it answers to.
#pragma once
#include "game/battle/bullets/bullets.h"
#include "game/enemies/obj_baseenemy.h"

#define OBJ_HOXBYBIKE_FIELDS(X) \
    X(double, lcon, 0)          \
    X(double, racecon, 0)       \
    X(double, endcon, 0)        \
    X(double, ltimer, 0)        \
    X(double, btimer, 0)        \
    X(double, shrinktimer, 0)   \
    X(double, rtimer, 0)        \
    X(double, maxr, 0)          \
    X(double, ang, 0)           \
    X(double, orx, 0)           \
    X(double, ory, 0)           \
    X(double, topy, 0)          \
    X(double, bottomy, 0)       \
    X(double, s, -4)            \
    X(double, sy, 0)            \
    X(double, s_moveup, 0)

// A battle bullet that loops the screen firing spades, or races across it.
class obj_hoxbybike : public obj_collidebullet {
    VEL_OBJECT(obj_hoxbybike, obj_collidebullet)
public:
    VEL_FIELDS(obj_hoxbybike, OBJ_HOXBYBIKE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    // A third of the protagonist's HP, rounded up, once it is at most half: what a hit on
    // slot 0 does then; otherwise `base`.
    static double weak_damage(double target, double base);

private:
    void loop_run();
    void race_run();
    void spade();
    void finish();
};

#define OBJ_HOXBYBOSS_FIELDS(X) \
    X(double, compliment, 0)    \
    X(double, bikeride, 0)

// Hoxby on his bike: the enemy template whose every wave is a ride, a loop and a race in turn.
class obj_hoxbyboss : public obj_baseenemy {
    VEL_OBJECT(obj_hoxbyboss, obj_baseenemy)
public:
    VEL_FIELDS(obj_hoxbyboss, OBJ_HOXBYBOSS_FIELDS)
    void create() override;
    void step() override;
};

// The others of that battle carry no behaviour of their own here.
class obj_hoxbyboss3 : public obj_baseenemy {
    VEL_OBJECT(obj_hoxbyboss3, obj_baseenemy)
};
class obj_zunkaenemy : public obj_baseenemy {
    VEL_OBJECT(obj_zunkaenemy, obj_baseenemy)
};
class obj_zunkaandhoxby_event : public eng::Instance {
    VEL_OBJECT(obj_zunkaandhoxby_event, eng::Instance)
public:
    void draw() override {}
};

// Fills the state of a stand-alone test battle: two heroes, three weak foes, full items.
class obj_initializer : public eng::Instance {
    VEL_OBJECT(obj_initializer, eng::Instance)
public:
    void create() override;
    void draw() override;
};
