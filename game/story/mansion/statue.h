// The mansion's small gates and its one push puzzle: the lock only the DezOva opens, the
// basement door the switch shuts, a wall switch showing a flag, a door drawn for looks, the
// second floor's door that opens between two events and its two sides that the painting
// switches open, and Hoxby turned to stone, who slides when pushed until he sits at the
// table and is served.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_MANSION_DEZOVA_LOCK_FIELDS(X) \
    X(bool, unlocked, false)              \
    X(double, con, 0)                     \
    X(double, fade_timer, 0)

class obj_mansion_dezova_lock : public obj_interactablesolid {
    VEL_OBJECT(obj_mansion_dezova_lock, obj_interactablesolid)
public:
    obj_mansion_dezova_lock();
    VEL_FIELDS(obj_mansion_dezova_lock, OBJ_MANSION_DEZOVA_LOCK_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_MANSION_BASEMENT_DOOR_FIELDS(X) \
    X(double, closed_door, 0)               \
    X(double, collider, -4)                 \
    X(double, interactable, -4)

class obj_mansion_basement_door : public obj_interactablesolid {
    VEL_OBJECT(obj_mansion_basement_door, obj_interactablesolid)
public:
    VEL_FIELDS(obj_mansion_basement_door, OBJ_MANSION_BASEMENT_DOOR_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_MANSION_SWITCH_FIELDS(X) X(double, flag, 0)

class obj_mansion_switch : public eng::Instance {
    VEL_OBJECT(obj_mansion_switch, eng::Instance)
public:
    obj_mansion_switch();
    VEL_FIELDS(obj_mansion_switch, OBJ_MANSION_SWITCH_FIELDS)
    void create() override;
    void step() override;
};

class obj_dw_mansion_entranceDoor : public eng::Instance {
    VEL_OBJECT(obj_dw_mansion_entranceDoor, eng::Instance)
public:
    obj_dw_mansion_entranceDoor();
    void create() override;
};

class obj_lockedDoor_mansion_east_2f_transformed_new : public eng::Instance {
    VEL_OBJECT(obj_lockedDoor_mansion_east_2f_transformed_new, eng::Instance)
public:
    void create() override;
};

#define OBJ_CONTROLLER_DW_MANSION_EAST_2F_TRANSFORMED_NEW_FIELDS(X) \
    X(double, sidea, 0)                                               \
    X(double, sideb, 0)

class obj_controller_dw_mansion_east_2f_transformed_new : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_east_2f_transformed_new, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_east_2f_transformed_new, OBJ_CONTROLLER_DW_MANSION_EAST_2F_TRANSFORMED_NEW_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_PUSHABLE_HOXBY_FIELDS(X)      \
    X(double, movecourse, 0)              \
    X(double, movedir, 0)                 \
    X(double, movetimer, 0)               \
    X(double, movetimetarget, 20)         \
    X(double, con, 0)                     \
    X(double, timer, 0)                   \
    X(double, interactablehoxby, -4)      \
    X(double, plate, -4)                  \
    X(double, food, -4)                   \
    X(double, bib, -4)                    \
    X(double, spawnplate, 0)              \
    X(double, spawnfood, 0)               \
    X(double, spawnbib, 0)

class obj_pushable_hoxby : public obj_interactablesolid {
    VEL_OBJECT(obj_pushable_hoxby, obj_interactablesolid)
public:
    obj_pushable_hoxby();
    VEL_FIELDS(obj_pushable_hoxby, OBJ_PUSHABLE_HOXBY_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;

private:
    void push_step();
    void serve();
};
