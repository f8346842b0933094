/*
 * Runs the hazards of the track as small state machines that move on one frame at a time. A bolt
 * warns over its lane, falls, and on landing scatters four sparks, which are the same class as the
 * barricades and told apart by type. Hits on hero carts arrive through on_hero, which writes stun
 * and damage onto the cart; sparks test by hand in step for barricades and the rival's cart. A
 * rolling obstacle breaks through user_event 1, whoever hit it.
 */
#include "game/bosses/rival/coaster_obstacles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/bosses/rival/coaster.h"
#include "game/util/names.h"

VEL_REGISTER(o_coaster_jama) { f.collision<o_coaster_hero>(&o_coaster_jama::on_hero); }
VEL_REGISTER(o_coaster_lightning) {}

namespace {
// Edges that just meet count as a touch, while an empty box touches nothing.
bool touching(const eng::Instance& a, const eng::Instance& b) {
    const eng::BBox p = eng::instance_bbox(a), q = eng::instance_bbox(b);
    return !p.empty() && !q.empty() && p.left <= q.right && q.left <= p.right && p.top <= q.bottom &&
           q.top <= p.bottom;
}
}  // namespace

// ---- Barricades, big cars and sparks ----

o_coaster_jama::o_coaster_jama() { sprite_index = spr("spr_coaster_barricade"); }

void o_coaster_jama::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    chancer = eng::irandom(199);
    if (chancer == 1) sprite_index = spr("spr_coaster_barricade_alt");
}

void o_coaster_jama::make_big_car() {
    bigcar = 1;
    bigcarhp = 2;
    sprite_index = spr("spr_coaster_bigcar");
}

// Call it after create(), which leaves image_speed at 0; the other way round the spark would not
// animate.
void o_coaster_jama::make_spark(double burn) {
    type = 1;
    waitamount = burn;
    sprite_index = spr("spr_coaster_lightning");
    image_speed = 0.25;
    friction = 0.2;
}

void o_coaster_jama::puff(double dx) { eng::instance_create<o_coastersmoke>(x + dx, y - 40); }

void o_coaster_jama::step() {
    if (type == 0) {
        if (con == 0) {
            contimer += 1;
            // It blinks where it will come from before it rolls.
            image_alpha = std::fmod(std::floor(contimer / 2), 2) == 0 ? 1 : 0;
            // Rolling waits for a visible blink, because alpha is not set again afterwards. With
            // the default of 20 it starts on frame 20; with 22, frames 22 and 23 are dark and it
            // starts on 24.
            if (contimer >= waitamount && image_alpha == 1) {
                con = 1;
                set_hspeed(-2);
                gravity = 0.5;
                gravity_direction = 180;
            }
        }
        if (x <= -20) instance_destroy();
        return;
    }
    contimer += 1;
    if (contimer >= waitamount) {
        // A spark stops hurting as soon as it begins to fade, about ten frames before it is gone.
        active = 0;
        image_alpha -= 0.1;
        if (image_alpha <= 0) {
            instance_destroy();
            return;
        }
    }
    if (active != 1) return;
    // A spark breaks a barricade that rolls into it.
    eng::with<o_coaster_jama>([&](o_coaster_jama& b) {
        if (b.type == 0 && b.con >= 1 && b.is_alive() && touching(*this, b))
            b.user_event(1);
    });
    if (moveulwi == 1)
        if (auto* cart = eng::find<o_coaster_ulwick>(); cart && touching(*this, *cart)) {
            // This can only bring a lane change forward: a cart already one frame short of its
            // threshold is left alone. The spark is spent either way.
            if (cart->movetype == 0 && cart->movecon == 0 && cart->movetimer < cart->movethreshold - 1) {
                cart->movebuffer = 1;
                cart->movetimer = cart->movethreshold - 1;
            }
            instance_destroy();
        }
}

void o_coaster_jama::on_hero(o_coaster_hero& h) {
    if (active != 1 || !is_alive()) return;
    if (type == 1) {
        if (h.con == 1 && h.disabled == 0) {
            h.damaged = 1;
            h.disabled = 1;
            h.disabledtimer = 125;
            h.disabledtype = 1;
        }
        return;
    }
    if (con >= 1) {
        // A waiting cart that is already stunned gets no fresh stun, and nitro spares a moving
        // one, yet the obstacle takes its hit in each case.
        if (h.con == 0 && h.disabled == 0) {
            h.disabled = 1;
            h.disabledtimer = 95;
            h.disabledtype = 0;
        } else if (h.con >= 1 && h.nitro != 1) {
            h.damaged = 1;
        }
        user_event(1);
        return;
    }
    // Still blinking: it is gone before it could roll, though a big car does not budge.
    if (bigcar == 1) return;
    puff(20);
    instance_destroy();
}

void o_coaster_jama::user_event(int n) {
    if (n != 1 || !is_alive()) return;
    for (int k = 0; k < 4; ++k)
        eng::instance_create<obj_ulwickparticle>(x + eng::random(40), y - 8 - eng::random(50));
    if (bigcar != 1) {
        puff(20);
        instance_destroy();
        return;
    }
    image_index = 1;
    bigcarhp -= 1;
    // The knock sends a big car right, and its leftward gravity of 0.5 uses up the speed of 6 in
    // about 12 frames, after which it rolls in again.
    set_hspeed(6);
    x += 8;
    if (bigcarhp <= 0) {
        puff(20);
        puff(-20);
        puff(60);
        instance_destroy();
    }
}

// ---- Lightning ----

o_coaster_lightning::o_coaster_lightning() { sprite_index = spr("spr_coaster_lightning"); }

void o_coaster_lightning::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.2;
    // The lane is stored before the bolt is lifted 300 above it, since the warning and the landing
    // both need it.
    lane_y = y;
    y -= 300;
    image_angle = 90;
}

void o_coaster_lightning::step() {
    if (con == -2) {
        timer += 1;
        const double step = 1 / (waittime / 2);
        // With waittime 30 a step is 1/15: 14 rises reach 14/15, then 16 falls end at -2/15, which
        // is why draw() clamps the value.
        fakealpha += timer < waittime / 2 ? step : -step;
        if (timer >= waittime) {
            con = 0;
            x += 50;
            set_vspeed(10);
            gravity = 1;
            gravity_direction = 270;
        }
        return;
    }
    if (con == 0) {
        // It lands once the gap is no more than one frame's travel; a test for equality could be
        // jumped over.
        if (std::abs(lane_y - y) > std::abs(vspeed())) return;
        const double spread[4] = {-4, 0, 4, 8};
        for (int k = 0; k < 4; ++k) {
            auto* s = eng::instance_create<o_coaster_jama>(x - 40, y);
            s->make_spark(litwaittime);
            s->set_hspeed(spread[k]);
            if (k == 3) {
                s->visible = false;
                s->moveulwi = 1;
            }
        }
        // Speed and gravity both have to go, or the explosion would keep falling.
        set_speed(0);
        gravity = 0;
        image_angle = 0;
        y -= 20;
        sprite_index = spr("spr_coaster_explosion");
        image_index = 0;
        image_speed = 0.5;
        con = 1;
        return;
    }
    if (con == 1 && image_index >= 3) instance_destroy();
}

void o_coaster_lightning::draw() {
    if (con == -2) {
        eng::draw_sprite_ext(spr("spr_coaster_lightning_warning"), 0, x, lane_y, 2, 2, 0, eng::c_white,
                             std::clamp(fakealpha, 0.0, 1.0));
        return;
    }
    draw_self();
}
