// The Queen's vases, which shatter when anyone walks into them and set the butlers on the
// party, and the two rooms built around one: the patrolled east hall and the room where the
// Queen reads her house rules from a monitor.
#pragma once
#include "engine/core/instance.h"

#define OBJ_QUEENVASE_FIELDS(X) X(double, brokenpot, -4)

class obj_queenvase : public eng::Instance {
    VEL_OBJECT(obj_queenvase, eng::Instance)
public:
    obj_queenvase();
    VEL_FIELDS(obj_queenvase, OBJ_QUEENVASE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    // Breaks it now: the shards stay, and whoever watches the pottery hears of it.
    void shatter();
};

#define OBJ_CONTROLLER_DW_MANSION_EAST_1F_A_FIELDS(X) \
    X(double, enemy1, 0)                                \
    X(double, enemy2, 0)                                \
    X(double, enemy3, 0)                                \
    X(double, topleftvase, -4)                          \
    X(double, triggered, 0)                             \
    X(double, topleftspawned, 0)                        \
    X(double, zunkabreak, 0)

class obj_controller_dw_mansion_east_1f_a : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_east_1f_a, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_east_1f_a, OBJ_CONTROLLER_DW_MANSION_EAST_1F_A_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CONTROLLER_DW_MANSION_SINGLE_POT_FIELDS(X) \
    X(double, con, 0)                                    \
    X(double, queen_monitor_frame, -4)                   \
    X(double, queen_monitor, -4)                         \
    X(double, enemy1, -4)                                \
    X(double, enemy2, -4)                                \
    X(double, drawtimer, 0)

class obj_controller_dw_mansion_single_pot : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_single_pot, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_single_pot, OBJ_CONTROLLER_DW_MANSION_SINGLE_POT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
