// Pendulums and charge rings: the boss's parts swing on strings through the box and shots push
// them; rings roll in from the right, turning, and break only to shots through their opening.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_PENDULUM_CONTROLLER_FIELDS(X) X(double, ptimer, 0)

class obj_jneo_pendulum_controller : public obj_bulletgenparent {
    VEL_OBJECT(obj_jneo_pendulum_controller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_jneo_pendulum_controller, OBJ_JNEO_PENDULUM_CONTROLLER_FIELDS)
    void step() override;
    void draw() override {}
};

#define OBJ_JNEO_PENDULUM1_FIELDS(X) \
    X(double, target_x, 0)           \
    X(double, target_y, -10)         \
    X(double, length, 170)           \
    X(double, place, 50)             \
    X(double, myspeed, -4)           \
    X(double, swing, 0)              \
    X(double, jneoarmtimer, 0)

class obj_jneo_pendulum1 : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_pendulum1, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_pendulum1, OBJ_JNEO_PENDULUM1_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;
};

#define OBJ_JNEO_CSHOT_FIELDS(X)    \
    X(double, difficulty, 0)        \
    X(double, opening, 0)           \
    X(double, openingsize, 135)     \
    X(double, openingoffset, 135)   \
    X(double, angle_speed, 10)      \
    X(double, target_speed, 10)     \
    X(double, hitfreeze, 0)         \
    X(bool, hit, false)             \
    X(double, weakpoint, -4)        \
    X(double, started, 0)           \
    X(double, stoptimer, 0)

class obj_jneo_cshot : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_cshot, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_cshot, OBJ_JNEO_CSHOT_FIELDS)
    void create() override;
    void step() override;
    void shot_hit(obj_yheart_shot& s) override;
    // Set the ring up for its difficulty (run on its first step, after its maker has set it).
    void set_up();
};

#define OBJ_JNEO_CSHOT_WEAKPOINT_FIELDS(X) \
    X(double, barrier, -4)                 \
    X(double, deathtimer, 0)               \
    X(double, hitflash, 0)

class obj_jneo_cshot_weakpoint : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_cshot_weakpoint, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_cshot_weakpoint, OBJ_JNEO_CSHOT_WEAKPOINT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;
};
