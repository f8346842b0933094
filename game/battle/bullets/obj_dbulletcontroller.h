// The shared pattern controller: one per attacking enemy per wave; the enemy names a pattern
// by number and the controller emits its bullets until the wave is cleared.
#pragma once
#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/battle/bullets/bullets.h"

#define OBJ_DBULLETCONTROLLER_FIELDS(X)  \
    X(double, type, 1)                   \
    X(double, creator, 0)                \
    X(double, creatorid, -4)             \
    X(double, target, -1)                \
    X(double, damage, -1)                \
    X(double, grazepoints, -1)           \
    X(double, timepoints, -1)            \
    X(double, inv, -1)                   \
    X(double, grazed, -1)                \
    X(double, grazetimer, -1)            \
    X(eng::Value, element, "none")       \
    X(double, btimer, 99)                \
    X(double, timermax, 12)              \
    X(double, ratio, 1)                  \
    X(double, difficulty, 0)             \
    X(double, special, 0)                \
    X(double, side, 1)                   \
    X(double, carside, 0)                \
    X(double, made, 0)                   \
    X(double, roundcount, 0)             \
    X(double, init, 0)                   \
    X(double, sameattack, 0)             \
    X(double, sameattacker, 0)           \
    X(double, minx, 999)                 \
    X(double, maxx, 999)                 \
    X(double, miny, 999)                 \
    X(double, maxy, 999)

class obj_dbulletcontroller : public obj_bulletgenparent {
    VEL_OBJECT(obj_dbulletcontroller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_dbulletcontroller, OBJ_DBULLETCONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;

private:
    void first_frame();
    void pattern();
};

// Patterns whose bullets belong to an area above the battle's: that area hands its step in at
// start-up, and the controller runs it in place of the built-in cases (type 0 to 63).
using pattern_step = void (*)(obj_dbulletcontroller& c);
bool register_pattern(int type, pattern_step step);
