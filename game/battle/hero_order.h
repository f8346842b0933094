// Who chooses next, stepping back, cursor memory, re-aiming at a living enemy, and the
// MAGIC lists built from the heroes' ACTs and spells.
#pragma once
#include "engine/core/instance.h"

void scr_nexthero();
void scr_prevhero();
double scr_charcan(double slot);
void scr_battlecursor_memory_reset();
// Re-aims global.chartarget[slot]; leaves `cancelattack` (1: no enemy left) in the caller.
void scr_retarget(eng::Instance& self, double slot);
// The same on the caller's own `star`.
void scr_retarget_spell(eng::Instance& self);
void scr_spellmenu_setup();
