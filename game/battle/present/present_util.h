// Small shared helpers of the battle's presentation objects.
#pragma once
#include <string_view>

#include "engine/base/color.h"
#include "engine/core/instance.h"
#include "game/util/names.h"

namespace bp {
// A catalogued sprite by name, from the kit every area shares.
using ::spr;
// Plays a sound by name; returns the playing instance (-1 when missing).
double sfx(const char* name);
double sfx_x(const char* name, double gain, double pitch);
// Stops every playing instance of the named sound, then plays it again.
double sfx_restart(const char* name, double pitch = 1);
// Mixes a towards b by t (0 a, 1 b), channel by channel.
eng::Color mix(eng::Color a, eng::Color b, double t);
// Moves v towards target by at most step.
double approach(double v, double target, double step);
// The battle hero of party slot s, or null.
eng::Instance* hero_in_slot(int s);
// Draws the instance's sprite frame flat in one colour (silhouette).
void draw_flat(int sprite, double frame, double x, double y, double xs, double ys, double angle,
               eng::Color colour, double alpha);
// True while no enemy is left (the sum of global.monster is 0).
bool no_enemies_left();
}  // namespace bp
