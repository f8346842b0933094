/*
 * Declares a solid interactable whose use starts in user_event and is finished later by step.
 */
#pragma once
#include "engine/assets/sprite_index.h"
#include "game/overworld/interact.h"

/* talked counts uses since create; nodialogue is 1 when the latest use had no text. */
#define OBJ_SAVEPOINT_FIELDS(X)  \
    X(double, talked, 0)         \
    X(double, nodialogue, 0)

class obj_savepoint : public obj_interactablesolid {
    VEL_OBJECT(obj_savepoint, obj_interactablesolid)
public:
    obj_savepoint() { sprite_index = eng::sprite_find("spr_savepoint"); }
    VEL_FIELDS(obj_savepoint, OBJ_SAVEPOINT_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#include "game/core/gamestart.h"
