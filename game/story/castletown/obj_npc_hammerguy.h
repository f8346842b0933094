// The bakery's smith behind the counter: item fusion, the hammer massage that heals the
// whole party, a chat. He runs the shows around those services himself.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_HAMMERGUY_FIELDS(X)              \
    X(double, con, 0)                            \
    X(double, talked, 0)                         \
    X(double, hitmode, 0)                        \
    X(double, charamt, 0)                        \
    X(double, charcycle, 0)                      \
    X(double, chartype, 0)                       \
    X(double, char_, eng::noone)                \
    X(double, times_fused, 0)                    \
    X(std::string, fusionResultName, "ITEM")     \
    X(std::string, fusionResultType, "ITEM")     \
    X(double, item1, 2)                          \
    X(double, item2, 2)                          \
    X(double, item3, 2)                          \
    X(double, timer, 0)                          \
    X(double, waitcount, 0)

class obj_npc_hammerguy : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_hammerguy, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_hammerguy, OBJ_NPC_HAMMERGUY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

private:
    void hammering(bool on);
    void pose_member();
    void heal();
    void fusion_show();
};
