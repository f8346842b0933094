/*
 * Declares three chest objects on top of obj_interactablesolid, all using the same sprite. Each
 * sets its starting frame in create and answers a talk in user_event. Two also work once per
 * frame: one to shut its lid after a failed pickup, the other to hand control back after opening.
 */
#pragma once
#include <string>

#include "engine/assets/sprite_index.h"
#include "game/overworld/interact.h"

/* itemtype, itemidchest and itemflag belong together: the kind of item, its number within that
   kind, and the global flag that records the pickup. create overwrites them, so changing a default
   here does not change a chest. */
#define OBJ_TREASURE_ROOM_FIELDS(X)    \
    X(double, itemidchest, 4)          \
    X(std::string, itemtype, "armor")  \
    X(double, itemflag, 104)           \
    X(double, extraevent, 0)           \
    X(double, close, 0)                \
    X(double, talked, 0)               \
    X(double, noroom, 0)               \
    X(std::string, itemname, {})

class obj_treasure_room : public obj_interactablesolid {
    VEL_OBJECT(obj_treasure_room, obj_interactablesolid)
public:
    obj_treasure_room() { sprite_index = eng::sprite_find("spr_treasurebox"); }
    VEL_FIELDS(obj_treasure_room, OBJ_TREASURE_ROOM_FIELDS)
    void create() override;
    void begin_step() override;
    void user_event(int n) override;
};

#define OBJ_CHECKMARKTREASUREBOX_FIELDS(X)  \
    X(double, opened, 0)                    \
    X(double, timer, 0)                     \
    X(double, talked, 0)

class obj_checkmarktreasurebox : public obj_interactablesolid {
    VEL_OBJECT(obj_checkmarktreasurebox, obj_interactablesolid)
public:
    obj_checkmarktreasurebox() { sprite_index = eng::sprite_find("spr_treasurebox"); }
    VEL_FIELDS(obj_checkmarktreasurebox, OBJ_CHECKMARKTREASUREBOX_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

class obj_bug_treasure_chest : public obj_interactablesolid {
    VEL_OBJECT(obj_bug_treasure_chest, obj_interactablesolid)
public:
    obj_bug_treasure_chest() { sprite_index = eng::sprite_find("spr_treasurebox"); }
    void create() override;
    void user_event(int n) override;
};
