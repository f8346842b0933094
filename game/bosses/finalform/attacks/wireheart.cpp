/*
 * Swings hearts on wires out from their starting point, has them attack near the far end and pulls
 * them back, over and over. Step drives this through con: 1 picks a target, 2 moves out, 3 pauses,
 * 10 returns and leads back to 1. A shot goes through shot_hit to struck, which takes time off the
 * turn or hp off the heart and may mark it destroyed; end_step then shatters it into wire pieces.
 * The type must be set before the first step, when start reads it. Hearts coordinate through
 * values kept on the boss and the controller.
 */
#include "game/bosses/finalform/attacks/wireheart.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_heart_laser) {}
VEL_REGISTER(obj_jneo_wireheart) {}
VEL_REGISTER(obj_jneo_heart_bomb_explode) {}
VEL_REGISTER(obj_jneo_wire_piece) {}

// Hits on a main heart shorten the turn instead of wearing down its hp, and breaking one earns
// mercy or costs the boss hp.
bool obj_jneo_wireheart::is_main() const { return type == 0 || (type == 1 && ffa::difficulty() > 2); }

void obj_jneo_wireheart::create() {
    obj_jneo_bulletparent::create();
    hp = 300;
    destroyonhit = 0;
    sprite_index = spr("spr_jneo_wireheart");
    image_speed = 0;
    image_xscale = image_yscale = 0.5;
    // The spawn point is the fixed end of the swing. It is separate from rembossx and rembossy,
    // the wire's other end, which follow the boss.
    bossx = x;
    bossy = y;
}

// Type 0 keeps the sprite and the 300 hp from create. With no boss, the wire's far end starts at
// the heart itself.
void obj_jneo_wireheart::start() {
    started = 1;
    rembossx = ffa::boss() ? ffa::boss()->x : x;
    rembossy = ffa::boss() ? ffa::boss()->y : y;
    if (type == 1) {
        sprite_index = spr("spr_jneo_wireheart_small");
        moveframes = 24;
        hp = 10;
    } else if (type == 3) {
        sprite_index = spr("spr_jneo_wireheart_biter");
        moveframes = 12;
        hp = 3;
    } else if (type == 4) {
        sprite_index = spr("spr_jneo_wireheart_bomb");
        hp = 1;
    }
}

void obj_jneo_wireheart::step() {
    if (started == 0) start();
    timer += 1;
    if (timer <= 20) image_xscale = image_yscale = lerp_ease_out(0.5, 1, timer / 20, -1);
    const double vx = ffa::vx(), vy = ffa::vy();
    if (con == 1) {
        if (bighearttype == 1) moveframes = 16;
        targetx = vx + 300 + eng::random(70);
        targety = vy + 145 + eng::random_range(-70, 70);
        if (type == 3) {
            targetx = vx + 350;
            // altbiter 3 takes the upper band, 85 to 130 below vy; other biters take the lower
            // one, 160 to 205, so the two never share a height.
            targety = altbiter == 3 ? vy + 130 - eng::random(45) : vy + 160 + eng::random(45);
        } else if (obj_heart* h = ffa::heart()) {
            // One time in three the heart goes to the player's height. The timer is on the
            // controller, so once one heart has claimed it by writing 6, the others are refused
            // until it falls below 1.
            if (ffa::ctrl_num("hearttargettimer", 0) < 1 && eng::irandom(2) == 0) {
                targety = h->y + 10;
                ffa::ctrl_set("hearttargettimer", 6);
            }
        }
        movetimer = 0;
        con = 2;
        if (type == 0 || type == 1) ffa::boss_set("heart_release_con", 1);
    }
    // A separate if, not an else, so a heart that has just picked its target starts moving in the
    // same step.
    if (con == 2) {
        movetimer = std::min(1.0, movetimer + 1 / moveframes);
        // Eases out: halfway through the time, 0.5 * 1.5 = 0.75 of the way is covered. The return
        // uses the square, 0.25 at half time, so the heart is slow around the far end in both
        // directions.
        const double e = movetimer * (2 - movetimer);
        x = bossx + (targetx - bossx) * e;
        y = bossy + (targety - bossy) * e;
        if (movetimer >= 1) {
            con = 3;
            pausetimer = 0;
        }
    } else if (con == 3) {
        if (type == 3 && pausetimer == 0) eng::world().create<obj_jneo_heart_laser>(x, y);
        pausetimer += 1;
        // A biter holds for 16 steps, longer than the 14 its laser needs to charge and fire; other
        // types turn back after one.
        if (type != 3 || pausetimer >= 16) {
            con = 10;
            movetimer = 0;
        }
    } else if (con == 10) {
        movetimer = std::min(1.0, movetimer + 1 / moveframes);
        const double e = movetimer * movetimer;
        x = targetx + (bossx - targetx) * e;
        y = targety + (bossy - targety) * e;
        if (movetimer > 0.5 && is_main()) ffa::boss_set("heart_release_con", 0);
        if (movetimer >= 1) {
            con = 1;
            shottimer = 0;
        }
    }
    // Fires only within a fifth of the horizontal distance from the target. With moveframes 16
    // that runs from step 9 of the way out to step 7 of the way back.
    if ((con == 2 || con == 3 || con == 10) && std::abs(x - targetx) < 0.2 * std::abs(targetx - bossx)) {
        shottimer -= 1;
        if (shottimer <= 0) fan();
    }
    if (eng::Instance* b = ffa::boss()) {
        // The wire's end leans 50 right of the boss, or 50 left while heart_release_con is 1, and
        // centres in the last 20 of the turn. It closes 16% of the gap each step, so it trails
        // smoothly.
        const double aim = global.turntimer < 20 ? b->x : b->x + 50 - 100 * ffa::boss_num("heart_release_con", 0);
        rembossx = eng::lerp(rembossx, aim, 0.16);
        rembossy = b->y + 80;
    }
    if (damagetimer > 0) damagetimer -= 1;
    if (invincibility_timer > 0 && destroyed == 0) invincibility_timer -= 1;
    animtimer += 1;
    image_index = std::fmod(animtimer, 10) >= 5 ? 1 : 0;
}

void obj_jneo_wireheart::end_step() {
    // A heart hit this frame breaks before it is drawn again.
    if (destroyed == 1) shatter();
}

void obj_jneo_wireheart::fan() {
    if (type == 3 || type == 4) return;
    const double d0 = ffa::difficulty();
    if (type == 0) {
        const ffa::Box b = ffa::box();
        for (int k = 0; k < 5; ++k) {
            double d = 0;
            // The five headings step by 36 around 182, roughly left. This tilt bends the fan
            // toward the box: a heart above b.y adds 25 to 35, so the middle shot leaves at about
            // 212, left and down.
            if (bighearttype == 1) d = y < b.y ? 25 + eng::random(10) : -25 - eng::random(10);
            double dir = 110 + 36 * k + d;
            if (special == 1) dir += eng::random_range(-10, 10);
            auto* s = eng::world().create<obj_regularbullet>(x, y);
            s->sprite_index = spr("spr_jneo_diamond");
            s->motion_set(dir, 1);
            s->image_angle = dir;
            s->friction = bighearttype == 1 ? -0.23 : -0.3;
            s->depth = depth - 1;
            s->target = target;
            s->damage = damage;
            s->element = 6.0;
            s->grazepoints = d0 == 0 ? 3 : d0 == 2 ? 2 : 1;
        }
        shottimer = bighearttype == 1 ? 6 : 10;
    } else {
        // With no heart to aim at, the shots go straight left.
        double hx = x - 100, hy = y;
        if (obj_heart* h = ffa::heart()) {
            hx = h->x + 10;
            hy = h->y + 10;
        }
        for (int k = 0; k < 5; ++k) {
            auto* s = eng::world().create<obj_regularbullet>(x, y);
            s->sprite_index = spr("spr_jneo_diamond");
            s->image_xscale = s->image_yscale = 0.5;
            const double dir = eng::point_direction(x, y, hx, hy);
            s->motion_set(dir, 3);
            s->image_angle = dir;
            s->friction = -0.2;
            s->target = target;
            s->damage = damage;
            s->element = 6.0;
        }
        shottimer = 6;
    }
}

void obj_jneo_wireheart::struck(bool big, double turn_cut_main, double hp_loss_other) {
    // Late in the turn any hit is fatal, and breaking a main heart takes every other wired heart
    // with it and cuts the turn to 20. The test comes before the subtraction below: a main heart
    // hit at 200 for 80 leaves 120, and it is the next hit that breaks it.
    if (global.turntimer < 150) {
        hp = 0;
        if (type == 0 || (type == 1 && ffa::difficulty() > 2 && global.turntimer > 20)) {
            if (global.turntimer > 20) global.turntimer = 20;
            eng::with<obj_jneo_wireheart>([](obj_jneo_wireheart& h) { h.destroyed = 1; });
        }
    } else if (is_main()) {
        global.turntimer -= turn_cut_main;
    } else {
        hp -= hp_loss_other;
    }
    (void)big;
    damagetimer = 5;
    ffa::hurt_sound();
    if (hp <= 0) destroyed = 1;
}

void obj_jneo_wireheart::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || destroyed == 1) return;
    const bool big = ffa::is_big(s);
    // For ten steps after a hit, small shots are used up without effect, while big ones still
    // count.
    if (invincibility_timer > 0 && !big) {
        s.instance_destroy();
        return;
    }
    invincibility_timer = 10;
    double cut = 0;
    if (big) {
        // Repeated hits cut less time: big shots go from 80 at count 0 to 50 at count 3, small
        // ones from 20 down to 10, and stay there. Only main hearts use the cut; the others lose 5
        // or 1 hp.
        cut = 80 - 10 * chargeshothitcount;
        chargeshothitcount = std::min(3.0, chargeshothitcount + 1);
    } else {
        cut = 20 - normalshothitcount;
        normalshothitcount = std::min(10.0, normalshothitcount + 1);
    }
    s.instance_destroy();
    struck(big, cut, big ? 5 : 1);
}

void obj_jneo_wireheart::shatter() {
    if (!is_alive()) return;
    ffa::cut_sound();
    if (type == 4 && global.turntimer > 20) {
        auto* e = eng::world().create<obj_jneo_heart_bomb_explode>(x, y);
        e->depth = depth - 2;
    } else {
        ffa::cut_away(*this, true);
    }
    const int wire = spr("spr_jneo_wire");
    // The spacing matches draw, so the pieces appear exactly where the wire was. Dividing by 9
    // puts piece 9 on the boss end and piece 10 a little beyond it.
    for (int i = 0; i <= 10; ++i) {
        auto* p = eng::world().create<obj_jneo_wire_piece>(eng::lerp(x, rembossx, i / 9.0), eng::lerp(y, rembossy, i / 9.0));
        p->sprite_index = wire;
        p->image_index = 4;
        p->image_speed = 0;
        // The wire breaks from the heart toward the boss, one piece every two steps: piece 0 at
        // step 1, piece 10 at step 21. Each is removed one step after its cut, because alarm 0
        // still needs the instance.
        p->alarm[0] = 2 * i + 1;
        p->alarm[1] = 2 * i + 2;
    }
    if (altbiter == 1) ffa::boss_set("makeheartalt", 3);
    // The boss loses hp only when earn_mercy returns false.
    if (is_main() && !ffa::earn_mercy(3)) ffa::cost_boss_hp(0.03);
    instance_destroy();
}

void obj_jneo_wireheart::draw() {
    const int t = int(invincibility_timer);
    // Blinks while small shots are ignored, but a destroyed heart is never hidden.
    if (destroyed == 0 && (t == 10 || t == 9 || t == 6 || t == 5 || t == 3 || t == 2)) return;
    const int wire = spr("spr_jneo_wire");
    for (int i = 10; i >= 0; --i)
        eng::draw_sprite_ext(wire, 4, eng::lerp(x, rembossx, i / 9.0), eng::lerp(y, rembossy, i / 9.0), image_xscale,
                             image_yscale, 0, eng::c_white, image_alpha);
    draw_self();
    if (damagetimer > 0)
        eng::draw_sprite_ext(sprite_index, 2, x, y, image_xscale, image_yscale, 0, eng::c_white, damagetimer / 5);
}

void obj_jneo_wire_piece::alarm_event(int n) {
    if (n == 0) {
        ffa::cut_away(*this, false);
        ffa::cut_sound(0.5);
    } else if (n == 1) {
        instance_destroy();
    }
}

void obj_jneo_heart_bomb_explode::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_heart_bomb_explode");
    image_speed = 0;
    active = 0;
}

void obj_jneo_heart_bomb_explode::step() {
    timer += 1;
    if (std::fmod(timer, 3) == 0) image_index = image_index == 0 ? 1 : 0;
    // At 4 a step, s takes 24 steps to go from 0 to 96, with the scale pulsing between 1.5 and
    // 2.5.
    s += 4;
    image_xscale = image_yscale = 2 + 0.5 * std::sin(s / 6);
    if (s >= 96) {
        snd_play_name("snd_badexplosion");
        const double a = eng::random(44);
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 2; ++j) {
                auto* b = eng::world().create<obj_jneo_heatattack_bullet>(x, y);
                scr_bullet_init(*b);
                b->element = 6.0;
                b->damage = damage;
                b->target = target;
                b->grazed = 1;
                // Eight pairs, 45 degrees apart from a random start: with a = 20, the second pair
                // leaves at 65 and 75. The second of each pair gains speed more slowly, so the
                // burst spreads into two rings.
                b->dir = a + 45 * k + (j == 1 ? 10 : 0);
                b->motion_set(b->dir, 1);
                b->friction = j == 0 ? -0.34 : -0.1;
                b->depth = depth - 1;
            }
        instance_destroy();
    }
}

// ---- a biting heart's laser ----

void obj_jneo_heart_laser::create() {
    sprite_index = spr("spr_jneo_heart_laser");
    image_speed = 0;
    image_xscale = image_yscale = 0.1;
    double aim = 180;
    if (obj_heart* h = ffa::heart()) aim = eng::point_direction(x, y, h->x + 10, h->y + 10);
    // The angle is fixed here, up to 20 degrees off the heart, and never follows it. The telegraph
    // and the beam both use it, so the warning line shows the beam's true path.
    image_angle = aim + eng::random_range(-20, 20);
    if (obj_heart* h = ffa::heart()) depth = h->depth - 1;
}

void obj_jneo_heart_laser::step() {
    t += 1;
    if (t <= 7)
        if (eng::Instance* p = ffa::make_cached("obj_fyxel_power_up_orb", x, y)) {
            p->set_direction(eng::random(360));
            p->set_var("lifetime", eng::Value(12.0));
        }
    // Grows from 0.1 to 0.425 over 13 steps; the beam replaces it on the next.
    if (t <= 13) image_xscale = image_yscale = image_xscale + 0.025;
    if (t == 14) {
        snd_play_name("snd_laser");
        // The beam keeps its own damage and target: nothing of this battle sets them.
        if (eng::Instance* beam = ffa::make_cached("obj_queen_laser", x, y)) {
            beam->image_angle = image_angle;
            beam->set_direction(image_angle);
            beam->image_yscale = 1;
        }
        instance_destroy();
    }
}

void obj_jneo_heart_laser::draw() {
    eng::draw_sprite_ext(spr("spr_jneo_heart_laser_telegraph"), 0, x, y, 999, 0.7, image_angle, eng::c_red, 0.3);
    const double pulse = std::sin(t) / 20;
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale + pulse, image_yscale + pulse, image_angle, eng::c_white, 1);
}
