#pragma once
#include "engine/assets/sprite.h"
#include "game/overworld/interact.h"

class obj_savepoint : public obj_interactablesolid {
    VEL_OBJECT(obj_savepoint, obj_interactablesolid)
public:
    obj_savepoint() { sprite_index = eng::sprite_find("spr_savepoint"); }
    double talked = 0, nodialogue = 0;
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#include "game/core/gamestart.h"
