// Cutscene engine: the services other areas call. This area defines them; until it is
// linked in they are weak (test the address before calling).
#pragma once
#include <functional>
#include <string>

#include "engine/core/instance.h"
#include "game/util/call_if_built.h"

// Moves view 0 linearly to (x, y) in `frames` frames.
[[gnu::weak]] void scr_pan_lerp(double x, double y, double frames);
// Pans view 0 to centre the instance's sprite, clamped to the room.
[[gnu::weak]] void scr_pan_to_obj(eng::Instance& target, double frames);
// Moves the instance in a straight line to (x, y) in exactly `frames` frames.
[[gnu::weak]] void scr_move_to_point_over_time(eng::Instance& self, double x, double y,
                                               double frames);
// Sets an actor's or marker's name and walking sprites from the facing table.
[[gnu::weak]] void scr_set_facing_sprites(eng::Instance& actor, const std::string& who);
// Calls `fn` `frames` frames from now.
[[gnu::weak]] void scr_script_delayed(std::function<void()> fn, double frames);
