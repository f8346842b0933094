/*
 * Copies the stats of the worn weapons and armors into global tables indexed by character and
 * slot: slot 0 is the weapon, slots 1 and 2 the two armors. The overloads that take a WornCache
 * also store the whole records there; the others look a record up, copy its numbers and drop it.
 * The tables are copies, so a change of the worn ids needs a new call before it shows in them.
 */
#include "game/state/globals.h"
#include "game/items/items.h"

namespace {
constexpr size_t refreshed_characters = 6;  // ids 0-5; the rest keep a new game's zeros

// Slot 0 gets no element entries here, unlike the armor slots.
void weapon_slots(size_t c, const WeaponRecord& r) {
    global.itemat[c][0] = r.at;
    global.itemdf[c][0] = r.df;
    global.itemmag[c][0] = r.mag;
    global.itembolts[c][0] = r.bolts;
    global.itemgrazeamt[c][0] = r.grazeamt;
    global.itemgrazesize[c][0] = r.grazesize;
}

void armor_slots(size_t c, size_t k, const ArmorRecord& r) {
    global.itemat[c][k] = r.at;
    global.itemdf[c][k] = r.df;
    global.itemmag[c][k] = r.mag;
    global.itembolts[c][k] = r.bolts;
    global.itemgrazeamt[c][k] = r.grazeamt;
    global.itemgrazesize[c][k] = r.grazesize;
    global.itemelement[c][k] = r.element;
    global.itemelementamount[c][k] = r.elementamount;
}

template <class Each>
void for_characters(Each each) {
    for (size_t c = 0; c < refreshed_characters; ++c) each(c);
}
}  // namespace

void scr_weaponinfo_mine(WornCache& cache) {
    for_characters([&](size_t c) {
        cache.weapon[c] = weapon_record(global.charweapon[c]);
        weapon_slots(c, cache.weapon[c]);
    });
}

void scr_armorinfo_mine(WornCache& cache) {
    for_characters([&](size_t c) {
        cache.armor1[c] = armor_record(global.chararmor1[c]);
        armor_slots(c, 1, cache.armor1[c]);
        cache.armor2[c] = armor_record(global.chararmor2[c]);
        armor_slots(c, 2, cache.armor2[c]);
    });
}

void scr_weaponinfo_mine() {
    for_characters([](size_t c) { weapon_slots(c, weapon_record(global.charweapon[c])); });
}

void scr_armorinfo_mine() {
    for_characters([](size_t c) {
        armor_slots(c, 1, armor_record(global.chararmor1[c]));
        armor_slots(c, 2, armor_record(global.chararmor2[c]));
    });
}
