// The ambulance of the cyber city: "Vaccine" or "CarChase" each turn; "Avoid" and "GetHit"
// set up the next chase so a dodged or a taken police car earns mercy; with Ivrana in the
// party "Hospitality" calms every ambulance at once.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_UFOZZLE_ENEMY_FIELDS(X)       \
    X(double, chasecheck, 0)              \
    X(bool, pobaden_battle, false)        \
    X(bool, pobaden_battle_init, false)   \
    X(double, nact_count, 0)              \
    X(bool, nact_balloon, false)          \
    X(double, ultimatehealprompt, 0)

class obj_ufozzle_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_ufozzle_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_ufozzle_enemy, OBJ_UFOZZLE_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
};

// The idle drawing of the plain city enemies: tired at half HP while hurt, the generic hurt
// and idle poses (the spared one once mercy is full), and the flash's end.
void city_enemy_draw(obj_monsterparent& e);
