// Small helpers every battle operation shares: the instances standing in the slots, numbers
// over heroes and enemies, and named access to objects of the neighbouring battle areas.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/util/names.h"

namespace bt {

using ::inst;
eng::Instance* hero_object(double slot);   // global.charinstance[slot]
eng::Instance* enemy_object(double slot);  // global.monsterinstance[slot]
int char_in(double slot);                  // character id in a party slot, 0 when empty
bool slot_ok(double slot);                 // 0, 1 or 2
// How the enemy in a slot left the battle, in its story flag (1 beaten, 2 spared, 3 pacified,
// 6 frozen, ...; 0 while it stands).
double& outcome(double slot);
double hp_of_slot(double slot);
double maxhp_of_slot(double slot);

double num(const eng::Instance& i, const std::string& field);
void set(eng::Instance& i, const std::string& field, double v);
// The same by a name written in the code: a declared field is found without making a string
// of its name (a long one would ask the heap every frame).
double num(const eng::Instance& i, const char* field);
void set(eng::Instance& i, const char* field, double v);

// Creates an object type some battle area registers; null (and one report) when it is not.
eng::Instance* make(const std::string& type, double x, double y);
// A floating number: damage, type (-1 white ... 5 mercy), delay (-1 keeps the default).
eng::Instance* number_at(double x, double y, double damage, double type, double delay = -1);
// A number over a hero object, stacked by its `tu`.
eng::Instance* number_over_hero(eng::Instance& hero, double damage, double type,
                                double delay = -1);
// Every number on screen that has begun showing starts to fade.
void fade_numbers();
bool numbers_of_type_exist(double type);

// Colours are blue-green-red; t runs from a (0) to b (1).
double merge_colour(double a, double b, double t);

// Sounds by name, recorded like the field's.
void sound(std::string_view name);
void sound_x(std::string_view name, double gain, double pitch);
void sound_restart(std::string_view name);

}  // namespace bt
