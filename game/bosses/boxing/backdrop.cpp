#include "game/bosses/boxing/backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/bosses/boxing/intro.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_boxingqueen_black_bg) {}
VEL_REGISTER(obj_3d_bg_effect) {}
VEL_REGISTER(obj_bg_square) {}
VEL_REGISTER(o_boxing_black_battle_bg) {}

void obj_boxingqueen_black_bg::create() { depth = 1002; }

void obj_boxingqueen_black_bg::draw() {
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(1);
    eng::draw_rectangle(x, y, x + 9999, y + 9999, false);
}

// ---- the corridor ----

void obj_3d_bg_effect::create() { depth = 1000; }

void obj_3d_bg_effect::cleanup() {
    if (wall >= 0 && eng::surface_exists(int(wall))) eng::surface_free(int(wall));
    wall = -1;
}

void obj_3d_bg_effect::end_step() {
    if (drawing_off()) update(false);
}

void obj_3d_bg_effect::draw() { update(true); }

void obj_3d_bg_effect::update(bool paint) {
    if (paint && drawn == 0) {
        drawn = 1;
        depth = 998;
        cleanup();
    }
    if (!eng::exists<obj_thrash_intro>() && !eng::exists<obj_thrash_transformation_transition>()) {
        if (flag(velflags::simplifyvfx) == 1) slow_down = 1;
        else rectsiner += 1.4;
        siner += 1.4;
    }
    const double sd = slow_down;
    eng::with<obj_bg_square>([sd](obj_bg_square& s) { s.slow_down = sd; });
    if (rectsiner >= 20) {
        obj_bg_square* sheet = nullptr;
        eng::with<obj_bg_square>([&sheet](obj_bg_square& s) {
            if (!sheet && s.parked == 1) sheet = &s;
        });
        if (!sheet) sheet = eng::instance_create<obj_bg_square>(0, 115);
        sheet->restart();
        sheet->slow_down = slow_down;
        sheet->depth = depth + 1;
        rectsiner = 0;
    }
    if (siner >= 1000) siner -= 500;
    if (!paint) return;
    if (wall < 0 || !eng::surface_exists(int(wall))) wall = eng::surface_create(320, 480);
    const int strip = spr("spr_boxing_corridor_strip");
    eng::surface_set_target(int(wall));
    double prev = 0, src = siner;
    auto slice = [&](double i) {
        const double len = i - i * i / 48;
        const double w = std::fabs(prev - len) / 2;
        prev = len;
        src -= w;
        eng::draw_sprite_part_ext(strip, 0, src, 0, w, 142, 275 + len, i / 16 - i * i / 100 + 120, 2,
                                  0.9 * i * i * i / 819200, eng::c_white, 0.8);
    };
    for (int i = 45; i <= 90; ++i) slice(i);
    for (double i = 91; i <= 143.5; i += 0.5) slice(i);
    eng::surface_reset_target();
    eng::draw_surface_ext(int(wall), 0, 0, 1, 1, 0, eng::c_white, 1);
    eng::draw_surface_ext(int(wall), 640, 0, -1, 1, 0, eng::c_white, 1);
}

// ---- the blue sheets ----

void obj_bg_square::create() {
    depth = 999;
    image_alpha = 0;
}

void obj_bg_square::restart() {
    parked = siner = 0;
    image_alpha = 0;
    x = 0;
    y = 115;
    visible = true;
}

void obj_bg_square::step() {
    if (parked == 1) return;
    image_alpha = std::min(image_alpha + 0.01, 0.15);
    if (slow_down != 1) siner += 1;
    y = 115 + siner * siner * siner / 2048;
    if (y >= 640) parked = 1, visible = false;
}

void obj_bg_square::draw() {
    eng::draw_set_colour(eng::make_color_rgb(0, 0, 255));
    eng::draw_set_alpha(image_alpha);
    eng::draw_rectangle(x, y, x + 640, y + 640, false);
    eng::draw_set_alpha(1);
}

// ---- the dimming ----

void o_boxing_black_battle_bg::create() { image_alpha = 0; }

void o_boxing_black_battle_bg::end_step() {
    if (drawing_off()) update(false);
}

void o_boxing_black_battle_bg::draw() { update(true); }

void o_boxing_black_battle_bg::update(bool paint) {
    if (global.boxingphase == 2) image_alpha = std::min(image_alpha + 0.05, 0.5);
    else if (image_alpha > 0) image_alpha = std::max(image_alpha - 0.05, 0.0);
    if (!paint) return;
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(image_alpha);
    eng::draw_rectangle(0, -2000, 2000, 2000, false);
    eng::draw_set_alpha(1);
}
