#pragma once
#include <string>

#include "engine/assets/sprite.h"
#include "game/overworld/interact.h"

class obj_treasure_room : public obj_interactablesolid {
    VEL_OBJECT(obj_treasure_room, obj_interactablesolid)
public:
    obj_treasure_room() { sprite_index = eng::sprite_find("spr_treasurebox"); }
    double itemidchest = 4;
    std::string itemtype = "armor";
    double itemflag = 104, extraevent = 0, close = 0, talked = 0;
    double noroom = 0;
    std::string itemname;
    void create() override;
    void begin_step() override;
    void user_event(int n) override;
};

class obj_checkmarktreasurebox : public obj_interactablesolid {
    VEL_OBJECT(obj_checkmarktreasurebox, obj_interactablesolid)
public:
    obj_checkmarktreasurebox() { sprite_index = eng::sprite_find("spr_treasurebox"); }
    double opened = 0, timer = 0, talked = 0;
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
