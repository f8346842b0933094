// The inventory: what the party carries and every operation that tests, adds, removes or
// shifts it. Results land in the calling instance's fields (haveit, itemcount, noroom,
// _pocketed, removed, itemname), as the game's scripts read them right after the call; the
// forms without an instance are for code that runs outside any instance.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/items/item_tables.h"

// ---- Tests (they change no list) ----
double scr_itemcheck(eng::Instance& self, double id);
double scr_itemcheck(double id);
double scr_itemcheck_pocket(eng::Instance& self, double id);
double scr_itemcheck_inventory_and_pocket(eng::Instance& self, double id);
double scr_keyitemcheck(eng::Instance& self, double id);
double scr_keyitemcheck(double id);
double scr_weaponcheck_inventory(eng::Instance& self, double id);
double scr_armorcheck_inventory(eng::Instance& self, double id);
double scr_armorcheck_equipped(double character, double id);
double scr_armorcheck_equipped_party(double id);
// Empty slots of the item list; "pocket" is the only kind it knows.
double scr_getitemspace(const std::string& kind);

// ---- Changes ----
void scr_itemget(eng::Instance& self, double id);
void scr_itemget(double id);
void scr_keyitemget(eng::Instance& self, double id);
void scr_keyitemget(double id);
void scr_weaponget(eng::Instance& self, double id);
void scr_armorget(eng::Instance& self, double id);
void scr_itemremove(eng::Instance& self, double id);
void scr_itemremove(double id);
void scr_keyitemremove(eng::Instance& self, double id);
void scr_keyitemremove(double id);
void scr_weaponremove(eng::Instance& self, double id);
void scr_armorremove(eng::Instance& self, double id);
void scr_itemshift(double slot, double fill);
void scr_keyitemshift(eng::Instance& self, double slot, double fill);
// The same on one hero's battle copy, the caller's tempitem[0..12][hero].
void scr_itemshift_temp(eng::Instance& self, double slot, double hero);
void scr_spellget(double character, double spell);
// Kind words: "item", "weapon", "armor", "key", "money".
void scr_itemget_anytype(eng::Instance& self, double value, const std::string& kind);
void scr_itemremove_anytype(eng::Instance& self, double id, const std::string& kind);
// Adds and returns the message that announces it; leaves noroom and itemname.
std::string scr_itemget_anytype_text(eng::Instance& self, double value, const std::string& kind);
std::string scr_itemget_anytype_text(eng::Instance& self, double value, const std::string& kind,
                                     const std::string& ending);

// ---- Equipment bonuses ----
// What a character wears, as the EQUIP page draws it.
struct WornCache {
    std::array<WeaponRecord, 6> weapon{};
    std::array<ArmorRecord, 6> armor1{}, armor2{};
};
void scr_weaponinfo_mine();
void scr_armorinfo_mine();
void scr_weaponinfo_mine(WornCache& cache);
void scr_armorinfo_mine(WornCache& cache);

// ---- Light world ----
void scr_litemget(eng::Instance& self, double id);
void scr_litemget(double id);
double scr_litemcheck(eng::Instance& self, double id);
double scr_litemcheck(double id);
void scr_litemremove(double id);
void scr_litemshift(double slot, double fill);
void scr_litemname();
void scr_litemdesc(double id);
void scr_litemuseb(eng::Instance& self, double slot, double id);
void scr_lweaponeq(double slot, double weapon);
void scr_lrecover(eng::Instance& self, double amount);
void scr_lrecoitem(eng::Instance& self, double amount);
void scr_phoneadd(eng::Instance& self, double id);
void scr_phonename();

// ---- Crossing between the worlds ----
void scr_become_dark();
void scr_become_light();
void scr_become_light(eng::Instance& self);
