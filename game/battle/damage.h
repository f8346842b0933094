// Every loss of HP that enemies inflict on the party. The hits run as the delivering
// instance and read its `damage`, `target` (0-2 a slot, 3 everyone, 4 picked at the hit)
// and `element`.
#pragma once
#include "engine/core/instance.h"

void scr_damage(eng::Instance& self);
void scr_damage_proportional(eng::Instance& self);
void scr_damage_all(eng::Instance& self);
void scr_damage_all_overworld(eng::Instance& self);
double scr_damage_calculation(double damage, double slot);
double scr_element_damage_reduction(double element, double character);
double scr_party_hpaverage();
void scr_dead(double slot);
void scr_damage_cache();
void scr_damage_check();
void scr_weaken_party(bool show = false);
void scr_elementlist();
