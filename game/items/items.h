// Inventory, equipment and spell data: the scripts other areas call. This area defines
// them; until it is linked in they are weak (test the address before calling).
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/util/call_if_built.h"

// Caches of the weapon, armor, item and spell tables.
[[gnu::weak]] void scr_weaponinfo_mine();
[[gnu::weak]] void scr_armorinfo_mine();
[[gnu::weak]] void scr_iteminfo_all();
[[gnu::weak]] void scr_spellinfo_all();
// Item, key item and light-world item operations.
[[gnu::weak]] double scr_keyitemcheck(double id);
[[gnu::weak]] double scr_litemcheck(double id);
[[gnu::weak]] void scr_litemremove(double id);
[[gnu::weak]] void scr_keyitemremove(double id);
[[gnu::weak]] void scr_itemremove(double id);
[[gnu::weak]] void scr_keyitemget(double id);
[[gnu::weak]] void scr_litemget(double id);
// Gives a chest's contents; leaves `noroom` and `itemname` in the chest and returns the
// second message line.
[[gnu::weak]] std::string scr_itemget_anytype_text(eng::Instance& self, double id,
                                                   const std::string& type);
// The light/dark stat conversion when the party crosses between the worlds.
[[gnu::weak]] void scr_become_dark();
[[gnu::weak]] void scr_become_light();
