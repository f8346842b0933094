// The virus enemy of the cyber field and city: "Invader" fleets or "Viruses" needles each
// turn; "TakeCare" calms it, "TakeCareX" calms every virus and soothes the other enemies.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_POBAPOBADEN_ENEMY_FIELDS(X)   \
    X(bool, ufozzle_battle, false)        \
    X(bool, ufozzle_battle_init, false)   \
    X(double, ivrana_special, 0)          \
    X(double, ivrana_special_con, 0)      \
    X(double, ivrana_splat, 0)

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
};
