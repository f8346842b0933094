// What every consumable, key item, spell, weapon and armor id means. Each lookup has a typed
// form (a record) for code that draws every frame, and the game's own form, which leaves the
// record in the calling instance's fields.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

// ---- Consumable items (ids 1-33) ----
struct ItemRecord {
    std::string itemnameb = " ";
    std::string itemdescb = " ";
    double itemtarget = 0;  // 0 none, 1 one member, 2 the whole party
    double value = 0;
    double usable = 0;
    double replaceable = 0;
};
constexpr int item_count = 33;
ItemRecord item_record(double id);
std::string item_menu_name(double id);  // the ITEM page's name form
void scr_iteminfo(eng::Instance& self, double id);
std::string scr_itemdesc_single(double id);
void scr_itemdesc_single_into(std::string& out, double id);  // reusing out's buffer
void scr_itemnamelist(eng::Instance& self);  // reads the caller's itemid and i
void scr_iteminfo_all();
void scr_itemname();
void scr_itemdesc(eng::Instance& self);
void scr_iteminfo_temp(eng::Instance& self, double hero);

// ---- Key items (ids 1-15) ----
struct KeyItemRecord {
    std::string tempkeyitemname = " ";
    std::string tempkeyitemdesc = "---";
    double tempkeyitemusable = 0;
};
constexpr int keyitem_count = 15;
KeyItemRecord keyitem_record(double id);
// The record's parts, each into a kept string (pages drawn every frame).
void keyitem_name_into(std::string& out, double id);
void keyitem_desc_into(std::string& out, double id);
double keyitem_usable(double id);
void scr_keyiteminfo(eng::Instance& self, double id);
void scr_keyiteminfo_all(eng::Instance& self);

// ---- Spells (ids 1-11) ----
struct SpellRecord {
    std::string spellname = " ", spellnameb = " ", spelldescb = " ", spelldesc = " ";
    double spelltarget = 1;
    double cost = -1;
    double spellusable = 0;
    double spellanim = 0;
};
constexpr int spell_count = 11;
SpellRecord spell_record(double id);
void scr_spellinfo(eng::Instance& self, double id);
void scr_spellinfo_all();

// ---- Weapons and armors (ids 1-22) ----
struct WeaponRecord {
    std::string name = " ", desc = " ";
    std::array<std::string, 3> message{" ", " ", " "};  // remarks of characters 2, 3, 4
    double at = 0, df = 0, mag = 0, bolts = 0;
    std::string style = " ";
    double grazeamt = 0, grazesize = 0;
    std::array<double, 4> wielder{};  // characters 1-4
    std::string ability = " ";
    double abilityicon = 0, icon = 0, value = 0;
};
struct ArmorRecord {
    std::string name = " ", desc = " ";
    std::array<std::string, 3> message{" ", " ", " "};
    double at = 0, df = 0, mag = 0, bolts = 0, grazeamt = 0, grazesize = 0;
    std::array<double, 4> wearer{0, 0, 0, 1};
    std::string ability = " ";
    double abilityicon = 0, icon = 0, value = 0;
    double element = 0, elementamount = 0;
};
constexpr int weapon_count = 22;
constexpr int armor_count = 22;
WeaponRecord weapon_record(double id);
ArmorRecord armor_record(double id);
void scr_weaponinfo(eng::Instance& self, double id);
void scr_armorinfo(eng::Instance& self, double id);

// A bag cache: the record of every bag slot, for the menu or shop that draws the bag.
struct WeaponBagCache {
    std::array<WeaponRecord, 48> slot{};
};
struct ArmorBagCache {
    std::array<ArmorRecord, 48> slot{};
};
void scr_weaponinfo_all(WeaponBagCache& out);
void scr_armorinfo_all(ArmorBagCache& out);
// The game's form: the cache arrays (weaponname[0..47], …) on the calling instance.
void scr_weaponinfo_all(eng::Instance& self);
void scr_armorinfo_all(eng::Instance& self);

// Leaves a result in the caller's field, declared or not (no caller: nowhere).
void leave_result(eng::Instance* self, const char* name, const eng::Value& v);
