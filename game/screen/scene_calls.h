// What the field and the areas below the cutscene engine call of it: camera pans, the timed
// mover and the facing table. The pans are the screen's own; the mover and the facing table
// belong to the cutscene engine, which stands above the field and hands them over when the
// program starts (scene_calls()). Scenes include game/cutscene/scenes.h.
#pragma once
#include "engine/core/instance.h"
#include "engine/base/value.h"

// Moves view 0 linearly to (x, y) in `frames` frames.
void scr_pan_lerp(double x, double y, double frames);
// Pans view 0 to centre the instance's sprite, clamped to the room.
void scr_pan_to_obj(eng::Instance& target, double frames);
// Moves the instance in a straight line to (x, y) in exactly `frames` frames; returns the mover.
double scr_move_to_point_over_time(eng::Instance& self, double x, double y, double frames);
// Sets an actor's (or a follower's) name and walking sprites from the facing table.
void scr_set_facing_sprites(eng::Instance& self, const eng::Value& key_or_sprite);

// Filled by the cutscene engine from its static initialisers, before main runs.
struct SceneCalls {
    double (*move_to_point_over_time)(eng::Instance& self, double x, double y, double frames) = nullptr;
    void (*set_facing_sprites)(eng::Instance& self, const eng::Value& key_or_sprite) = nullptr;
};
SceneCalls& scene_calls();
