// Blocks the player walks through but enemies and field hazards respect.
#pragma once
#include "engine/core/instance.h"

class obj_solidenemy : public eng::Instance {
    VEL_OBJECT(obj_solidenemy, eng::Instance)
public:
    void create() override { visible = false; }
};

class obj_solidenemy_2 : public eng::Instance {
    VEL_OBJECT(obj_solidenemy_2, eng::Instance)
public:
    void create() override { visible = false; }
};
