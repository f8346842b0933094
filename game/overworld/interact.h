// Things the player talks to or examines, and the search in front of the player.
#pragma once
#include "engine/core/instance.h"

class obj_mainchara;

#define OBJ_INTERACTABLE_FIELDS(X)  \
    X(double, myinteract, 0)        \
    X(double, mydialoguer, -4)      \
    X(double, facing, 0)            \
    X(eng::Value, extflag, 0)

class obj_interactable : public eng::Instance {
    VEL_OBJECT(obj_interactable, eng::Instance)
public:
    VEL_FIELDS(obj_interactable, OBJ_INTERACTABLE_FIELDS)
};

#define OBJ_INTERACTABLESOLID_FIELDS(X)  \
    X(double, myinteract, 0)             \
    X(double, mydialoguer, -4)           \
    X(double, facing, 0)                 \
    X(eng::Value, extflag, 0)

class obj_interactablesolid : public eng::Instance {
    VEL_OBJECT(obj_interactablesolid, eng::Instance)
public:
    VEL_FIELDS(obj_interactablesolid, OBJ_INTERACTABLESOLID_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    // The inherited release: control back once the box is gone.
    void release_when_box_gone();
};

class obj_readable : public obj_interactablesolid {
    VEL_OBJECT(obj_readable, obj_interactablesolid)
public:
    void create() override;
};

// Sets myinteract to 1 and runs the interaction (user event 0).
void scr_interact(eng::Instance& target);
// Shows dtsprite/rtsprite/utsprite/ltsprite for `facing` 0..3.
void scr_npcdir(eng::Instance& self);
void ow_interaction_search(obj_mainchara& player);
// Opens a message box for global.msg; its instance id, or -4 when no box type exists.
double ow_open_dialogue();
