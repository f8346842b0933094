// The light-world menu: the status and choice boxes, the light items with USE, INFO and
// DROP, the stat sheet and the phone's contacts. Placed in the light-world rooms.
#pragma once
#include <string>

#include "engine/core/instance.h"

#define OBJ_OVERWORLDC_FIELDS(X) \
    X(double, selnoise, 0)       \
    X(double, movenoise, 0)      \
    X(double, threebuffer, 0)    \
    X(double, hasitems, 0)

class obj_overworldc : public eng::Instance {
    VEL_OBJECT(obj_overworldc, eng::Instance)
public:
    VEL_FIELDS(obj_overworldc, OBJ_OVERWORLDC_FIELDS)

    void create() override;
    void step() override;
    void draw() override;

private:
    void drop(int slot);
};

// The name shown on the stat sheet for a light weapon or armor id ("None" for anything else).
std::string lw_weapon_name(double id);
std::string lw_armor_name(double id);
// Experience still needed for the next LV (0 from LV 20 on).
double lw_next_exp(double lv, double xp);
