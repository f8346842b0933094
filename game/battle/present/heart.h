// The player's heart in the bullet box, and its flights into the box and back.
#pragma once
#include "engine/core/instance.h"

#define OBJ_HEART_FIELDS(X)          \
    X(double, wspeed, 4)             \
    X(double, canmove, 1)            \
    X(double, color, 0)              \
    X(double, dmgnoise, 0)           \
    X(double, disableslow, 0)        \
    X(double, boundaryup, 0)         \
    X(double, z_hold_f, 0)           \
    X(double, z_hold, 0)             \
    X(double, z_charge, 0)           \
    X(double, chargeshot_delay, 0)   \
    X(double, chargeshot_sound, -1)  \
    X(double, chargeshotcount, 0)    \
    X(double, superchargetimer, 0)   \
    X(double, f, 2)                  \
    X(double, grazebox, -4)

class obj_heart : public eng::Instance {
    VEL_OBJECT(obj_heart, eng::Instance)
public:
    obj_heart();
    VEL_FIELDS(obj_heart, OBJ_HEART_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void cleanup() override;

private:
    void yellow_step();
};

#define OBJ_MOVEHEART_FIELDS(X)  \
    X(double, flytime, 8)        \
    X(double, distx, 0)          \
    X(double, disty, 0)          \
    X(double, timer, 0)

// Flies the heart from Vrell into the box at the start of a wave.
class obj_moveheart : public eng::Instance {
    VEL_OBJECT(obj_moveheart, eng::Instance)
public:
    obj_moveheart();
    VEL_FIELDS(obj_moveheart, OBJ_MOVEHEART_FIELDS)
    void create() override;
    void step() override;
};

// Flies the heart back to Vrell when the wave is over.
class obj_returnheart : public eng::Instance {
    VEL_OBJECT(obj_returnheart, eng::Instance)
public:
    obj_returnheart();
    VEL_FIELDS(obj_returnheart, OBJ_MOVEHEART_FIELDS)
    void create() override;
    void step() override;
};

// Where an enemy wants the heart to land instead of the box's centre.
class obj_heartmarker : public eng::Instance {
    VEL_OBJECT(obj_heartmarker, eng::Instance)
public:
    void create() override { visible = false; }
};

// The heart's top-left corner for a wave's end or start: Vrell's hero + (10, 40).
bool battle_heart_home(double& x, double& y);

// The centre of the battle heart; false (nothing written) while there is none.
bool heart_centre(double& hx, double& hy);
