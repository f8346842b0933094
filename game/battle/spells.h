// Spells, SPARE and items: recorded in the menus, carried out in the spell-and-item phase.
#pragma once
#include "engine/core/instance.h"

void scr_spellconsumeb(eng::Instance& controller);
void scr_itemconsumeb(eng::Instance& controller);
// Runs as the caster's hero object: action id (1-11 spells, 100 SPARE, 200 + item id).
void scr_spell(eng::Instance& self, double id, double caster);
// Runs as anything with a `caster` field; the number it makes is left in the caller's `dm`.
void scr_damage_enemy(eng::Instance& self, double slot, double amount);
// Runs as the spell phase: sets global.msg for the cast.
void scr_spelltext(eng::Instance& self, double id, double caster);
