// FIGHT: scoring presses on the timing bars, and what the points become on the enemy.
#pragma once
#include "engine/core/instance.h"

// Run as the bar object (fields bolttotal, boltframe[], boltchar[], boltalive[], boltx,
// boltspeed, points[], flash[]; its x, y are the bars' top-left).
void scr_boltcheck(eng::Instance& bar, double slot);
void scr_boltcheck_onebutton(eng::Instance& bar);

// Damage of a FIGHT hit of `points` by the hero in `heroslot` on `enemyslot`.
double scr_fight_damage(double heroslot, double points, double enemyslot);
// The hit of a hero object's FIGHT (its `myself`, `points`): re-aims, deals the damage with
// the TP gain, the slash, the number and the enemy's hurt state, and the defeat at 0 HP.
void scr_fight_hit(eng::Instance& hero);
