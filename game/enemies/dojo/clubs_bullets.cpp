/*
 * Spawns the damaging pieces of Duvudu's attacks and runs the carriers that release them. The
 * ball, the launcher and the tail's tip all fire through one helper, which hands the carrier's
 * damage and target on to each shot. The tail is a pair: the root grows, creates the tip, and near
 * the end of the turn tells it to withdraw before shrinking itself. While the root exists, a flag
 * on the enemy switches her to a different body image.
 */
#include "game/enemies/dojo/clubs_bullets.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/heart.h"
#include "game/core/view.h"
#include "game/enemies/dojo/obj_clubsenemy.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_clubsbullet) { f.collision<obj_battlesolid>(&obj_clubsbullet::on_wall); }
VEL_REGISTER(obj_clubsbullet_dark) {}
VEL_REGISTER(obj_duvudutail_intro) {}
VEL_REGISTER(obj_duvudutail) {}

namespace {

// One piece that hurts: an ordinary moving bullet with the maker's damage and target.
obj_regularbullet* piece(const eng::Instance& from, double damage, double target, const char* sprite,
                         double dir, double speed, double angle, double graze, double time) {
    obj_regularbullet* b = eng::world().create<obj_regularbullet>(from.x, from.y);
    // A bullet can fail to appear or be gone straight after creation, so a caller that uses the
    // result must test for null.
    if (!b || !b->is_alive()) return nullptr;
    b->sprite_index = spr(sprite);
    b->motion_set(dir, speed);
    b->image_angle = angle;
    b->damage = damage;
    b->target = target;
    b->grazepoints = graze;
    b->timepoints = time;
    return b;
}

void set_notail(double v) {
    eng::with<obj_clubsenemy>([v](obj_clubsenemy& e) { e.notail = v; });
}

}  // namespace

void obj_clubsbullet::create() {
    obj_regularbullet::create();
    sprite_index = spr("spr_clubsbullet");
    grazepoints = 4;
}

void obj_clubsbullet::on_wall(obj_battlesolid&) {
    // Touching two walls in one step could call this again after the burst, hence the test. A ball
    // at speed 10 leaves a middle piece at 4 and side pieces at 2, 25 degrees apart; below 8 the
    // side speeds turn negative.
    if (!is_alive()) return;
    const double dir = direction(), spd = speed();
    piece(*this, damage, target, "spr_clubsball_b", dir, spd - 6, image_angle, 3, 2);
    piece(*this, damage, target, "spr_clubsball_c", dir - 25, spd - 8, image_angle, 3, 2);
    piece(*this, damage, target, "spr_clubsball_a", dir + 25, spd - 8, image_angle, 3, 2);
    instance_destroy();
}

void obj_clubsbullet_dark::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_clubs_launcher");
    active = 0;
    inv = 120;
    dtimer = 0;
}

void obj_clubsbullet_dark::step() {
    dtimer += 1;
    // Three fans, each aimed afresh at the heart. If there is no heart at one of these counts,
    // that fan is skipped rather than delayed.
    if (dtimer == 15 || dtimer == 19 || dtimer == 23) {
        double hx, hy;
        if (heart_centre(hx, hy)) {
            const double d = eng::point_direction(x, y, hx, hy);
            set_speed(0.1);
            set_direction(d);
            piece(*this, damage, target, "spr_clubsball_b", d, 4, d, 2, 1);
            piece(*this, damage, target, "spr_clubsball_c", d - 17, 4, d, 2, 1);
            piece(*this, damage, target, "spr_clubsball_a", d + 17, 4, d, 2, 1);
        }
    }
    if (dtimer >= 25) {
        if (obj_afterimage* a = eng::instance_create<obj_afterimage>(x, y)) {
            a->sprite_index = sprite_index;
            a->image_angle = image_angle;
            a->image_xscale = image_xscale;
            a->image_yscale = image_yscale;
        }
        instance_destroy();
    }
}

void obj_duvudutail_intro::create() {
    sprite_index = spr("spr_duvudutail_intro");
    // The controller makes it where her body meets the tail; the root sits a little up and
    // right of that.
    x += 26;
    y -= 24;
    image_xscale = 2;
    image_yscale = 1.8;
    con = 0;
    timer = 0;
    set_notail(1);
}

void obj_duvudutail_intro::step() {
    if (con == 0) {
        image_xscale += 0.5;
        timer += 1;
        if (timer >= 10) {
            obj_duvudutail* t = eng::instance_create<obj_duvudutail>(camerax() + 320, 0);
            t->damage = damage;
            t->target = target;
            con = 1;
            timer = 0;
        }
    }
    // This repeats every step, so a tip that is still coming down is caught as soon as it starts
    // to sway.
    if (global.turntimer <= 5)
        eng::with<obj_duvudutail>([](obj_duvudutail& t) {
            if (t.con == 1) t.con = 2;
        });
    // Shrinking has to wait for con 1, when the root is full length and timer is back at 0. Ten
    // steps of 0.5 then take the scale from 7 back to 2.
    if (global.turntimer <= 0 && con == 1) con = 2;
    if (con == 2) {
        image_xscale -= 0.5;
        timer += 1;
        if (timer >= 10) instance_destroy();
    }
}

// Resetting the flag here, not in the shrinking branch, gives the enemy her normal drawing back
// however the root is removed.
void obj_duvudutail_intro::cleanup() { set_notail(0); }

void obj_duvudutail::create() {
    sprite_index = spr("spr_duvudutail");
    sineradd = 0.95 + eng::random(0.1);
    startx = x;
    inv = 120;
    grazepoints = 1;
    timepoints = 1;
}

void obj_duvudutail::step() {
    const double vy = cameray();
    if (con == 0) {
        if (y < vy + 40) {
            // The goal lies 20 beyond the limit, so the easing really crosses it. Starting from
            // vy, y goes 12, 21.6, 29.3, 35.4, 40.3.
            y += (vy + 60 - y) / 5;
        } else {
            con = 1;
            timer = 0;
        }
    }
    if (con == 1) {
        siner += sineradd;
        x = startx + 70 * std::sin(siner / 10);
        image_angle = 20 * std::sin(siner / 6);
        set_vspeed(8 * std::sin(siner / 4));
        timer += 1;
        if (timer >= 8) {
            timer = 0;
            // vspeed swings between -8 and 8, so shots leave at 4 to 8, downwards and tilted by up
            // to 20 degrees with the tip.
            obj_regularbullet* b = piece(*this, damage, target, "spr_clubsbullet_dark", image_angle - 90,
                                         6 + vspeed() / 4, image_angle - 90, 1, 1);
            if (b) {
                b->active = 1;
                scr_bullet_inherit(*this, b->id);
            }
        }
    }
    if (con == 2) {
        // The last sway speed would otherwise go on moving the tip while it eases out.
        set_vspeed(0);
        if (y > vy - 30) y += (vy - 30 - y) * 0.3;
        destroytimer += 1;
        if (destroytimer >= 30) instance_destroy();
    }
}
