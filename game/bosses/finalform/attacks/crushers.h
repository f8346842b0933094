// Crushers: columns slide in from the right with their jaws closing on a dollar, a stack of
// bills or a bomb. Open jaws let shots through the gap, closed ones block every shot, and the
// middle of a closed crusher can be shot until it breaks. Turrets ride some of them, leeway
// bands pull a shot onto a crusher's line, and headless columns bob in pairs.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

class obj_jneo_bulletcontroller;

#define OBJ_JNEO_CRUSHER_FIELDS(X)   \
    X(double, difficulty, 1)         \
    X(double, crushedObj, 0)         \
    X(double, offset, 200)           \
    X(double, offsetZuv, 0)          \
    X(double, new_movement, 1)       \
    X(double, slidedir, 0)           \
    X(double, maxspeed, 8)           \
    X(double, accel, 0.35)           \
    X(double, pushback, 0)           \
    X(double, haccel, 0.4)           \
    X(double, topy, 0)               \
    X(double, bottomy, 0)            \
    X(double, siner, 0)              \
    X(double, crushtimer, 0)         \
    X(double, destroying, 0)         \
    X(double, started, 0)            \
    X(double, headframe, 0)          \
    X(double, wall_up, -4)           \
    X(double, wall_down, -4)         \
    X(double, homedepth, 0)

class obj_jneo_crusher : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_crusher, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_crusher, OBJ_JNEO_CRUSHER_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
    void guard_touch(obj_jneo_tiny_akwen& g) override;
    bool closed() const { return offset <= offsetZuv; }
    // The jaws' closing, once a frame after the collisions.
    void close_jaws();
    // Loses `amount` HP as a hit; breaks when that takes it to 0 or below.
    void take(double amount, bool big);

private:
    void start();
    void begin_breaking();
};

#define OBJ_JNEO_CRUSHER_NOHEAD_FIELDS(X) \
    X(double, amplitude, 8)               \
    X(double, column, 0)                  \
    X(double, grown, 0)                   \
    X(double, t, 0)

class obj_jneo_crusher_nohead : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_crusher_nohead, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_crusher_nohead, OBJ_JNEO_CRUSHER_NOHEAD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;
};

#define OBJ_CRUSHER_LEEWAY_FIELDS(X) X(double, parent, -4)

class obj_crusher_leeway : public eng::Instance {
    VEL_OBJECT(obj_crusher_leeway, eng::Instance)
public:
    VEL_FIELDS(obj_crusher_leeway, OBJ_CRUSHER_LEEWAY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_CRUSHER_GUN_FIELDS(X) \
    X(double, parent, -4)         \
    X(double, side, -1)           \
    X(double, guntimer, 0)        \
    X(double, stopped, 0)

class obj_crusher_gun : public eng::Instance {
    VEL_OBJECT(obj_crusher_gun, eng::Instance)
public:
    VEL_FIELDS(obj_crusher_gun, OBJ_CRUSHER_GUN_FIELDS)
    void create() override;
    void step() override;
};

// The attack controller's crusher levels 0-6, one step of them.
void ffa_crusher_step(obj_jneo_bulletcontroller& c);
