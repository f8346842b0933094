// Small things every front-end screen uses.
#pragma once
#include <string>

#include "engine/base/color.h"

namespace frontend {
// Each of blue, green and red moved from `a` towards `b` by t.
eng::Color merge_colour(double a, double b, double t);
// A sound effect by name, once.
void play(const std::string& name);
// Asks for the room of that name (nothing when there is none, reported once).
void goto_room_named(const std::string& room);
// The room index of a name, -1 when there is none.
int room_named(const std::string& room);
}  // namespace frontend
