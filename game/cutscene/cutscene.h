// Cutscene engine: the services other areas call. This area defines them; until it is
// built they are stubs in pending_stubs.cpp that say so once.
#pragma once
#include <functional>
#include <string>

#include "engine/core/instance.h"

// Moves view 0 linearly to (x, y) in `frames` frames.
void scr_pan_lerp(double x, double y, double frames);
// Pans view 0 to centre the instance's sprite, clamped to the room.
void scr_pan_to_obj(eng::Instance& target, double frames);
// Moves the instance in a straight line to (x, y) in exactly `frames` frames.
void scr_move_to_point_over_time(eng::Instance& self, double x, double y,
                                 double frames);
// Sets an actor's or marker's name and walking sprites from the facing table.
void scr_set_facing_sprites(eng::Instance& actor, const std::string& who);
// Calls `fn` `frames` frames from now.
void scr_script_delayed(std::function<void()> fn, double frames);
