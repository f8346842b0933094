/*
 * Two props draw themselves here. The goggle static keeps two room-sized surfaces that its step
 * creates and its draw fills, so nothing shows before the first step. The train is a set of
 * per-car arrays, filled in create from one table, and a state number, con, that advance moves on
 * once per draw event. place has to follow a change of a rider's sprite, because its offsets come
 * from the sprite's size. At con 3 the train just waits, and setting con to 4 sends it off.
 */
#include "game/story/finale/coaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_queen_static) {}
VEL_REGISTER(obj_ulwickcoaster_event) {}

// ---- the static in the goggles ----

void obj_ch2_queen_static::create() {
    image_alpha = 0;
    scr_depth(*this);
}

void obj_ch2_queen_static::step() {
    const int w = eng::world().room_width(), h = eng::world().room_height();
    if (!eng::surface_exists(int(goggles_surface))) goggles_surface = eng::surface_create(w, h);
    if (!eng::surface_exists(int(static_surface))) static_surface = eng::surface_create(w, h);
    offset_x -= 2;
    offset_y += 2;
}

// Subtracting the goggles from opaque black leaves a mask with a hole in the goggles' shape.
// Subtracting that mask from the tiled static then clears the static everywhere but in the hole.
void obj_ch2_queen_static::draw() {
    const int gs = int(goggles_surface), ss = int(static_surface);
    if (!eng::surface_exists(gs) || !eng::surface_exists(ss)) return;
    const int goggles = spr("spr_cutscene_27_queen_static_goggles");
    eng::surface_set_target(gs);
    eng::draw_clear_alpha(eng::c_black, 1);
    eng::set_blend_mode(eng::bm_subtract);
    eng::draw_sprite_ext(goggles, 0, x, y, 2, 2, 0, eng::c_white, 1);
    eng::set_blend_mode(eng::bm_normal);
    eng::surface_reset_target();
    eng::surface_set_target(ss);
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::draw_sprite_tiled_ext(spr("spr_cutscene_27_static"), 0, offset_x, offset_y, 2, 2, eng::c_white, 1);
    eng::set_blend_mode(eng::bm_subtract);
    eng::draw_surface(gs, 0, 0);
    eng::set_blend_mode(eng::bm_normal);
    eng::surface_reset_target();
    // image_alpha doubles as a clock that runs to 3 by 0.02 a draw: black goggles at 0, static
    // fully in at 1 after 50 draws, held until 2, black again at 3.
    eng::draw_surface_ext(ss, 0, 0, 1, 1, 0, eng::c_black, 1);
    eng::draw_surface_ext(ss, 0, 0, 1, 1, 0, eng::c_white, std::clamp(image_alpha, 0.0, 1.0));
    eng::draw_surface_ext(ss, 0, 0, 1, 1, 0, eng::c_black, std::clamp(image_alpha - 2, 0.0, 1.0));
    if (image_alpha < 3) image_alpha += 0.02;
}

void obj_ch2_queen_static::cleanup() {
    for (double s : {goggles_surface, static_surface})
        if (eng::surface_exists(int(s))) eng::surface_free(int(s));
    // The handles go back to -4 so that a later call finds nothing to free.
    goggles_surface = static_surface = -4;
}

// ---- the coaster train ----

namespace {
struct CarSetup {
    const char* rider;
    double xscale, ox, oy;
    double recruit;
};
// Cars 1 to 3 stay empty until the heroes land in them.
const CarSetup cars[kCoasterCars] = {
    {"spr_ulwick_coaster_rider", 2, 0, 0, 0},
    {"spr_ulwick_coaster_empty", 2, 0, 0, 0},
    {"spr_ulwick_coaster_empty", 2, 0, 0, 0},
    {"spr_ulwick_coaster_empty", 2, 0, 0, 0},
    {"spr_ulwick_coaster_guest_a", -2, 0, 0, 0},
    {"spr_ulwick_coaster_guest_b", 2, 0, 0, 0},
    {"spr_ulwick_coaster_guest_c", -2, 20, 0, 0},
    {"spr_ulwick_coaster_guest_d", 2, 36, 120, 0},
    {"spr_wezzolance_idle", -2, 0, 0, 30},
    {"spr_clikkit_idle", -2, 0, 5, 31},
    {"spr_zinkat_idle", -2, -10, 0, 32},
    {"spr_zipcoil_idle", -2, 0, 40, 33},
    {"spr_nibbet_idle", -2, -15, -15, 34},
    {"spr_pobapobaden_idle", -2, -20, 30, 35},
    {"spr_tuxlet_idle", -2, 10, -10, 36},
    {"spr_zipzipcoil_idle", -2, 10, 25, 40},
    {"spr_zinkat_manager_idle", -2, 10, 0, 42},
    {"spr_nibbetwheel_idle", -2, 5, 0, 44},
    {"spr_ulwick_coaster_hacker", 2, 35, 50, 500},
    {"spr_ulwick_coaster_walker", -2, -30, 30, 900},
};
const char* landing[3] = {"spr_ulwick_coaster_vrell_land", "spr_ulwick_coaster_zunka_land", "spr_ulwick_coaster_akwen_land"};
const char* seated[3] = {"spr_ulwick_coaster_vrell_sit", "spr_ulwick_coaster_zunka_sit", "spr_ulwick_coaster_akwen_sit"};
}  // namespace

// Ids 500 and 900 have flags of their own and must be tested before the general rule, which would
// read flags 1100 and 1500 for them. Id 30 reads flag 630.
bool obj_ulwickcoaster_event::rider_shown(int i) const {
    const double id = coasterRecruitID[size_t(i)];
    if (id == 500) return flag(velflags::hackerrecruited) == 1;
    if (id == 900) return flag(velflags::walkerrecruited) == 1;
    if (id > 0) return flag(600 + int(id)) == 1;
    return coasterSprite[size_t(i)] != spr("spr_ulwick_coaster_empty");
}

void obj_ulwickcoaster_event::place(int i) {
    const size_t k = size_t(i);
    const int s = int(coasterSprite[k]);
    const double w = eng::sprite_get_width(s), h = eng::sprite_get_height(s);
    // At scale 2 a sprite 40 wide and 30 high covers 80 by 60. With a top-left origin dx is 25
    // unmirrored or 105 mirrored, both spanning 25 to 105, and dy is -16, so the rider is centred
    // on 65 with its feet at 44.
    dx[k] = coasterXscale[k] < 0 ? 65 + w : 65 - w;
    dy[k] = 44 - 2 * h;
    coasterVisible[k] = rider_shown(i) ? 1 : 0;
}

void obj_ulwickcoaster_event::create() {
    x = camerax() - 140;
    y = cameray() + 480;
    depth = -100;
    for (int i = 0; i < kCoasterCars; ++i) {
        const size_t k = size_t(i);
        coasterSprite[k] = spr(cars[i].rider);
        coasterImageIndex[k] = 0;
        coasterImageSpeed[k] = (i >= 1 && i <= 3) ? 0 : 0.25;
        // Two ticks of difference per car shift the bob by a quarter radian, so it runs along the
        // train as a wave.
        coasterSiner[k] = 2 * i;
        coasterX[k] = cars[i].ox;
        coasterY[k] = cars[i].oy;
        coasterXscale[k] = cars[i].xscale;
        coasterRecruitID[k] = cars[i].recruit;
        coasterCarVisible[k] = 1;
    }
    coasterImageIndex[7] = 6;
    coasterImageSpeed[7] = 0;
    for (int i = 0; i < kCoasterCars; ++i) place(i);
    // The walker's car comes only with the walker.
    coasterCarVisible[19] = flag(velflags::walkerrecruited) == 1 ? 1 : 0;
}

void obj_ulwickcoaster_event::draw() { advance(true); }

void obj_ulwickcoaster_event::advance(bool paint) {
    if (con == 0) {
        const char* names[3] = {"vrell", "zunka", "akwen"};
        const char* falls[3] = {"spr_vrell_fall_d_dw", "spr_zunka_dw_fall_d", "spr_akwen_jump"};
        for (int i = 0; i < 3; ++i) {
            // These spots serve only where no actor of that name is found.
            double ax = camerax() + 200 + 80 * i, ay = cameray() + 200;
            eng::with<obj_actor>([&](obj_actor& a) {
                if (a.name == names[i]) ax = a.x, ay = a.y;
            });
            obj_marker* m = scr_marker(ax, ay, spr(falls[i]));
            m->image_xscale = m->image_yscale = 2;
            m->depth = 0;
            m->set_vspeed(2);
            m->set_hspeed(-5);
            m->gravity = 0.2;
            m->image_speed = 0.25;
            fallmarker[size_t(i)] = m->id;
        }
        con = 0.5;
    } else if (con == 0.5) {
        // Losing 1 a step from 36, the train can cover about 600 pixels, more than the 500 from
        // its start at -140 to the catch at 360. A lower speed or a higher friction could stop it
        // short, and con would stay at 1.
        set_hspeed(36);
        friction = 1;
        con = 1;
    } else if (con == 1) {
        if (x >= camerax() + 360) {
            for (double id : fallmarker)
                if (eng::Instance* m = inst(id)) m->instance_destroy();
            timer = 0;
            con = 2;
            for (int i = 1; i <= 3; ++i) {
                coasterSprite[size_t(i)] = spr(landing[i - 1]);
                place(i);
                coasterVisible[size_t(i)] = 1;
            }
        }
    } else if (con == 2) {
        timer += 1;
        if (timer >= 15) {
            for (int i = 1; i <= 3; ++i) {
                coasterSprite[size_t(i)] = spr(seated[i - 1]);
                place(i);
                coasterVisible[size_t(i)] = 1;
            }
            con = 3;
            timer = 0;
        }
    } else if (con == 3) {
        timer += 1;
    } else if (con == 4) {
        set_hspeed(4);
        // Negative friction adds speed, so the train pulls away faster and faster.
        friction = -0.5;
        con = 5;
    }
    // Closes 9% of the gap per call: from 480 below the view's top the first move is 18 pixels, to
    // 462.
    if (con == 1 || con == 2) y += (cameray() + 280 - y) * 0.09;
    const int front = spr("spr_ulwick_coaster_front");
    for (int i = 0; i < kCoasterCars; ++i) {
        const size_t k = size_t(i);
        // Counted even when nothing is painted, so the bob and the frames don't depend on paint.
        coasterSiner[k] += 1;
        if (!paint) continue;
        const double bob = std::sin(coasterSiner[k] / 8) * 4;
        if (coasterVisible[k])
            eng::draw_sprite_ext(int(coasterSprite[k]), coasterImageIndex[k] + coasterSiner[k] * coasterImageSpeed[k],
                                 x + coasterX[k] - 100 * i + dx[k] - 30, y + bob + coasterY[k] + dy[k] + 4, coasterXscale[k], 2, 0,
                                 eng::c_white, 1);
        // Drawn after the rider so that the car's front covers it. The front ignores
        // coasterImageIndex: car 7's rider holds frame 6 while its front holds frame 0.
        if (coasterCarVisible[k])
            eng::draw_sprite_ext(front, coasterSiner[k] * coasterImageSpeed[k], 130 + x - 100 * i, y + bob, -2, 2, 0, eng::c_white, 1);
    }
}
