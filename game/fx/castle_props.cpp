/*
 * Gives the props their sprite in the constructor and their room- or position-dependent look in
 * create; step, draw and the alarms then run small timers from there. The dust pile is the one
 * prop here that takes control from the player: talking to it sets the scene state, and an alarm
 * sets it free again. Dust balls share one random stream, while the light sprite, the pile and the
 * block tree each take theirs from their own placement.
 */
#include "game/fx/castle_props.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/render/draw_sprite.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/screen/screen_fx.h"
#include "game/fx/fx_util.h"
#include "game/overworld/markers.h"
#include "game/text/lang.h"
#include "game/util/helpers.h"

namespace {
// The props' wobble, drift and dust are looks alone: they draw from streams of their own, so a
// town walk leaves the game's own draws (every battle after it) where they were.
eng::RandomStream puffs{0xD0571ull};
}  // namespace

VEL_REGISTER(obj_castle_torch) {}
obj_castle_torch::obj_castle_torch() { sprite_index = fx::spr("spr_castle_torch"); }
void obj_castle_torch::create() {
    image_speed = 0.2;
    if (fx::in_room("room_dw_castle_area_2_transformed")) depth = 88300;
}

VEL_REGISTER(obj_castle_house) {}
obj_castle_house::obj_castle_house() { sprite_index = fx::spr("spr_castle_house"); }
void obj_castle_house::create() {
    image_speed = 0;
    if (fx::in_room("room_dw_castle_area_2")) {
        // The frame encodes the quarter of the room: 2 for the lower part plus 1 for the right
        // half. A house at y 600 in the right half moves on by 3 frames, and the zero image speed
        // keeps it there.
        if (y >= 560) image_index += 2;
        if (x >= fx::room_w() / 2) image_index += 1;
    }
    scr_depth(*this);
}

VEL_REGISTER(obj_castle_shop) {}
obj_castle_shop::obj_castle_shop() { sprite_index = fx::spr("spr_castle_shop"); }
void obj_castle_shop::create() {
    if (lang_code() == "ja") sprite_index = fx::spr("spr_ja_castle_shop");
    scr_depth(*this);
}

VEL_REGISTER(obj_castle_cauldron_glow) {}
obj_castle_cauldron_glow::obj_castle_cauldron_glow() {
    sprite_index = fx::spr("spr_castle_cauldron_glow");
}

VEL_REGISTER(obj_bluhpainting) {}
obj_bluhpainting::obj_bluhpainting() { sprite_index = fx::spr("spr_bluhpainting"); }
void obj_bluhpainting::user_event(int n) {
    // bluh makes this a one-time reaction: later talks neither replay the sound nor touch the
    // frame.
    if (n != uev::interactable::talk || bluh != 0) return;
    bluh = 1;
    snd_play(snd_find("snd_bluhpainting"));
    image_index = 1;
}

VEL_REGISTER(obj_lightfairy) {}
obj_lightfairy::obj_lightfairy() { sprite_index = fx::spr("spr_lightfairy"); }
void obj_lightfairy::create() {
    // The random start phase and the differing divisors keep neighbouring lights from moving and
    // blinking in step.
    eng::RandomStream looks = placed_stream(*this, 0xFA1E0000ull);
    siner = looks.random(6000);
    sinx = 18 + looks.random(15);
    siny = 18 + looks.random(15);
    period = 0.5 + looks.random(1);
    image_speed = 0.1;
}
void obj_lightfairy::step() {
    // The sine is added as a speed, so the light swings over about 2 * sinx * period pixels: 36
    // with a divisor of 18 and a period of 1. No start position is kept to return to.
    x += std::sin(siner / sinx) * period;
    y += std::sin(siner / siny) * period;
    siner += 1;
}
void obj_lightfairy::draw() {
    const double a = std::sin(siner / 26) * factor;
    // The sine is negative for half of its cycle, so the light stays hidden for about 82 steps
    // before it fades in again.
    if (a <= 0) return;
    const double s = 3 + std::sin(siner / 12);
    eng::draw_sprite_ext(sprite_index, siner / 10, x, y, s, s, 0, image_blend, a);
}

VEL_REGISTER(obj_slidedust) {}
obj_slidedust::obj_slidedust() { sprite_index = fx::spr("spr_slidedust"); }
void obj_slidedust::create() {
    image_speed = 0.5;
    // The puff lives ten steps whatever its animation has reached; alarm 5 then destroys it.
    alarm[5] = 10;
    if (fx::in_room("room_dw_mansion_dining3") || fx::in_room("room_dw_mansion_dininghall")) {
        sprite_index = fx::spr("spr_dustcloud");
        image_xscale = eng::choose(2.0, -2.0);
        image_yscale = eng::choose(2.0, -2.0);
        scr_depth(*this);
    }
}
void obj_slidedust::alarm_event(int n) {
    if (n == 5) instance_destroy();
}

VEL_REGISTER(obj_dustball) {}
obj_dustball::obj_dustball() { sprite_index = fx::spr("spr_dustball"); }
void obj_dustball::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    set_vspeed(-1 - puffs.random(1));
    set_hspeed(puffs.random_range(-0.5, 0.5));
    depth = 95000;
}
void obj_dustball::step() {
    // From full alpha this gives the puff a life of about 20 steps.
    image_alpha -= 0.05;
    if (image_alpha <= 0) instance_destroy();
}
VEL_REGISTER(obj_dustball_pilebreak) {}
void obj_dustball_pilebreak::create() {
    // The base create must run first, since it sets the gentle drift that the faster burst speeds
    // below replace. The scale, depth and fade stay those of the plain ball.
    obj_dustball::create();
    set_vspeed(-3 - puffs.random(3));
    set_hspeed(puffs.random_range(-3, 3));
    friction = 0.1;
}

VEL_REGISTER(obj_dustpile) {}
obj_dustpile::obj_dustpile() { sprite_index = fx::spr("spr_dustpile_parts"); }
void obj_dustpile::create() {
    looks_ = placed_stream(*this, 0xD057000000ull);
    image_speed = 0;
    alarm[0] = 2;
}
void obj_dustpile::alarm_event(int n) {
    // The idle puffs keep themselves going by setting alarm 0 again every 10 steps. Once the pile
    // is bust the alarm isn't renewed, so they stop.
    if (n == 0 && bust == 0) {
        eng::instance_create<obj_dustball>(x + 60, y + 20);
        alarm[0] = 10;
    }
    if (n == 3) global.interact = interact::free;
}
void obj_dustpile::step() {
    scr_depth(*this);
    siner += 1;
}
void obj_dustpile::user_event(int n) {
    if (n != uev::interactable::talk || bust != 0) return;
    global.interact = interact::scene;
    eng::instance_create<obj_shake>(0, 0);
    snd_play(snd_find("snd_dustpile_burst"));
    // Alarm 3 is what ends the scene state set above, six steps later; without it the player would
    // stay locked.
    alarm[3] = 6;
    bust = 1;
    // Twelve balls, 6 pixels apart, from x + 20 to x + 86, with their heights spread over 25
    // pixels.
    for (int i = 0; i < 12; ++i)
        eng::instance_create<obj_dustball_pilebreak>(x + 20 + 6 * i, y + 20 + looks_.random(25));
}
void obj_dustpile::draw() {
    const double s = std::sin(siner / 5), c = std::cos(siner / 5);
    // Frame 3 stays still and is drawn even after the burst, as what remains of the pile. The
    // three parts above it wobble out of phase and are left out once bust is set.
    eng::draw_sprite_ext(sprite_index, 3, x, y, 2, 2, 0, eng::c_white, image_alpha);
    if (bust != 0) return;
    eng::draw_sprite_ext(sprite_index, 2, x - s, y + s, 2, 2, 0, eng::c_white, image_alpha);
    eng::draw_sprite_ext(sprite_index, 1, x + c, y + s + 1, 2, 2, 0, eng::c_white, image_alpha);
    eng::draw_sprite_ext(sprite_index, 0, x + s, y + s, 2, 2, 0, eng::c_white, image_alpha);
}

VEL_REGISTER(obj_blocktree_bg) {}
obj_blocktree_bg::obj_blocktree_bg() { sprite_index = fx::spr("spr_blocktree_parts"); }
void obj_blocktree_bg::create() {
    scr_depth(*this);
    looks_ = placed_stream(*this, 0xB10C0000ull);
    siner = looks_.random(600);
    image_speed = 0;
}
void obj_blocktree_bg::step() {
    blocktimer += 1;
    // The block is kept by id and looked up on each step, so one that was destroyed elsewhere
    // gives null here and the fades are skipped.
    eng::Instance* b = eng::world().find_active_id(int(block));
    // One cycle takes 48 steps: the block appears unseen at 20, is opaque by 25, starts to fade at
    // 38, and at 48 is destroyed and the count restarts.
    if (blocktimer == 20) {
        const double w = sprite_width(), h = sprite_height();
        obj_marker* m = scr_marker(x + w / 4 + looks_.random(w / 2), y + h / 4 + looks_.random(h / 4),
                                   fx::spr("spr_blocktree_block"));
        m->image_xscale = m->image_yscale = 2;
        m->depth = depth - 1;
        m->image_alpha = 0;
        m->set_hspeed(0.4 + looks_.random(1));
        m->set_vspeed(0.7 + looks_.random(1.5));
        m->gravity = 0.1;
        m->gravity_direction = 0;
        m->friction = -0.1;
        block = m->id;
        b = m;
    }
    if (b) {
        if (blocktimer > 20 && blocktimer <= 30)
            b->image_alpha = std::min(1.0, b->image_alpha + 0.2);
        if (blocktimer >= 38) b->image_alpha -= 0.1;
    }
    if (blocktimer >= 48) {
        if (b) b->instance_destroy();
        block = eng::noone;
        blocktimer = 0;
    }
}
void obj_blocktree_bg::draw() {
    // The sway advances with drawing, while the falling block is timed in step. The differing
    // divisors for x and y keep the layers from tracing a plain circle.
    siner += 1;
    eng::draw_sprite_ext(sprite_index, 1, x, y, 2, 2, 0, image_blend, image_alpha);
    eng::draw_sprite_ext(sprite_index, 2, x + 2 * std::sin(siner / 12),
                         y + 2 * std::cos(siner / 20), 2, 2, 0, image_blend, image_alpha);
    eng::draw_sprite_ext(sprite_index, 3, x + std::sin(siner / 14), y + std::cos(siner / 24), 2, 2,
                         0, image_blend, image_alpha);
}
