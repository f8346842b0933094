// The older wall attack: five walls around a turning drum on the box's centre line; the front
// face sweeps across the box and takes shots, the back face is dim and harmless.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_WALL_CONTROLLER_FIELDS(X)   \
    X(double, spawncount, 5)                 \
    X(double, waittime, 8 * 3.14159265358979) \
    X(double, sinespeed, 0)                  \
    X(double, sinetargetspeed, 1.2)          \
    X(double, timer, 8 * 3.14159265358979)   \
    X(double, introtimer, 0)                 \
    X(double, made, 0)                       \
    X(double, breakspotpreviouscon, 0)       \
    X(double, turnaroundcon, 0)              \
    X(double, difficulty, 9)                 \
    X(double, axis, 0)

class obj_jneo_wall_controller : public obj_bulletgenparent {
    VEL_OBJECT(obj_jneo_wall_controller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_jneo_wall_controller, OBJ_JNEO_WALL_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}

private:
    void make_wall(double phase);
};

#define OBJ_JNEO_WALLBULLET_FIELDS(X) \
    X(double, siner, 0)               \
    X(double, xdist, 150)             \
    X(double, falsevspeed, 0)         \
    X(double, loop, 0)                \
    X(double, flashsiner, 0)          \
    X(double, cap, 0)

// A cell (or, with `cap` 1, an end cap) on the drum.
class obj_jneo_wallbullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_wallbullet, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_wallbullet, OBJ_JNEO_WALLBULLET_FIELDS)
    void create() override;
    void step() override;
    void shot_hit(obj_yheart_shot& s) override;
    void user_event(int n) override;
    // Whether the heart's shots can reach it where it stands now.
    bool in_reach() const;
};

// The drum's end caps: a cell that always spends normal shots and lets big ones pass.
class obj_jneo_staticwall : public obj_jneo_wallbullet {
    VEL_OBJECT(obj_jneo_staticwall, obj_jneo_wallbullet)
public:
    void create() override;
    void shot_hit(obj_yheart_shot& s) override;
};
