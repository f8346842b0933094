/*
 * Runs the props of the wheel attack. A big wheel does no harm itself: it makes two hitbox
 * instances, drags them along by stored id and destroys them when it goes. Big wheels share one
 * looping chain sound, started by the first and stopped by the last. from_right and slow_start
 * rework the speed and spin already set, so they must be called after create. The little wheels
 * and the arrows only animate and remove themselves on timers.
 */
#include "game/bosses/boxing/wheels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/core/sound.h"
#include "game/util/names.h"

VEL_REGISTER(o_boxing_wheel) {}
VEL_REGISTER(o_miniwheel) {}
VEL_REGISTER(obj_wheel_tutorial_arrow) {}

namespace {

// With no robot in the world this is false, so the story duel's speeds and sounds apply.
bool arcade_duel() {
    o_boxingcontroller* r = boxing::robot();
    return r && r->wireframe_boxing == 1;
}

const char* chain_name(bool arcade) { return arcade ? "snd_chain_extend_bc" : "snd_chain_extend"; }

}  // namespace

// ---- the big wheel ----

void o_boxing_wheel::create() {
    sprite_index = spr("spr_boxing_wheel");
    image_speed = 0;
    const bool arc = arcade_duel();
    const double chain = snd_find(chain_name(arc));
    // Started only while silent, so a second wheel joins the running loop instead of laying
    // another over it.
    if (chain >= 0 && !snd_is_playing(chain)) snd_volume(snd_loop(chain), arc ? 0.37 : 0.42, 0);
    set_hspeed(arc ? 14 : 24);
    image_xscale = image_yscale = 2 * size;
    o_boxing_hitbox* hurt = make_hitbox(x, y, 14 * size, 8 * size);
    hurt->damage = 25;
    hurt->hit_ducking = 0;
    hurt->hit_dodging = 1;
    hurt->give_hurt = 15;
    hurt->give_invincibility = 20;
    hurt->timer = 300;
    hurt->grazed = 1;
    wheel_hitbox = hurt->id;
    o_boxing_hitbox* graze = make_hitbox(x - 25, y, 17 * size, 9 * size);
    graze->timer = 300;
    graze->graze_only = 1;
    wheel_hitbox_graze = graze->id;
}

void o_boxing_wheel::from_right() {
    set_hspeed(-hspeed());
    rotspeed = -rotspeed;
}

// step gives the same 1.4 back in the middle of the room: 24 falls to about 17.1 here and returns
// to 24 there. A wheel not slowed goes from 24 to 33.6 instead.
void o_boxing_wheel::slow_start() { set_hspeed(hspeed() / 1.4); }

void o_boxing_wheel::step() {
    if (x > 200 && x < 440 && speedup == 0) {
        speedup = 1;
        set_hspeed(hspeed() * 1.4);
        o_boxingqueen* q = boxing::queen();
        if (!arcade_duel() && playsound == 0 && q) {
            playsound = 1;
            // The timer lives on the queen, so the wheels share it: one that crosses while it is
            // still 1 or more adds no sound, but sets it to 7 again.
            if (q->wheelsoundtimer < 1) {
                // Two at once: one pass of a pair is one loud whoosh.
                for (int i = 0; i < 2; ++i) snd_play_volume(snd_find("snd_boxing_wheel_pass"), 2);
            }
            q->wheelsoundtimer = 7;
        }
    }
    image_angle = image_angle + rotspeed;
    if (eng::Instance* b = inst(wheel_hitbox)) b->x = x, b->y = y;
    if (eng::Instance* b = inst(wheel_hitbox_graze)) b->x = x - 15, b->y = y;
    if (x >= 1000 || x <= -300) instance_destroy();
}

void o_boxing_wheel::destroy() {
    if (eng::Instance* b = inst(wheel_hitbox)) b->instance_destroy();
    if (eng::Instance* b = inst(wheel_hitbox_graze)) b->instance_destroy();
    wheel_hitbox = wheel_hitbox_graze = eng::noone;
    // This one is still counted while it goes.
    if (eng::count<o_boxing_wheel>() <= 1)
        for (bool arc : {false, true})
            if (const double s = snd_find(chain_name(arc)); s >= 0) snd_stop(s);
}

void o_boxing_wheel::draw() {
    // The arcade screen draws its wheels as figures of its own.
    if (arcade_duel()) return;
    draw_self();
}

// ---- the little wheels ----

void o_miniwheel::create() {
    sprite_index = spr("spr_boxing_miniwheel");
    image_speed = 0;
    static const double spins[] = {20, 10, -10, -20};
    rotspeed = spins[boxing::fx_irandom(3)];
    set_vspeed(-(14 + boxing::fx_random(3)));
    gravity = 1;
    gravity_direction = 270;
    image_xscale = image_yscale = 0.2;
}

void o_miniwheel::step() {
    timer += 1;
    image_xscale = image_xscale + 0.05;
    image_yscale = image_yscale + 0.05;
    image_angle = image_angle + rotspeed;
    // Opaque for nine steps, then 0.05 less each step: gone about 20 steps later, grown from 0.2
    // to roughly 1.65.
    if (timer >= 10) {
        image_alpha -= 0.05;
        if (image_alpha <= 0) instance_destroy();
    }
}

void o_miniwheel::draw() {
    draw_self();
    // Once more in white with a brightening blend.
    eng::set_blend_ext(eng::bm_src_alpha, eng::bm_inv_src_colour);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white,
                         image_alpha);
    eng::set_blend_mode(eng::bm_normal);
}

// ---- the arrows ----

void obj_wheel_tutorial_arrow::create() {
    sprite_index = spr("spr_boxing_wheel_arrow");
    image_speed = 0;
    image_xscale = image_yscale = 3;
    image_blend = eng::c_yellow;
}

void obj_wheel_tutorial_arrow::step() {
    timer += 1;
    flashtimer += 1;
    // Shown for five steps and hidden for five, so the 80 steps of its life hold eight blinks.
    if (flashtimer == 5) visible = false;
    if (flashtimer >= 10) {
        flashtimer = 0;
        visible = true;
        image_blend = eng::c_yellow;
    }
    if (timer >= 80) instance_destroy();
}
