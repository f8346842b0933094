/*
 * Moves, mirrors and pops the city balloons. create picks the carrier behaviour in one room and
 * the bobbing one elsewhere, and step then branches on mode, where 1 is a balloon that reacts to
 * camera movement and goes away above the view. Event 0 makes the hanging object and sticks it on,
 * and burst lets it go again. The forcefield check comes last in step because burst destroys the
 * balloon.
 */
#include "game/fx/balloon.h"

#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "game/core/sound.h"
#include "game/cutscene/motion.h"
#include "game/fx/forcefield.h"
#include "game/fx/fx_util.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/afterimages.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_cybercity_balloon) {}

namespace {
bool carrier_room() { return fx::in_room("room_dw_city_postbaseball_3"); }
}  // namespace

// mode is overwritten here, so a creator that wants mode 1 has to set it afterwards. The view
// height is stored so that the first step sees no camera movement.
void obj_cybercity_balloon::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    if (sprite_index < 0) sprite_index = fx::spr("spr_bg_city_balloon");
    flip_timer = eng::irandom(29);
    mode = carrier_room() ? 2 : 0;
    if (carrier_room()) sprite_index = fx::spr("spr_bg_city_balloon_carrier");
    remcameray = fx::view_y();
    starty = y;
    scr_depth(*this);
}

void obj_cybercity_balloon::user_event(int n) {
    if (n != 0) return;
    // An unknown type name is reported and nothing is hung, so burst later has nothing to release.
    if (!eng::type_find(attachedobj)) {
        eng::report_not_built(attachedobj.c_str());
        return;
    }
    eng::Instance* m = eng::instance_create(attachedobj, x + 32, y + sprite_height() - 38);
    (void)m->set_field("balloonid", balloonid);
    attached = 1;
    attachedinstance = m->id;
    scr_stickto(*m, id, -10);
}

void obj_cybercity_balloon::step() {
    siner += 1;
    // The bob is measured from starty instead of being added to y, so it can't creep. With offset
    // 0 it swings 5 pixels each way in about 100 steps.
    if (mode == 0) y = starty + std::sin(siner / 16) * (5 + offset);
    if (mode == 1) {
        if (y <= fx::view_y() - 120) {
            instance_destroy();
            return;
        }
        const double vy = fx::view_y();
        if (vy > remcameray) set_vspeed(vspeed() + 0.05);
        if (vy < remcameray) set_vspeed(vspeed() - 1);
        if (vspeed() <= -9) set_vspeed(vspeed() + 0.98);
        remcameray = vy;
        if (blend == 1) {
            // Grey by height in the view: 250 pixels below its top gives t = 0.5, halfway between
            // 128 and 64.
            const double t = std::min(1.0, std::max(0.0, (y - vy) / 500));
            image_blend = fx::merge(eng::make_color_rgb(128, 128, 128), eng::make_color_rgb(64, 64, 64), t);
        }
    }
    if (mode == 2) {
        if (d_ex()) {
            // Saved on the first paused step only; saving again would replace the real speeds with
            // the zeros set below.
            if (paused == 0) {
                rem_hspeed = hspeed();
                rem_friction = friction;
                rem_gravity = gravity;
                remx = x;
                remy = y;
                set_hspeed(0);
                set_vspeed(0);
                friction = gravity = 0;
                paused = 1;
            }
            x = remx;
            y = remy;
        } else {
            if (paused == 1) {
                set_hspeed(rem_hspeed);
                friction = rem_friction;
                gravity = rem_gravity;
                paused = 0;
            }
            sprite_index = fx::spr("spr_bg_city_balloon_carrier");
            if (speed() == 0) y += std::sin(siner / 16) * 0.5;
            if (y <= 60) {
                gravity = 0;
                y = 60;
                if (vspeed() < 0) set_vspeed(0);
            }
        }
    }
    flip_timer += 0.1;
    // The timer grows by tenths, which don't add up exactly, hence the tolerant compare. With
    // offset 0 the remainder reaches 1 once in 50 steps.
    if (mode != 2 && eng::approx_eq(std::fmod(flip_timer, 5 + offset), 1)) {
        scr_flip(*this, "x");
        flipped = 1 - flipped;
    }
    if (breakable == 1 && eng::place_meeting<obj_forcefield>(*this, x, y)) burst();
}

void obj_cybercity_balloon::burst() {
    if (attached == 1)
        if (eng::Instance* m = inst(attachedinstance)) {
            scr_stickto_stop(*m);
            (void)m->set_field("falling", 1.0);
        }
    // The pieces are placed from x and get a fixed scale of 2, so the mirroring is undone before
    // they are made.
    if (flipped == 1) {
        scr_flip(*this, "x");
        flipped = 0;
    }
    ow::sound("snd_balloon_pop");
    balloon_burst_pieces(*this);
    instance_destroy();
}

void balloon_burst_pieces(eng::Instance& b) {
    auto* a = eng::instance_create<obj_afterimage_cut>(b.x + 14, b.y + 14);
    a->sprite_index = b.sprite_index;
    a->image_index = b.image_index;
    a->image_blend = b.image_blend;
    a->depth = b.depth;
    a->image_angle = b.image_angle;
    a->image_speed = 0;
    a->image_xscale = a->image_yscale = 2;
    a->user_event(0);
}
