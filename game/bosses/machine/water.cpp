// The acid puddle under the knight's machine: the splashes it throws up when the machine leaves
// and re-enters it, and the ripples while it stands out of it.
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/bosses/machine/machine.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_fyxel_splasheffect) {}
VEL_REGISTER(obj_fyxel_ripple) {}

void fyxel_splash(double x, double y, double depth, double speed, double xscale, double yscale) {
    auto* s = eng::instance_create<obj_fyxel_splasheffect>(x, y);
    s->depth = depth;
    s->xscale = xscale;
    s->yscale = yscale;
    if (speed != 0) s->motion_set(0, speed);
}

void fyxel_ripple(double x, double maxsize, double frame, double depth) {
    auto* r = eng::instance_create<obj_fyxel_ripple>(x, 755);
    r->maxsize = maxsize;
    r->image_index = frame;
    r->depth = depth;
}

void obj_fyxel_splasheffect::create() {
    static const int splash = spr("spr_fyxel_splash");
    sprite_index = splash;
    image_speed = 0;
}

// The life runs in the step, so a run that draws nothing ends it the same.
void obj_fyxel_splasheffect::step() {
    siner += 1;
    if (std::sin(siner / (2.5 * yscale)) < 0) instance_destroy();
}

void obj_fyxel_splasheffect::draw() {
    const double d = 2.5 * yscale;
    eng::draw_sprite_ext(sprite_index, image_index, x, y, (siner / d + 0.75) * xscale, std::sin(siner / d) * yscale, 0,
                         eng::c_white, 1);
}

void obj_fyxel_ripple::create() {
    static const int ripple = spr("spr_fyxel_ripple");
    sprite_index = ripple;
    image_speed = 0;
}

void obj_fyxel_ripple::step() {
    timer += 0.1;
    if (timer > 1 + 1e-9) {
        instance_destroy();
        return;
    }
    scale = ease_out_cubic(timer, 0, 1, 1) * maxsize;
    alpha = timer < 0.25 ? 4 * timer : timer <= 0.75 ? 1 : 1 - 4 * (timer - 0.75);
}

void obj_fyxel_ripple::draw() {
    eng::draw_sprite_ext(sprite_index, image_index, x, 755, scale, scale, 0, eng::Color(65280), alpha);
}
