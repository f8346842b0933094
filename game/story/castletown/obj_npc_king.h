// The former king in his cell under the castle: he sulks beside a giant water bottle, turns
// and glides over to drink as his lines say, and after the chapter's end with enough of the
// town's recruits his talk starts the queen's visit.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_KING_FIELDS(X)   \
    X(double, talked, 0)         \
    X(double, startx, 0)         \
    X(double, starty, 0)

class obj_npc_king : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_king, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_king, OBJ_NPC_KING_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;

    // His pose and glide for this frame, by the text cue his lines set.
    void follow_cue();
};
