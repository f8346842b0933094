// Cutscene engine: the master and its queue, the scene functions, actors and their motion,
// camera pans, fades and emotes, later and repeating script calls, and the scene snapshot.
// Other areas include this one header.
#pragma once
#include "engine/core/instance.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/motion.h"
#include "game/cutscene/scene_functions.h"
#include "game/cutscene/scene_fx.h"
#include "game/cutscene/snapshot.h"
#include "game/util/afterimages.h"
#include "game/util/screen_fx.h"

// Moves view 0 linearly to (x, y) in `frames` frames.
void scr_pan_lerp(double x, double y, double frames);
// Pans view 0 to centre the instance's sprite, clamped to the room.
void scr_pan_to_obj(eng::Instance& target, double frames);
