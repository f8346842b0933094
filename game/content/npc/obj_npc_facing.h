// A character that turns to the player while they talk and back to its own direction after;
// it animates only while its text types.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_FACING_FIELDS(X)                        \
    X(double, lifetimer, 0) /* frames since creation */ \
    X(double, sprite_height_adjusted, 1)

class obj_npc_facing : public talking_character {
    VEL_OBJECT(obj_npc_facing, talking_character)
public:
    obj_npc_facing() { blocks_player = true; }
    VEL_FIELDS(obj_npc_facing, OBJ_NPC_FACING_FIELDS)
    void create() override;
    void begin_step() override;
    void room_start() override;
    void user_event(int n) override;
    void talk();
    // Sets the four direction sprites.
    void set_sprites(const char* down, const char* right, const char* up, const char* left);
};

// The lines of the castle town and the cyber field; true when the room has a block.
bool npc_facing_lines_darkworld(obj_npc_facing& self);

// Turns the talker to `f` and keeps it there after talks (its resting facing).
void rest(obj_npc_facing& s, double f);
