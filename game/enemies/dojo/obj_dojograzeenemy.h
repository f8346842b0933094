// The dojo's graze challenge: one wave of puzzle pieces; filling the TP bar without a hit
// wins, any hit fails, and either way the battle ends with that wave.
#pragma once
#include "game/enemies/obj_baseenemy.h"

#define OBJ_DOJOGRAZEENEMY_FIELDS(X)   \
    X(double, bulletgrazecon, 0)       \
    X(double, dc, -4)

// The template's events (set-up, alarm 4) stand as they are.
class obj_dojograzeenemy : public obj_baseenemy {
    VEL_OBJECT(obj_dojograzeenemy, obj_baseenemy)
public:
    VEL_FIELDS(obj_dojograzeenemy, OBJ_DOJOGRAZEENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
