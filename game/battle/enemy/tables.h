// The encounter table (who stands where in a battle, and its opening line) and the monster
// table (what the battle knows about one enemy: stats, rewards, mercy, ACT menus).
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"

// Fills the encounter record for that id; an id without a row leaves the default record.
void scr_encountersetup(double id);
// Every id the encounter table has a row for, in table order (the scene sweep fights them all).
std::vector<int> encounter_ids();
// The enemy object a slot of the last encounter record names, by name, including kinds not
// built yet (their type id in the record is then -1).
const std::string& encounter_object_name(int slot);
// For a battle that sets a slot up itself after the table has run: the monster type, the
// enemy object by name and its place (room coordinates).
void scr_encounter_set_slot(int slot, double type, const std::string& object, double x, double y);
// Run as an enemy (its `myself` names the slot): that slot's stats and ACT rows.
void scr_monstersetup(eng::Instance& self);
