/*
 * Pushes the player down a slope by 12 pixels a step while they touch a strip, with
 * global.interact held at scene until the slide ends. Both kinds share the fields, create() and
 * room_end() of the first, but each has its own step(). That step detects the touch, pushes,
 * steers, and counts collidetimer down to notice that the touch is over.
 */
#include "game/story/cyber/slides.h"

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/fx/castle_props.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "engine/core/world.h"

VEL_REGISTER(obj_darkslide) {}
VEL_REGISTER(obj_darkslide_new) {}

namespace {

void dust(obj_mainchara& p) {
    auto* d = eng::instance_create<obj_slidedust>(p.x + 20, p.y + 30);
    d->set_vspeed(-6);
    d->set_hspeed(eng::random_range(-1, 1));
}

// Left and right steer by 6 pixels unless a wall stands there.
void steer(obj_mainchara& p) {
    // Left wins when both are held. The wall is tested at the full 6 pixels, so a nearer one
    // blocks the move instead of shortening it.
    const double dx = left_h() ? -6 : right_h() ? 6 : 0;
    if (dx != 0 && !eng::place_meeting<obj_solidblock>(p, p.x + dx, p.y)) p.x += dx;
}

// Looks 20 pixels down, farther than the 12 of one slide step, so ground is noticed before the
// player is pushed into it.
bool ground_below(obj_mainchara& p) { return eng::place_meeting<obj_solidblock>(p, p.x, p.y + 20); }

}  // namespace

obj_darkslide::obj_darkslide() { sprite_index = spr("spr_solidblock"); }

void obj_darkslide::create() {
    visible = false;
    move_lr_enabled = global.chapter >= 2 ? 1 : 0;
    collidetimer = -1;
}

void obj_darkslide::room_end() {
    if (collide == 1) global.interact = interact::free;
    snd_stop(slide_noise);
}

void obj_darkslide::step() {
    obj_mainchara* p = player();
    const bool touching = p && eng::place_meeting<obj_mainchara>(*this, x, y);
    // The slide itself sets interact to scene, so collide has to let the later steps through.
    if (touching && (global.interact == interact::free || collide == 1)) {
        if (abovey == 0) {
            if (p->y < y) {
                abovey = 1;
                snd_play(snd_find("snd_noise"));
                slide_noise = snd_loop(snd_find("snd_paper_surf"));
                p->fun = 1;
                p->sprite_index = spr("spr_vrelld_slide");
            } else {
                // Entered from below, the strip still pushes the player down, but without pose,
                // sound or dust.
                abovey = -1;
            }
        }
        collide = 1;
        global.interact = interact::scene;
        p->y += 12;
        // Lowered to 2 in this same step, it falls below zero on the third step without a touch,
        // so a short gap does not end the slide.
        collidetimer = 3;
        if (abovey == 1 && int(collider) % 6 == 0) dust(*p);
        collider += 1;
        if (move_lr_enabled && p->px == 0) steer(*p);
    }
    collidetimer -= 1;
    if (collidetimer < 0 && collide == 1 && global.interact == interact::scene) {
        global.interact = interact::free;
        collide = 0;
        // collider counts pushed steps, and 10 of them make 120 pixels. After a shorter touch the
        // strip stays, and the count goes on from there.
        if (collider >= 10) {
            if (abovey == 1 && p) {
                p->fun = 0;
                p->sprite_index = spr("spr_vrelld");
            }
            snd_stop(slide_noise);
            eng::instance_create<obj_soliddark>(x, bbox_bottom() - 40);
            instance_destroy();
        }
    }
}

void obj_darkslide_new::step() {
    obj_mainchara* p = player();
    const bool touching = p && eng::place_meeting<obj_mainchara>(*this, x, y);
    if (touching && sliding == 0 && global.interact == interact::free) {
        const double h = p->sprite_height();
        if (p->y <= bbox_bottom() - h && !ground_below(*p)) {
            snd_play(snd_find("snd_noise"));
            if (in_room("room_dw_cyber_teacup_final"))
                snd_play(snd_find("snd_paper_surf"));
            else
                slide_noise = snd_loop(snd_find("snd_paper_surf"));
            p->sliding = 1;
            p->fun = 1;
            p->sprite_index = spr("spr_vrelld_slide");
            sliding = 1;
        } else {
            p->y = bbox_bottom() - 48;
        }
    }
    if (touching && sliding == 1) {
        global.interact = interact::scene;
        p->y += 12;
        // Here the first step without a touch already ends the slide.
        collidetimer = 1;
        if (int(collider) % 3 == 0) dust(*p);
        collider += 1;
        if (move_lr_enabled) steer(*p);
        // Tested after the push and the steering, so landing ends the slide in this very step.
        if (ground_below(*p)) instant_end_sliding = 1;
    }
    collidetimer -= 1;
    if (((collidetimer < 0 && sliding == 1) || instant_end_sliding == 1) && global.interact == interact::scene) {
        sliding = 0;
        if (p) {
            p->sliding = 0;
            p->fun = 0;
        }
        global.interact = interact::free;
        snd_stop(slide_noise);
        instant_end_sliding = 0;
    }
}
