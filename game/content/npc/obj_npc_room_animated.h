// A talkable whose picture animates all the time, talking or not, and never turns.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_ROOM_ANIMATED_FIELDS(X) \
    X(double, talked, 0)                \
    X(double, depthcancel, 0)

class obj_npc_room_animated : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_room_animated, obj_interactablesolid)
public:
    obj_npc_room_animated();
    VEL_FIELDS(obj_npc_room_animated, OBJ_NPC_ROOM_ANIMATED_FIELDS)
    void create() override;
    void user_event(int n) override;
    void talk();
};

// The lines of the castle town and the cyber field; true when the room has a block.
bool npc_animated_lines_darkworld(obj_npc_room_animated& self);
// The lines of the city and the mansion; true when the room has a block.
bool npc_animated_lines_city_mansion(obj_npc_room_animated& self);
