// The generic enemy: the template every enemy kind follows (talk in a balloon, then one
// shared pattern; ACTs answered step by step), and its older form.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_BASEENEMY_FIELDS(X) X(double, custom_draw_example, 1)

class obj_baseenemy : public obj_monsterparent {
    VEL_OBJECT(obj_baseenemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_baseenemy, OBJ_BASEENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

protected:
    void turn();
    void acts();
};

#define OBJ_PLACEHOLDERENEMY_FIELDS(X)  \
    X(double, bikeflip, 0)              \
    X(double, warned, 0)                \
    X(double, compliment, 0)            \
    X(double, tired, 0)                 \
    X(double, attacks, 0)               \
    X(double, battlecancel, 0)

class obj_placeholderenemy : public obj_monsterparent {
    VEL_OBJECT(obj_placeholderenemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_placeholderenemy, OBJ_PLACEHOLDERENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
};

// The template's wave, shared by the enemies built on it: twelve frames into the bullet phase it
// sends homing or rising diamonds. Returns true in the frame it sends them.
bool scr_template_diamond_wave(obj_monsterparent& e);
