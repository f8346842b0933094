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
