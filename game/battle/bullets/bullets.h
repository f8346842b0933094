// The contract every battle bullet follows: the families the battle controller clears at the
// end of a wave, the fields a hit and a graze read, and the ways a spawner hands its damage,
// target and graze values on to the bullets it makes.
#pragma once
#include <cstddef>

#include "engine/core/instance.h"
#include "engine/base/value.h"

// Everything a wave puts on the screen; cleared with the wave.
class obj_bulletparent : public eng::Instance {
    VEL_OBJECT(obj_bulletparent, eng::Instance)
};

#define OBJ_COLLIDEBULLET_FIELDS(X)  \
    X(double, active, 1)             \
    X(double, damage, 10)            \
    X(double, target, 0)             \
    X(eng::Value, element, 0.0)      \
    X(double, destroyonhit, 1)       \
    X(double, grazepoints, 1)        \
    X(double, timepoints, 1)         \
    X(double, grazed, 0)             \
    X(double, grazetimer, 0)         \
    X(double, inv, 60)               \
    X(double, updateimageangle, 0)

// Bullets that hurt on contact and can be grazed. User event 5 is the hit, run by the heart.
class obj_collidebullet : public obj_bulletparent {
    VEL_OBJECT(obj_collidebullet, obj_bulletparent)
public:
    VEL_FIELDS(obj_collidebullet, OBJ_COLLIDEBULLET_FIELDS)
    void user_event(int n) override;
    // The hit itself, so a bullet with a hit of its own can run the shared steps first.
    void bullet_hit();
};

// The wave generators (pattern controllers); cleared with the bullets.
class obj_bulletgenparent : public eng::Instance {
    VEL_OBJECT(obj_bulletgenparent, eng::Instance)
};

#define OBJ_REGULARBULLET_FIELDS(X)  \
    X(double, spin, 0)               \
    X(double, spinspeed, 0)          \
    X(double, wall_destroy, 1)       \
    X(double, bottomfade, 0)

// The generic moving bullet; whoever makes it gives it its motion.
class obj_regularbullet : public obj_collidebullet {
    VEL_OBJECT(obj_regularbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_regularbullet, OBJ_REGULARBULLET_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CHASEBULLET_FIELDS(X)  \
    X(double, futuredir, 0)        \
    X(double, dont, 1)

// A diamond that forms, aims and then rushes at the heart.
class obj_chasebullet : public obj_collidebullet {
    VEL_OBJECT(obj_chasebullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_chasebullet, OBJ_CHASEBULLET_FIELDS)
    void create() override;
    void draw() override;
    void destroy() override;
};

#define OBJ_GRAZEBOX_FIELDS(X)        \
    X(double, grazetpfactor, 1)       \
    X(double, grazetimefactor, 1)     \
    X(double, grazesizefactor, 1)     \
    X(double, grazetimer, 0)

// The graze area around the heart; made by the heart, lives exactly as long as it.
class obj_grazebox : public eng::Instance {
    VEL_OBJECT(obj_grazebox, eng::Instance)
public:
    VEL_FIELDS(obj_grazebox, OBJ_GRAZEBOX_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    // One frame of overlap with a bullet.
    void graze(obj_collidebullet& b);
};

#define OBJ_HEARTBURST_FIELDS(X) X(double, burst, 0)

// The outline burst where the flying heart starts and lands.
class obj_heartburst : public eng::Instance {
    VEL_OBJECT(obj_heartburst, eng::Instance)
public:
    VEL_FIELDS(obj_heartburst, OBJ_HEARTBURST_FIELDS)
    void draw() override;
};

// Contract defaults on the calling bullet.
void scr_bullet_init(eng::Instance& self);
// Run by an enemy (reads its `myself` and `mytarget`): makes `object` with creator, target
// and damage = the slot's attack x 5.
eng::Instance* scr_bulletspawner(eng::Instance& self, double x, double y, eng::TypeInfo& object);
// Damage and target always copied; element when the caller has one.
eng::Instance* scr_bullet_create(eng::Instance& self, double x, double y, eng::TypeInfo& object);
// Every contract value the parent has set (not -1) is copied; element always.
eng::Instance* scr_childbullet(eng::Instance& self, double x, double y, eng::TypeInfo& object,
                               eng::Instance* parent = nullptr);
// The caller's set values onto an existing bullet, re-arming its graze.
void scr_bullet_inherit(eng::Instance& self, int bullet);
// Leaves minx, maxx, miny, maxy on the caller (999 without a box).
void scr_getboxbounds(eng::Instance& self);
void scr_destroyoutside(eng::Instance& self);
// Starts the heart's flight into the box; returns the flight (null when none could be made).
eng::Instance* scr_moveheart();
// "red"/0 or "yellow"/1; anything else changes nothing.
void scr_heartcolor(const eng::Value& colour);
// A number writer over a hero's battle object, stacked by the hero's `tu`.
eng::Instance* scr_dmgwriter_selfchar(eng::Instance& hero);
// A contract value read off any instance by name (-1 when it has none), for spawners that are
// not bullets.
double bullet_value(const eng::Instance& i, const char* name);
