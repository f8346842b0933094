#include "game/overworld/camera.h"

#include "engine/core/world.h"

static eng::View& view0() { return eng::world().room_state().views[0]; }

double camerax() { return view0().x; }
double cameray() { return view0().y; }
double camerawidth() { return view0().w; }
double cameraheight() { return view0().h; }
void camerax_set(double x) { view0().x = x; }
void cameray_set(double y) { view0().y = y; }

bool scr_onscreen_tolerance(const eng::Instance& i, double m) {
    double l = i.x - m, r = i.x + i.sprite_width() + m, t = i.y - m, b = i.y + i.sprite_height() + m;
    double cx = camerax(), cy = cameray();
    if (r < cx || l > cx + 640 || b < cy || t > cy + 480) return false;
    return true;
}
bool scr_onscreen(const eng::Instance& i) { return scr_onscreen_tolerance(i, 0); }

double scr_outside_camera(const eng::Instance& i, double m) {
    double cx = camerax(), cy = cameray(), w = camerawidth(), h = cameraheight();
    if (i.x + i.sprite_width() < cx - m || i.x > cx + w + m || i.y + i.sprite_height() < cy - m ||
        i.y > cy + h + m)
        return 1;
    return 0;
}

void scr_darksize(eng::Instance& i) {
    i.image_xscale = 2;
    i.image_yscale = 2;
}
