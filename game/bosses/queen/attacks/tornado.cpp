/*
 * Two attacks that both end by setting con on the plug. The maker repeats a cycle of wait, shake,
 * volley and recovery; its tornadoes fly out to both sides, slide to a row of the box and come
 * back inwards. The wire attack climbs, sways while dropping feathers and returns to where it
 * started, with the sway's end and the return timed by global.turntimer.
 */
#include "game/bosses/queen/attacks/tornado.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ulwick_tornadomaker) {}
VEL_REGISTER(obj_ulwick_tornadomaker_tornado) {}
VEL_REGISTER(obj_queen_ulwickwireattack) {}
VEL_REGISTER(obj_queen_ulwickfeather) {}

// ---- the tornado maker -------------------------------------------------------------------------

void obj_ulwick_tornadomaker::create() {
    sprite_index = spr("spr_ulwickattack_queen");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    y -= 200;
}

void obj_ulwick_tornadomaker::destroy() { queen_link::set_if(queen_link::plug(), "con", 2); }

void obj_ulwick_tornadomaker::step() {
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    const bool quick = difficulty == 3;
    const double steps = quick ? 10 : 15;
    if (lerpintimer < steps + 1) {
        y = eng::lerp(ystart - 200, ystart + 20, lerpintimer / steps);
        lerpintimer += 1;
    }
    // These ifs run in order within one step, so the last tick of a phase is also the first of the
    // next. Volleys therefore come 61 steps apart (15 + 15 + 33 less two shared ticks), or 47 at
    // difficulty 3 (10 + 15 + 24 less two).
    if (con == 0) {
        image_index = 0;
        timer += 1;
        remx = x;
        remy = y;
        if (timer >= steps) {
            timer = 0;
            con = 1;
        }
    }
    if (con == 1) {
        // remx and remy hold the resting place, so the shake can't wander and its last tick puts
        // the maker back exactly.
        x = remx + eng::random_range(-2, 2);
        y = remy + eng::random_range(-2, 2);
        image_index = 1;
        timer += 1;
        if (timer >= 15) {
            timer = 0;
            x = remx;
            y = remy;
            image_index = 2;
            con = 2;
        }
    }
    if (con == 2) {
        con = 3;
        volley();
    }
    if (con == 3) {
        timer += 1;
        if (timer >= 2) image_index = 3;
        if (timer >= 4) image_index = 4;
        if (timer >= (quick ? 24 : 33)) {
            image_index = 0;
            timer = 0;
            con = 0;
        }
    }
}

// Sends three pairs, one tornado to each side. At difficulties 1 to 3 yorder becomes a shuffle of
// 0, 1 and 2, because the slot not drawn keeps its 0: one = 2 and two = 0 give {2, 0, 1}, so rows
// 1, -1 and 0. Difficulty 0 keeps the rows in order.
void obj_ulwick_tornadomaker::volley() {
    double shared = 0;
    yorder = {0, 0, 0};
    if (difficulty == 1 || difficulty == 3 || difficulty == 2) {
        const int one = eng::irandom(2);
        int two = eng::irandom(2);
        while (two == one) two = eng::irandom(2);
        yorder[size_t(one)] = 1;
        yorder[size_t(two)] = 2;
        if (difficulty != 2) shared = eng::random_range(-1, 1);
    }
    for (int i = 0; i < 3; ++i) {
        // At difficulty 2 each pair has its own speed offset and delay; otherwise the whole volley
        // shares one offset. It has the same sign on both sides, so it skews a pair sideways.
        const double jitter = difficulty == 2 ? eng::random(2) * (eng::irandom(1) ? 1 : -1) : shared;
        const double extra = difficulty == 2 ? eng::random(4) : 0;
        const double row = difficulty == 0 ? -1 + i : -1 + yorder[size_t(i)];
        for (double s : {-1.0, 1.0}) {
            auto* t = eng::world().create<obj_ulwick_tornadomaker_tornado>(x, y - 20 + 20 * i);
            // create destroys the tornado when there is no heart, so it can be dead already.
            if (!t->is_alive()) continue;
            if (damage >= 0) t->damage = damage;
            if (target >= 0) t->target = target;
            // It starts outwards at 12 and eases to 6 inwards, so without jitter it turns two
            // thirds of the way through howlong, near step 21 of 32.
            t->set_hspeed(12 * s + jitter);
            t->maxhspeed = -6 * s;
            t->howlong = 32 + 8 * i + extra;
            t->howfar = row;
        }
    }
}

// ---- a tornado ---------------------------------------------------------------------------------

void obj_ulwick_tornadomaker_tornado::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_tornado");
    image_xscale = image_yscale = 1.15;
    image_speed = 0;
    grazepoints = 3;
    active = 1;
    damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    if (!queen_link::first("obj_heart")) instance_destroy();
}

void obj_ulwick_tornadomaker_tornado::step() {
    // volley sets the launch speed and howfar after create has run, so they can't be read before
    // the first step.
    if (started == 0) {
        started = 1;
        startspeed = hspeed();
        starty = y;
        if (const obj_growtangle* b = eng::find<obj_growtangle>()) rowy = b->y + howfar * sprite_height();
        else rowy = 240;
    }
    if (con == 0) {
        timer += 1;
        const double p = std::min(1.0, timer / howlong);
        y = eng::lerp(starty, rowy, p);
        set_hspeed(eng::lerp(startspeed, maxhspeed, p));
        if (timer >= howlong) {
            con = 1;
            timer = 0;
        }
    } else {
        // Speed grows along the current heading, by now inwards. After 30 steps the tornado goes
        // inactive and fades over about ten more.
        set_speed(speed() + 0.25);
        timer += 1;
        if (timer > 30) {
            active = 0;
            image_alpha -= 0.1;
            if (image_alpha <= 1e-9) instance_destroy();
        }
    }
    flipTimer += 1;
}

void obj_ulwick_tornadomaker_tornado::draw() {
    const double flip = std::fmod(flipTimer, 8) < 4 ? 1.1 : -1.1;
    eng::draw_sprite_ext(sprite_index, 0, x, y, flip, 1.1, 0, image_blend, image_alpha);
}

// ---- the wire attack ---------------------------------------------------------------------------

void obj_queen_ulwickwireattack::create() {
    sprite_index = spr("spr_cutscene_25_ulwick_plug");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    targetx = camerax() + 260;
    remx = x;
    global.turntimer = 170;
}

void obj_queen_ulwickwireattack::destroy() {
    eng::Instance* p = queen_link::plug();
    if (!p) return;
    p->x = x;
    p->y = y;
    queen_link::set_if(p, "xx", x);
    queen_link::set_if(p, "yy", y);
    queen_link::set_if(p, "con", 3);
    p->visible = true;
}

void obj_queen_ulwickwireattack::step() {
    // Phase 1 pulls upwards ever faster, and phase 2 coasts to a stop by halving the speed: from
    // -16 it moves 16, 8, 4 and 2, then ends.
    if (hangcon == 1) {
        hangvspeed -= 2;
        hangy += hangvspeed;
        if (y + hangy <= cameray() + 60) hangcon = 2;
    } else if (hangcon == 2) {
        hangy += hangvspeed;
        hangvspeed /= 2;
        if (std::fabs(hangvspeed) <= 1) {
            hangvspeed = 0;
            hangcon = 3;
        }
    }
    if (hangcon >= 1 && hangcon <= 3 && xmovement_finished == 0) {
        // Closes a twelfth of the gap in each step. The test below is one-sided, so an attack that
        // starts left of targetx jumps there at once.
        x = x - (x - targetx) / 12;
        if (x <= targetx + 2) {
            x = targetx;
            xmovement_finished = 1;
        }
    }
    if (hangcon == 3 && xmovement_finished == 1) hangcon = 4;
    if (hangcon >= 2 && hangcon <= 4 && global.turntimer >= 30) {
        hangsparktimer += 1;
        if (hangsparktimer >= 6) {
            hangsparktimer = 0;
            auto* f = eng::world().create<obj_queen_ulwickfeather>(x + hangx, y + hangy + 80);
            f->depth = depth - 1;
            f->damage = 5;
            if (target >= 0) f->target = target;
            f->stretch = 0;
            f->image_speed = 0.2;
            f->set_hspeed(-3 + eng::random(6));
            f->set_vspeed(-9 + eng::random(2));
            f->gravity = 0.5;
        }
    }
    if (hangcon == 4) {
        hangsiner += 2;
        x += 3 * std::sin(hangsiner / 12);
        if (global.turntimer <= 20) hangcon = 5;
    } else if (hangcon == 5) {
        hangy -= (hangy - init_hangy) / 4;
        if (std::fabs(hangy - init_hangy) < 4) hangy = init_hangy;
        x -= (x - remx) / 4 - 1;
        if (std::fabs(x - remx) < 1) x = remx;
        // The exact comparison can hold because the snaps above assign init_hangy and remx
        // themselves.
        if (hangy == init_hangy && x == remx) {
            hangcon = 0;
            sprite_index = spr("spr_cutscene_25_ulwick_plug");
        }
    }
}

void obj_queen_ulwickfeather::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_feather");
    updateimageangle = 1;
    timer = eng::irandom(1) ? 0 : eng::pi;
    target = queen_link::controller_target(target);
}

void obj_queen_ulwickfeather::step() {
    // timer and m grow together, so the cosine's argument nears 2 instead of running on. The
    // heading settles towards 270 + 30 * cos(2), about 257 degrees, a little left of straight
    // down.
    set_direction(270 + 30 * std::cos(timer / (10 * m)));
    timer += 1;
    m += 0.05;
    image_angle = direction();
    if (y > cameray() + 560) instance_destroy();
}
