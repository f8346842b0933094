// Electric hazards: the wall plug that lunges on its cable, the hanging plug that drops sparks,
// and the sparks' floor waves.
#pragma once
#include <string>

#include "engine/base/random_stream.h"
#include "game/hazards/bullet_zone.h"

#define OBJ_WALLPLUG_FIELDS(X) \
    X(double, basex, 0)        \
    X(double, basey, 0)        \
    X(double, con, 0)          \
    X(double, timer, 0)        \
    X(double, lerped, 0)       \
    X(double, curx, 0)         \
    X(double, cury, 0)         \
    X(double, eggtimer, 0)     \
    X(double, eggcon, 0)

class obj_wallplug : public obj_overworldbulletparent {
    VEL_OBJECT(obj_wallplug, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_wallplug, OBJ_WALLPLUG_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void end_step() override {}

private:
    void lunge(double tx, double ty, double anim);
};

#define OBJ_HANGPLUG_FIELDS(X)   \
    X(double, basex, 0)          \
    X(double, basey, 0)          \
    X(double, decorative, 0)     \
    X(double, active, 0)         \
    X(double, con, 0)            \
    X(double, timer, 0)          \
    X(double, chargetime, 150)   \
    X(double, timerb, 0)         \
    X(double, timerbtarget, 15)  \
    X(double, siner, 0)

class obj_hangplug : public eng::Instance {
    VEL_OBJECT(obj_hangplug, eng::Instance)
public:
    VEL_FIELDS(obj_hangplug, OBJ_HANGPLUG_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    // Its bob and its charge times come from a stream of its own, seeded by where it hangs, so a
    // plug in a room leaves the game's own draws (the battles after it) where they were.
    eng::RandomStream charge_{0};
};

#define OBJ_HANGPLUG_SPARK_FIELDS(X) \
    X(double, basey, 0)              \
    X(double, fallAmount, 160)       \
    X(double, timer, 0)              \
    X(double, flashtimer, 0)         \
    X(double, con, 0)                \
    X(double, scaler, 0.25)

class obj_hangplug_spark : public obj_overworldbulletparent {
    VEL_OBJECT(obj_hangplug_spark, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_hangplug_spark, OBJ_HANGPLUG_SPARK_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_HANGPLUG_SPARKWAVE_FIELDS(X) \
    X(std::string, dir, "left")          \
    X(double, deshspeed, 0)              \
    X(double, init, 0)                   \
    X(double, con, 0)                    \
    X(double, fadeaway, 0)

class obj_hangplug_sparkwave : public obj_overworldbulletparent {
    VEL_OBJECT(obj_hangplug_sparkwave, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_hangplug_sparkwave, OBJ_HANGPLUG_SPARKWAVE_FIELDS)
    void create() override;
    void step() override;
};
