// The bullet box the heart dodges in: opens, holds the heart's walls, closes.
#pragma once
#include "engine/base/color.h"
#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"

// The solid family the heart cannot enter.
class obj_battlesolid : public eng::Instance {
    VEL_OBJECT(obj_battlesolid, eng::Instance)
};

// The run-time box sprite is reflected under its name without the trailing underscore.
#define OBJ_GROWTANGLE_FIELDS(X)     \
    X(double, growcon, 1)            \
    X(double, timer, 0)              \
    X(double, maxtimer, 15)          \
    X(double, maxxscale, 2)          \
    X(double, maxyscale, 2)          \
    X(double, target_angle, 0)       \
    X(double, keep, 0)               \
    X(double, megakeep, 0)           \
    X(double, customBox, 0)          \
    X(double, spr_custom_box_, -1)    \
    X(double, init, 0)               \
    X(double, growth, 0)

class obj_growtangle : public obj_battlesolid {
    VEL_OBJECT(obj_growtangle, obj_battlesolid)
public:
    obj_growtangle();
    VEL_FIELDS(obj_growtangle, OBJ_GROWTANGLE_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;

private:
    void make_custom_box();
};

// The green of the box's edge.
eng::Color box_edge_colour();

#define OBJ_GROWTANGLE_SPARK_FIELDS(X)  \
    X(double, sparktimer, 0)

// A spark the queen's electric box throws; it flickers between two sizes.
class obj_growtangle_spark : public obj_collidebullet {
    VEL_OBJECT(obj_growtangle_spark, obj_collidebullet)
public:
    obj_growtangle_spark();
    VEL_FIELDS(obj_growtangle_spark, OBJ_GROWTANGLE_SPARK_FIELDS)
    void create() override;
    void step() override;
};
