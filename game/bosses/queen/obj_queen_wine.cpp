/*
 * Shows the queen's wine as a gauge of her shield: the level in the glass is shieldacthp over
 * shieldactmaxhp, read from her and not written here. The flying glass shrinks from scale 2 into
 * her hand, and on its 23rd step it clears wineglasscon, creates the shield with appearcon set,
 * leaves the held glass in its place and destroys itself. Droplets and sparkle remove themselves
 * when done. The queen is looked up afresh wherever she is needed, and null is allowed for.
 */
#include "game/bosses/queen/obj_queen_wine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/obj_queenshield_enemy.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_queen_battlesolid_wine) {}
VEL_REGISTER(obj_queenshield_intro) {}
VEL_REGISTER(obj_queen_drink_droplet) {}
VEL_REGISTER(obj_queen_wine_shine) {}

namespace {

// Pure green has the same value in RGB and BGR order, so the byte order of the colour type does
// not matter here.
constexpr unsigned kGreen = 0x00FF00;

// The liquid inside a glass: the body along the glass's downward axis, then the drop at its
// bottom, white under green.
void draw_fill(const eng::Instance& g, double level, double bx, double by, double boff, double alpha, double green) {
    const int fill = spr("spr_queen_wine_fill");
    // Screen y grows downward, so 270 degrees with the sine subtracted points down the glass: at
    // image_angle 0 the sine is -1 and the body sits 9 * xscale below g.y, 3.6 px for the held
    // glass at 0.4.
    const double ang = (g.image_angle + 270) * M_PI / 180;
    const double s = g.image_xscale;
    const double fx = g.x + std::cos(ang) * 9 * s, fy = g.y - std::sin(ang) * 9 * s;
    const double dx = g.x + std::cos(ang) * (8 + boff) * s, dy = g.y - std::sin(ang) * (8 + boff) * s;
    eng::draw_sprite_ext(fill, 0, fx, fy, g.image_xscale, g.image_yscale * level, g.image_angle, eng::c_white, alpha);
    eng::draw_sprite_ext(fill, 1, dx, dy, bx, by, g.image_angle, eng::c_white, alpha);
    // The green copy lies over the white one with its own alpha, so raising green from 0 to 1
    // tints the wine gradually. The flying glass passes 0 and stays white.
    if (green > 0) {
        eng::draw_sprite_ext(fill, 0, fx, fy, g.image_xscale, g.image_yscale * level, g.image_angle, eng::Color(kGreen), green);
        eng::draw_sprite_ext(fill, 1, dx, dy, bx, by, g.image_angle, eng::Color(kGreen), green);
    }
}

}  // namespace

// ---- the glass in her hand -------------------------------------------------------------

void obj_queen_battlesolid_wine::create() {
    sprite_index = spr("spr_queen_wineglass_battle");
    image_speed = 0;
    image_xscale = 0.4;
    image_yscale = 0.6;
    if (obj_queen_enemy* q = the_queen()) depth = q->depth - 1;
}

void obj_queen_battlesolid_wine::end_step() {
    obj_queen_enemy* q = the_queen();
    // Exact compare with the 0.4 set in create: a glass at any other scale stays where it is, so
    // the two numbers must change together.
    if (!q || image_xscale != 0.4) return;
    const int s = int(q->sprite_index);
    if (s == spr("spr_queen_throw_wineglass")) {
        x = q->x + 35;
        y = q->y + 10;
    } else if (s == spr("spr_queen_chair_1_old")) {
        x = q->x + 28;
        y = q->y + 28;
    }
}

void obj_queen_battlesolid_wine::draw() {
    obj_queen_enemy* q = the_queen();
    if (q) fill_yscale = q->shieldactmaxhp > 0 ? q->shieldacthp / q->shieldactmaxhp : 1;
    // The shown level only falls, by 0.02 a draw: from 1 to 0.5 takes about 25 draws. A rising
    // ratio leaves it unchanged.
    if (fill_yscale_gradual > fill_yscale) fill_yscale_gradual = std::max(fill_yscale, fill_yscale_gradual - 0.02);
    alpha2 = std::min(1.0, alpha2 + 0.04);
    // Comes after the climb of alpha2 so that her own fade wins over it.
    if (q && q->image_alpha < 1) {
        alpha2 = image_alpha = q->image_alpha;
    } else if (q && q->image_alpha == 1 && image_alpha == 0.9) {
        alpha2 = image_alpha = 1;
    }
    // With the body all but empty, the drop slides down and shrinks, its width gone in about 20
    // draws and its height in about 30.
    if (fill_yscale_gradual < 0.02) {
        if (wine_bottom_xscale > 0) wine_bottom_xscale -= 0.02;
        if (wine_bottom_yscale > 0) wine_bottom_yscale -= 0.02;
        wine_bottom_yoffset += 0.5;
    }
    // Dividing by the starting scales 0.4 and 0.6 cancels them out of the drop's defaults, so an
    // untouched drop is drawn at the glass's own scale.
    if (nofill != 1)
        draw_fill(*this, fill_yscale_gradual, wine_bottom_xscale * image_xscale / 0.4, wine_bottom_yscale * image_yscale / 0.6,
                  wine_bottom_yoffset, image_alpha, alpha2);
    draw_self();
}

void obj_queen_battlesolid_wine::animation_end() {
    image_speed = 0;
    image_index = 0;
}

// ---- the glass flying back to her hand -----------------------------------------------

void obj_queenshield_intro::create() {
    if (obj_queen_enemy* q = the_queen()) q->sprite_index = spr("spr_queen_throw_wineglass");
    sprite_index = spr("spr_queen_wineglass_battle");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = -50;
    _idealx = x;
    _idealy = y;
}

void obj_queenshield_intro::step() {
    obj_queen_enemy* q = the_queen();
    winetimer += 1;
    // The target is read again on each step, so the glass follows a moving queen; without her the
    // last target stands.
    if (q) {
        _remx = q->x + 29;
        _remy = q->y + 10;
    }
    if (winetimer <= 15) {
        const double a = scr_afterimage(*this);
        if (eng::Instance* im = eng::get<eng::Instance>(int(a))) {
            im->image_blend = eng::Color(kGreen);
            im->image_index = 0;
        }
        // Position and scale share one fraction: at step 5 it is 1/3, giving an x scale of 2 - 1.6
        // / 3, about 1.47.
        const double t = winetimer / 15;
        x = _idealx + (_remx - _idealx) * t;
        y = _idealy + (_remy - _idealy) * t;
        image_xscale = 2 + (0.4 - 2) * t;
        image_yscale = 2 + (0.6 - 2) * t;
    } else {
        x = _remx;
        y = _remy;
    }
    if (winetimer == 15) image_speed = 1;
    if (winetimer >= 23) {
        image_speed = 0;
        if (q) {
            q->wineglasscon = 0;
            auto* s = eng::instance_create<obj_queenshield_enemy>(q->x - 82, q->y - 100);
            // Set once create has run; the shield's draw consumes it and starts raising the slots.
            s->appearcon = 1;
        }
        auto* g = eng::instance_create<obj_queen_battlesolid_wine>(x, y);
        // Starts white like the glass that flew in; the held glass then turns green over 25 draws.
        g->alpha2 = 0;
        instance_destroy();
    }
}

void obj_queenshield_intro::draw() {
    if (obj_queen_enemy* q = the_queen()) fill_yscale = q->shieldactmaxhp > 0 ? q->shieldacthp / q->shieldactmaxhp : 1;
    if (fill_yscale_gradual > fill_yscale) fill_yscale_gradual = std::max(fill_yscale, fill_yscale_gradual - 0.005);
    draw_fill(*this, fill_yscale_gradual, image_xscale, image_yscale, 0, image_alpha, 0);
    draw_self();
}

// ---- the sip's droplets --------------------------------------------------------------

void obj_queen_drink_droplet::create() {
    sprite_index = spr("spr_queen_droplet");
    image_xscale = image_yscale = 0.16;
    image_blend = eng::Color(kGreen);
    image_alpha = 1.2;
    obj_queen_enemy* q = the_queen();
    if (q) depth = q->depth - 1;
    px[0] = x;
    py[0] = y;
    px[1] = x + 63 * std::cos(70 * M_PI / 180);
    py[1] = y - 63 * std::sin(70 * M_PI / 180);
    px[2] = q ? q->x + 72 : x + 37;
    py[2] = q ? q->y + 75 : y + 62;
}

// A smooth open curve through the three points, passing the middle one half-way.
void obj_queen_drink_droplet::path_point(double t, double& ox, double& oy) const {
    t = std::clamp(t, 0.0, 1.0);
    // Control point chosen so that the quadratic curve passes the middle point at t = 0.5. On one
    // axis, points 0, 10 and 4 give a control of 20 - 2 = 18, and half-way 0 + 9 + 1 = 10.
    const double cx = 2 * px[1] - (px[0] + px[2]) / 2, cy = 2 * py[1] - (py[0] + py[2]) / 2;
    const double u = 1 - t;
    ox = u * u * px[0] + 2 * u * t * cx + t * t * px[2];
    oy = u * u * py[0] + 2 * u * t * cy + t * t * py[2];
}

void obj_queen_drink_droplet::step() {
    timer += 1;
    // A positive offset starts the droplet further along the curve. With 0 it lives at most 15
    // steps, since 14 / 15 is still below 0.99.
    const double f = timer / 15 + offset;
    double nx = x, ny = y;
    path_point(f, nx, ny);
    x = nx;
    y = ny;
    obj_queen_enemy* q = the_queen();
    // The path was aimed 75 px below her origin, but the droplet goes once it is 46 px below; the
    // timer test exempts its first step.
    if (f > 0.99 || (q && y > q->y + 46 && timer > 1)) instance_destroy();
}

void obj_queen_drink_droplet::draw() { draw_self(); }

// ---- the sparkle -------------------------------------------------------------------------

void obj_queen_wine_shine::create() {
    sprite_index = spr("spr_queen_wine_shine");
    image_xscale = image_yscale = 2;
    image_speed = 0.5;
    depth = -10;
}

void obj_queen_wine_shine::animation_end() { instance_destroy(); }
