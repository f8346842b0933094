/*
 * Turns the robot's `specialcon` into a running mode, carries it through the punches and draws the
 * result. aura_step sets the mode's flag and multipliers during a 30-frame count,
 * mode_punch_landed raises them or leaves burst and flash requests on the robot, and mode_expiry
 * clears them. The particle and drawing code reads the same fields, and drawing also advances the
 * fades, so draw_robot must run once per frame. The icon ring lives apart: a controller holds six
 * icon ids, and mode_expiry sets its state to 1 to make it leave.
 */
#include "game/bosses/boxing/modes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/present/dmgwriter.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/intro.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/core/flags.h"
#include "game/util/helpers.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_rotating_sprites_controller) {}
VEL_REGISTER(obj_rotating_sprite) {}

using boxing::Sfx;

namespace {

struct Aura {
    eng::Color first, second;
};
// By `specialcon` 1 to 6.
constexpr Aura kAura[6] = {
    {eng::c_red, eng::c_yellow},
    {eng::c_blue, eng::make_color_rgb(0, 128, 128)},
    {eng::c_white, eng::c_yellow},
    {eng::c_yellow, eng::c_yellow},
    {eng::c_white, eng::make_color_rgb(255, 160, 64)},
    {eng::make_color_rgb(0, 128, 0), eng::c_lime},
};
constexpr eng::Color kDuckPink = eng::make_color_rgb(255, 90, 195);

// While either of these exists, aura_step holds its count where it stands and draw_robot draws
// nothing.
bool intro_running() {
    return eng::exists<obj_thrash_intro>() || eng::exists<obj_thrash_transformation_transition>();
}

// Runs on the aura's first frame only, since aura_step calls it again on the later ones and a
// refill there would undo punches already spent. A null `ring_sprite` means a mode without icons,
// and a ring that still exists is not doubled.
void mode_on(o_boxingcontroller& r, double punches, const char* ring_sprite) {
    if (r.specialcontimer == 0) {
        r.special_punch_count = punches;
        r.special_punch_turns = 3;
        if (ring_sprite && !eng::exists<obj_rotating_sprites_controller>()) {
            auto* ring = eng::instance_create<obj_rotating_sprites_controller>(r.x + 38, r.y - 96);
            const int s = spr(ring_sprite);
            for (int k = 1; k <= 6; ++k)
                if (auto* p = eng::get<obj_rotating_sprite>(int(ring->piece(k)))) p->sprite_index = s;
        }
    }
}

void self_fix(o_boxingcontroller& r) {
    // Taken before the heal below, so the number shows what is really gained: at 130 of 160 HP it
    // reads 30, not 100.
    const double shown = std::min(100.0, global.maxhp[1] - global.hp[1]);
    eng::world().create<obj_dmgwriter>(r.x - 30, r.y - 75, [shown](obj_dmgwriter& w) {
        w.damage = shown;
        w.type = 3;
        w.delay = 8;
    });
    // The robot's own health count and the party HP entry are raised together, each capped by its
    // own maximum.
    r.health_count = std::min(r.health_count + 100, r.health_count_max);
    global.hp[1] = std::min(global.hp[1] + 100, global.maxhp[1]);
    boxing::play(Sfx::heal, r.arcade == 1);
}

o_boxingflame* particle(double fx, double fy, bool laser) {
    auto* p = eng::instance_create<o_boxingflame>(fx, fy);
    p->sprite_index = spr(laser ? "spr_boxing_laser_square" : "spr_boxing_flame");
    p->dustmode = laser ? 1 : 0;
    return p;
}

// One frame of a mode's particles at the fist: one now and then while `on`, eight at once
// after a landed punch, then a short pause.
void fist_stream(double& timer, double& punch, bool on, double fx, double fy, bool laser) {
    timer += 1;
    // While `on`, a particle leaves on each third call. The timer also runs while off, so a mode
    // that has just started usually emits at once.
    if (on && timer >= 3) {
        timer = 0;
        auto* p = particle(fx, fy, laser);
        p->set_direction(boxing::fx_random(360));
        p->set_speed(2);
        p->friction = 0.1;
    }
    // The burst does not ask for `on`, so a punch that landed just before the mode ended still
    // gets its eight particles, 45 degrees apart from a random start.
    if (punch != 1) return;
    const double dir = boxing::fx_random(360);
    for (int k = 0; k < 8; ++k) {
        auto* p = particle(fx, fy, laser);
        p->set_direction(dir + 45 * k);
        p->set_speed(6);
        p->friction = 0.2;
    }
    punch = 0;
    // From -10 the timer needs 13 more calls to reach 3, which makes the pause after a burst.
    timer = -10;
}

// A flat silhouette of the sprite in `colour`.
void silhouette(int sprite, double frame, const o_boxingcontroller& r, double xs, double ys, eng::Color colour,
                double alpha) {
    // Fog replaces the sprite's colours but keeps its shape and alpha. It must go off again, or
    // whatever is drawn next would be tinted too.
    eng::set_fog(true, colour);
    eng::draw_sprite_ext(sprite, frame, r.x, r.y, xs, ys, 0, eng::c_white, alpha);
    eng::set_fog(false);
}

// The pulse of the turbo and sword overlays: up by `step` to above `top`, back down below 0.
void pulse(double& alpha, double& state, double step, double top) {
    if (state == 0) {
        alpha += step;
        if (alpha > top) state = 1;
    } else {
        alpha -= step;
        if (alpha < 0) state = 0;
    }
}

}  // namespace

namespace boxing {

// One step of the flag moves the hue by 8, so a flag of 4 gives hue 32 at full saturation and
// brightness.
eng::Color head_colour() { return eng::Color(scr_make_color_hsv(flag(velflags::thrashhue_head) * 8, 255, 255)); }

void aura_step(o_boxingcontroller& r) {
    if (r.specialcon < 1 || intro_running()) return;
    const int con = int(r.specialcon);
    switch (con) {
        case 1:
            r.flameactive = 1;
            r.damage_multiplier = 1.5;
            mode_on(r, 16, nullptr);
            break;
        case 2:
            r.swordactive = 1;
            r.damage_multiplier = 1.2;
            mode_on(r, 16, "spr_rotating_sprite1");
            break;
        case 3:
            r.laseractive = 1;
            r.damage_multiplier = 1.1;
            r.punch_speed_multiplier = 1.3;
            mode_on(r, 32, "spr_rotating_sprite2");
            break;
        case 4:
            r.duckactive = 1;
            mode_on(r, 16, "spr_rotating_sprite3");
            break;
        case 5:
            r.turboactive = 1;
            mode_on(r, 999, nullptr);
            break;
        case 6:
            // A heal, not a mode: it acts on the first frame and the rest of the count only plays
            // the aura.
            if (r.specialcontimer == 0) self_fix(r);
            break;
        default: break;
    }
    r.specialcontimer += 1;
    // The count is cleared in the same call that reaches 30, so drawing sees 1 to 29. With
    // `specialcon` 8 in phase 2 it ends on its first frame.
    if (r.specialcontimer >= 30 || (con == 8 && global.boxingphase == 2)) {
        r.specialcontimer = 0;
        r.specialcon = 0;
        r.image_index = 0;
    }
}

// Waits for the robot to be idle in all three state counters, so a mode does not vanish in the
// middle of a movement.
void mode_expiry(o_boxingcontroller& r) {
    if (r.dodgecon != 0 || r.hurtcon != 0 || r.duckcon != 0) return;
    const bool any = r.flameactive == 1 || r.swordactive == 1 || r.laseractive == 1 || r.duckactive == 1 ||
                     r.turboactive == 1;
    // Either counter falling below 1 ends the mode. Turbo starts with 999 punches, so in practice
    // its 3 turn marks decide.
    if (!any || (r.special_punch_count >= 1 && r.special_punch_turns >= 1)) return;
    r.flameactive = r.swordactive = r.laseractive = r.duckactive = r.turboactive = 0;
    r.damage_multiplier = r.punch_speed_multiplier = 1;
    eng::with<obj_rotating_sprites_controller>([](obj_rotating_sprites_controller& c) { c.state = 1; });
}

bool fist_point(double frame, double drawflip, double& dx, double& dy) {
    // Indexed by whole body frame as {has a point, x, y}; frame 5 has none. The x offset is
    // mirrored when the robot is drawn flipped: frame 0 gives -38, or 38 flipped.
    static constexpr double kPoints[7][3] = {{1, -38, -90},  {1, -20, -82}, {1, -14, -162}, {1, -20, -82},
                                             {1, -18, -110}, {0, 0, 0},     {1, -62, -70}};
    const int f = int(std::floor(frame));
    if (f < 0 || f > 6 || kPoints[f][0] == 0) return false;
    dx = drawflip == 1 ? -kPoints[f][1] : kPoints[f][1];
    dy = kPoints[f][2];
    return true;
}

void mode_particles(o_boxingcontroller& r) {
    double dx, dy;
    // Leaving early also freezes both timers and keeps a pending burst, which then fires on the
    // next frame that has a fist point.
    if (r.swordactive == 1 || !fist_point(r.image_index, r.drawflip, dx, dy)) return;
    const double px = r.x + dx, py = r.y + dy;
    fist_stream(r.flametimer, r.flamepunch, r.flameactive == 1, px, py, false);
    fist_stream(r.lasertimer, r.laserpunch, r.laseractive == 1, px, py, true);
}

void mode_punch_landed(o_boxingcontroller& r, bool act_heal) {
    if (r.flameactive == 1) r.flamepunch = 1;
    if (r.laseractive == 1) r.laserpunch = 1;
    if (r.swordactive == 1) {
        // Successive hits climb 1.2, 1.3, 1.35 and so on to 1.6, then by 0.02 without a cap. The
        // 1e-9 margins absorb rounding in the repeated additions, which could otherwise grant one
        // more 0.05 step at 1.6.
        double& m = r.damage_multiplier;
        if (std::abs(m - 1.2) < 1e-9) m = 1.3;
        else if (m < 1.6 - 1e-9) m += 0.05;
        else m += 0.02;
    }
    if (r.duckactive == 1) {
        boxing::play(Sfx::duck, r.arcade == 1, fx_random_range(0.75, 1.25));
        r.color_fade_alpha = 1;
        if (!act_heal) global.hp[1] = std::min(global.hp[1] + 2, global.maxhp[1]);
    }
}

void laser_strike(o_boxingcontroller& r, bool missed) {
    // The jump comes first because the trail is measured from the new height: eight copies 8.75
    // pixels apart downwards, fading from alpha 1 to 0.3.
    r.y -= 30;
    r.laserpunchfadetimer = 10;
    const int white = spr("spr_bhero_white");
    for (int k = 0; k < 8; ++k) {
        eng::Instance* a = copy_of(r, 0.1, -1, r.drawflip == 1 ? -2 : 2);
        a->sprite_index = white;
        a->y = r.y + 70.0 * k / 8;
        a->image_alpha = (10.0 - k) / 10;
        a->image_yscale = 2;
    }
    if (missed) r.set_vspeed(-3);
}

void draw_robot(o_boxingcontroller& r) {
    if (intro_running()) return;
    const bool story = r.wireframe_boxing == 0;
    // Writes the pose back into the robot, so other code that reads its frame or flip sees the
    // defeated pose as well.
    if (story && r.dead > 0) {
        r.drawflip = 0;
        r.image_index = 7;
    }
    const double xs = r.image_xscale * (r.drawflip == 1 ? -1 : 1), ys = r.image_yscale;
    const double frame = r.image_index;
    eng::draw_sprite_ext(r.sprite_index, frame, r.x, r.y, xs, ys, 0, eng::c_white, 1);
    const int fr = int(std::floor(frame));
    // On these sword frames the separate head is left out, along with its overlays.
    const bool sword_frame = r.swordactive == 1 && fr >= 12 && fr <= 14;
    const bool head = story && !sword_frame;
    const int hs = int(r.headsprite);
    // The head sits on the body's neck: the head images are drawn from their own chin.
    const double hy = r.y - 120;
    auto draw_head = [&](eng::Color c, double a) {
        eng::set_fog(true, c);
        eng::draw_sprite_ext(hs, 0, r.x, hy, xs, ys, 0, eng::c_white, a);
        eng::set_fog(false);
    };
    if (head) {
        eng::draw_sprite_ext(hs, 0, r.x, hy, xs, ys, 0, eng::c_white, 1);
        // Adds the head colour on top of the plain head, which brightens it and keeps its shading.
        // Normal blending must be restored for the draws that follow.
        eng::set_blend_mode(eng::bm_add);
        eng::draw_sprite_ext(hs, 0, r.x, hy, xs, ys, 0, eng::Color(r.headcolor), 1);
        eng::set_blend_mode(eng::bm_normal);
    }
    if (r.laserpunchfadetimer > 0) {
        r.laserpunchfadetimer -= 1;
        if (head) draw_head(eng::c_white, r.laserpunchfadetimer / 10);
    }
    if (r.color_fade_alpha > 0) {
        // Lowered before use, so a landed duck punch that set it to 1 first shows at 0.9.
        r.color_fade_alpha -= 0.1;
        silhouette(r.sprite_index, frame, r, xs, ys, kDuckPink, r.color_fade_alpha);
        if (head) draw_head(kDuckPink, r.color_fade_alpha);
    }
    if (r.turboactive == 1) {
        pulse(r.turbo_fade_alpha, r.turbo_fade_state, 0.04, 0.3);
        silhouette(r.sprite_index, frame, r, xs, ys, eng::c_white, r.turbo_fade_alpha);
        if (head) draw_head(eng::c_white, r.turbo_fade_alpha);
    }
    if (r.swordactive == 1) {
        pulse(r.sword_fade_alpha, r.sword_fade_state, 0.08, 0.6);
        if (head) draw_head(eng::c_white, r.sword_fade_alpha);
    }
    const int con = int(r.specialcon);
    const double t = r.specialcontimer;
    if (con >= 1 && con <= 6 && story && t > 0) {
        // Rises to 0.5 by frame 8, holds, then falls from frame 15, where 1 - 15/30 is also 0.5,
        // so there is no jump.
        const double a = t < 15 ? std::min(t / 15, 0.5) : 1 - t / 30;
        const double s = std::fmod(t / 4, 2);
        silhouette(r.sprite_index, std::floor(9 + s), r, -2, 2 + std::abs(std::sin(t / 4)) / 2, kAura[con - 1].first, a);
        silhouette(r.sprite_index, std::floor(10 - s), r, -2, 2, kAura[con - 1].second, a / 2);
    } else if ((con == 7 || con == 8) && t > 0) {
        const int icon = spr(con == 7 ? "spr_bhero_item" : "spr_bhero_shield");
        // The icon opens over frames 2, 4, 6 and 8, then rests on 9. It stays opaque up to count
        // 10 and fades after that, to 0.5 at 20.
        const double f = t <= 4 ? 2 * t : 9;
        const double a = t <= 10 ? 1 : 1 - (t - 10) / 20;
        eng::draw_sprite_ext(icon, f, r.x - 12, r.y - 161, 2, 2, 0, eng::c_white, a);
    }
    eng::draw_set_alpha(1);
}

}  // namespace boxing

// ---- the ring of mode icons ----

namespace {
// Offsets from the anchor, which sits 38 right of the robot, so the control points span from 38
// right to 122 left of it.
constexpr double kOrbit[6][2] = {{0, 0}, {-64, 24}, {-96, 24}, {-160, 0}, {-96, -24}, {-64, -24}};
}

// `k` runs from 1 to 6 and is not checked; anything else reads outside the array.
double obj_rotating_sprites_controller::piece(int k) const {
    const double* p[6] = {&rotating_sprite_piece1, &rotating_sprite_piece2, &rotating_sprite_piece3,
                          &rotating_sprite_piece4, &rotating_sprite_piece5, &rotating_sprite_piece6};
    return *p[k - 1];
}

void obj_rotating_sprites_controller::create() {
    double* p[6] = {&rotating_sprite_piece1, &rotating_sprite_piece2, &rotating_sprite_piece3,
                    &rotating_sprite_piece4, &rotating_sprite_piece5, &rotating_sprite_piece6};
    static constexpr double kStart[6] = {0, 0.1666, 0.3333, 0.5, 0.66666, 0.8333};
    for (int k = 0; k < 6; ++k) {
        const double ax = x, ay = y, pr = kStart[k];
        auto* s = eng::world().create<obj_rotating_sprite>(x, y, [pr](obj_rotating_sprite& piece) { piece.progress = pr; });
        // Needs the path built in the icon's create() and the `progress` given above, so it comes
        // after both.
        s->place(ax, ay);
        *p[k] = double(s->id);
    }
}

void obj_rotating_sprites_controller::step() {
    const o_boxingcontroller* r = boxing::robot();
    // The robot's defeat dismisses the ring without waiting for mode_expiry.
    if (r && r->dead == 1) state = 1;
    if (state != 1) return;
    timer += 1;
    if (timer <= 24)
        for (int k = 1; k <= 6; ++k)
            if (auto* s = eng::get<obj_rotating_sprite>(int(piece(k)))) s->image_alpha -= 0.04;
    // With `f` at 2 the limit is 25, so removal comes on count 26, after 24 fade steps have
    // brought the alpha from 1 to about 0.04. The controller removes its icons before itself, as
    // they have no exit of their own.
    if (timer > 50 / f) {
        for (int k = 1; k <= 6; ++k)
            if (auto* s = eng::get<obj_rotating_sprite>(int(piece(k)))) s->instance_destroy();
        instance_destroy();
    }
}

void obj_rotating_sprite::create() {
    image_xscale = image_yscale = 0.1;
    image_speed = 0;
    // Each icon owns its path, and destroy() must free it because paths are not released with the
    // instance.
    const int p = eng::path_add();
    for (const auto& pt : kOrbit) eng::path_add_point(p, pt[0], pt[1]);
    eng::path_set_closed(p, true);
    eng::path_set_kind(p, true);
    path = p;
}

void obj_rotating_sprite::place(double ax, double ay) {
    anchor_x = ax;
    anchor_y = ay;
    x = ax + eng::path_get_x(int(path), progress);
    y = ay + eng::path_get_y(int(path), progress);
}

void obj_rotating_sprite::step() {
    image_xscale = image_yscale = std::min(1.0, image_xscale + 0.1);
    const o_boxingcontroller* r = boxing::robot();
    const double len = eng::path_get_length(int(path));
    // Dividing by the length gives a steady 4 pixels a step whatever the orbit's size; fmod wraps
    // the lap back to 0.
    if (len > 0) progress = std::fmod(progress + 4 / len, 1.0);
    const bool far = progress >= 0.5 && progress <= 0.84;
    // A larger depth is drawn earlier, so +1 puts the icon behind the robot and -1 in front.
    if (r) depth = r->depth + (far ? 1 : -1);
    image_blend = far ? eng::make_color_rgb(128, 128, 128) : eng::c_white;
    // The ring follows the robot wherever it glides, dodges or is thrown.
    place(r ? r->x + 38 : anchor_x, r ? r->y - 96 : anchor_y);
}

void obj_rotating_sprite::destroy() {
    if (path >= 0) eng::path_delete(int(path));
    path = -1;
}

void obj_rotating_sprite::draw() { draw_self(); }
