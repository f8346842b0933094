// The butlers' attacks: the blue butler's bouncing cannonball and its stars, the platters that
// slide down beside the box and open their lids into it (with a candy, and birds aboard),
// and the birds of the red and orange butlers.
#pragma once
#include "engine/base/color.h"
#include "game/battle/bullets/bullets.h"

namespace tuxlet {
// Red sits in the low byte, then green, then blue, so these are not web-style RGB numbers. Orange,
// 4235519, is hex 40A0FF and reads as red 255, green 160, blue 64.
constexpr eng::Color c_yellow = 65535, c_green = 32768, c_red = 255, c_orange = 4235519;
}

// A field list takes a macro X and calls it once per field with type, name and starting value.
// VEL_FIELDS supplies that X inside the class, so adding a row here is enough to declare a field.
// Counters and on/off values are mostly doubles, so compare them with numbers.
#define OBJ_TUXLET_CANNONBALL_FIELDS(X) \
    X(double, phase, 0)                 \
    X(double, trackplayer, 0)           \
    X(double, spawnbullets, 1)          \
    X(double, creator, 0)               \
    X(double, childgraze, 4)            \
    X(double, jumppeak, 0)              \
    X(double, nexttarget, 0)            \
    X(bool, heart_found, false)         \
    X(double, bouncepoint, 0)           \
    X(double, currentrotation, 0)       \
    X(double, bouncespecial, 0)         \
    X(double, defaultdepth, 0)          \
    X(double, animindex, 0)             \
    X(double, bounces, 0)

// Overrides create, step and destroy, so drawing and the effect of a hit are inherited.
class obj_tuxlet_cannonball : public obj_collidebullet {
    VEL_OBJECT(obj_tuxlet_cannonball, obj_collidebullet)
public:
    VEL_FIELDS(obj_tuxlet_cannonball, OBJ_TUXLET_CANNONBALL_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;

private:
    void land();
};

// The four bounds start at 0, which describes a single point and not an area, so they need real
// values before a test against them means anything.
#define OBJ_TUXLET_CANNONBALL_BULLET_FIELDS(X) \
    X(double, colortimer, 0)                   \
    X(double, spin, 10)                        \
    X(double, minx, 0)                         \
    X(double, maxx, 0)                         \
    X(double, miny, 0)                         \
    X(double, maxy, 0)

// A star scattered at a landing: blue turning white, fading once well outside the box.
class obj_tuxlet_cannonball_bullet : public obj_regularbullet {
    VEL_OBJECT(obj_tuxlet_cannonball_bullet, obj_regularbullet)
public:
    VEL_FIELDS(obj_tuxlet_cannonball_bullet, OBJ_TUXLET_CANNONBALL_BULLET_FIELDS)
    void create() override;
    void step() override;
};

// startColor and targetColor both begin as 65535, the value of c_yellow, so a blend between them
// shows no change until one of them is set. timer begins below zero, at -10.
#define OBJ_TUXLET_PLATTER_FIELDS(X)     \
    X(double, side, 1)                   \
    X(double, platterLid, -4)            \
    X(double, platterPlate, -4)          \
    X(double, timer, -10)                \
    X(double, lidOffset, 0)              \
    X(bool, opened, false)               \
    X(bool, firstOpen, true)             \
    X(double, birds, 0)                  \
    X(double, hasCandy, 0)               \
    X(double, startColor, 65535)         \
    X(double, targetColor, 65535)        \
    X(double, colorTimer, 25)            \
    X(double, init, 0)

class obj_tuxlet_platter : public obj_collidebullet {
    VEL_OBJECT(obj_tuxlet_platter, obj_collidebullet)
public:
    VEL_FIELDS(obj_tuxlet_platter, OBJ_TUXLET_PLATTER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    void release_birds();
};

// side starts at 0 here but at 1 on a platter, so a candy does not match a default platter's side
// until it is given one.
#define OBJ_TUXLET_CANDY_FIELDS(X) \
    X(double, sourcePlatter, -4)   \
    X(double, side, 0)

// Heals instead of hurting, while its platter's lid clock is above 0.
class obj_tuxlet_candy : public obj_collidebullet {
    VEL_OBJECT(obj_tuxlet_candy, obj_collidebullet)
public:
    VEL_FIELDS(obj_tuxlet_candy, OBJ_TUXLET_CANDY_FIELDS)
    void create() override;
    void step() override;
    // Bullets can take a hit as a numbered user event, as obj_zinkat_soundwave does with 5, so
    // this override is where contact can heal.
    void user_event(int n) override;
};

// startcolor defaults to 255, the value of c_red. A spawner that wants another colour, the platter
// case or a fixed angle has to set those fields itself.
#define OBJ_TUXLET_BIRD_FIELDS(X)   \
    X(double, startcolor, 255)      \
    X(double, colorlerp, 0)         \
    X(double, init, 0)              \
    X(bool, platter_spawn, false)   \
    X(bool, fixed_angle, false)     \
    X(double, target_speed, 0)      \
    X(double, target_angle, 0)      \
    X(double, angle_offset, 0)      \
    X(double, spawntimer, 0)        \
    X(double, type, 0)

class obj_tuxlet_bird : public obj_collidebullet {
    VEL_OBJECT(obj_tuxlet_bird, obj_collidebullet)
public:
    VEL_FIELDS(obj_tuxlet_bird, OBJ_TUXLET_BIRD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
