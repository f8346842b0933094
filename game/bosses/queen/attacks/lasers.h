// The queen's laser guns and her stomping leg. A gun pops up in a search frame beside the box,
// spins into aim at the heart, shows a thin aiming line, fires one beam and recoils away; a leg
// marks its lane for 15 frames and then stamps through the box.
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_LASERGUN_FIELDS(X) \
    X(double, con, 0)                \
    X(double, timer, 0)              \
    X(double, inittime, 0)           \
    X(double, inittimer, 0)          \
    X(double, randomshot, 1)         \
    X(double, aimtime, 15)           \
    X(double, waittime, 15)          \
    X(double, maxsize, 1.2)          \
    X(double, shotsize, 1)           \
    X(double, aim, 270)              \
    X(double, angle, 0)              \
    X(double, size, 0)               \
    X(double, recoil, 0)             \
    X(double, started, 0)

class obj_queen_lasergun : public obj_bulletparent {
    VEL_OBJECT(obj_queen_lasergun, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_lasergun, OBJ_QUEEN_LASERGUN_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The beam: reaches out, shoots forward, turns harmless and fades; gone on touching the heart.
class obj_queen_laser : public obj_collidebullet {
    VEL_OBJECT(obj_queen_laser, obj_collidebullet)
public:
    void create() override;
    void step() override;
};

#define OBJ_QUEEN_LEG_FIELDS(X)  \
    X(double, stompwait, 15)     \
    X(double, stomplerp, 0)      \
    X(double, stompspeed, 0.1)   \
    X(double, stomphold, 0)      \
    X(double, holdtried, 0)      \
    X(double, special, 0)        \
    X(double, shootbullets, 0)   \
    X(double, pos, 0)            \
    X(double, hurttimer, 0)      \
    X(double, hittimer, 0)       \
    X(double, hurtx, 0)          \
    X(double, hurty, 0)          \
    X(double, boxleft, 0)        \
    X(double, boxright, 0)       \
    X(double, boxtop, 0)         \
    X(double, boxbottom, 0)

class obj_queen_leg : public obj_collidebullet {
    VEL_OBJECT(obj_queen_leg, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_leg, OBJ_QUEEN_LEG_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};

// A stomp's spare bullet: nothing makes it and it does nothing of its own.
#define OBJ_STOMP_BULLET_FIELDS(X) \
    X(double, destroyable, 0)      \
    X(double, f, 2)                \
    X(double, angle_speed, 0)      \
    X(double, destroypoints, 1)

class obj_stomp_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_stomp_bullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_stomp_bullet, OBJ_STOMP_BULLET_FIELDS)
    void create() override;
};
