// Inventory, equipment and spell data: the scripts other areas call. This area defines
// them; until it is built they are stubs in pending_stubs.cpp that say so once.
#pragma once
#include <string>

#include "engine/core/instance.h"

// Caches of the weapon, armor, item and spell tables.
void scr_weaponinfo_mine();
void scr_armorinfo_mine();
void scr_iteminfo_all();
void scr_spellinfo_all();
// Item, key item and light-world item operations.
double scr_keyitemcheck(double id);
double scr_litemcheck(double id);
void scr_litemremove(double id);
void scr_keyitemremove(double id);
void scr_itemremove(double id);
void scr_keyitemget(double id);
void scr_litemget(double id);
// Gives a chest's contents; leaves `noroom` and `itemname` in the chest and returns the
// second message line.
std::string scr_itemget_anytype_text(eng::Instance& self, double id,
                                     const std::string& type);
// The light/dark stat conversion when the party crosses between the worlds.
void scr_become_dark();
void scr_become_light();
