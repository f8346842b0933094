/*
 * Runs the shield as a stack of up to twelve slots that builds up, cracks, shakes, collapses or
 * bursts, with its timers and state changes advanced in draw. There appearcon 1 starts forming
 * (movecon 1 to 5) and appearcon 2 starts collapsing (movecon 10 to 15). Both move one slot at a
 * time in moveorder, between rest_offset and the rows kept in shieldpiece_y_origin, and re-sort
 * depthorder on the way. The hit points stay with the queen and are only read here.
 */
#include "game/bosses/queen/obj_queenshield_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/enemy.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/core/sound.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queenshield_enemy) {}
VEL_REGISTER(obj_queen_vector_explosion) {}

namespace {

// rows gives each slot's final vertical offset from top to bottom, and order the sequence in which
// slots travel. Only the first n entries of both count.
struct Layout {
    int n;
    double rows[12];
    int order[12];
};
// Each order names every slot from 0 to n - 1 once; a slot left out would never travel to its row.
constexpr Layout kLayouts[3] = {
    {7, {70, 95, 115, 135, 155, 175, 200}, {4, 3, 2, 5, 6, 1, 0}},
    {10, {50, 75, 95, 115, 135, 155, 175, 195, 215, 240}, {4, 3, 2, 5, 6, 1, 7, 0, 8, 9}},
    {12, {20, 45, 65, 85, 105, 125, 145, 165, 185, 205, 225, 250}, {4, 3, 2, 5, 6, 1, 7, 0, 8, 9, 10, 11}},
};
// A size between two layouts takes the smaller one, so 11 uses ten rows. Slot count and row count
// agree at exactly 7, 10 and 12.
const Layout& layout_for(double size) { return size >= 12 ? kLayouts[2] : size >= 10 ? kLayouts[1] : kLayouts[0]; }

}  // namespace

void obj_queenshield_enemy::create() {
    obj_queen_enemy* q = the_queen();
    if (q) {
        depth = q->depth - 1;
        shieldsize = q->shieldsize;
    }
    // Keeps the slot count from 1 to 12, which fits the longest layout and the 14 elements of the
    // per-slot arrays.
    shieldsize = std::clamp(shieldsize, 1.0, 12.0);
    rest_offset = y + 135;
    const int whole = spr("spr_queenshield_pieces"), empty = spr("spr_nothing");
    const int n = eng::to_int(shieldsize);
    for (size_t i = 0; i < 14; ++i) {
        shieldpiece_x[i] = shieldpiece_x_origin[i] = x + 39;
        shieldpiece_y[i] = shieldpiece_y_origin[i] = rest_offset;
        shieldpiece_alpha[i] = 1;
        shieldpiece_xscale[i] = shieldpiece_yscale[i] = 2;
        shieldpiece_sprite_index[i] = int(i) < n ? whole : empty;
        // Frame 0 is for the top slot, 2 for the bottom one and 1 for those between.
        shieldpiece_image_index[i] = i == 0 ? 0 : int(i) == n - 1 ? 2 : 1;
        shieldpiece_fadetimer[i] = shieldpiece_fadecon[i] = 0;
        depthorder[i] = 0;
    }
    const Layout& l = layout_for(shieldsize);
    for (int i = 0; i < l.n; ++i) moveorder[size_t(i)] = l.order[i];
}

// Cracks spread from the top down as the ratio falls, and the bottom slot holds until 0. With 7
// slots and a ratio of 0.5, the thresholds 6/7, 5/7 and 4/7 lie above it, so slots 0 to 2 are
// cracked.
bool obj_queenshield_enemy::cracked(int slot, double ratio) const {
    const int n = eng::to_int(shieldsize);
    if (slot == n - 1) return ratio <= 0;
    return ratio < double(n - 1 - slot) / double(n);
}

// 0 starts the shake and its sound, 1 creates the burst without removing the shield, and 2
// rebuilds depthorder from the current offsets.
void obj_queenshield_enemy::user_event(int n) {
    if (n == 0) {
        hurtsfxcon = 1;
        shieldhurt = 1;
        shieldhurttimer = 6;
        bt::sound("snd_swallow");
    } else if (n == 1) {
        auto* e = eng::instance_create<obj_queen_vector_explosion>(x + 40, y + 120);
        e->image_xscale = e->image_yscale = 2;
    } else if (n == 2) {
        // Slots by offset, smallest first; equal offsets keep slot order.
        std::array<bool, 14> used{};
        size_t written = 0;
        // Each round writes at least one slot, because best is copied from an unused one and
        // compared exactly. Offsets 70, 205, 95, 205 come out as slots 0, 2, 1, 3.
        while (written < 14) {
            double best = 1e300;
            for (size_t i = 0; i < 14; ++i)
                if (!used[i]) best = std::min(best, shieldpiece_y[i]);
            for (size_t i = 0; i < 14 && written < 14; ++i)
                if (!used[i] && shieldpiece_y[i] == best) {
                    used[i] = true;
                    depthorder[written++] = double(i);
                }
        }
    }
}

// Until this runs the origins equal rest_offset and the slots have nowhere to travel, so it must
// come before the first forming pass.
void obj_queenshield_enemy::rest_rows() {
    const Layout& l = layout_for(shieldsize);
    for (int i = 0; i < l.n; ++i) shieldpiece_y_origin[size_t(i)] = l.rows[i];
}

// One slot slides 15 px right while fading in, moves to its row, then slides back. The stages are
// plain ifs, so a finished one runs into the next within the same pass; with five timer ticks a
// stage and two shared passes, a slot takes 13 passes.
void obj_queenshield_enemy::forming_pass() {
    const int n = eng::to_int(shieldsize);
    // movepiece counts through the sequence and moveorder turns it into a slot: in every layout
    // the first to move is slot 4. Both lookups are clamped to the array.
    const size_t p = size_t(std::clamp(eng::to_int(moveorder[size_t(std::clamp(eng::to_int(movepiece), 0, 13))]), 0, 13));
    if (movecon == 1) {
        shieldpiece_fadecon[p] = 1;
        movecon = 2;
    }
    if (movecon == 2) {
        movetimer += 2;
        shieldpiece_x[p] = lerp_ease_out(shieldpiece_x_origin[p], shieldpiece_x_origin[p] + 15, movetimer / 10, 2);
        shieldpiece_alpha[p] = movetimer / 10;
        if (movetimer >= 10) {
            movetimer = 0;
            movecon = 3;
        }
    }
    if (movecon == 3) {
        movetimer += 2;
        // Starts from the current offset, not a fixed one, so the move is front-loaded: of 100 px,
        // 80, 48, 19.2, 3.84 and 0 remain after the five ticks.
        shieldpiece_y[p] = shieldpiece_y[p] + (shieldpiece_y_origin[p] - shieldpiece_y[p]) * std::min(movetimer / 10, 1.0);
        // The moving slot passes others, so the drawing order has to be renewed on each tick.
        user_event(2);
        if (movetimer >= 10) {
            movetimer = 0;
            movecon = 4;
            shieldpiece_fadecon[p] = 2;
        }
    }
    if (movecon == 4) {
        movetimer += 2;
        shieldpiece_x[p] = lerp_ease_out(shieldpiece_x_origin[p] + 15, shieldpiece_x_origin[p], movetimer / 10, 1);
        if (movetimer >= 10) {
            movetimer = 0;
            movecon = 5;
        }
    }
    if (movecon == 5) {
        if (movepiece >= n - 1) {
            movecon = 0;
            movepiece = 0;
        } else {
            movepiece += 1;
            movecon = 1;
        }
    }
}

// Mirrors forming, with each slot going from its row back to rest_offset. After the last slot
// movecon stays at 15, where all slots fade together; the instance is not destroyed here.
void obj_queenshield_enemy::collapsing_pass() {
    const int n = eng::to_int(shieldsize);
    const size_t p = size_t(std::clamp(eng::to_int(moveorder[size_t(std::clamp(eng::to_int(movepiece), 0, 13))]), 0, 13));
    if (movecon == 10) {
        shieldpiece_fadecon[p] = 1;
        movecon = 11;
    }
    if (movecon == 11) {
        movetimer += 2;
        shieldpiece_x[p] = lerp_ease_out(shieldpiece_x_origin[p], shieldpiece_x_origin[p] + 15, movetimer / 10, 1);
        if (movetimer >= 10) {
            movetimer = 0;
            movecon = 12;
        }
    }
    if (movecon == 12) {
        movetimer += 2;
        const double t = std::min(movetimer / 10, 1.0);
        // Interpolates between two fixed ends, so unlike forming the move is even, a fifth of the
        // way per tick.
        shieldpiece_y[p] = shieldpiece_y_origin[p] + (rest_offset - shieldpiece_y_origin[p]) * t;
        user_event(2);
        if (movetimer >= 10) {
            movetimer = 0;
            movecon = 13;
            shieldpiece_fadecon[p] = 2;
        }
    }
    if (movecon == 13) {
        movetimer += 2;
        shieldpiece_x[p] = lerp_ease_out(shieldpiece_x_origin[p] + 15, shieldpiece_x_origin[p], movetimer / 10, 2);
        if (movetimer >= 10) {
            movetimer = 0;
            movecon = 14;
        }
    }
    if (movecon == 14) {
        if (movepiece >= n - 1) {
            movecon = 15;
            movepiece = 0;
        } else {
            movepiece += 1;
            movecon = 10;
        }
    }
    if (movecon == 15) {
        movetimer = std::min(movetimer + 1, 50.0);
        for (size_t i = 0; i < 12; ++i) shieldpiece_alpha[i] = 1 - movetimer / 50;
    }
}

void obj_queenshield_enemy::draw() {
    obj_queen_enemy* q = the_queen();
    // Without the queen nothing below advances, so a pending rise, collapse, shake or burst waits
    // too.
    if (!q) return;
    depth = q->depth - 1;
    shieldsiner += 1;
    // Adding up a sine makes y sink by about 6 px and come back, once in roughly 38 draws.
    y += 0.5 * std::sin(shieldsiner / 6);
    if (hurtsfxcon == 1) {
        hurtsfxtimer += 1;
        // For ten draws after a hit, the sound is started again whenever it has run out.
        if (!snd_is_playing(snd_find("snd_swallow"))) bt::sound("snd_swallow");
        if (hurtsfxtimer >= 10) hurtsfxcon = hurtsfxtimer = 0;
    }
    // Cracks follow the weaker of the two ratios.
    const double hp_ratio = q->shieldmaxhp > 0 ? q->shieldhp / q->shieldmaxhp : 0;
    // An unset maximum counts as 0 and cracks every slot, whereas the wine glass shows an unset
    // maximum as full.
    const double act_ratio = q->shieldactmaxhp > 0 ? q->shieldacthp / q->shieldactmaxhp : 0;
    const double a = std::min(hp_ratio, act_ratio);
    const int n = eng::to_int(shieldsize);
    const int whole = spr("spr_queenshield_pieces"), crack = spr("spr_queenshield_pieces_cracked");
    for (int k = 0; k < n; ++k) shieldpiece_sprite_index[size_t(k)] = cracked(k, a) ? crack : whole;

    // This alpha serves only the two lines to her hand. It falls by 0.1 a draw, in step with the
    // slots, which lose 5 / 50 a draw in the final fade.
    if (movecon == 15) shieldalpha = std::max(0.0, shieldalpha - 0.1);
    else shieldalpha = std::min(1.0, shieldalpha + 0.1);
    const int qs = int(q->sprite_index);
    const bool seated = qs == spr("spr_queen_chair_1_battle") || qs == spr("spr_queen_chair_1_old");
    const double ax = seated ? 10 : 17, ay1 = seated ? -5 : -23, ay2 = seated ? 22 : 0;
    eng::draw_set_colour(eng::Color(0x00FF00));
    eng::draw_set_alpha(shieldalpha * 0.8);
    eng::draw_line(queenhandx + ax, queenhandy + ay1, x + 14, y + shieldpiece_y[0] - 48);
    eng::draw_line(queenhandx + ax, queenhandy + ay2, x + 81, y + shieldpiece_y[size_t(std::max(n - 1, 0))] + 33);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);

    if (shieldhurt == 0) {
        const bool warn = q->shieldhp <= 5 || q->shieldacthp < 1;
        const int glow = spr("spr_queenshield_pieces_hurt"), empty = spr("spr_nothing");
        for (size_t i = 0; i < 14; ++i) {
            // Reads the order backwards, largest offset first, so that higher slots overlap the
            // ones below them.
            const size_t k = size_t(std::clamp(eng::to_int(depthorder[13 - i]), 0, 13));
            const int sp = int(shieldpiece_sprite_index[k]);
            const double px = shieldpiece_x[k], py = y + shieldpiece_y[k];
            eng::draw_sprite_ext(sp, shieldpiece_image_index[k], px, py, shieldpiece_xscale[k], shieldpiece_yscale[k], 0,
                                 eng::c_white, shieldpiece_alpha[k]);
            if (shieldpiece_fadecon[k] == 1) {
                shieldpiece_fadetimer[k] = std::min(shieldpiece_fadetimer[k] + 1, 10.0);
                eng::draw_sprite_ext(glow, shieldpiece_image_index[k], px, py, shieldpiece_xscale[k], shieldpiece_yscale[k], 0,
                                     eng::c_white, shieldpiece_fadetimer[k] / 10);
            } else if (shieldpiece_fadecon[k] == 2) {
                // The glow fades from whatever brightness it had reached. It counts draws, while
                // the movement counts passes, of which a draw makes several.
                shieldpiece_fadetimer[k] -= 1;
                eng::draw_sprite_ext(glow, shieldpiece_image_index[k], px, py, shieldpiece_xscale[k], shieldpiece_yscale[k], 0,
                                     eng::c_white, shieldpiece_fadetimer[k] / 10);
                if (shieldpiece_fadetimer[k] <= 0) shieldpiece_fadecon[k] = 0;
            }
            if (warn) {
                // Advanced once per slot, 14 times a draw, so neighbouring slots flash out of
                // phase with each other.
                imabouttobreak_siner += 0.5;
                imabouttobreak_alpha = 0.1 + std::sin(imabouttobreak_siner) / 6;
                if (sp != empty)
                    draw_sprite_ext_flash(whole, shieldpiece_image_index[k], px, py, shieldpiece_xscale[k],
                                          shieldpiece_yscale[k], 0, eng::c_white, imabouttobreak_alpha);
            }
        }
    }
    // Handled after the slots are drawn, so the reset shows from the next draw. Alpha 0 hides each
    // slot until its own first stage fades it in.
    if (appearcon == 1) {
        rest_rows();
        for (size_t i = 0; i < 14; ++i) {
            shieldpiece_yscale[i] = 2;
            shieldpiece_alpha[i] = 0;
        }
        appearcon = 0;
        movetimer = 0;
        movecon = 1;
    }
    // Passes per draw set the speed: seven slots need 7 * 13 = 91 passes, which is 31 draws here
    // and 19 at the five passes a draw of the collapse.
    for (int pass = 0; pass < 3; ++pass)
        if (movecon >= 1 && movecon <= 5) forming_pass();
    if (appearcon == 2) {
        appearcon = 0;
        movetimer = 0;
        movecon = 10;
    }
    for (int pass = 0; pass < 5; ++pass)
        if (movecon >= 10 && movecon <= 15) collapsing_pass();
    // Stands in for the normal drawing while the shake lasts: each slot gets a random x around its
    // resting x + 39, and the last tick puts it back there.
    if (shieldhurt == 1) {
        shieldhurttimer -= 1;
        const bool ends = shieldhurttimer <= 0;
        if (ends) shieldhurt = 0;
        for (size_t i = 0; i < 12; ++i) {
            shieldpiece_x[i] = ends ? x + 39 : x + 33 + eng::irandom(12);
            if (!ends)
                eng::draw_sprite_ext(int(shieldpiece_sprite_index[i]), shieldpiece_image_index[i], shieldpiece_x[i],
                                     y + shieldpiece_y[i], shieldpiece_xscale[i], shieldpiece_yscale[i], 0, eng::c_white,
                                     shieldpiece_alpha[i]);
        }
    }
    // The burst takes its position from the shield, which then removes itself.
    if (shieldhurt == 2) {
        user_event(1);
        instance_destroy();
    }
}

// ---- the burst ------------------------------------------------------------------------

void obj_queen_vector_explosion::create() {
    sprite_index = spr("spr_queen_vector_explosion");
    image_speed = 0.1333;
    // Cuts off a burst still sounding, so that a second one restarts the sound instead of doubling
    // it.
    snd_stop(snd_find("snd_queen_explosion"));
    bt::sound("snd_queen_explosion");
}

void obj_queen_vector_explosion::step() {
    life += 1;
    if (life >= 27) instance_destroy();
}
