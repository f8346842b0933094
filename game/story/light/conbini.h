// The convenience store's clerk, and the first walk through the store: the parents meet at
// the counter over eggs and pickles.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_CONBINI_FIELDS(X) \
    X(double, con, 99)            \
    X(double, talked, 0)          \
    X(bool, interacting, false)   \
    X(double, counter, -4)        \
    X(double, clerk, -4)          \
    X(double, mom, -4)            \
    X(double, dad, -4)            \
    X(double, wibb, -4)           \
    X(double, zunkatalk, 0)

class obj_npc_conbini : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_conbini, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_conbini, OBJ_NPC_CONBINI_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void user_event(int n) override;
    void draw() override {}

private:
    void start_scene();
    void queue_scene();
};
