// The rival on the queen's wire is made to attack: he drops above the box and throws pairs of
// tornadoes that fly apart, turn and cross the box in three rows; or he swings on his wire
// above the box while feathers rain from it.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"

// VEL_FIELDS turns each X(type, name, default) row into a field, so a new field is added in this
// list and not in the class body. States, timers and flags are plain doubles. The type of yorder
// stands in parentheses because the comma in its template arguments would otherwise split it into
// two macro arguments.
#define OBJ_ULWICK_TORNADOMAKER_FIELDS(X)  \
    X(double, con, 0)                      \
    X(double, timer, 0)                    \
    X(double, difficulty, 1)               \
    X(double, lerpintimer, 0)              \
    X(double, remx, 0)                     \
    X(double, remy, 0)                     \
    X((std::array<double, 3>), yorder, {}) \
    X(double, damage, -1)                  \
    X(double, target, -1)

// Built on obj_bulletparent, while the tornadoes use obj_collidebullet: this object runs the
// attack and leaves the colliding to what it throws.
class obj_ulwick_tornadomaker : public obj_bulletparent {
    VEL_OBJECT(obj_ulwick_tornadomaker, obj_bulletparent)
public:
    VEL_FIELDS(obj_ulwick_tornadomaker, OBJ_ULWICK_TORNADOMAKER_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;

private:
    void volley();
};

#define OBJ_ULWICK_TORNADOMAKER_TORNADO_FIELDS(X) \
    X(double, maxhspeed, 0)                       \
    X(double, howlong, 32)                        \
    X(double, howfar, 0)                          \
    X(double, con, 0)                             \
    X(double, timer, 0)                           \
    X(double, flipTimer, 0)                       \
    X(double, started, 0)                         \
    X(double, startspeed, 0)                      \
    X(double, starty, 0)                          \
    X(double, rowy, 0)

// Overrides draw as well as step, unlike the feather below, which keeps the drawing of its base.
class obj_ulwick_tornadomaker_tornado : public obj_collidebullet {
    VEL_OBJECT(obj_ulwick_tornadomaker_tornado, obj_collidebullet)
public:
    VEL_FIELDS(obj_ulwick_tornadomaker_tornado, OBJ_ULWICK_TORNADOMAKER_TORNADO_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// hangy and init_hangy share the default -58, so changing one alone would start the hang away from
// its stored initial height. hangcon begins at 1, so a test for state 0 does not pass on a fresh
// object.
#define OBJ_QUEEN_ULWICKWIREATTACK_FIELDS(X) \
    X(double, m, 2)                          \
    X(double, hangx, 26)                     \
    X(double, hangy, -58)                    \
    X(double, init_hangy, -58)               \
    X(double, hangvspeed, 0)                 \
    X(double, hangcon, 1)                    \
    X(double, targetx, 0)                    \
    X(double, xmovement_finished, 0)         \
    X(double, hangsiner, 0)                  \
    X(double, hangsparktimer, 0)             \
    X(double, remx, 0)                       \
    X(double, damage, -1)                    \
    X(double, target, -1)

class obj_queen_ulwickwireattack : public obj_bulletparent {
    VEL_OBJECT(obj_queen_ulwickwireattack, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_ulwickwireattack, OBJ_QUEEN_ULWICKWIREATTACK_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};

#define OBJ_QUEEN_ULWICKFEATHER_FIELDS(X) \
    X(double, timer, 0)                   \
    X(double, m, 1)                       \
    X(double, stretch, 0)

// A colliding bullet with its own timer and stretch; stretch starts at 0.
class obj_queen_ulwickfeather : public obj_collidebullet {
    VEL_OBJECT(obj_queen_ulwickfeather, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_ulwickfeather, OBJ_QUEEN_ULWICKFEATHER_FIELDS)
    void create() override;
    void step() override;
};
