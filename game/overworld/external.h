// Scripts of subsystems nobody is building yet. Declared weak: the call sites test that a
// definition was linked in before calling, so the field runs without them.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/core/forward.h"

// Inventory (gives a chest's contents; leaves `noroom` and `itemname` in the chest and
// returns the second message line).
[[gnu::weak]] std::string scr_itemget_anytype_text(eng::Instance& self, double id,
                                                   const std::string& type);
[[gnu::weak]] void scr_become_dark();
[[gnu::weak]] void scr_become_light();
[[gnu::weak]] double scr_get_total_recruits(double chapter);

// Cutscene engine: view pans and timed moves.
[[gnu::weak]] void scr_pan_lerp(double x, double y, double frames);
[[gnu::weak]] void scr_pan_to_obj(eng::Instance& target, double frames);
[[gnu::weak]] void scr_move_to_point_over_time(eng::Instance& self, double x, double y,
                                               double frames);
[[gnu::weak]] void scr_set_facing_sprites(eng::Instance& actor, const std::string& who);
// Calls `fn` `frames` frames from now (the cutscene engine's delayed call).
[[gnu::weak]] void scr_script_delayed(std::function<void()> fn, double frames);
