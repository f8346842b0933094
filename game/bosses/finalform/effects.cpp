// The strings' cut and replacement effects. Their work is done once per frame in their
// drawing (or in their end step when nothing is drawn), so they keep time with the boss's
// puppet, which is posed in its drawing too.
#include "game/bosses/finalform/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/turns.h"
#include "game/bosses/finalform/finalform.h"
#include "game/state/globals.h"
#include "game/util/names.h"

// Carries a string from its cut to its replacement. The cut effect starts from the ends its
// creator sets and then follows the height of the boss's string; the replacement takes a
// background string out of the boss's arrays when it is created and turns the front string back on
// when its slide ends. Both keep a private frame stamp, so a second advance in the same frame
// changes nothing.
VEL_REGISTER(obj_jneo_vine_cut) {}
VEL_REGISTER(obj_jneo_vine_weak) {}
VEL_REGISTER(obj_jneo_vine_transition) {}
VEL_REGISTER(obj_jneo_throwvrell_vine_controller) {}
VEL_REGISTER(obj_jneo_standin) {}

namespace {
constexpr eng::Color kCutOrange = eng::make_color_rgb(255, 160, 64);
constexpr eng::Color kFrontGreen = eng::make_color_rgb(0, 128, 0);
constexpr eng::Color kBackGreen = eng::make_color_rgb(0, 51, 0);

void line(double x1, double y1, double x2, double y2, double w, eng::Color c, double alpha) {
    // The draw alpha is shared state, so it goes back to 1 or later drawing would inherit it.
    eng::draw_set_alpha(alpha);
    eng::draw_line_width_colour(x1, y1, x2, y2, w, c, c);
    eng::draw_set_alpha(1);
}
}  // namespace

// ---- the cut ------------------------------------------------------------------------------

void obj_jneo_vine_cut::advance() {
    const double frame = double(eng::world().frame());
    if (frame == last_frame_) return;
    last_frame_ = frame;
    timer += 1;
    // The shake shrinks from 10 by one a frame and is gone at timer 10, just before the string
    // parts.
    shakeamount = std::max(0.0, shakeamount - 1);
    shake = shakeamount > 0 ? eng::random_range(-shakeamount, shakeamount) : 0;
    if (obj_jubbert_neo_enemy* b = jneo::boss()) {
        const int i = std::clamp(eng::to_int(vineid), 0, jneo::kFrontStrings - 1);
        y1 = b->front_bottom_y(i);
    }
    // The string splits here: the upper piece runs from 130 above the bottom end to y -400, and y2
    // becomes the top of the lower piece.
    if (timer == 11) {
        x3 = x1;
        y3 = y1 - 130;
        x4 = x2;
        y4 = -400;
        y2 = y1 - 130;
    }
    if (timer >= 12) {
        // The upper piece's lower end climbs 4 a frame and the lower piece's top falls 4. With y1
        // still, the 130 gap shrinks to 14 after 29 frames, which is under 16 and hides the lower
        // piece; y2 > y1 covers a boss who moves up past it.
        if (y3 > y4) y3 = std::max(y4, y3 - 4);
        if (bottomlinevisible == 1) y2 += 4;
        if (bottomlinevisible == 1 && (std::fabs(y1 - y2) < 16 || y2 > y1)) bottomlinevisible = 0;
    }
    if (timer >= 60) instance_destroy();
}

void obj_jneo_vine_cut::end_step() {
    if (drawing_off()) advance();
}

void obj_jneo_vine_cut::draw() {
    advance();
    // advance may have just destroyed the instance, and a hidden effect still keeps its time.
    if (!is_alive() || hide == 1) return;
    if (timer >= 11) line(x3, y3, x4, y4, 2, kCutOrange, alpha);
    if (bottomlinevisible == 1) line(x1 + shake, y1 + shake, x2 + shake, y2 + shake, 2, kCutOrange, alpha);
    if (timer >= 1 && timer <= 10) line(x1, y1, x2, y2, 2, eng::c_white, 1);
}

// ---- the spark ----------------------------------------------------------------------------

obj_jneo_vine_weak::obj_jneo_vine_weak() { sprite_index = spr("spr_jneo_vine_weak"); }

void obj_jneo_vine_weak::create() {
    image_speed = 0.25;
    image_xscale = image_yscale = 2;
}

void obj_jneo_vine_weak::step() {
    if (image_index > 3) instance_destroy();
}

// ---- the replacement ----------------------------------------------------------------------

void obj_jneo_vine_transition::create() {
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (!b) {
        instance_destroy();
        return;
    }
    vineid = b->vineid;
    depth = b->depth + 5;
    int i = eng::irandom(jneo::kBackStrings - 1);
    // Walks on from a random slot until it finds a visible back string and gives up after twenty
    // looks, leaving the front string cut.
    for (int miss = 0; b->partvisible_back[i] != 1; ++miss) {
        if (miss >= 19) {
            instance_destroy();
            return;
        }
        i = (i + 1) % jneo::kBackStrings;
    }
    a = i;
    // Claimed at once, so another replacement created in the same frame picks a different string.
    b->partvisible_back[i] = 0;
    x1 = b->back_bottom_x(i);
    y1 = b->back_bottom_y(i);
    x2 = b->back_top_x(i);
    y2 = -400;
}

void obj_jneo_vine_transition::advance() {
    const double frame = double(eng::world().frame());
    if (frame == last_frame_ || !is_alive()) return;
    last_frame_ = frame;
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (!b) {
        instance_destroy();
        return;
    }
    const int v = std::clamp(eng::to_int(vineid), 0, jneo::kFrontStrings - 1);
    const int src = std::clamp(eng::to_int(a), 0, jneo::kBackStrings - 1);
    timer += 1;
    width += 1.0 / 30;
    x3 = b->front_bottom_x(v);
    if (!scr_isphase("acting") && global.monsterattackname[b->slot()] == "UnspecifiedJneoAttack")
        x1 = b->back_bottom_x(src);
    y1 = b->back_bottom_y(src);
    y2 = -400;
    // Two steps of one pixel each let both ends close in by up to 2 a frame, and stopping within
    // one pixel keeps them from jittering around x3.
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(x1 - x3) > 1) x1 += x1 < x3 ? 1 : -1;
        if (std::fabs(x2 - x3) > 1) x2 += x2 < x3 ? 1 : -1;
    }
    if (timer >= 31) {
        b->partvisible[v] = 1;
        b->partweakened[v] = 0;
        // Spare strings refill the hidden back slots, not just the one this effect took, until
        // extra_vines runs out.
        for (int j = 0; j < jneo::kBackStrings && b->extra_vines > 0; ++j) {
            if (b->partvisible_back[j] != 0) continue;
            b->partvisible_back[j] = 1;
            b->extra_vines -= 1;
            b->vinebgcount += 1;
        }
        instance_destroy();
    }
}

void obj_jneo_vine_transition::end_step() {
    if (drawing_off()) advance();
}

void obj_jneo_vine_transition::draw() {
    advance();
    if (!is_alive() || hide == 1) return;
    line(x1, y1, x2, y2, width, kFrontGreen, 1);
    // The dark green fades over the bright one: alpha is 1 at timer 1, 0.5 at timer 16 and 1/30 at
    // timer 30.
    line(x1, y1, x2, y2, width, kBackGreen, (31 - timer) / 30);
}

// ---- the stand-in -------------------------------------------------------------------------

void obj_jneo_standin::step() {
    life += 1;
    // Both conditions must hold, so a wave (mnfight 2) keeps it however old it is.
    if (life >= 45 && global.mnfight != 2) instance_destroy();
}
