// The dojo's graze challenge: one wave of puzzle pieces; filling the TP bar without a hit
// wins, any hit fails, and either way the battle ends with that wave.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_DOJOGRAZEENEMY_FIELDS(X)   \
    X(double, custom_draw_example, 0)  \
    X(double, bulletgrazecon, 0)       \
    X(double, dc, -4)

class obj_dojograzeenemy : public obj_monsterparent {
    VEL_OBJECT(obj_dojograzeenemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_dojograzeenemy, OBJ_DOJOGRAZEENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
};
