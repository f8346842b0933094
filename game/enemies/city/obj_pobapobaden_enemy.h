// The virus enemy of the cyber field and city: "Invader" fleets or "Viruses" needles each
// turn; "TakeCare" calms it, "TakeCareX" calms every virus and soothes the other enemies.
// In Ivrana's first battle its first "TakeCareX" is a little lesson about battles, and Ivrana
// trips over her own care whenever she helps with it.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_POBAPOBADEN_ENEMY_FIELDS(X)   \
    X(bool, ufozzle_battle, false)        \
    X(bool, ufozzle_battle_init, false)   \
    X(double, ivrana_special, 0)          \
    X(double, ivrana_special_con, 0)      \
    X(double, ivrana_splat, 0)            \
    X(bool, ivrana_fall, false)           \
    X(double, ivrana_fall_timer, 0)       \
    X(double, nise_ivrana, eng::noone)    \
    X(double, poba_talk, eng::noone)

class obj_pobapobaden_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_pobapobaden_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_pobapobaden_enemy, OBJ_POBAPOBADEN_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
    void take_care_all();
    void lesson();
    void fall_step();
    void stand_ivrana_up();
};
