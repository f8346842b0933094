// Stand-ins for the cutscene engine until it is built: each says so once, and the moves land
// at once where the real ones would end, so scenes that wait for them still go on.
#include "engine/core/diag.h"
#include "game/cutscene/cutscene.h"
#include "game/overworld/camera.h"

void scr_pan_lerp(double x, double y, double) {
    eng::report_not_built("scr_pan_lerp");
    camerax_set(x);
    cameray_set(y);
}
void scr_pan_to_obj(eng::Instance&, double) { eng::report_not_built("scr_pan_to_obj"); }
void scr_move_to_point_over_time(eng::Instance& self, double x, double y, double) {
    eng::report_not_built("scr_move_to_point_over_time");
    self.x = x;
    self.y = y;
}
void scr_set_facing_sprites(eng::Instance&, const std::string&) {
    eng::report_not_built("scr_set_facing_sprites");
}
void scr_script_delayed(std::function<void()> fn, double) {
    eng::report_not_built("scr_script_delayed");
    if (fn) fn();  // at once rather than never, so nothing waits for it for ever
}
