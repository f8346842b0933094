/*
 * Animates scenery whose motion comes from counters that are mostly advanced in draw(), so its
 * speed follows the number of draws. The grid is built once into arrays and then moved a little at
 * each draw. The chained lights choose a leader in their first step; it spaces out their phases,
 * copies their positions and later draws the wires between them. The standalone lights reuse the
 * same glow layers without wires.
 */
#include "game/fx/cyber_props.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/core/flags.h"
#include "game/fx/fx_util.h"
#include "game/util/draw_sprites.h"

// ---- The horizon grid ----

void CyberGrid::build(double spread) {
    for (int i = 0; i < 20; ++i) liney[size_t(i)] = 200 + 40.0 * i * i;
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 6; ++j) {
            ax[size_t(k)][size_t(j)] = spread * k + 8.0 * k * j * j;
            ay[size_t(k)][size_t(j)] = -70.0 * j;
        }
    built = true;
}

// build() must have run first, or the arrays are all zero. The alpha and colour are put back to 1
// and white at the end, because they are drawing state shared with whatever draws next.
void CyberGrid::draw(double xx, double yy, double band_top) {
    const double rw = fx::room_w();
    eng::draw_set_alpha(0.1);
    // The bands all start at band_top and each is 15 taller than the one before, so their faint
    // layers pile up near the top and thin out to nothing 270 pixels down.
    for (int i = 0; i < 19; ++i) {
        eng::draw_set_colour(fx::merge(eng::c_navy, eng::c_black, 0.05 * i));
        eng::draw_rectangle(-100, band_top, rw + 100, band_top + 15 * i, false);
    }
    eng::draw_set_alpha(0.5 + 0.1 * std::sin(linesiner / 12));
    eng::draw_set_colour(eng::c_lime);
    const double ox = xx + 320, oy = yy + 320;
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 5; ++j) {
            const double x1 = ax[size_t(k)][size_t(j)], y1 = ay[size_t(k)][size_t(j)];
            const double x2 = ax[size_t(k)][size_t(j) + 1], y2 = ay[size_t(k)][size_t(j) + 1];
            // Each segment is drawn twice, one pixel apart, to thicken it. The second loop mirrors
            // x about ox for the left fan, and its extra pixel goes the other way to match.
            for (double d : {0.0, -1.0}) eng::draw_line(ox + d + x1, oy + y1, ox + d + x2, oy + y2);
            for (double d : {0.0, 1.0}) eng::draw_line(ox + d - x1, oy + y1, ox + d - x2, oy + y2);
        }
    for (int i = 0; i < 19; ++i) {
        double& l = liney[size_t(i)];
        // A ring covers 0.5% of its distance to -400 per draw, so it rushes when far off and slows
        // to about 1.5 pixels near the wrap.
        l += (-400 - l) * 0.005;
        // The wrap at -100 comes before -400 can be reached and sends the ring back by 14640, to
        // about 14540. The loops stop at 19 because liney[19] is that fixed distance and must not
        // move.
        if (l <= -100) l += liney[19];
        fx::ellipse_outline(xx - 100 + l / 2, yy + l, xx + 740 - l / 2, yy + 600);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

VEL_REGISTER(obj_background_cyberlines) {}
void obj_background_cyberlines::create() { depth = 1005400; }
void obj_background_cyberlines::draw() {
    depth = 1005400;
    // The grid is built at the first draw, before its first use.
    if (init == 0) {
        grid.build(20);
        init = 1;
    }
    grid.linesiner += 1;
    // The grid follows 95% of the camera's sideways movement, so a camera move of 100 pixels
    // slides it just 5 across the screen and it seems far away.
    const double xx = fx::view_x() * 0.95, yy = fx::view_y();
    grid.draw(xx, yy, yy - 50);
    eng::draw_set_colour(eng::c_black);
    // Black covers the lowest 240 pixels of the room, hiding the parts of the grid that reach down
    // there.
    eng::draw_rectangle(-100, fx::room_h() - 240, fx::room_w() + 100, fx::room_h() + 2, false);
    eng::draw_set_colour(eng::c_white);
}

// ---- Lights ----

VEL_REGISTER(obj_cyber_light) {}
obj_cyber_light::obj_cyber_light() { sprite_index = fx::spr("spr_cyber_light"); }
void obj_cyber_light::create() {
    // The chain's leader renumbers every light in its first step, so this start is never seen;
    // it comes from the light's place, not the battle generator, so lights move no battle.
    siner = std::fmod(std::fabs(x * 31 + y * 17), 5000.0);
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    image_blend = eng::c_yellow;
    const bool far =
        fx::in_room("room_dw_cyber_musical_door") || fx::in_room("room_dw_cyber_battle_maze_2");
    depth = far ? 1200000 : 900000;
}

// Whichever light steps first does the setup for the whole chain and marks the others through
// bosscheck, so they skip it. Afterwards each light just advances its own phase.
void obj_cyber_light::step() {
    siner += 1;
    if (init == 0) {
        init = 1;
        if (bosscheck == 0) {
            // The first light to step leads the chain, in the room's instance order.
            auto lights = eng::world().snapshot(&obj_cyber_light::static_type());
            static std::vector<obj_cyber_light*> chain;  // kept: each room's chain is built once
            chain.clear();
            for (eng::Instance* i : lights)
                if (i->is_alive() && &i->type_info() == &obj_cyber_light::static_type())
                    chain.push_back(static_cast<obj_cyber_light*>(i));
            for (obj_cyber_light* l : chain) l->bosscheck = 1;
            boss = 1;
            // One deeper than the rest, so the leader's wires are painted behind the other lights.
            depth += 1;
            total = double(chain.size());
            wx.assign(chain.size(), 0);
            wy.assign(chain.size(), 0);
            for (size_t i = 0; i < chain.size(); ++i) {
                // Phases are 4 steps apart along the chain, so the third light starts at 8 and the
                // glow seems to travel. One full pulse takes about 75 steps.
                chain[i]->siner = 4.0 * double(i);
                // The positions are copied once, so wires don't follow a light that is moved
                // later.
                wx[i] = chain[i]->x;
                wy[i] = chain[i]->y;
            }
        }
        wd = sprite_width() / 2;
    }
    image_alpha = 0.8 + 0.2 * std::sin(siner / 12);
}

// Two larger, fainter copies form the halo behind the core. A copy scaled by s is shifted right by
// wd * (s - 1), which is wd for 2 and wd / 2 for 1.5; this keeps the point at x - wd in place, so
// all three line up there.
void obj_cyber_light::draw_layers() {
    eng::draw_sprite_ext(sprite_index, image_index, x + wd, y, image_xscale * 2, image_yscale * 2,
                         0, eng::c_teal, image_alpha - 0.4);
    eng::draw_sprite_ext(sprite_index, image_index, x + wd / 2, y, image_xscale * 1.5,
                         image_yscale * 1.5, 0, eng::c_green, image_alpha - 0.2);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0,
                         image_blend, image_alpha);
}

// The leader alone draws wires, and only when there are at least two lights to join.
void obj_cyber_light::draw() {
    if (boss == 1 && wx.size() > 1) {
        const eng::Color c =
            fx::merge(eng::c_green, eng::c_lime, std::clamp(image_alpha, 0.0, 1.0));
        // Each wire runs level from one light and then straight down or up to the next. With wd
        // 10, lights at (100, 50) and (160, 80) give a corner at (150, 50).
        for (size_t i = 0; i + 1 < wx.size(); ++i) {
            eng::draw_line_width_colour(wx[i] - wd, wy[i], wx[i + 1] - wd, wy[i], 2, eng::c_black,
                                        c);
            eng::draw_line_width_colour(wx[i + 1] - wd, wy[i], wx[i + 1] - wd, wy[i + 1], 2,
                                        eng::c_green, eng::c_black);
        }
    }
    draw_layers();
}

VEL_REGISTER(obj_cyber_light_standalone) {}
void obj_cyber_light_standalone::create() {
    obj_cyber_light::create();
    depth = 900000;
}
// Each light renumbers the whole group in its own first step, so the last one to do so sets the
// phases that stay. A light added later restarts the phases of all of them.
void obj_cyber_light_standalone::step() {
    siner += 1;
    if (init == 0) {
        init = 1;
        int i = 0;
        for (eng::Instance* l : eng::world().snapshot(&obj_cyber_light_standalone::static_type()))
            if (l->is_alive()) static_cast<obj_cyber_light_standalone*>(l)->siner = 4.0 * i++;
        depth += 1;
        wd = sprite_width() / 2;
    }
    image_alpha = 0.8 + 0.2 * std::sin(siner / 12);
}

VEL_REGISTER(obj_cyber_hole_lights) {}
obj_cyber_hole_lights::obj_cyber_hole_lights() { sprite_index = fx::spr("spr_cyber_hole_lights"); }
void obj_cyber_hole_lights::create() {
    depth = 999000;
    total_width = eng::sprite_get_width(sprite_index) * image_xscale;
}
// The strip is 40 pixels tall, and its right edge is inclusive, hence the -1. The frame advances
// once in 16 draws.
void obj_cyber_hole_lights::draw() {
    animsiner += 1;
    fx::tiled(sprite_index, animsiner / 16, x, y, x, y, x + total_width - 1, y + 39, 1, 1,
              eng::c_white, 1);
}

VEL_REGISTER(obj_cyber_tree_spin) {}
obj_cyber_tree_spin::obj_cyber_tree_spin() { sprite_index = fx::spr("spr_cyber_tree_black"); }
void obj_cyber_tree_spin::draw() {
    animsiner += 1;
    eng::draw_sprite_ext(fx::spr("spr_cyber_tree_black"), animsiner / 8, x, y, image_xscale,
                         image_yscale, 0, eng::c_white, image_alpha);
}

VEL_REGISTER(obj_pobaarrow) {}
obj_pobaarrow::obj_pobaarrow() { sprite_index = fx::spr("spr_slideArrow"); }
void obj_pobaarrow::create() { depth = 1000000; }
// The second arrow runs 10 draws ahead of the first, so the blink seems to run along the pair.
// Taking the absolute value keeps alpha between 0 and 1 and gives a blink about every 63 draws.
void obj_pobaarrow::draw() {
    timer += 1;
    const int a = fx::spr("spr_slideArrow");
    eng::draw_sprite_ext(a, 0, x, y, 2, -2, 0, eng::c_white, std::fabs(std::sin(timer / 20)));
    eng::draw_sprite_ext(a, 0, x + sprite_width() + 10, y, 2, -2, 0, eng::c_white,
                         std::fabs(std::sin((timer + 10) / 20)));
}

VEL_REGISTER(obj_beatbullet_wall) {}
// Once plot has reached 60 the wall removes itself as it is created; a wall already standing isn't
// checked again.
void obj_beatbullet_wall::create() {
    if (global.plot >= 60) instance_destroy();
}
void obj_beatbullet_wall::draw() {
    depth = 900000;
    siner += 0.5;
    // The columns rise from the foot of the barrier they stand for, so they dance over the
    // field the player cannot pass and not over the wall above it.
    y = bottom - 10;
    const int b = fx::spr("spr_beatbullet_smol");
    for (int i = 0; i < 10; ++i) {
        // The two strands use opposite offsets of up to 40 pixels and cross wherever the sine is
        // 0. Adding i shifts each row's phase, which makes the columns twist.
        const double s = 40 * std::sin(i + siner / 4);
        eng::draw_sprite_ext(b, 0, x + s, y - 30 * i, 2, 2, 90, eng::c_white, 0.8);
        eng::draw_sprite_ext(b, 0, x - s, y - 30 * i, 2, 2, -90, eng::c_white, 0.8);
    }
    // With the simplifyvfx flag at 1 the side posts hold alpha 0.9; otherwise they flicker between
    // 0.8 and 1.
    const bool calm = fx::flag(simplifyvfx) == 1;
    for (int i = 0; i < 4; ++i) {
        const double a = calm ? 0.9 : 0.9 + 0.1 * std::sin(siner / 4 + i);
        eng::draw_sprite_ext(b, 0, x + 60, y - 30 * i, 2, 2, 90, eng::c_white, a);
        eng::draw_sprite_ext(b, 0, x - 60, y - 30 * i, 2, 2, -90, eng::c_white, a);
    }
}
