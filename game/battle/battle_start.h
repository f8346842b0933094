// Entering a battle from a scene, and the entry in which the enemies act first.
#pragma once
#include "engine/core/instance.h"

// Encounter id, the special-battle kind (0 normal, 1 the scene ends it, 2 fought in place,
// 3 as 0 with control kept by the scene) and the scene's stand-ins of enemy slots 0-2
// (instance ids, 0 or -4 for none).
void scr_battle(double encounter, double special, double m0, double m1, double m2);
void scr_ambush();
// The controller's set-up of the enemy slots: cleared, then one enemy object per filled slot.
void battle_make_enemies();
