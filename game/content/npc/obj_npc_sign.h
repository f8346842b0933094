// Signs, props, furniture and the simple figures scenes leave standing: solid talkables
// whose depth follows their y, with lines chosen by room, look, place and how often read.
#pragma once
#include <string>

#include "game/overworld/interact.h"

#define OBJ_NPC_SIGN_FIELDS(X)                                          \
    X(double, read, 0)                                                  \
    X(double, setdepth, 1)                                              \
    X(double, depthbonus, 0)                                            \
    X(double, skip, 0) /* 1: the talk's effects happen, no box opens */ \
    X(double, num, 0)  /* flower containers: their frame */             \
    X(std::string, colortxt, "")

class obj_npc_sign : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_sign, obj_interactablesolid)
public:
    obj_npc_sign();
    VEL_FIELDS(obj_npc_sign, OBJ_NPC_SIGN_FIELDS)
    void create() override;
    void begin_step() override;
    void step() override;
    void user_event(int n) override;
    void talk();
};

// What a block decides about the end of its talk.
enum class SignEnd { box, handover };

void npc_sign_looks_lightworld(obj_npc_sign& self);
SignEnd npc_sign_lines_lightworld(obj_npc_sign& self);
// The castle town's and the cyber field's.
SignEnd npc_sign_lines_darkworld(obj_npc_sign& self);
// The cyber city's and the Queen's mansion's.
bool npc_sign_lines_city_mansion(obj_npc_sign& self, SignEnd& end);
