// Blocks the player walks through but enemies and field hazards respect. Unseen, they still
// need a shape: a block without one meets nothing, and what it should turn walks on through.
#pragma once
#include "engine/core/instance.h"

class obj_solidenemy : public eng::Instance {
    VEL_OBJECT(obj_solidenemy, eng::Instance)
public:
    obj_solidenemy();
    void create() override { visible = false; }
};

class obj_solidenemy_2 : public eng::Instance {
    VEL_OBJECT(obj_solidenemy_2, eng::Instance)
public:
    obj_solidenemy_2();
    void create() override { visible = false; }
};
