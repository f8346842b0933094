// The black grid behind a battle, the way back into the room, and the box sprite clean-up.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_BATTLEBACK_FIELDS(X)  \
    X(double, destroy_, 0)        \
    X(double, bgtype, 0)          \
    X(double, siner, 0)           \
    X(double, siner2, 0)

class obj_battleback : public eng::Instance {
    VEL_OBJECT(obj_battleback, eng::Instance)
public:
    obj_battleback();
    VEL_FIELDS(obj_battleback, OBJ_BATTLEBACK_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_ENDBATTLE_FIELDS(X)                \
    X((std::array<double, 3>), c, {-4, -4, -4}) \
    X(double, count, 0)

class obj_endbattle : public eng::Instance {
    VEL_OBJECT(obj_endbattle, eng::Instance)
public:
    VEL_FIELDS(obj_endbattle, OBJ_ENDBATTLE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

#define OBJ_BATTLE_CLEANUP_FIELDS(X)  \
    X(double, custom_box_sprite, 0)   \
    X(double, timer, 0)

class obj_battle_cleanup : public eng::Instance {
    VEL_OBJECT(obj_battle_cleanup, eng::Instance)
public:
    VEL_FIELDS(obj_battle_cleanup, OBJ_BATTLE_CLEANUP_FIELDS)
    void step() override;
    void draw() override {}
};
