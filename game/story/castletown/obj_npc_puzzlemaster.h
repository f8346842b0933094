// The puzzle master at the dojo's desk: a talking jigsaw piece drawn from its body, face and
// beanies, tinted by its type, that bobs while it explains battle techniques.
#pragma once
#include <array>

#include "game/overworld/interact.h"

#define OBJ_NPC_PUZZLEMASTER2_FIELDS(X)           \
    X(double, type, 0)                            \
    X((std::array<double, 3>), beanie, {})        \
    X(double, siner, 0)                           \
    X(double, talked, 0)

class obj_npc_puzzlemaster2 : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_puzzlemaster2, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_puzzlemaster2, OBJ_NPC_PUZZLEMASTER2_FIELDS)
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};
