// The last journey's first puzzle master: a jigsaw piece that blocks a passage of the field
// until the party buys its tutorial (or it lets them by out of pity), then scurries off for
// good. Before the party first comes up past it, Akwen gives Zunka his talk about sparing.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_PUZZLEMASTER1_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, wall, -4)                 \
    X(double, leavetimer, 0)            \
    X(double, lecturecon, 0)

class obj_npc_puzzlemaster1 : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_puzzlemaster1, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_puzzlemaster1, OBJ_NPC_PUZZLEMASTER1_FIELDS)
    obj_npc_puzzlemaster1();
    void create() override;
    void step() override;
    void user_event(int n) override;

private:
    void lecture();
    void leave();
};
