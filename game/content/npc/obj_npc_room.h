// The room NPC: townsfolk and props that pick their look by room and position, move their
// mouth while their text types, and choose their lines by room, look, story and flags.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_ROOM_FIELDS(X)                                               \
    X(double, talked, 0)                                                     \
    X(double, depthcancel, 0)                                                \
    X(double, normalanim, 1) /* 1 talk-synced, 3 always animated, 4 still */ \
    X(double, remanimspeed, 0)                                               \
    X(double, jpspecial, 0)

class obj_npc_room : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_room, obj_interactablesolid)
public:
    obj_npc_room();
    VEL_FIELDS(obj_npc_room, OBJ_NPC_ROOM_FIELDS)
    void create() override;
    void begin_step() override;
    void user_event(int n) override;

    // The talk: reset, default line, the room's block, then the box.
    void talk();
    // The second box of a child whose counter `con` was set to 0 during its first talk:
    // dialogue-table entry `id` at once, no room block; the child returns `con` to -1 when
    // this box is gone and the usual end of talk gives control back.
    void follow_up_talk(double id);
};

// The look rules of the light-world rooms, run by the creation.
void npc_room_looks_lightworld(obj_npc_room& self);
// The talk blocks of the light-world rooms; true when the room has one.
bool npc_room_lines_lightworld(obj_npc_room& self);
// The same for the castle town and for the cyber field.
void npc_room_looks_castletown(obj_npc_room& self);
bool npc_room_lines_castletown(obj_npc_room& self);
void npc_room_looks_cyberfield(obj_npc_room& self);
bool npc_room_lines_cyberfield(obj_npc_room& self);
// The cyber city's and the Queen's mansion's.
void npc_room_looks_city(obj_npc_room& self);
bool npc_room_lines_city(obj_npc_room& self);
void npc_room_looks_mansion(obj_npc_room& self);
bool npc_room_lines_mansion(obj_npc_room& self);
