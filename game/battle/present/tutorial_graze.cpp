/*
 * Plays a small demonstration of grazing while a dialogue is open. A controller creates the battle
 * box and a figure that walks to and fro, and fires fans of three bullets at him as he crosses the
 * middle. A bullet that comes close lights up his outline and plays the graze sound. When no
 * dialogue is left, the controller tells its pieces to fade and goes; figure and bullets then
 * remove themselves.
 */
#include "game/battle/present/tutorial_graze.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/present_util.h"
#include "game/core/view.h"
#include "game/text/obj_dialoguer.h"

VEL_REGISTER(obj_tutorial_graze) {}
VEL_REGISTER(obj_tutorial_puzboy) {}
VEL_REGISTER(obj_tutorial_bullet) {}

obj_tutorial_graze* scr_tutorial_graze_start() {
    return eng::instance_create<obj_tutorial_graze>(camerax(), cameray());
}

void obj_tutorial_graze::step() {
    const double vx = camerax(), vy = cameray();
    // Setup takes the whole first step and returns before the dialogue check, so a dialogue has to
    // exist only from the second step on. Ids are kept instead of pointers, and each use looks the
    // instance up again.
    if (con == 0) {
        con = 1;
        growtangle = eng::instance_create<obj_growtangle>(vx + 320, vy + 160)->id;
        puzboy = eng::instance_create<obj_tutorial_puzboy>(vx + 320, vy + 212)->id;
        timer = 0;
        return;
    }
    if (!eng::exists<obj_dialoguer>()) {
        if (auto* p = eng::get<obj_tutorial_puzboy>(int(puzboy))) p->fade = 1;
        eng::with<obj_tutorial_bullet>([](obj_tutorial_bullet& b) { b.fade = 1; });
        if (auto* g = eng::get<obj_growtangle>(int(growtangle))) g->growcon = 3;
        instance_destroy();
        return;
    }
    timer += 1;
    auto* p = eng::get<obj_tutorial_puzboy>(int(puzboy));
    // The timer restarts at each volley, so at least five steps lie between two of them.
    if (p && timer > 4 && p->x > 300 && p->x < 340) {
        auto* g = eng::get<obj_growtangle>(int(growtangle));
        // The aim is fixed at the moment of firing; the two outer bullets leave 33 degrees to
        // either side of it.
        const double aim = eng::point_direction(vx + 320, vy + 80, p->x, p->y);
        for (double off : {0.0, -33.0, 33.0}) {
            auto* b = eng::instance_create<obj_tutorial_bullet>(vx + 320, vy + 80);
            b->motion_set(aim + off, 5);
            b->image_angle = b->direction();
            b->depth = (g ? g->depth : 0) - 5;
        }
        timer = 0;
    }
}

obj_tutorial_puzboy::obj_tutorial_puzboy() { sprite_index = bp::spr("spr_tutorial_puzboy"); }

void obj_tutorial_puzboy::step() {
    if (fade) {
        // Size shrinks faster than alpha, so he dwindles before he vanishes. From full alpha, the
        // drop below 0.01 takes 44 steps.
        image_alpha *= 0.9;
        image_xscale *= 0.8;
        image_yscale *= 0.8;
        if (image_alpha < 0.01) instance_destroy();
        return;
    }
    // He starts walking only once fully opaque, then goes between 261 and 380, one unit a step.
    if (con == 0) {
        image_alpha = std::min(1.0, image_alpha + 0.1);
        if (image_alpha >= 1) con = 1;
    } else if (con == 1) {
        if (x < 380) x += 1;
        else con = 2;
    } else if (con == 2) {
        if (x > 261) x -= 1;
        else con = 1;
    }
}

void obj_tutorial_puzboy::draw() {
    // A graze sets tickAlpha to 1, and it wears off over about ten draws. It keeps falling below 0
    // afterwards, hence the clamp. The outline goes first so that he is drawn on top.
    tickAlpha -= 0.1;
    eng::draw_sprite_ext(bp::spr("spr_tutorial_puzboyOutline"), 0, x - 26, y - 25, 1, 1, 0,
                         eng::c_white, std::max(0.0, tickAlpha));
    draw_self();
}

obj_tutorial_bullet::obj_tutorial_bullet() { sprite_index = bp::spr("spr_tutorial_bullet"); }

void obj_tutorial_bullet::step() {
    image_angle = direction();
    const double vx = camerax(), vy = cameray();
    // Once set, fade stays set, even if the bullet is back within these limits.
    if (y > vy + 220 || x < vx + 200 || x > vx + 440) fade = 1;
    if (fade) {
        image_alpha *= 0.6;
        if (image_alpha < 0.01) {
            instance_destroy();
            // Leaving here keeps a bullet that has just been destroyed from still scoring a graze.
            return;
        }
    }
    if (ticked == 0 && y > 205)
        if (auto* p = eng::find<obj_tutorial_puzboy>()) {
            // Each gap is the free space along one axis, 0 where the boxes overlap. Both must be
            // at most 20: gaps of 12 and 18 count, 5 and 21 do not. ticked limits each bullet to
            // one graze.
            const double gapx = std::max({0.0, p->bbox_left() - bbox_right(), bbox_left() - p->bbox_right()});
            const double gapy = std::max({0.0, p->bbox_top() - bbox_bottom(), bbox_top() - p->bbox_bottom()});
            if (std::max(gapx, gapy) <= 20) {
                ticked = 1;
                p->tickAlpha = 1;
                bp::sfx("snd_graze");
            }
        }
}
