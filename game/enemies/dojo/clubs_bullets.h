// Duvudu's attacks: the clubs ball that bursts on the box wall, the dark launcher that fires
// fans at the heart, and her tail (a root that grows from her and a tip that sways and rains
// dark shots). The ball and every shot hurt; the launcher, the root and the tip never do.
#pragma once
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"

class obj_clubsbullet : public obj_regularbullet {
    VEL_OBJECT(obj_clubsbullet, obj_regularbullet)
public:
    void create() override;
    void on_wall(obj_battlesolid& wall);
};

#define OBJ_CLUBSBULLET_DARK_FIELDS(X) X(double, dtimer, 0)

class obj_clubsbullet_dark : public obj_collidebullet {
    VEL_OBJECT(obj_clubsbullet_dark, obj_collidebullet)
public:
    VEL_FIELDS(obj_clubsbullet_dark, OBJ_CLUBSBULLET_DARK_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_DUVUDUTAIL_INTRO_FIELDS(X) \
    X(double, con, 0)                  \
    X(double, timer, 0)                \
    X(double, damage, -1)              \
    X(double, target, -1)

// Not part of the wave's clean-up: it ends itself by shrinking back.
class obj_duvudutail_intro : public eng::Instance {
    VEL_OBJECT(obj_duvudutail_intro, eng::Instance)
public:
    VEL_FIELDS(obj_duvudutail_intro, OBJ_DUVUDUTAIL_INTRO_FIELDS)
    void create() override;
    void step() override;
    void cleanup() override;
};

#define OBJ_DUVUDUTAIL_FIELDS(X)       \
    X(double, con, 0)                  \
    X(double, timer, 0)                \
    X(double, siner, 0)                \
    X(double, sineradd, 1)             \
    X(double, destroytimer, 0)         \
    X(double, startx, 0)               \
    X(double, damage, -1)              \
    X(double, grazepoints, 1)          \
    X(double, timepoints, 1)           \
    X(double, inv, 120)                \
    X(double, target, -1)              \
    X(eng::Value, element, "none")

class obj_duvudutail : public obj_bulletparent {
    VEL_OBJECT(obj_duvudutail, obj_bulletparent)
public:
    VEL_FIELDS(obj_duvudutail, OBJ_DUVUDUTAIL_FIELDS)
    void create() override;
    void step() override;
};
