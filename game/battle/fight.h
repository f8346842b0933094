// FIGHT: scoring presses on the timing bars, and what the points become on the enemy.
#pragma once
#include "engine/core/instance.h"

// Run as the bar object (obj_attackpress: bolttotal, boltframe[], boltchar[], boltalive[],
// boltx, points[], pressbuffer[] by character id; its x, y are the bars' top-left).
void scr_boltcheck(eng::Instance& bar, double slot);
void scr_boltcheck_onebutton(eng::Instance& bar);

// Damage of a FIGHT hit of `points` by the hero in `heroslot` on `enemyslot`.
double scr_fight_damage(double heroslot, double points, double enemyslot);
// The hit of a hero object's FIGHT (its `myself`, `points`): re-aims, deals the damage with
// the TP gain, the slash, the number and the enemy's hurt state, and the defeat at 0 HP.
void scr_fight_hit(eng::Instance& hero);

// The burst on the bar where a bolt was struck.
#define OBJ_BURSTBOLT_FIELDS(X) X(double, mag, 0.1)

class obj_burstbolt : public eng::Instance {
    VEL_OBJECT(obj_burstbolt, eng::Instance)
public:
    VEL_FIELDS(obj_burstbolt, OBJ_BURSTBOLT_FIELDS)
    void create() override;
    void step() override;
};

// The slash over a struck enemy; gone on its last frame.
#define OBJ_BASICATTACK_FIELDS(X) X(double, maxindex, 3)

class obj_basicattack : public eng::Instance {
    VEL_OBJECT(obj_basicattack, eng::Instance)
public:
    VEL_FIELDS(obj_basicattack, OBJ_BASICATTACK_FIELDS)
    void create() override;
    void step() override;
};
