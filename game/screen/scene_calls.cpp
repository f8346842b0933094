#include "game/screen/scene_calls.h"

#include "game/screen/screen_fx.h"

// The forms other areas call without a caller to keep the panner in.
void scr_pan_lerp(double x, double y, double frames) { scr_pan_lerp(nullptr, x, y, frames); }
void scr_pan_to_obj(eng::Instance& target, double frames) { scr_pan_to_obj(nullptr, target, frames); }

SceneCalls& scene_calls() {
    static SceneCalls calls;
    return calls;
}

double scr_move_to_point_over_time(eng::Instance& self, double x, double y, double frames) {
    return scene_calls().move_to_point_over_time(self, x, y, frames);
}
void scr_set_facing_sprites(eng::Instance& self, const eng::Value& key_or_sprite) {
    scene_calls().set_facing_sprites(self, key_or_sprite);
}
