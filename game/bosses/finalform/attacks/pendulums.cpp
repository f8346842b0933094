/*
 * Runs two boss attacks whose parts can be pushed or broken by shots. The pendulum controller
 * spawns its parts on a step count and then leaves them alone: each works out its position from an
 * angle and a string length, and shots change only how fast that angle moves. A ring and its weak
 * point are separate objects that find each other by instance id. The ring stops shots that miss
 * its opening; the weak point, once broken, halts the ring and a few steps later destroys both.
 */
#include "game/bosses/finalform/attacks/pendulums.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_pendulum_controller) {}
VEL_REGISTER(obj_jneo_pendulum1) {}
VEL_REGISTER(obj_jneo_cshot) {}
VEL_REGISTER(obj_jneo_cshot_weakpoint) {}

// ---- pendulums ----

void obj_jneo_pendulum_controller::step() {
    ptimer += 1;
    auto make = [](const char* sprite, double frame) {
        auto* p = eng::world().create<obj_jneo_pendulum1>(-200, -200);
        p->sprite_index = spr(sprite);
        p->image_index = frame;
        return p;
    };
    if (ptimer == 1) {
        make("spr_jneo_pendulum_arm", 0);
        obj_jneo_pendulum1* d = make("spr_jneo_pendulum_arm", 1);
        // A negative length puts this arm on the far side of its pivot, above it. step() then lets
        // the string out by 5 a step, so -40 reaches 90 in 26 steps.
        d->length = -40;
        d->myspeed = -2;
        d->place = -60;
        d->target_x = ffa::vx() + 310;
    } else if (ptimer == 60) {
        make("spr_jneo_pendulum_wing", 0)->length = 310;
    } else if (ptimer == 120) {
        make("spr_jneo_pendulum_head", 0)->length = 235;
    }
}

void obj_jneo_pendulum1::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_pendulum_arm");
    destroyable = 1;
    destroyonhit = 0;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    target_x = ffa::vx() + 240;
}

void obj_jneo_pendulum1::step() {
    if (length < 90) length = std::min(90.0, length + 5);
    // place is in degrees, with -90 hanging straight down: x is then target_x and y is target_y +
    // length, so the default string of 170 reaches y 160.
    x = target_x + length * eng::dcos(place);
    y = target_y - length * eng::dsin(place);
    place += myspeed;
    // Nothing pulls on the part until it first passes the bottom and sets swing. From 50 at -4 a
    // step, place gets to -94 on step 36; from then on the speed changes by 0.1 a step towards
    // -90, which makes it swing to and fro.
    if (place < -90) {
        myspeed += 0.1;
        swing = 1;
    } else if (place > -90 && swing == 1) {
        myspeed -= 0.1;
    }
    image_angle = place + 90;
    if (image_index == 1) {
        jneoarmtimer += 1;
        if (jneoarmtimer >= 90) {
            jneoarmtimer = 0;
            // It drops its bullet straight down.
            auto* b = eng::world().create<obj_jneo_heatattack_bullet>(x, y + 70);
            b->dir = 270;
            b->image_xscale = b->image_yscale = 2;
            b->depth = depth - 1;
            b->damage = damage;
            b->target = target;
        }
    }
}

void obj_jneo_pendulum1::draw() {
    eng::draw_set_colour(eng::make_color_rgb(0, 128, 0));
    eng::draw_line_width(x, y, target_x, target_y, 2);
    eng::draw_set_colour(eng::c_white);
    draw_self();
}

void obj_jneo_pendulum1::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    // A positive speed carries a hanging part to the right. A big shot sets it to 4 whatever it
    // was, while small shots add up.
    if (ffa::is_big(s)) myspeed = 4;
    else myspeed += 1;
    ffa::spend(s);
}

// ---- rings ----

void obj_jneo_cshot::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_cshot");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    destroyable = -1;
    destroyonhit = 0;
    opening = eng::irandom(360);
    angle_speed = target_speed = eng::irandom(1) ? 10 : -10;
    motion_set(180, 3);
}

void obj_jneo_cshot::set_up() {
    started = 1;
    // openingsize is half the opening's width in degrees: 135, 90 and 45 for difficulty 0, 1 and
    // 2.
    openingsize = 135 - 45 * difficulty;
    openingoffset = difficulty == 1 ? 180 : 135;
    image_index = difficulty;
    auto* w = eng::world().create<obj_jneo_cshot_weakpoint>(x, y);
    w->barrier = id;
    w->depth = depth - 1;
    w->damage = damage;
    w->target = target;
    weakpoint = w->id;
}

void obj_jneo_cshot::step() {
    if (started == 0) set_up();
    if (ffa_outside_room(*this)) {
        instance_destroy();
        return;
    }
    if (hit) {
        hit = false;
        image_blend = eng::c_white;
    }
    if (hitfreeze == 1) {
        hitfreeze = 0;
        return;
    }
    // A blocked shot holds the ring still for four steps and it turns again on the fifth; another
    // block restarts the count.
    if (stoptimer > 0 && --stoptimer == 0) angle_speed = target_speed;
    opening += angle_speed;
    image_angle = opening + openingoffset;
}

void obj_jneo_cshot::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || destroyable != -1) return;
    const double to = eng::point_direction(x, y, s.x, s.y);
    // Shots near enough to the opening's middle go through unspent. At difficulty 2 with opening
    // 150, a shot at 180 is 30 off and passes; with opening 100 it is 80 off and is stopped.
    if (std::abs(eng::angle_difference(to, opening)) <= openingsize) return;
    angle_speed = 0;
    stoptimer = 5;
    ffa::spend(s);
    hit = true;
    image_blend = eng::c_red;
}

void obj_jneo_cshot_weakpoint::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_c_weakpoint");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    hp = 2;
    destroyable = 1;
    destroyonhit = 0;
    image_blend = ffa::blue_col();
}

void obj_jneo_cshot_weakpoint::step() {
    auto* ring = eng::get<obj_jneo_cshot>(int(barrier));
    if (ffa_outside_room(*this) || !ring) {
        instance_destroy();
        return;
    }
    x = ring->x;
    y = ring->y;
    if (hitflash > 0) hitflash -= 1;
    if (deathtimer > 0 && --deathtimer == 0) {
        auto* a = eng::instance_create<obj_yshot_anim>(x, y);
        a->sprite_index = spr("spr_yheart_shot_hit3");
        a->image_xscale = a->image_yscale = 3 * image_xscale;
        ring->instance_destroy();
        instance_destroy();
    }
}

void obj_jneo_cshot_weakpoint::draw() {
    if (hitflash > 0)
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    else
        draw_self();
}

void obj_jneo_cshot_weakpoint::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || deathtimer > 0) return;
    hitflash = 1;
    const bool big = ffa::is_big(s);
    // Small shots are spent and need two hits; a big one breaks the point at once and is not spent
    // here.
    if (!big) {
        hp -= 1;
        ffa::spend(s);
    }
    if (big || hp <= 0) {
        deathtimer = 4;
        if (auto* ring = eng::get<obj_jneo_cshot>(int(barrier))) {
            ring->set_speed(0);
            // target_speed must be cleared too, or a stoptimer still running would set the ring
            // turning again.
            ring->angle_speed = ring->target_speed = 0;
            ring->hitfreeze = 1;
            ring->image_blend = eng::make_color_rgb(255, 255, 0);
            // With destroyable no longer -1, the ring's shot_hit returns early and it stops
            // blocking.
            ring->destroyable = 0;
        }
        image_blend = eng::c_white;
        sprite_index = spr("spr_jneo_c_weakpoint_hit");
    }
}
