// The diner's waitress: a room NPC whose first talk (its answer) asks for a second box,
// which opens as soon as the first is gone, without handing control back in between.
#pragma once
#include "game/content/npc/obj_npc_room.h"

#define OBJ_NPC_DWYLA_FIELDS(X) \
    X(double, con, -1) /* -1 ordinary, 0 the second talk is asked for, 1 its box is open */

class obj_npc_dwyla : public obj_npc_room {
    VEL_OBJECT(obj_npc_dwyla, obj_npc_room)
public:
    VEL_FIELDS(obj_npc_dwyla, OBJ_NPC_DWYLA_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};
