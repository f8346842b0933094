// What every area looks up by name or number: sprites, instances, the current room, story
// flags, and whether this frame draws at all. One copy here, so that no area keeps its own.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/instance.h"

// A catalogued sprite by name (-1 when unknown or null). Drawn every frame, the same literal
// names are asked for again and again, so answers are remembered by the name's address and
// checked against the catalogue, which tests reload; any string may still be passed.
int spr(std::string_view name);
inline int spr(const char* name) { return name ? spr(std::string_view(name)) : -1; }
inline int spr(const std::string& name) { return spr(std::string_view(name)); }

// The live (active) instance with that id, or null (as for -4, noone, or a type id).
eng::Instance* inst(double id);

// The current room's name ("" outside a room), and whether it is `name`.
const std::string& room_name();
bool in_room(std::string_view name);

// global.flag[n], 0 outside the table; writes outside it are dropped.
double flag(int n);
void set_flag(int n, double v);

// Draw-step effects also advance while nothing is drawn (headless runs with drawing off).
bool drawing_off();
