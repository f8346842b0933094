// A free-standing doorframe of the dark world. Once the story has reached the mansion,
// examining it offers the cyber field, the trash zone and the mansion's entrance hall, and
// takes the party there at once; before that it is a dead frame.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_SHORTCUT_DOOR_FIELDS(X)      \
    X(double, on, 1)                     \
    X(double, door_location, 0)          \
    X(double, door_destination, 0)       \
    X(double, con, 0)                    \
    X(double, weirdlight, -4)            \
    X(double, talked, 0)                 \
    X(double, doortimer, 0)

class obj_shortcut_door : public obj_interactablesolid {
    VEL_OBJECT(obj_shortcut_door, obj_interactablesolid)
public:
    obj_shortcut_door();
    VEL_FIELDS(obj_shortcut_door, OBJ_SHORTCUT_DOOR_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

// The appearance light column: a beam that falls onto a spot, flares and narrows away.
#define OBJ_FYXEL_APPEAR_FIELDS(X) \
    X(double, type, 0)             \
    X(double, timer, 0)            \
    X(double, rect_width, 1)       \
    X(double, r_index, 0)

class obj_fyxel_appear : public eng::Instance {
    VEL_OBJECT(obj_fyxel_appear, eng::Instance)
public:
    obj_fyxel_appear();
    VEL_FIELDS(obj_fyxel_appear, OBJ_FYXEL_APPEAR_FIELDS)
    void end_step() override;
    void draw() override;

private:
    void advance(bool paint);
};
