/*
 * Holds two attacks that give a warning before they strike. The gun takes its aim once, grows
 * while it spins, shows a line, then creates a beam and fades away. The leg's timers are shared
 * between step and draw: draw counts down the wait and the two hit pauses, and step moves the leg
 * only when they allow it, so a leg with a wait never strikes unless it is drawn. Beam and leg get
 * their damage and target through queen_link.
 */
#include "game/bosses/queen/attacks/lasers.h"

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/bosses/queen/attacks/search.h"
#include "game/core/sound.h"
#include "game/screen/screen_fx.h"
#include "game/util/draw_text.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_lasergun) {}
VEL_REGISTER(obj_queen_laser) {}
VEL_REGISTER(obj_queen_leg) {}
VEL_REGISTER(obj_stomp_bullet) {}

namespace {
double heart_depth() {
    const eng::Instance* h = queen_link::first("obj_heart");
    return h ? h->depth : 0;
}

// Reuses a shake that is already running, so legs landing together do not stack several.
void small_shake() {
    obj_shake* s = eng::find<obj_shake>();
    if (!s) s = eng::world().create<obj_shake>(0, 0);
    s->shakex = 2;
    s->shakey = 2;
}
}  // namespace

// ---- the gun -----------------------------------------------------------------------------------

void obj_queen_lasergun::create() {
    sprite_index = spr("spr_queen_lasergun");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    // The window gets one more than the gun and the gun one more than the heart, which keeps the
    // three in a fixed drawing order.
    depth = heart_depth() + 1;
    auto* w = eng::world().create<obj_queen_search_window>(x, y);
    w->search = 99;
    w->targetstring = "";
    w->donttypeanything = 1;
    w->depth = depth + 1;
}

void obj_queen_lasergun::step() {
    if (!eng::exists<obj_queen_bulletcontroller>()) {
        instance_destroy();
        return;
    }
    // Done in the first step and not in create, so that randomshot and the like can be set on the
    // new gun before they are read.
    if (started == 0) {
        started = 1;
        double hx, hy;
        // The aim is taken here and not updated, so the heart can move out of the line during the
        // wait. Without a heart the gun points straight down.
        aim = queen_link::heart_at(hx, hy) ? eng::point_direction(x, y, hx + 10, hy + 10) : 270;
        // Two guns in three miss on purpose by up to 20 degrees when randomshot is on.
        if (randomshot == 1 && eng::irandom(2) != 0) aim += eng::random_range(-20, 20);
        // A full turn too much, which the gun spins off while it grows.
        angle = aim + 360;
        snd_play(snd_find("snd_chargeshot_charge"));
        size = 0;
    }
    inittimer += 1;
    // Aim and sound are already done at this point; the gun stays at scale 0, and so unseen, until
    // the delay is over.
    if (inittimer < inittime) return;
    if (con == 0) {
        timer += 1;
        size = eng::lerp(0, maxsize, timer / aimtime);
        // Starts from the current angle each time, so the turn eases in faster than a straight
        // line. With an aimtime of 10, the 360 degrees left become 324, then 259, and the last
        // step, at factor 1, lands exactly on aim.
        angle = eng::lerp(angle, aim, timer / aimtime);
        if (timer >= aimtime) {
            con = 1;
            timer = 0;
        }
    }
    // Set before the shot below, because the beam copies image_angle.
    image_angle = angle;
    image_xscale = image_yscale = size;
    if (con == 1) {
        timer += 1;
        if (timer >= waittime) {
            snd_play(snd_find("snd_laser"));
            auto* l = eng::world().create<obj_queen_laser>(x, y);
            l->image_angle = image_angle;
            l->set_direction(image_angle);
            l->image_yscale = shotsize;
            con = 2;
            timer = 0;
        }
    }
    if (con == 2) {
        // The push grows by 0.25 each step. A negative recoil moves the gun backward along its
        // aim.
        recoil -= 0.25;
        x += eng::lengthdir_x(recoil, image_angle);
        y += eng::lengthdir_y(recoil, image_angle);
        timer += 1;
        // Stands for ten steps after the shot, then fades out over about ten more.
        if (timer >= 10) {
            image_alpha -= 0.1;
            if (image_alpha <= 0) instance_destroy();
        }
    }
}

void obj_queen_lasergun::draw() {
    if (con == 1)
        eng::draw_sprite_ext(spr("spr_lasergun_laser_telegraph"), 0, x, y, 999, 1, image_angle, eng::c_white, 0.3);
    draw_self();
}

// ---- the beam ----------------------------------------------------------------------------------

void obj_queen_laser::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_laser");
    image_speed = 0;
    image_xscale = 0;
    image_yscale = 1;
    active = 1;
    grazepoints = 4;
    // Without the queen, the damage left by the bullet init stays.
    if (queen_link::queen()) damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
}

void obj_queen_laser::step() {
    // Stretches first and flies later. From rest, the length reaches 6 at step 12 and the speed
    // then rises 4, 8, 12, 16, 20; at step 16 the beam stops hurting and fades over five steps.
    image_xscale = std::min(10.0, image_xscale + 0.5);
    if (image_xscale >= 6) set_speed(speed() + 4);
    if (speed() >= 20) {
        active = 0;
        // Only a beam of at least normal thickness swells as it fades; a thinner one stays thin.
        if (image_yscale >= 1) image_yscale = image_yscale + 0.2;
        image_alpha -= 0.2;
        // Alpha taken down in fifths may not land exactly on 0, so a tiny rest counts as gone.
        if (image_alpha <= 0.0001) instance_destroy();
    }
}

// ---- the leg -----------------------------------------------------------------------------------

void obj_queen_leg::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_leg");
    image_speed = 0;
    set_direction(270);
    destroyonhit = 0;
    // Harmless while the warning shows; draw makes the leg active when the wait ends.
    active = 0;
    grazepoints = 4;
    if (queen_link::queen()) damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    // The edges are taken once, so a box that moves or changes size later is not followed.
    if (const obj_growtangle* b = eng::find<obj_growtangle>()) {
        boxleft = b->x - b->sprite_width() / 2;
        boxright = b->x + b->sprite_width() / 2;
        boxtop = b->y - b->sprite_height() / 2;
        boxbottom = b->y + b->sprite_height() / 2;
    }
}

void obj_queen_leg::user_event(int n) {
    if (n == 5) bullet_hit();
    // 0: a landing leg's bullet operation, which makes nothing.
}

void obj_queen_leg::step() {
    if (stompwait > 0) return;
    // One stomp runs through the sign of stompspeed: positive going in, 0 while holding, negative
    // going out, and the leg is destroyed when stomplerp is back at 0.
    if (stompspeed > 0 && stomplerp >= 1 - 1e-9) {
        stomplerp = 1;
        stompspeed = 0;
        small_shake();
        snd_play(snd_find("snd_impact"));
        if (shootbullets == 1) user_event(0);
    } else if (stompspeed == 0 && stomphold >= 0 && holdtried == 0) {
        stomphold -= 1;
        if (stomphold <= 0) {
            // holdtried closes the hold branch for good, so such a leg never gets the negative
            // speed that would draw it back.
            if (special == 1 || special == 2) holdtried = 1;  // stays in for the rest of the wave
            else stompspeed = -0.1;
        }
    } else if (stompspeed < 0 && stomplerp <= 1e-9) {
        instance_destroy();
        return;
    }
    // Both legs of a collision stay put until their pauses have run out.
    if (hurttimer <= 0 && hittimer <= 0) stomplerp += stompspeed;
    if (special == 3) {
        // Almost stops the leg partway: from 0.5 to 0.7 takes about 100 steps at 0.002. As the
        // reach is squared, 0.7 is only 49 percent of the way.
        if (stomplerp >= 0.7) stompspeed = 0.0001;
        else if (stomplerp >= 0.5) stompspeed = 0.002;
    }
    const double e = stomplerp * stomplerp;
    const double d = direction();
    // Exact comparisons: a leg moves only when its direction is one of the four right angles.
    if (d == 270) y = eng::lerp(boxtop - 4, boxbottom - 8, e);
    else if (d == 90) y = eng::lerp(boxtop - 8, boxbottom - 4, e);
    else if (d == 180) x = eng::lerp(boxright - 8, boxleft - 4, e);
    else if (d == 0) x = eng::lerp(boxleft - 4, boxright - 8, e);
    // A downward leg that a side leg runs into shakes; the side leg is knocked back.
    if (d == 270 && active == 1) {
        if (auto* side = eng::instance_place<obj_queen_leg>(*this, x, y)) {
            // Only a leg heading left counts. The two pause timers keep the same contact from
            // starting the knock again in each step.
            if (side->direction() == 180 && side->hittimer <= 0 && hurttimer <= 0) {
                hurtx = x;
                hurty = y;
                hurttimer = 20;
                side->stomphold -= 1;
                side->stompspeed = -0.1;
                // Set back to 0.8, or 64 percent of the reach. When its pause of 28 draws ends, it
                // withdraws in about eight steps.
                side->stomplerp = 0.8;
                side->user_event(0);
                side->hittimer = 28;
            }
        }
    }
}

void obj_queen_leg::draw() {
    double bx, by;
    queen_link::box_centre(bx, by);
    if (stompwait > 0) {
        stompwait -= 1;
        if (stompwait <= 0) {
            active = 1;
            depth += 1;
        }
        // Two draws in one colour, two in the other.
        const bool first_colour = std::fmod(stompwait, 4) < 2;
        const int mark = spr("spr_exclamation_mark_appear");
        const double d = direction();
        if (d == 270) {
            eng::draw_sprite_ext(mark, 9, x, by, 1, 1, 0, first_colour ? eng::c_red : eng::c_yellow, 1);
            eng::draw_set_colour(eng::c_red);
            // Two outlines one pixel apart make the frame look thicker.
            eng::draw_rectangle(x - 23, by - 69, x + 23, by + 69, true);
            eng::draw_rectangle(x - 22, by - 68, x + 24, by + 70, true);
        } else {
            const eng::Color c = first_colour ? eng::c_red : eng::Color(4235519);
            // The mark slides one pixel per draw as the wait runs down: with 30 left it is at by +
            // 10, and it ends at by + 40.
            if (d == 90) eng::draw_sprite_ext(mark, 9, x, by + 40 - stompwait, 1, 1, 0, c, 1);
            else if (d == 0) eng::draw_sprite_ext(mark, 9, bx - 40 + stompwait, y, 1, 1, 0, c, 1);
            else eng::draw_sprite_ext(mark, 9, bx + 40 - stompwait, y, 1, 1, 0, c, 1);
        }
    }
    if (hurttimer > 0) {
        hurttimer -= 1;
        // Shakes about the place saved at the hit, not the last shaken one, so the leg cannot
        // drift away.
        x = hurtx + eng::random_range(-4, 4);
        y = hurty + eng::random_range(-4, 4);
        image_blend = eng::c_red;
    }
    scr_drawinbulletbox(*this);
    if (hittimer > 0) hittimer -= 1;
}

void obj_stomp_bullet::create() {
    scr_bullet_init(*this);
    // Doubled after the init, so this size is the one that holds.
    image_xscale = image_yscale = 2;
}
