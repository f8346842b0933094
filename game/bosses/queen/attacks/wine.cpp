/*
 * Runs a glass that fills with liquid around the heart, along with the drops, waves and hurting
 * area that go with it. The glass creates its helpers and keeps their ids; its fill is the shared
 * value that sets the drawn surface, the height of the hurtbox and the height of the waves.
 * Pouring and wave motion advance in draw(), so they move per drawn frame and not per step. Drops
 * and hurtbox both send their hits through queen_wine_hit().
 */
#include "game/bosses/queen/attacks/wine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/damage.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/queen/attacks/heads.h"
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/draw_text.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_wineglass) {}
VEL_REGISTER(obj_queen_wineflass_pushin) {}
VEL_REGISTER(obj_queen_wine_attack_droplet) {}
VEL_REGISTER(obj_queen_wine_attack_bottom_hurtbox) {}
VEL_REGISTER(obj_queen_winewave) {}

// Clears the no-damage flag before dealing the hit, so any hit from an active bullet counts
// against it. Target 3 means the whole party.
void queen_wine_hit(obj_collidebullet& b) {
    if (b.active != 1) return;
    queen_link::queen_set("beatwine2nodamage", 0);
    if (b.target == 3) scr_damage_all(b);
    else scr_damage(b);
}

namespace {
// A point `len` along direction `d` (degrees) from (x0, y0).
double px(double x0, double len, double d) { return x0 + len * eng::dcos(d); }
double py(double y0, double len, double d) { return y0 - len * eng::dsin(d); }
}  // namespace

// ---- the glass ---------------------------------------------------------------------------------

void obj_queen_wineglass::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_wineglass_attack");
    image_speed = 0;
    destroyonhit = 0;
    active = 0;  // the glass holds the heart; only its liquid and drops hurt
    if (const obj_growtangle* b = eng::find<obj_growtangle>()) {
        // The position comes from the box, and xstart and ystart must be stored after this because
        // the liquid and the waves are placed from them.
        x = b->x;
        y = b->y + 58;
        image_blend = b->image_blend;
        depth = b->depth - 1;
    }
    xstart = x;
    ystart = y;
    image_xscale = image_yscale = 2;
    // Starts hidden. The push-in helper and the waves test this flag and stay idle until it is
    // set.
    visible = false;
    starty = y + 53;
    queendifficulty = queen_link::queen_num("difficulty", 0);
    // Helpers are held by id and looked up at each use, so one that has gone gives null instead of
    // a dangling pointer.
    auto* h = eng::world().create<obj_queen_wine_attack_bottom_hurtbox>(x - 100, y + 54);
    hurtbox = h->id;
    pushin = eng::world().create<obj_queen_wineflass_pushin>(x, y)->id;
    // Two waves drift against each other. With the heart set to depth + 2 in draw(), the paler one
    // at depth + 3 lies behind it and the other at depth + 1 in front.
    auto* back = eng::world().create<obj_queen_winewave>(x, starty);
    back->xspeed = -3;
    back->image_alpha = 0.5;
    back->depth = depth + 3;
    back->image_blend = eng::Color(acidColor);
    winewave = back->id;
    auto* front = eng::world().create<obj_queen_winewave>(x, starty);
    front->xspeed = 4;
    front->depth = depth + 1;
    front->image_blend = eng::Color(acidColor);
    winewave2 = front->id;
}

void obj_queen_wineglass::end_step() {
    // Keeps the hurting area level with the liquid: each unit of fill lifts it one pixel. This
    // follows the step, so it uses the glass's latest position.
    if (auto* h = eng::get<obj_queen_wine_attack_bottom_hurtbox>(int(hurtbox))) h->y = y + 54 - fill;
    if (obj_growtangle* b = eng::find<obj_growtangle>()) {
        b->image_xscale = 10;
        b->image_yscale = 10;
        b->keep = 0;
    }
}

void obj_queen_wineglass::destroy() {
    // These helpers have no use without the glass, so they go with it.
    for (double id : {pushin, winewave, winewave2})
        if (auto* i = eng::get<eng::Instance>(int(id))) i->instance_destroy();
    queen_link::make("obj_queenshield_intro", x, y);
}

void obj_queen_wineglass::draw_liquid() {
    const double X = xstart, Y = ystart, a = image_angle, f = fill;
    // Both widths are capped: the lower part stops spreading at a fill of 25, and the upper part
    // keeps its width from 36 on while its top goes on rising.
    const double bf = std::min(f, 25.0), tf = std::min(f, 36.0);
    eng::draw_set_colour(eng::Color(acidColor));
    // The lower part is a triangle standing on its tip. Upright with a fill of 10, the tip is at
    // (X, Y + 52) and the upper corners at (X - 33, Y + 35) and (X + 30, Y + 37). The second
    // triangle, its tip 2 lower, thickens the bottom.
    if (f > 0) {
        const double sx = px(X, 52, a + 270), sy = py(Y, 52, a + 270);
        const double lx = X - 3 + 3 * bf * eng::dcos(a + 180), ly = Y + 50 - 3 * bf * eng::dsin(a + 150);
        const double rx = X + 3 * bf * eng::dcos(a), ry = Y + 52 - 3 * bf * eng::dsin(a + 30);
        eng::draw_triangle(sx, sy, lx, ly, rx, ry, false);
        eng::draw_triangle(sx, sy + 2, lx, ly, rx, ry, false);
    }
    if (f >= 36) {
        const double top = Y + 52 - f;
        // Upright, the upper part is a rectangle 144 wide; a fill of 60 puts its top at Y - 8.
        // When tilted, two triangles join the slanted base to a top edge that stays level, as a
        // liquid's would.
        if (std::fabs(a) <= 2) eng::draw_rectangle(X - 2 * tf, top, X + 2 * tf, Y + 17, false);
        if (std::fabs(a) >= 2) {
            const double blx = X + 2 * tf * eng::dcos(a + 180), bly = Y + 55 - 2 * tf * eng::dsin(a + 150);
            const double brx = X + 2 * tf * eng::dcos(a), bry = Y + 55 - 2 * tf * eng::dsin(a + 30);
            eng::draw_triangle(blx, bly, brx, bry, blx, top, false);
            eng::draw_triangle(brx, bry, brx, top, blx, top, false);
        }
    }
    eng::draw_set_colour(eng::c_white);
}

void obj_queen_wineglass::draw() {
    starty = ystart + 52;
    // Counts draws: the cue sounds on the 30th, and pouring can begin on the 43rd.
    starttimer += 1;
    if (starttimer == 30) snd_play(snd_find("snd_queen_wine_cue"));
    if (starttimer == 43) state = 1;
    if (obj_heart* h = eng::find<obj_heart>()) h->depth = depth + 2;
    if (state == 1) {
        draw_liquid();
        // A nearly full glass cuts the turn short.
        if (fill > 88 && global.turntimer > 2) global.turntimer = 2;
        // prefill is liquid still waiting to be poured. Each draw moves one unit, plus an extra
        // while the level is below 36, where the glass is narrow: from 0 the level gains 2, from
        // 18 it gains 1.5, from 25 about 1.3.
        if (fill < 90 && prefill > 0) {
            const double before = fill;
            prefill -= 1;
            fill += 1;
            if (before < 36) fill += 1 - std::min(before, 25.0) / 36;
            // On the draw that takes the level past 1, the hurtbox gets the glass's own damage and
            // target in place of the values it took at creation.
            if (before < 1 && fill >= 1) {
                if (auto* hb = eng::get<obj_queen_wine_attack_bottom_hurtbox>(int(hurtbox))) {
                    hb->damage = damage;
                    hb->target = target;
                }
            }
        }
        const int overlay = spr("spr_queen_wine_box_fakeittillyoumakeit");
        int frame = -1;
        // Difficulty 1 shows frame 0 above 48. Difficulty 2 shows frame 0 above 52 and frame 1
        // above 76. Otherwise no overlay is drawn.
        if (queendifficulty == 1 && fill > 48) frame = 0;
        if (queendifficulty == 2 && fill > 52) frame = fill > 76 ? 1 : 0;
        if (frame >= 0)
            eng::draw_sprite_ext(overlay, frame, x, y, image_xscale, image_yscale, image_angle, eng::c_white,
                                 image_alpha);
    }
    // The glass is clear: the heart and the waves inside show through it.
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha * 0.5);
}

void obj_queen_wineflass_pushin::create() {
    sprite_index = spr("spr_queen_wineglass_attack");
    image_index = 1;
    image_speed = 0;
    visible = false;
}

// Copies the glass's position, angle and scale before pulling the heart, so the pull works with
// the glass as it stands now. Without a glass it does nothing.
void obj_queen_wineflass_pushin::step() {
    const obj_queen_wineglass* g = eng::find<obj_queen_wineglass>();
    if (!g) return;
    x = g->x;
    y = g->y;
    image_angle = g->image_angle;
    image_xscale = g->image_xscale;
    image_yscale = g->image_yscale;
    if (!g->visible) return;  // the heart is not in yet
    queen_pull_heart_in(*this, x - 8, y - 8, 10);
}

// ---- a drop ------------------------------------------------------------------------------------

void obj_queen_wine_attack_droplet::create() {
    scr_bullet_init(*this);
    destroyonhit = 0;
    sprite_index = spr("spr_dropletbullet");
    image_speed = 0;
    // Puts the drop at the heart's depth, between the two waves.
    if (const eng::Instance* h = queen_link::first("obj_heart")) depth = h->depth;
    xdist = eng::random_range(-65, 65);
    active = 1;
    damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    grazepoints = 4;
}

// Event 5 is the hit; other event numbers are ignored here.
void obj_queen_wine_attack_droplet::user_event(int n) {
    if (n == 5) queen_wine_hit(*this);
}

// ---- the liquid's hurting part -----------------------------------------------------------------

void obj_queen_wine_attack_bottom_hurtbox::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_hitbox_10px");
    image_xscale = 40;
    image_yscale = 20;
    visible = false;
    destroyonhit = 0;
    damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    grazepoints = 4;
}

void obj_queen_wine_attack_bottom_hurtbox::step() {
    // Clears the graze mark after 30 steps, so staying close to the liquid can earn a graze again.
    if (grazed == 1) {
        grazetimer += 1;
        if (grazetimer >= 30) {
            grazed = 0;
            grazetimer = 0;
        }
    }
    // The margins around the 640 by 480 view are 80 left and above, 120 right and 100 below.
    if (x < camerax() - 80 || y < cameray() - 80 || x > camerax() + 640 + 120 || y > cameray() + 480 + 100)
        instance_destroy();
}

void obj_queen_wine_attack_bottom_hurtbox::user_event(int n) {
    if (n == 5) queen_wine_hit(*this);
}

// ---- a surface wave ----------------------------------------------------------------------------

void obj_queen_winewave::create() {
    sprite_index = spr("spr_queen_winewave");
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

// Moves the wave as well as drawing it, and does neither until the glass is visible and pouring. x
// is wrapped by 150 to stay within 75 of the glass's centre.
void obj_queen_winewave::draw() {
    const obj_queen_wineglass* g = eng::find<obj_queen_wineglass>();
    if (!g || !g->visible || g->state != 1) return;
    x += xspeed;
    // Once the level passes 36 the wave sinks by 1 a draw towards the surface, stopping 1 below it
    // for the left-moving wave and 3 below for the other.
    if (g->fill > 36) rise = std::max(xspeed < 0 ? 1.0 : 3.0, rise - 1);
    // xspeed must not be 0, since it divides here. Speeds of -3 and 4 give bobs of about 75 and
    // 100 draws, so the two waves drift out of step.
    y = (g->starty - g->fill) + rise + 2 * std::sin(siner / (4 * std::fabs(xspeed)));
    siner += 1;
    while (x > g->xstart + 75) x -= 150;
    while (x < g->xstart - 75) x += 150;
    const double surface = g->starty - g->fill;
    // The drawing area follows the glass and the surface, not the wave, so the wave slides along
    // inside a fixed width of 142.
    scr_drawinbox(*this, g->xstart, surface - 9, 142, 20);
}
