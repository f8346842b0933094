// The balance pot: a pot lands on Vrell's head down a course of watching butlers and tips
// further by itself, so the player keeps steering under it; it falls and breaks at 90
// degrees (or after the goal's applause anyway) and the butlers give chase. Once over,
// the room is where Zunka kicks the vases that are left.
#pragma once
#include <string>

#include "engine/base/value.h"
#include "game/cutscene/scene_fields.h"

#define OBJ_BALANCEPOT_FIELDS(X)  \
    X(double, falling, -2)        \
    X(double, memfalling, -2)     \
    X(double, balance, 0)         \
    X(double, balancespeed, 0)    \
    X(double, inittimer, 0)       \
    X(double, init, 0)            \
    X(double, remy, 0)            \
    X(double, con, 0)

class obj_balancepot : public eng::Instance {
    VEL_OBJECT(obj_balancepot, eng::Instance)
public:
    obj_balancepot();
    VEL_FIELDS(obj_balancepot, OBJ_BALANCEPOT_FIELDS)
    void create() override;
    void end_step() override;

private:
    void fall_step();
};

#define OBJ_CONTROLLER_DW_MANSION_POTBALANCE_FIELDS(X) \
    CUTSCENE_MASTER_FIELDS(X)                            \
    CUTSCENE_PARTY_ACTOR_FIELDS(X)                       \
    X(double, spawnVase, 0)                              \
    X(double, triggered, 0)                              \
    X(double, readtrigger, 0)                            \
    X(double, timer, 0)

class obj_controller_dw_mansion_potBalance : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_potBalance, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_potBalance, OBJ_CONTROLLER_DW_MANSION_POTBALANCE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}

private:
    void chase();
    void success();
};

#define OBJ_RACINGLINE_FIELDS(X)  \
    X(eng::Value, extflag, 0.0)   \
    X(double, con, 0)

class obj_racingline : public eng::Instance {
    VEL_OBJECT(obj_racingline, eng::Instance)
public:
    obj_racingline();
    VEL_FIELDS(obj_racingline, OBJ_RACINGLINE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CONTROLLER_POTPARADISE_FIELDS(X) \
    X(double, con, 0)                        \
    X(double, kicker, -4)

class obj_controller_potparadise : public eng::Instance {
    VEL_OBJECT(obj_controller_potparadise, eng::Instance)
public:
    VEL_FIELDS(obj_controller_potparadise, OBJ_CONTROLLER_POTPARADISE_FIELDS)
    void step() override;
    void draw() override {}
};
