/*
 * Runs a scrolling backdrop that sends up streaks, dots, stars and ellipses from below the view,
 * plus a separate two-layer speed-line burst. The controller does its work in advance, called from
 * draw, or from end_step while drawing is off. New pieces copy the controller's alpha and depth
 * when made, then rise on their own until they pass their limit. When the controller is destroyed,
 * its looping drone passes to obj_anime_bg_ending, which fades and stops it.
 */
#include "game/fx/speedlines.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/render/draw.h"
#include "game/core/sound.h"
#include "game/fx/fx_util.h"

VEL_REGISTER(obj_anime_bg_controller) {}
void obj_anime_bg_controller::create() {
    image_alpha = 0;
    depth = 2;
    set_vspeed(-30);
    sprite_index = fx::spr("spr_anime_bg");
    image_speed = 0;
}

void obj_anime_bg_controller::end_step() {
    // Keeps the timer, sounds and new pieces going while drawing is off, without painting.
    if (fx::drawing_off()) advance(false);
}
void obj_anime_bg_controller::draw() { advance(true); }

namespace {
template <class T>
void spawn(double x, eng::Color c, bool tint) {
    // Pieces start 652 or more below the view's top, so they rise into sight. The colour is used
    // only when tint is set; the 0 passed for dots and stars is ignored.
    auto* p = eng::instance_create<T>(x, fx::view_y() + 652 + eng::irandom(32));
    if (tint) p->image_blend = c;
}
}  // namespace

void obj_anime_bg_controller::advance(bool paint) {
    timer += 1;
    x = fx::view_x();
    // create sets image_alpha to 0 and nothing in this class raises it, so the drone waits until
    // it has been raised from outside. init keeps the loop from starting twice.
    if (init == 0 && image_alpha > 0.1) {
        init = 1;
        dronesfx = snd_loop(snd_find("snd_anime_bg_drone"));
        // Silenced at once first, so the climb to 0.5 starts from nothing.
        snd_volume(dronesfx, 0, 0);
        snd_volume(dronesfx, 0.5, 60);
        snd_pitch(dronesfx, 0.1);
    }
    if (init == 1) {
        linesfxtimer += 1;
        if (linesfxtimer >= 4) {
            linesfxtimer = 0;
            snd_play_x(snd_find("snd_anime_bg_whoosh"), 0.3, 0.6 + eng::random(0.6));
        }
    }
    // Faded out, its two screens of backdrop would blend nothing onto what lies under them.
    const bool shows = image_alpha > 0 || !eng::get_blend_enable() || eng::get_blend_mode() != eng::bm_normal;
    // With blending off or in another mode, even alpha 0 can change pixels, so the backdrop is
    // then still drawn.
    if (paint && shows) {
        eng::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, eng::c_white, image_alpha);
        eng::draw_sprite_ext(sprite_index, 0, x, y + 480, 1, 1, 0, eng::c_white, image_alpha);
    }
    // With the view at 0, y falls by 30 a step and first passes -450 at -480. There the second
    // copy sits at 0, so going back to 0 shows the same picture; in room_dw_mansion_top y becomes
    // -30 instead.
    if (y < fx::view_y() - 450) y = fx::in_room("room_dw_mansion_top") ? y + 450 : 0;
    const double vx = fx::view_x();
    const eng::Color pink = eng::Color(c_extra), yellow = eng::c_yellow;
    const int t = int(timer);
    auto dot = [&](int lo, int hi) {
        spawn<obj_anime_bg_dot>(vx + eng::irandom_range(lo, hi), 0, false);
    };
    auto line = [&](int lo, int hi, eng::Color c) {
        spawn<obj_anime_bg_line>(vx + eng::irandom_range(lo, hi), c, true);
    };
    auto ellipse = [&](int lo, int hi, eng::Color c) {
        spawn<obj_anime_bg_ellipse>(vx + eng::irandom_range(lo, hi), c, true);
    };
    auto star = [&](int lo, int hi) {
        spawn<obj_anime_bg_star>(vx + eng::irandom_range(lo, hi), 0, false);
    };
    // One cycle is 25 calls and makes 18 pieces: 4 dots, 3 stars, 4 ellipses and 7 lines. Several
    // can share a count, as at 22 with one dot and two lines. The timer must move in whole steps
    // of 1, or counts would be skipped.
    if (t == 2) dot(0, 70);
    if (t == 5) dot(70, 140);
    if (t == 22) dot(570, 640);
    if (t == 25) dot(500, 570);
    if (t == 10) star(0, 320);
    if (t == 15) star(320, 640);
    if (t == 20) star(0, 640);
    if (t == 2 || t == 8 || t == 14) ellipse(260, 380, pink);
    if (t == 20) ellipse(0, 640, yellow);
    if (t == 2 || t == 12 || t == 22) line(20, 140, pink);
    if (t == 7 || t == 17 || t == 22) line(500, 620, pink);
    if (t == 10) line(0, 640, yellow);
    if (t >= 25) timer = 0;
}

void obj_anime_bg_controller::destroy() {
    if (init == 1) {
        const double drone = dronesfx;
        // The drone goes in through the initialiser because the new object's create already reads
        // it. If the loop never started, no ending object is made.
        eng::world().create<obj_anime_bg_ending>(
            x, y, [drone](obj_anime_bg_ending& e) { e.drone = drone; });
    }
}

VEL_REGISTER(obj_anime_bg_piece) {}
void obj_anime_bg_piece::create() {
    image_speed = 0;
    auto* c = eng::find<obj_anime_bg_controller>();
    depth = c ? c->depth - 1 : 1;
    // Pieces made without a backdrop (a scene's own lines) show fully.
    image_alpha = c ? c->image_alpha : 1;
}
void obj_anime_bg_piece::step() {
    // The limit is a room height, not one relative to the view. An ellipse starting at 652 and
    // moving 120 a step is at -68 after six moves, past its limit of -48.
    if (y < limit()) instance_destroy();
}

VEL_REGISTER(obj_anime_bg_ellipse) {}
void obj_anime_bg_ellipse::create() {
    // The base create has to come first, as it sets the alpha that is reduced below: a controller
    // at 1 gives an ellipse at 0.5.
    obj_anime_bg_piece::create();
    sprite_index = fx::spr("spr_anime_bg_ellipse");
    set_vspeed(-120);
    image_xscale = 1;
    image_yscale = 1.7;
    image_alpha -= 0.5;
}
VEL_REGISTER(obj_anime_bg_star) {}
void obj_anime_bg_star::create() {
    obj_anime_bg_piece::create();
    sprite_index = fx::spr("spr_anime_bg_star");
    set_vspeed(-60);
    image_angle = eng::random(360);
}
VEL_REGISTER(obj_anime_bg_dot) {}
void obj_anime_bg_dot::create() {
    obj_anime_bg_piece::create();
    sprite_index = fx::spr("spr_anime_bg_dot");
    set_vspeed(-60);
    image_angle = eng::random(360);
    image_xscale = eng::random_range(0.8, 1.0);
    image_yscale = eng::random_range(0.8, 1.0);
}
VEL_REGISTER(obj_anime_bg_line) {}
void obj_anime_bg_line::create() {
    obj_anime_bg_piece::create();
    sprite_index = fx::spr("spr_anime_bg_line");
    set_vspeed(-180);
    image_xscale = 0.5;
}

VEL_REGISTER(obj_anime_bg_ending) {}
void obj_anime_bg_ending::create() {
    if (drone < 0) return;
    snd_volume(drone, 0, 30);
    // Same length as the fade, so the loop is stopped only once it is silent.
    alarm[0] = 30;
}
void obj_anime_bg_ending::alarm_event(int n) {
    if (n != 0) return;
    snd_stop(drone);
    instance_destroy();
}

VEL_REGISTER(obj_fx_speedlines) {}
void obj_fx_speedlines::create() {
    depth = 5;
    sprite_index = fx::spr("spr_fx_speedlines");
    image_speed = 0;
}
void obj_fx_speedlines::draw() {
    if (flashframe == 1) depth = -1000;
    const double px = fx::view_x() + fx::view_w() / 2;
    // Halfway between the view's centre and this object's y: a centre of 240 and a y of 300 give
    // 270. Its x is not used.
    const double py = ((fx::view_y() + fx::view_h() / 2) + y) / 2;
    eng::draw_sprite_ext(sprite_index, 0, px, py, 2 * flipB, 2 * flipA, image_angle,
                         flashframe == 1 ? eng::Color(8421504) : eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, 1, px, py, 2 * flipA, 2 * flipB, -image_angle,
                         eng::Color(15379086), 1);
    // The flips run (1, 1), (-1, 1), (-1, -1), (1, -1) and back, with a quarter turn after every
    // second draw, so the lines flicker without extra frames.
    if (flipA == flipB) {
        flipA = -flipA;
    } else {
        flipB = -flipB;
        image_angle += 90;
    }
    // A flash frame lasts for a single draw.
    if (flashframe == 1) instance_destroy();
}
