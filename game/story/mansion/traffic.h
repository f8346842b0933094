// The mansion hall laid out as a street crossing: the city's walking cars run down its roads,
// the switches stop them, and the mouse button at the far end wins it: the traffic freezes,
// mice run out of a hole and scare the last cars away, and the hall stays clear for good.
#pragma once
#include "engine/core/instance.h"
#include "game/overworld/interact.h"

#define OBJ_CONTROLLER_MANSION_TRAFFIC_FIELDS(X) \
    X(double, carGen, eng::noone)                \
    X(bool, victory, false)                      \
    X(double, con, 0)                            \
    X(double, timer, 0)                          \
    X(double, hitcount, 0)                       \
    X(double, hole, eng::noone)                  \
    X(double, mouse1, eng::noone)                \
    X(double, mousetail, eng::noone)             \
    X(bool, started, false)

class obj_controller_mansion_traffic : public eng::Instance {
    VEL_OBJECT(obj_controller_mansion_traffic, eng::Instance)
public:
    VEL_FIELDS(obj_controller_mansion_traffic, OBJ_CONTROLLER_MANSION_TRAFFIC_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void room_begin();
    void checkpoints_full_height();
    void last_road();
    void scare_cars();
    void ending();
};

#define OBJ_MOUSE_TRAFFIC_FIELDS(X) \
    X(double, con, 0)               \
    X(double, spd, 12)              \
    X(double, anim, 0)

// A mouse of the ending: down out of the hole, left to the last road, then up it.
class obj_mouse_traffic : public eng::Instance {
    VEL_OBJECT(obj_mouse_traffic, eng::Instance)
public:
    VEL_FIELDS(obj_mouse_traffic, OBJ_MOUSE_TRAFFIC_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The roof over a road's mouth; the glowing barrier under it keeps the party off the spawn.
class obj_dw_mansion_traffic_overhang : public eng::Instance {
    VEL_OBJECT(obj_dw_mansion_traffic_overhang, eng::Instance)
public:
    obj_dw_mansion_traffic_overhang();
    void create() override;
};

#define OBJ_MOUSETRIGGER_FIELDS(X) \
    X(double, con, 0)              \
    X(double, draw_amount, 0)

// The button that lets the mice out; its alert glows while the won traffic is chased off.
class obj_mouseTrigger : public obj_interactablesolid {
    VEL_OBJECT(obj_mouseTrigger, obj_interactablesolid)
public:
    VEL_FIELDS(obj_mouseTrigger, OBJ_MOUSETRIGGER_FIELDS)
    obj_mouseTrigger();
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};
