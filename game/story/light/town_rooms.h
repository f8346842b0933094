// The home town's rooms as this chapter has them: who stands in the library, the diner,
// the pizza parlour and the north street, and what is closed off.
#pragma once
#include "engine/core/instance.h"

class obj_ch2_town_library : public eng::Instance {
    VEL_OBJECT(obj_ch2_town_library, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

class obj_ch2_town_diner : public eng::Instance {
    VEL_OBJECT(obj_ch2_town_diner, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

class obj_ch2_town_pizza : public eng::Instance {
    VEL_OBJECT(obj_ch2_town_pizza, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

class obj_ch2_town_north : public eng::Instance {
    VEL_OBJECT(obj_ch2_town_north, eng::Instance)
public:
    void create() override;
    void draw() override {}
};
