// The mansion's field traps: the east corridor where a spear virus shuts the party in until
// a spear breaks the screen holding a zinkat, the basement corridor shut in black until its
// switch is pressed, and the eggs lying about that start a battle when touched.
#pragma once
#include "engine/core/instance.h"
#include "game/hazards/virus.h"
#include "game/overworld/interact.h"

#define OBJ_CONTROLLER_DW_MANSION_EAST_1F_D_FIELDS(X) \
    X(std::string, startside, "Left")                   \
    X(double, spawnedGates, 0)                          \
    X(double, spawnedPoba, 0)                           \
    X(double, poba, 0)                                  \
    X(double, leftgate, -4)                             \
    X(double, rightgate, -4)

class obj_controller_dw_mansion_east_1f_d : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_east_1f_d, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_east_1f_d, OBJ_CONTROLLER_DW_MANSION_EAST_1F_D_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_OW_POBADEN_MANSION_EAST_1F_D_FIELDS(X) \
    OBJ_POBA_SHOOTER_FIELDS(X)                      \
    X(double, newtimer, 0)

class obj_ow_pobaden_mansion_east_1f_d : public eng::Instance {
    VEL_OBJECT(obj_ow_pobaden_mansion_east_1f_d, eng::Instance)
public:
    obj_ow_pobaden_mansion_east_1f_d();
    VEL_FIELDS(obj_ow_pobaden_mansion_east_1f_d, OBJ_OW_POBADEN_MANSION_EAST_1F_D_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_ZINKATPOBACHASER_FIELDS(X) \
    X(double, con, 0)                  \
    X(double, timer, 0)

class obj_zinkatPobaChaser : public eng::Instance {
    VEL_OBJECT(obj_zinkatPobaChaser, eng::Instance)
public:
    obj_zinkatPobaChaser();
    VEL_FIELDS(obj_zinkatPobaChaser, OBJ_ZINKATPOBACHASER_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CONTROLLER_DW_MANSION_B_WEST_2F_FIELDS(X) \
    X(double, con, 0)                                   \
    X(double, forcefield, 0)                            \
    X(double, animsiner, 0)

class obj_controller_dw_mansion_b_west_2f : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_b_west_2f, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_b_west_2f, OBJ_CONTROLLER_DW_MANSION_B_WEST_2F_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_MAZEEGGBO_FIELDS(X) \
    X(double, con, 0)           \
    X(double, boss, 0)          \
    X(double, timer, 0)         \
    X(double, marker, -4)

class obj_mazeeggbo : public obj_interactable {
    VEL_OBJECT(obj_mazeeggbo, obj_interactable)
public:
    obj_mazeeggbo();
    VEL_FIELDS(obj_mazeeggbo, OBJ_MAZEEGGBO_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void alarm_event(int n) override;
    // A touch or an examination: the egg hatches unless something else holds the player.
    void touched();
};
