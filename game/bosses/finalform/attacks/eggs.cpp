/*
 * Runs a turn of egg throwing in which the arm, the eggs and their debris each steer themselves
 * from step(). The arm slides in, then cycles through con 0 (make sure the floor line exists), con
 * 1 (throw) and con 2 (wait and reload) until the turn runs low or its supply is used up. An egg
 * carries the arm's damage and target and hands them on to the heads it bursts into. Arm and eggs
 * are linked by a count of live eggs, which limits throws, speeds up reloading and lets the turn
 * end early.
 */
#include "game/bosses/finalform/attacks/eggs.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/heal.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/eggbo.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/util/names.h"

VEL_REGISTER(obj_eggbo_controller) {}
VEL_REGISTER(obj_eggbo_egg_bullet) {}
VEL_REGISTER(obj_eggbo_bullet_cone) {}
VEL_REGISTER(obj_jneo_armcannon_smoke) {}
VEL_REGISTER(obj_eggbo_wall) {}

// ---- the arm puppet ----

void obj_eggbo_controller::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_eggbo_arm_egg");
    image_angle = -170;
    image_xscale = 2;
    image_yscale = 2;
    siner = eng::random(100);
    active = 0;  // a picture, not a bullet
    x = ffa::vx() + 640 + 70;
}

// One throw. The count goes up first, so the flat throws are the 3rd, 5th and 9th. With three or
// more eggs already out nothing is thrown, but the count, the smoke and the move to con 2 still
// happen, so the cycle can't stall.
void obj_eggbo_controller::lay() {
    eggbocount += 1;
    const bool flat = eggbocount == 3 || eggbocount == 5 || eggbocount == 9;
    const int eggs = eng::count<obj_eggbo_egg_bullet>();
    // Adds 1 to the leftward speed late in the turn when fewer than two eggs are out.
    const double fast = eggs < 2 && global.turntimer < 250 ? 1 : 0;
    // The muzzle is 50 pixels out from the arm's pivot, at a right angle to the sprite: an
    // image_angle of -170 gives direction 100, almost straight up.
    const double mx = x + 5 + eng::lengthdir_x(50, image_angle + 270), my = y + eng::lengthdir_y(50, image_angle + 270);
    auto egg = [&](double g, double vs, double hs, bool direct) {
        auto* e = eng::world().create<obj_eggbo_egg_bullet>(mx, my);
        e->type = 2;
        e->gravity = g;
        e->set_vspeed(vs);
        e->set_hspeed(hs);
        e->directhit = direct ? 1 : 0;
        e->damage = damage;
        e->target = target;
        e->depth = depth - 1;
    };
    if (eggs < 3) {
        if (ffa::difficulty() == 0) {
            // At difficulty 0 the tenth throw is an empty one, since the count is by then equal to
            // maxeggbo. Other difficulties have no such limit and throw two eggs at a time.
            if (eggbocount < maxeggbo) {
                if (flat) egg(0.063 + eng::random(4) / 100, -4.25, -4, true);
                else egg(0.5 + eng::random(10) / 100, -14, -1.55 - fast - eng::random(global.turntimer > 380 ? 0.5 : 0.8), false);
            }
        } else if (flat) {
            egg(0.063 + eng::random(4) / 100, -4.25, -4, true);
            egg(0.5 + eng::random(10) / 100, -14, -1.4 - eng::random(0.4), false);
        } else {
            for (int i = 0; i < 2; ++i) egg(0.5 + eng::random(10) / 100, -14, -1.55 - fast - eng::random(0.8), false);
        }
    }
    sprite_index = spr("spr_eggbo_arm");
    holding = 0;
    // A new resting angle from -180 to -130, which reload() eases towards so that the next throw
    // leaves from a different muzzle position.
    angle_final = -180 + eng::random(50);
    for (int i = 0; i < 3; ++i) {
        auto* s = eng::world().create<obj_jneo_armcannon_smoke>(mx, my);
        s->depth = depth - 2;
    }
    con = 2;
    timer = 0;
}

// One tick of the wait between throws; step() may run several in one frame. The timer counts in
// whole numbers and timervariance is whole too, so the equality test against swell is hit exactly.
void obj_eggbo_controller::reload() {
    timer += 1;
    if (timer < 11) image_angle = eng::lerp(image_angle, angle_final, timer / 10);
    // The last 15 ticks are spent holding the new egg. With timervariance 30 the arm swells from
    // tick 1 to 14, shows the egg at 15 and throws at 30.
    const double swell = timervariance - 15;
    if (timer < swell && eggcount > 0.4) image_xscale = eng::lerp(1.8, 2.5, timer / swell);
    if (timer == swell && eggcount > 0.4 && eggbocount < 10) {
        sprite_index = spr("spr_eggbo_arm_egg");
        holding = 1;
        image_xscale = 2;
    }
    // Each cycle uses 0.4 of eggcount, so a supply of 20 lasts about 50 throws. Going back to con
    // 0 makes the next step() throw again.
    if (timer >= timervariance) {
        eggcount -= 0.4;
        timervariance = 30 + eng::irandom(15);
        timer = 0;
        if (eggcount > 0) con = 0;
        else instance_destroy();
    }
}

void obj_eggbo_controller::step() {
    const double right = ffa::vx() + 640, bottom = ffa::vy() + 480;
    siner += 0.25;
    y = bottom - 230 + 21 * std::sin(siner / 6);
    shake = holding == 1 ? -4 + eng::random(8) : 0;
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    // Leaving takes 10 steps, so it starts while enough of the turn is left. The timer is reset
    // because the slide in uses the same one.
    if (global.turntimer < 16 && movecon != 2) {
        movecon = 2;
        movetimer = 0;
    }
    if (movecon == 0) {
        movetimer += 1;
        x = eng::lerp(right + 70, right - 10, std::min(1.0, movetimer / 10));
        if (movetimer >= 10) movecon = 1;
    } else if (movecon == 2) {
        movetimer += 1;
        x = eng::lerp(right - 10, right + 70, std::min(1.0, movetimer / 10));
        if (movetimer >= 10) {
            instance_destroy();
            return;
        }
    } else {
        x = right - 10;
        // con 0 falls through to con 1, so the throw comes in this same step, while reloading
        // begins in the next one.
        if (con == 0) {
            if (!eng::exists<obj_eggbo_wall>()) {
                const ffa::Box b = ffa::box();
                auto* w = eng::world().create<obj_eggbo_wall>(b.x + 200, b.bottom);
                w->image_xscale = 2.9;
            }
            con = 1;
        }
        if (con == 1) lay();
        else if (con == 2) {
            // With no egg in flight the wait runs at triple speed: 45 ticks pass in 15 steps. The
            // loop checks con and is_alive() because reload() can end the wait or destroy the arm
            // halfway.
            const int runs = eng::exists<obj_eggbo_egg_bullet>() ? 1 : 3;
            for (int i = 0; i < runs && is_alive() && con == 2; ++i) reload();
        }
    }
    // Ends the turn early once ten throws are done and the last egg is gone. The test for more
    // than 10 keeps this from ever lengthening the turn, and the value 10 sends the arm into its
    // slide out on the next step.
    if (is_alive() && eggbocount >= 10 && global.turntimer > 10 && !eng::exists<obj_eggbo_egg_bullet>())
        global.turntimer = 10;
}

void obj_eggbo_controller::draw() {
    eng::draw_sprite_ext(spr("spr_eggbo_arm_wing"), 0, x, y + 20, 2, 2, 20, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, 0, x, y + 11 + shake / 2, image_xscale, 2, image_angle + shake, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_eggbo_arm_body"), 0, x, y + 20, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_eggbo_arm_head"), 0, x + 26, y, 2, 2, 0, eng::c_white, 1);
}

// ---- an egg ----

void obj_eggbo_egg_bullet::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_eggbo_egg_bullet");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    image_angle = eng::random(360);
    hp = 3;
    bouncespeed = -5 - eng::random(3);
    grazepoints = 2;
    damage = 1;
    target = 0;
    destroyable = 1;
}

// con 0 is the first flight, con 1 a bounce due now and con 2 the flight after a bounce. The
// bounce is worked out from a height taken from the box, not from touching obj_eggbo_wall.
void obj_eggbo_egg_bullet::step() {
    image_angle += 45;
    const ffa::Box b = ffa::box();
    const double line = b.y - 20 + b.h / 2;
    if (con == 0 && vspeed() > 0 && y > line) con = 1;
    // The alarm and the test for falling stop an egg that is still below the line from bouncing
    // again at once.
    if (con == 2 && alarm[0] <= 0 && vspeed() > 0 && y > line) con = 1;
    if (con == 1) {
        snd_play_name("snd_bump");
        image_angle = -30 - eng::random(30);
        // Both values are set afresh, so every bounce of an egg starts alike: speeds of -5 to -8
        // against 0.24 rise roughly 52 to 133 pixels.
        gravity = 0.24;
        set_vspeed(bouncespeed);
        alarm[0] = 10;
        con = 2;
        bounced = 1;
    }
    // user_event(0) destroys the egg, so nothing below may run after it.
    if (x < b.right + 10 && y > b.top + 10) {
        snd_play_name("snd_badexplosion");
        user_event(0);
        return;
    }
    // Pulls an egg down harder while it is above the box, so that it drops in instead of sailing
    // over. Flat throws get this from the start, others only after a bounce and close to the box.
    if (y < b.top && ((bounced == 1 && x < b.right + 80) || directhit == 1)) gravity += 0.01;
    if (shake > 0) shake -= 1;
}

void obj_eggbo_egg_bullet::draw() {
    const double sx = shake > 0 ? eng::random_range(-4, 4) : 0, sy = shake > 0 ? eng::random_range(-4, 4) : 0;
    if (drawlabel == 1)
        eng::draw_sprite_ext(spr("spr_eggbosign"), lang_code() == "ja" ? 1 : 0, x - 4 + eng::random(1),
                             bbox_bottom() + 12 + eng::random(1), 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, image_index, x + sx, y + sy, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

// Event 0 is the burst; other events go to the parent class.
void obj_eggbo_egg_bullet::user_event(int n) {
    if (n != 0) {
        obj_jneo_bulletparent::user_event(n);
        return;
    }
    auto* fx = eng::world().create<obj_eggbo_destroy_fx>(x, y);
    fx->image_xscale = fx->image_yscale = 1.5;
    // Without a heart the fan is aimed straight left.
    double hx = x - 100, hy = y;
    if (obj_heart* h = ffa::heart()) {
        hx = h->x + 10;
        hy = h->y + 10;
    }
    const int head = spr("spr_jneo_lilguy");
    for (int i = 0; i < 10; ++i) {
        auto* c = eng::world().create<obj_eggbo_bullet_cone>(x, y);
        c->sprite_index = head;
        c->image_xscale = c->image_yscale = 0.5;
        // Ten heads, each up to 25 degrees either side of the aim and at a speed of 15 to 20, so
        // the fan has gaps and ragged timing.
        c->motion_set(eng::point_direction(x, y, hx, hy) - 25 + eng::random(50), 15 + eng::random(5));
        c->depth = depth - 100;
        c->target = target;
        c->damage = damage;
        c->grazed = 0;
        c->element = 6.0;
    }
    for (int i = 0; i < 3; ++i) {
        auto* p = eng::world().create<obj_eggbo_egg_bullet_piece>(x, y);
        p->image_index = eng::irandom(3);
        p->set_direction(eng::random_range(45, 135));
    }
    instance_destroy();
}

// Breaks at hp below 1, not at 0: from 3, hits of 1 break it on the third and hits of 0.5 on the
// fifth. The frame moves on with each hit and stops at 3.
void obj_eggbo_egg_bullet::crack(double amount) {
    shake = 8;
    hp -= amount;
    image_index = std::min(3.0, image_index + (amount >= 1 ? 1 : 0.5));
    ffa::hurt_sound();
    if (hp < 1) {
        ffa_egg_break_fx(*this, 1.5);
        scr_tensionheal(ffa::difficulty() == 1 ? 2 : 3);
        instance_destroy();
        return;
    }
    auto* p = eng::world().create<obj_eggbo_egg_bullet_piece>(x, y);
    p->image_index = image_index;
    // Once past x 500 in the view, each hit it survives also slows it, for example from -4 to
    // about -3.81.
    if (x < ffa::vx() + 500) set_hspeed(hspeed() / 1.05);
}

void obj_eggbo_egg_bullet::shot_hit(obj_yheart_shot& s) {
    // Either side may already have been destroyed by another hit in the same step.
    if (!s.is_alive() || !is_alive()) return;
    const double dmg = ffa::shot_damage(s);
    if (!ffa::is_big(s)) ffa::spend(s);
    crack(dmg);
}

// ---- the cone bullets of a burst ----

void obj_eggbo_bullet_cone::create() {
    obj_jneo_bulletparent::create();
    grazepoints = 1;
    destroyable = 0;
}

void obj_eggbo_bullet_cone::step() {
    const double vx = ffa::vx(), vy = ffa::vy();
    // The margins let a head leave the 640 by 480 view completely before it is removed.
    if (x < vx - 80 || x > vx + 760 || y < vy - 80 || y > vy + 580) instance_destroy();
}

// ---- smoke and floor line ----

void obj_jneo_armcannon_smoke::create() {
    sprite_index = spr("spr_cakesmoke");
    image_speed = 0;
    const double d = eng::random_range(70, 150);
    motion_set(d, 4);
    image_angle = d;
    // Friction stops the puff after 20 steps, the time the fade needs from full alpha.
    friction = 0.2;
}

void obj_jneo_armcannon_smoke::step() {
    image_alpha -= 0.05;
    if (image_alpha <= 0 || global.turntimer < 1) instance_destroy();
}

void obj_eggbo_wall::create() {
    sprite_index = spr("spr_eggbo_wall");
    image_alpha = 0;
}

void obj_eggbo_wall::step() { image_alpha = std::min(1.0, image_alpha + 0.1); }

void obj_eggbo_wall::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::make_color_rgb(0, 192, 0), image_alpha);
}
