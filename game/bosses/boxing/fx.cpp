/*
 * Runs the duel's short-lived effects on one private random generator whose state they share. Each
 * effect takes its depth from the robot at creation, if there is one, then ages in its own step
 * until its alpha or scale runs out. The hit spark also needs a user event after create to get its
 * heading and place, and hurt_dust turns fresh flames into dust before their first step.
 */
#include "game/bosses/boxing/fx.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/color.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/core/find.h"
#include "game/util/names.h"

VEL_REGISTER(obj_boxing_hit_fx) {}
VEL_REGISTER(o_boxingflame) {}
VEL_REGISTER(obj_bq_fist_flash) {}

namespace boxing {

namespace {
constexpr uint64_t kFxSeed = 0x9e3779b97f4a7c15ull;
uint64_t fx_state = kFxSeed;
}  // namespace

void fx_reseed() { fx_state = kFxSeed; }

// An xorshift step, then the top 53 bits scaled by 2^-53 into a fraction below 1. The state must
// not be 0, because zero shifts and xors to zero for good; from a nonzero seed it never gets
// there.
double fx_random(double n) {
    fx_state ^= fx_state << 13;
    fx_state ^= fx_state >> 7;
    fx_state ^= fx_state << 17;
    return double(fx_state >> 11) * (1.0 / 9007199254740992.0) * n;
}
int fx_irandom(int n) { return std::min(int(fx_random(n + 1)), n); }
double fx_random_range(double a, double b) { return a + fx_random(b - a); }

}  // namespace boxing

using boxing::fx_irandom;
using boxing::fx_random;

// ---- the hit spark ----

void obj_boxing_hit_fx::create() {
    sprite_index = spr("spr_boxing_hit_fx");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = fx_irandom(8);
    if (const o_boxingcontroller* r = boxing::robot()) depth = r->depth - 3;
    set_speed(12);
    gravity = 1;
    gravity_direction = 270;
}

// With drawflip 1 the spark leaves at 105 to 155 degrees, up and to the left; otherwise at 25 to
// 75, up and to the right. Create has already set the speed and the downward pull, so only the
// heading is missing.
void obj_boxing_hit_fx::user_event(int n) {
    const o_boxingcontroller* r = boxing::robot();
    if (!r || (n != 0 && n != 1)) return;
    const bool facing = r->drawflip == 1;
    set_direction(facing ? 155 - fx_irandom(50) : 25 + fx_irandom(50));
    if (n == 0) {
        x = facing ? r->x + 20 - fx_irandom(40) : r->x - 20 + fx_irandom(40);
        y = r->y - 80 - fx_irandom(40);
        return;
    }
    sprite_index = spr("spr_boxing_bqueen_hurt_fx");
    x = r->x;
    y = r->y - 169;
    spin = facing ? -1 : 1;
    image_angle = direction();
}

void obj_boxing_hit_fx::step() {
    timer += 1;
    image_angle += 4 * spin;
    if (timer >= 12) {
        image_alpha -= 0.1;
        if (image_alpha < 0) instance_destroy();
    }
}

// ---- the fist-side particle ----

void o_boxingflame::create() {
    image_angle = fx_random(360);
    static const double turns[4] = {4, -4, 6, -6};
    image_rotation = turns[fx_irandom(3)];
    image_xscale = image_yscale = 2;
    image_alpha = 0.5;
    image_speed = 0;
    const o_boxingcontroller* r = boxing::robot();
    depth = r ? r->depth - 1 : -5;
}

void o_boxingflame::step() {
    image_xscale -= 0.1;
    image_yscale -= 0.1;
    if (image_xscale <= 0) {
        instance_destroy();
        return;
    }
    image_angle += image_rotation;
    // Scale doubles as the clock: at scale 1 the blend is halfway, orange.
    if (dustmode == 0) image_blend = eng::merge_colour(eng::c_red, eng::c_yellow, image_xscale / 2);
}

void o_boxingflame::draw() {
    drawn += 1;
    if (drawn <= 2 && exists_named("o_coaster_hero")) return;
    draw_self();
}

// ---- the fist flash ----

void obj_bq_fist_flash::create() {
    image_alpha = 1.4;
    if (const o_boxingcontroller* r = boxing::robot()) {
        bar_y = r->y - 169;
        depth = r->depth - 4;
    }
}

// rep is the number of sub-steps per frame, so 2 plays the flash at double speed. Ten sub-steps
// widen the bar to 300 each way and ten hold it. Alpha starts at 1.4 and draw caps it at 1, so the
// first ten fading sub-steps thicken the bar before it visibly dims.
void obj_bq_fist_flash::step() {
    for (int i = 0; i < int(rep); ++i) {
        counter += 1;
        if (counter <= 10) {
            half_width += 30;
        } else if (counter > 20) {
            half_height += 1;
            image_alpha -= 0.04;
            if (image_alpha < 0) {
                instance_destroy();
                return;
            }
        }
    }
}

void obj_bq_fist_flash::draw() {
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(std::min(double(image_alpha), 1.0));
    eng::draw_rectangle(x - half_width, bar_y - half_height, x + half_width, bar_y + half_height, false);
    eng::draw_set_alpha(1);
}

namespace boxing {

// side is 1 or -1: 1 sends the puffs at 30 to 80 degrees, -1 at 90 to 140. Friction 2 stops them
// within about four to eight frames.
void hurt_dust(const eng::Instance& queen, double side) {
    for (int i = 0; i < 5; ++i) {
        auto* d = eng::instance_create<o_boxingflame>(queen.x + 40 * side, queen.y - 194);
        d->dustmode = 1;
        d->sprite_index = spr("spr_bhero_dust");
        d->set_direction(60 + fx_random(50) - 30 * side);
        d->set_speed(8 + fx_random(8));
        d->friction = 2;
    }
}

}  // namespace boxing
