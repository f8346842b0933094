#include "game/cutscene/scenes.h"

// The forms other areas call without a caller to keep the panner in.
void scr_pan_lerp(double x, double y, double frames) { scr_pan_lerp(nullptr, x, y, frames); }
void scr_pan_to_obj(eng::Instance& target, double frames) { scr_pan_to_obj(nullptr, target, frames); }
