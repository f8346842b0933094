// The wire enemies' glowing laser emitter and the laser piece it spits (also a spark on its
// own), and the copy of the heart that stays visible above things drawn over the box. Other
// attacks make these too, each with settings of its own.
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_ZIPCOIL_BULLET_LASERCIRCLE_FIELDS(X) \
    X(double, timer, 0)                         \
    X(double, siner, 0)                         \
    X(double, my_angle, 180)                    \
    X(double, my_speed, 4)                      \
    X(double, my_accel, 0)                      \
    X(double, my_length, 1)                     \
    X(double, my_angle_change, 0)

// Swells, emits `my_length` pieces one a frame along `my_angle`, then shrinks away.
class obj_zipcoil_bullet_lasercircle : public obj_collidebullet {
    VEL_OBJECT(obj_zipcoil_bullet_lasercircle, obj_collidebullet)
public:
    VEL_FIELDS(obj_zipcoil_bullet_lasercircle, OBJ_ZIPCOIL_BULLET_LASERCIRCLE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_ZIPCOIL_BULLET_LASERSQUARE_FIELDS(X) \
    X(double, stretch, 1)                       \
    X(double, my_angle_change, 0)

// One piece of a beam; with `stretch` it grows longer as it speeds up.
class obj_zipcoil_bullet_lasersquare : public obj_collidebullet {
    VEL_OBJECT(obj_zipcoil_bullet_lasersquare, obj_collidebullet)
public:
    VEL_FIELDS(obj_zipcoil_bullet_lasersquare, OBJ_ZIPCOIL_BULLET_LASERSQUARE_FIELDS)
    void create() override;
    void step() override;
};

// The heart's look, kept on the heart above whatever covers the box; gone with the heart.
class obj_hiddenheart : public obj_bulletparent {
    VEL_OBJECT(obj_hiddenheart, obj_bulletparent)
public:
    void create() override;
    void end_step() override;
};
