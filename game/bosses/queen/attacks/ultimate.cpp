/*
 * Runs a two-stage scripted attack and the pop-ups that belong to it. In state 0 the controller
 * fills a bar part of the way and holds it; in state 1 it spawns pop-ups and exploding heads from
 * two offset tables, timed by the same timer, which restarts at the change. A flag kept through
 * queen_link makes later uses run a shorter state 0. Near the end of the turn the controller fades
 * itself and the pop-ups out, and brings the cast back.
 */
#include "game/bosses/queen/attacks/ultimate.h"

#include <array>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/growtangle.h"
#include "game/bosses/queen/attacks/heads.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_ultimate_attack_controller) {}
VEL_REGISTER(obj_queen_clikkit_error) {}

namespace {

// Offsets from the box centre, in the order the pop-ups open. The table's size also ends the
// spawning, so rows can be added or removed freely.
constexpr std::array<std::array<double, 2>, 14> popup_at = {{{60, -75},
                                                            {20, -40},
                                                            {-75, 0},
                                                            {90, -15},
                                                            {45, -5},
                                                            {0, 13},
                                                            {57, 75},
                                                            {15, 99},
                                                            {-20, 65},
                                                            {-50, 85},
                                                            {-83, 50},
                                                            {-25, -85},
                                                            {-70, -40},
                                                            {90, 30}}};
// Offsets from the box centre, one head per row. The last three rows repeat the first three.
constexpr std::array<std::array<double, 2>, 9> head_at = {
    {{-200, -100}, {200, 0}, {-190, 100}, {200, -100}, {-200, 0}, {190, 100}, {-200, -100}, {200, 0}, {-190, 100}}};

// Adds d to the alpha of the open pop-ups without clamping, so a negative d fades them.
void fade_popups(double d) {
    eng::with<obj_queen_clikkit_error>([&](obj_queen_clikkit_error& e) { e.image_alpha += d; });
}

}  // namespace

void obj_queen_ultimate_attack_controller::create() {
    // The flag is read before it is set on the next line. In the other order even the first use
    // would get the short variant 1.
    variant = queen_link::queen_num("ultimateattackused", 0) == 1 ? 1 : 0;
    queen_link::queen_set("ultimateattackused", 1);
    if (const obj_growtangle* b = eng::find<obj_growtangle>()) depth = b->depth + 10;
    downloading_ = stringsetloc("DOWNLOADING", "obj_queen_ultimate_attack_controller_slash_Draw_0_gml_12_0");
    ultimate_ = stringsetloc("ULTIMATE ATTACK", "obj_queen_ultimate_attack_controller_slash_Draw_0_gml_13_0");
    // Room for the dots that draw() appends, three at most, so the string does not have to grow
    // while drawing.
    ultimate_.reserve(ultimate_.size() + 4);
    download_ = stringsetloc("DOWNLOAD", "obj_queen_ultimate_attack_controller_slash_Draw_0_gml_20_0");
    failed_ = stringsetloc("FAILED", "obj_queen_ultimate_attack_controller_slash_Draw_0_gml_21_0");
}

// Undoes the fade from step(), however far the fade back in has come.
void obj_queen_ultimate_attack_controller::destroy() { queen_link::show_cast(); }

void obj_queen_ultimate_attack_controller::step() {
    // Damage numbers are removed on each step for as long as the controller lives.
    eng::with<obj_dmgwriter>([](obj_dmgwriter& w) { w.instance_destroy(); });
    double bx, by;
    queen_link::box_centre(bx, by);
    if (con == 0) {
        timer += 1;
        if (timer < 20) queen_link::fade_cast(-0.1);
        const bool full = variant == 0;
        // The full variant adds 2 on 44 steps and ends at 88; the short one adds 6 on 14 steps and
        // ends at 84. Both stop just past the middle of the 160 pixel frame.
        if (timer < (full ? 45 : 15)) {
            barprogress += full ? 2 : 6;
            dottimer += 1;
            if (dottimer >= 15) dottimer = 0;
        }
        // The stalled bar is held until timer reaches 91, or 31 in the short variant.
        if (timer > (full ? 90 : 30)) {
            con = 1;
            timer = 0;
        }
    } else {
        timer += 1;
        // One pop-up on each even tick, from 2 to 28 for the fourteen rows. Lowering depth by the
        // running count puts later ones in front of earlier ones.
        if (std::fmod(timer, 2) == 0 && popups < double(popup_at.size())) {
            const auto& o = popup_at[size_t(popups)];
            auto* e = eng::world().create<obj_queen_clikkit_error>(bx + o[0], by + o[1]);
            e->depth -= popups;
            popups += 1;
        }
        for (size_t k = 0; k < head_at.size(); ++k) {
            // Head k comes at tick 24 + 16k, so the first at 24 and the ninth at 152. The exact
            // comparison works because timer moves in whole steps.
            if (timer != 24 + 16 * double(k)) continue;
            auto* h = eng::world().create<obj_queen_explodinghead_intro>(bx + head_at[k][0], by + head_at[k][1]);
            h->ultimate = 1;
            h->first = 1;
        }
    }
    if (global.turntimer < 14) {
        fade_popups(-0.1);
        image_alpha -= 0.1;
    }
    // Below 11 this block runs as well as the one above, so the fade doubles to 0.2 a step while
    // the cast returns.
    if (global.turntimer < 11) {
        fade_popups(-0.1);
        image_alpha -= 0.1;
        queen_link::fade_cast(0.1);
    }
}

void obj_queen_ultimate_attack_controller::draw() {
    double bx, by;
    queen_link::box_centre(bx, by);
    // step() can take image_alpha below zero, hence the clamp.
    eng::draw_set_alpha(std::max(0.0, image_alpha));
    eng::draw_set_colour(eng::c_white);
    scr_trel_set_draw_font("main");
    eng::draw_set_halign(eng::fa_center);
    if (con == 0) {
        eng::draw_text(bx, by - 160, downloading_);
        const size_t base = ultimate_.size();
        // The dots go onto the stored string and are cut off again by the resize, or they would
        // pile up frame after frame. dottimer stops at 14 in both variants, so the stalled text
        // keeps two dots.
        ultimate_ += dottimer < 5 ? "..." : dottimer < 10 ? "." : "..";
        eng::draw_text(bx, by - 140, ultimate_);
        ultimate_.resize(base);
    } else {
        eng::draw_text(bx, by - 160, download_);
        eng::draw_text(bx, by - 140, failed_);
    }
    eng::draw_set_halign(eng::fa_left);
    eng::draw_rectangle(bx - 80, by - 110, bx + 80, by - 90, true);
    // The filled part grows from the left edge, one pixel per unit of barprogress.
    if (barprogress > 0) eng::draw_rectangle(bx - 80, by - 110, bx - 80 + barprogress, by - 90, false);
    eng::draw_set_alpha(1);
}

void obj_queen_clikkit_error::create() {
    sprite_index = spr(eng::irandom(1) ? "spr_queen_clikkit_error_b" : "spr_queen_clikkit_error_a");
    image_speed = 0;
    image_xscale = 4;
    image_yscale = 0;
    // Stopping the sound first makes quick pop-ups restart it instead of layering copies.
    const double s = snd_find("snd_queen_popup");
    snd_stop(s);
    snd_play(s);
}

// Opens in two stretches: from wide and flat to narrow and tall, then to an even scale of 2. The
// timer runs 1, 3, 7, 15, 31, so the first stretch ends on the fifth step; min() keeps the
// overshoot from passing the end scale.
void obj_queen_clikkit_error::step() {
    if (con == 0) {
        timer = doubling_tick(timer);
        image_xscale = eng::lerp(4, 1, std::min(timer, 30.0) / 30);
        image_yscale = eng::lerp(0, 4, std::min(timer, 30.0) / 30);
        if (timer >= 30) {
            con = 1;
            timer = 0;
        }
    }
    // A separate if, not an else, so the second stretch takes its first tick in the same step. It
    // runs 1, 3, 7, 15 and ends on the eighth step overall, when the sprite starts to animate.
    if (con == 1) {
        timer = doubling_tick(timer);
        image_xscale = eng::lerp(1, 2, std::min(timer, 15.0) / 15);
        image_yscale = eng::lerp(4, 2, std::min(timer, 15.0) / 15);
        if (timer >= 15) {
            image_xscale = image_yscale = 2;
            con = 2;
            image_speed = 1;
        }
    }
}
