// City enemies in the field: the pop-ups that peek out, chase the player and start their
// battle, and the bombs a virus spear sets off in a queen screen.
#pragma once
#include "engine/core/instance.h"

#define OBJ_POBAROOM_BOMB_FIELDS(X)  \
    X(double, timer, 0)              \
    X(double, cont, 1)

// A bomb out of a screen: a short fuse, then an explosion and eight shots all round.
class obj_pobaroom_bomb : public eng::Instance {
    VEL_OBJECT(obj_pobaroom_bomb, eng::Instance)
public:
    VEL_FIELDS(obj_pobaroom_bomb, OBJ_POBAROOM_BOMB_FIELDS)
    void create() override;
    void step() override;

protected:
    void burst(const double* directions, int n);
};

// The triple bomb bursts at once into a fan of three shots pointing down.
class obj_pobaroom_tribullet : public obj_pobaroom_bomb {
    VEL_OBJECT(obj_pobaroom_tribullet, obj_pobaroom_bomb)
public:
    void create() override;
    void step() override;
};

#define OBJ_OVERWORLD_CLIKKIT_FIELDS(X)  \
    X(double, weird, 0)                  \
    X(bool, ivranapresent, false)        \
    X(double, encounterflag, 0)          \
    X(double, encountertype, 0)          \
    X(double, speedboost, 0)             \
    X(double, topsprite, -1)             \
    X(double, frozensprite, 0)           \
    X(double, init, 0)                   \
    X(double, con, 0)                    \
    X(double, dist, 99999)               \
    X(double, radius, 160)               \
    X(double, speed1, 0)                 \
    X(double, memspeed, 0)               \
    X(double, marker, -4)                \
    X(double, flyoff, -4)                \
    X(double, placed, 0)

class obj_overworld_clikkit : public eng::Instance {
    VEL_OBJECT(obj_overworld_clikkit, eng::Instance)
public:
    VEL_FIELDS(obj_overworld_clikkit, OBJ_OVERWORLD_CLIKKIT_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

private:
    bool place_by_room();
    void start_battle();
};

#define OBJ_CLIKKIT_TOPOBJFLYAWAY_FIELDS(X) X(double, yspeed, 4)

class obj_clikkit_topobjflyaway : public eng::Instance {
    VEL_OBJECT(obj_clikkit_topobjflyaway, eng::Instance)
public:
    VEL_FIELDS(obj_clikkit_topobjflyaway, OBJ_CLIKKIT_TOPOBJFLYAWAY_FIELDS)
    void step() override;
};
