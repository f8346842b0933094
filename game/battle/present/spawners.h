// Spawners the shared pattern controller builds its patterns from, and two template bullets.
#pragma once
#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/battle/bullets/bullets.h"

#define BULLET_SPAWNER_FIELDS(X)       \
    X(double, damage, 124)             \
    X(double, target, 0)               \
    X(double, grazepoints, 5)          \
    X(double, timepoints, 5)           \
    X(double, inv, 120)                \
    X(eng::Value, element, "none")     \
    X(double, active, 0)               \
    X(double, activetimer, 0)          \
    X(double, futuredir, 0)            \
    X(double, dont, 1)

#define OBJ_DBULLET_MAKER_FIELDS(X)  \
    BULLET_SPAWNER_FIELDS(X)         \
    X(double, difficulty, 1)         \
    X(double, times, 0)

// A diamond that forms near the heart, takes aim and fires.
class obj_dbullet_maker : public obj_bulletgenparent {
    VEL_OBJECT(obj_dbullet_maker, obj_bulletgenparent)
public:
    obj_dbullet_maker();
    VEL_FIELDS(obj_dbullet_maker, OBJ_DBULLET_MAKER_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_PUZZLEBULLET_MAKER_FIELDS(X)  \
    BULLET_SPAWNER_FIELDS(X)              \
    X(double, times, 5)                   \
    X(double, timesfired, 0)              \
    X(double, timetarg, 0)                \
    X(double, bulletspeed, 5)

// A puzzle piece that keeps aiming at the heart and fires a volley of spinning pieces.
class obj_ch2_dojo_puzzlebullet_maker : public obj_bulletgenparent {
    VEL_OBJECT(obj_ch2_dojo_puzzlebullet_maker, obj_bulletgenparent)
public:
    obj_ch2_dojo_puzzlebullet_maker();
    VEL_FIELDS(obj_ch2_dojo_puzzlebullet_maker, OBJ_PUZZLEBULLET_MAKER_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_DBULLET_VERT_FIELDS(X)  \
    X(double, type, 0)              \
    X(double, picked, 0)            \
    X(double, drawn, 0)

// A diamond that forms above or below the heart, then rushes at it vertically.
class obj_dbullet_vert : public obj_collidebullet {
    VEL_OBJECT(obj_dbullet_vert, obj_collidebullet)
public:
    obj_dbullet_vert();
    VEL_FIELDS(obj_dbullet_vert, OBJ_DBULLET_VERT_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CHAINBULLET_FIELDS(X)       \
    X(double, childBullet, -1)          \
    X(double, childSpeed, 5)            \
    X(double, childgravity, 0)          \
    X(double, firingSpeed, 3)           \
    X(double, totalBullets, 8)          \
    X(double, shotRotation, 0)          \
    X(double, bulletsSpawned, 0)        \
    X(double, timer, 0)                 \
    X(double, init, 0)

// An invisible emitter that fires a short chain of bullets along one line.
class obj_chainbullet : public obj_collidebullet {
    VEL_OBJECT(obj_chainbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_chainbullet, OBJ_CHAINBULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void user_event(int) override {}
};

// A plain bullet that faces its direction and leaves beyond the view's margins.
class bullettemplate : public obj_collidebullet {
    VEL_OBJECT(bullettemplate, obj_collidebullet)
public:
    void create() override;
    void step() override;
};

#define OBJ_HOXBYSPIN_FIELDS(X)  \
    X(double, timer, 0)          \
    X(double, facing, 0)         \
    X(double, angle, 0)

// Hoxby turning through four facings while circling the heart.
class obj_hoxbySPIN : public obj_collidebullet {
    VEL_OBJECT(obj_hoxbySPIN, obj_collidebullet)
public:
    VEL_FIELDS(obj_hoxbySPIN, OBJ_HOXBYSPIN_FIELDS)
    void create() override;
    void step() override;
};
