/*
 * Moves, bats and draws the balls of the duel. A thrown ball falls with two hitboxes tied to it,
 * one that hurts and a wider one for grazes, and removes itself when either is gone. A fist box
 * that touches it leads through on_fist to batted, which drops both boxes and sets hit; from then
 * on step follows hit_timer through a shake, a pause and the flight upwards. For two steps a
 * punched ball also passes its hit to its neighbours through on_ball. The ball that falls on the
 * queen and the white bar of a bat are separate, simpler objects with steps of their own.
 */
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/wireframe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/final.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(o_boxingcontroller_fist_hitbox) {}
VEL_REGISTER(obj_bq_baseball) {
    f.collision<o_boxingcontroller_fist_hitbox>(&obj_bq_baseball::on_fist);
}
VEL_REGISTER(obj_bq_baseball_hits_boss) {}
VEL_REGISTER(obj_bq_fist_flash_fast) {}

namespace boxing {
bool baseball_in_play() { return eng::exists<obj_bq_baseball>() || eng::exists<obj_bq_baseball_final>(); }

void ball_look(eng::Instance& ball, double scale, double layers, double fall) {
    ball.sprite_index = spr("spr_bq_baseball");
    ball.image_speed = 0;
    ball.image_xscale = ball.image_yscale = scale;
    ball.image_angle = fx_irandom(359);
    o_boxingqueen* q = queen();
    // A smaller depth is nearer the viewer, so taking `layers` off puts the ball in front of her.
    // Without a queen, 9 stands in for her depth.
    ball.depth = (q ? q->depth : 9) - layers;
    ball.set_vspeed(fall);
}

void bat_splashes(double x, double y, double side) {
    for (int i = 0; i < 3; ++i) {
        auto* s = eng::instance_create<o_boxing_splash>(x + fx_random_range(-20, 20), y + fx_random_range(-20, 20));
        s->sprite_index = spr("spr_boxing_splash2");
        s->friction = -0.5;
        s->set_vspeed(fx_random_range(1, 3));
        s->set_hspeed(fx_random_range(1, 3) * side);
    }
}
}  // namespace boxing

// ---- the fist box ----

void o_boxingcontroller_fist_hitbox::create() {
    sprite_index = spr("spr_boxing_fist_hitbox");
    image_alpha = 0;
    image_blend = eng::c_red;
    image_yscale = 2;  // from the fist up past the bat line
    depth = -999999;
}

// The timer is raised before it is tested, so the box goes on its eighth step at the latest. Until
// then it copies the robot's position, and the reach moves with the punch.
void o_boxingcontroller_fist_hitbox::step() {
    timer += 1;
    o_boxingcontroller* r = boxing::robot();
    if (!r) {
        instance_destroy();
        return;
    }
    x = r->x;
    y = r->y;
    if (timer >= 8 || (r->sprite_index == spr("spr_bhero") && r->image_index == 7)) instance_destroy();
}

// ---- the thrown ball ----

void obj_bq_baseball::create() {
    arcade = boxing::arcade_room() ? 1 : 0;
    boxing::ball_look(*this, 1.75, 1, 6);
    xbase = x;
    ybase = y;
    o_boxing_hitbox* hurt = make_hitbox(x, y, 4, 2);
    hurt->baseball = 1;
    hurt->hit_jumping = 0;
    hurt->give_hurt = 11;
    hurt->timer = 200;
    hurt->damage = 25;
    // Marked as grazed from the start, so o_boxinggraze::on_hitbox passes over this box. The graze
    // comes from the second box below, twice as wide.
    hurt->grazed = 1;
    hurt->maker_id = id;
    baseball_hitbox = hurt->id;
    o_boxing_hitbox* graze = make_hitbox(x, y, 8, 2);
    graze->baseball = 1;
    graze->hit_jumping = 0;
    graze->timer = 200;
    graze->graze_only = 1;
    graze->maker_id = id;
    wheel_hitbox_graze = graze->id;
}

// Shared by a direct punch and by a hit passed on from another ball. Setting hit to 1 also ends
// the falling branch of step, which would otherwise destroy the ball as soon as its boxes are
// gone.
void obj_bq_baseball::batted(double direction) {
    o_boxingcontroller* r = boxing::robot();
    hit = 1;
    if (r) {
        r->hit_baseball += 1;
        // While this is set, on_fist turns the other balls away, so they can join in through
        // on_ball alone, which does not test it.
        r->hit_baseball_check = 1;
        y = r->y - 184;
    }
    hit_direction = direction;
    set_speed(0);
    // On its way back it can no longer hurt the robot.
    if (eng::Instance* b = inst(baseball_hitbox)) b->instance_destroy();
    if (eng::Instance* b = inst(wheel_hitbox_graze)) b->instance_destroy();
    // With both handles cleared, end_step and destroy find no box to move or remove.
    baseball_hitbox = wheel_hitbox_graze = eng::noone;
}

// A ball can be punched while it is still falling and above y = c (250); lower down the fist has
// missed it. A fist with an xscale of 2 sends the splashes left (-1), otherwise right (1).
void obj_bq_baseball::on_fist(o_boxingcontroller_fist_hitbox& fist) {
    o_boxingcontroller* r = boxing::robot();
    if (hit != 0 || !r || r->hit_baseball_check != 0 || y >= c) return;
    snd_play(snd_find(arcade == 1 ? "snd_boxing_bat_arcade" : "snd_boxing_bat"));
    batted(fist.image_xscale == 2 ? -1 : 1);
    // Two steps of passing the hit on: step spreads it at 2 and again at 1, then stops at 0.
    baseball_combo_timer = 2;
    eng::instance_create<obj_bq_fist_flash_fast>(x, y);
    // In the wireframe fight the ball bursts into nine triangles, a 3 by 3 grid 15 pixels apart,
    // and is gone at once, so the shake and flight in step do not follow.
    if (r->wireframe_boxing == 1) {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) eng::instance_create<obj_octagon_triangle>(x + 15 * i, y + 15 * j);
        boxing::arcade_hint_cleared();
        instance_destroy();
        return;
    }
    if (r->duckactive == 1) {
        global.hp[1] = std::min(global.hp[1] + 4, global.maxhp[1]);
        boxing::play(boxing::Sfx::heal, arcade == 1, boxing::fx_random_range(0.75, 1.25));
        r->color_fade_alpha = 1;
    }
    if (r->laseractive == 1) r->laserpunchfadetimer = 10;
}

void obj_bq_baseball::on_ball(obj_bq_baseball& other) {
    if (hit == 1 && baseball_combo_timer > 0 && other.hit == 0) {
        other.batted(hit_direction);
        // A ball hit this way gets no combo time of its own, so the hit spreads one ball deep and
        // does not run on through a chain.
        other.baseball_combo_timer = 0;
    }
}

void obj_bq_baseball::step() {
    o_boxingcontroller* r = boxing::robot();
    // Once the robot is dead the ball is put far off to the side, and end_step takes its boxes
    // along.
    if (r && r->dead == 1) x = -9999;
    if (baseball_combo_timer > 0) {
        // A ball just batted carries its hit to the balls it touches.
        const double reach = sprite_width();
        eng::with<obj_bq_baseball>([this, reach](obj_bq_baseball& b) {
            if (&b != this && std::hypot(b.x - x, b.y - y) < reach) on_ball(b);
        });
        baseball_combo_timer -= 1;
    }
    if (hit == 0) {
        image_angle = image_angle + 3;
        if (!inst(baseball_hitbox) || !inst(wheel_hitbox_graze) || y > 490) instance_destroy();
        return;
    }
    hit_timer += 1;
    const double t = hit_timer;
    if (t == 1) {
        boxing::bat_splashes(x, y, hit_direction);
        xbase = x;
        ybase = y;
    }
    // The shake narrows as it goes: up to 15 pixels either way on step 1, then 7.5, 5 and 3.75.
    // Each offset is taken from xbase and ybase, stored on step 1, so the ball does not wander.
    if (t <= 4) {
        const double k = 15 / t;
        x = xbase + boxing::fx_random_range(-k, k);
        y = ybase + boxing::fx_random_range(-k, k);
        // The balls still coming wait in the air while it shakes.
        eng::with<obj_bq_baseball>([](obj_bq_baseball& b) {
            if (b.hit == 0) b.y -= b.vspeed();
        });
    }
    // Step 5 does nothing, which holds the ball still for a moment before it leaves. From y = 206,
    // 14 moves of 16 pixels bring it to -18, past the limit.
    if (t >= 6) set_vspeed(-16);
    if (t >= 6 && y < -4) instance_destroy();
}

// The boxes are moved after the steps, so they take the ball's place as the shake-time hold has
// left it.
void obj_bq_baseball::end_step() {
    for (double b : {baseball_hitbox, wheel_hitbox_graze})
        if (eng::Instance* box = inst(b)) box->x = x, box->y = y;
}

void obj_bq_baseball::destroy() {
    for (double b : {baseball_hitbox, wheel_hitbox_graze})
        if (eng::Instance* box = inst(b)) box->instance_destroy();
}

void obj_bq_baseball::draw() {
    const bool white = hit == 1 && hit_timer >= 1 && hit_timer <= 19;
    if (white) eng::set_fog(true, eng::c_white);
    draw_self();
    // The fog is drawing state and would whiten whatever is drawn next, so it is switched off
    // right after the ball.
    if (white) eng::set_fog(false);
    if (hit == 0) {
        // The timer starts at -10 and counts draws, so the reticle is invisible for 11 draws, then
        // fades in by sevenths and is solid from 7 on. It turns against the ball.
        eng::draw_sprite_ext(spr("spr_baseball_reticle"), 0, x, y, 2, 2, -image_angle, eng::c_white,
                             std::clamp(reticletimer / 7, 0.0, 1.0));
        reticletimer += 1;
    }
}

// ---- the ball that falls on her ----

void obj_bq_baseball_hits_boss::create() { boxing::ball_look(*this, 1.75, 2, 24); }

void obj_bq_baseball_hits_boss::step() {
    if (state == 0) {
        image_angle = image_angle + 3;
        // She stands under it: it meets her head on its way down.
        o_boxingqueen* q = boxing::queen();
        if (q && y > 80 && y >= q->y - 200) on_queen(*q);
    } else {
        image_angle = image_angle - 4;
        if (x < -20) instance_destroy();
    }
    if (y > 900) instance_destroy();
}

// The caller must pass an o_boxingqueen, since the cast is not checked. A ball that has already
// struck, or a queen whose baseball_hit_boss_number is not 0, is left alone.
void obj_bq_baseball_hits_boss::on_queen(eng::Instance& queen) {
    auto& q = static_cast<o_boxingqueen&>(queen);
    if (state != 0 || q.baseball_hit_boss_number != 0) return;
    state = 1;
    set_speed(0);
    boxing::stop(boxing::Sfx::laugh);
}

// ---- the quick white bar ----

void obj_bq_fist_flash_fast::create() {
    depth = -4;
    image_alpha = 1.4;
    o_boxingcontroller* r = boxing::robot();
    bar_y = (r ? r->y : 390) - 167;
    if (r) depth = r->depth - 4;
}

void obj_bq_fist_flash_fast::step() {
    // Two passes a step make the bar quick. Ten passes, five steps, stretch it to 300 pixels on
    // each side; after that it thickens and fades until its alpha drops below zero.
    for (int i = 0; i < 2; ++i) {
        counter += 1;
        if (counter <= 10) {
            half_width += 30;
        } else {
            half_height += 0.5;
            image_alpha -= 0.14;
            if (image_alpha < 0) {
                instance_destroy();
                return;
            }
        }
    }
}

void obj_bq_fist_flash_fast::draw() {
    eng::draw_set_colour(eng::c_white);
    // The alpha starts at 1.4, so the bar stays solid for the first two fading passes (1.26, 1.12)
    // and begins to pale on the third (0.98).
    eng::draw_set_alpha(std::min(double(image_alpha), 1.0));
    eng::draw_rectangle(x - half_width, bar_y - half_height, x + half_width, bar_y + half_height, false);
    eng::draw_set_alpha(1);
}
