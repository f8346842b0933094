// The flying saucer a covered plate releases, and its shot (also the shards of explosions).
#pragma once
#include "game/hazards/bullet_zone.h"

// con only moves forward, from 0 to 2. timer counts in phase 1 alone, and timer1 to timer3 are the
// counts at which it fires.
#define OBJ_SAUCER_UFO_FIELDS(X) \
    X(double, con, 0)            \
    X(double, startTarget, 0)    \
    X(double, timer1, 0)         \
    X(double, timer2, 0)         \
    X(double, timer3, 0)         \
    X(double, timer, 0)          \
    X(double, increment, 0)      \
    X(double, steptimer, 0)      \
    X(double, centerx, 0)        \
    X(double, risen, 0)

class obj_saucer_ufo : public eng::Instance {
    VEL_OBJECT(obj_saucer_ufo, eng::Instance)
public:
    VEL_FIELDS(obj_saucer_ufo, OBJ_SAUCER_UFO_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};

// explosiontype picks the growth in step: 0 stretches the shot up to a scale of 4, 1 up to 2, and
// other values leave it alone. teller is signed: positive leads to the right.
#define OBJ_SAUCER_UFO_BULLET_FIELDS(X) \
    X(double, explosiontype, 0)         \
    X(double, teller, 0)                \
    X(double, timer, 0)

class obj_saucer_ufo_bullet : public obj_overworldbulletparent {
    VEL_OBJECT(obj_saucer_ufo_bullet, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_saucer_ufo_bullet, OBJ_SAUCER_UFO_BULLET_FIELDS)
    void create() override;
    void step() override;
};
