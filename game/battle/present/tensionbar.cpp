/*
 * Draws the tension gauge and its percentage from the global tension value. That value reaches the
 * screen in two stages: apparent chases it quickly, current trails behind, and the strip between
 * the two shows a gain or a loss. Gauge and text each live in a surface that is redrawn only when
 * its contents change, then copied to the screen on each draw. Both surfaces belong to the object:
 * draw makes them again if they are lost, and cleanup frees them.
 */
#include <array>

#include "game/battle/present/tensionbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "game/battle/present/present_util.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/text/msg.h"

VEL_REGISTER(obj_tensionbar) {}
VEL_REGISTER(obj_whiteedge) {}

namespace {
constexpr eng::Color orange = 0x40A0FF;
// True only while that enemy and the controller both exist and the controller's field holds a
// number other than 0.
bool hidden_for_boxing() {
    eng::Instance* ctl = find_named("obj_battlecontroller");
    if (!exists_named("obj_ridodazuz_enemy") || !ctl) return false;
    eng::Value v;
    return ctl->get_field("gigaqueencon", v) && v.is_number() && v.num() != 0;
}
}  // namespace

void obj_tensionbar::create() {
    global.tensionselect = 0;
    // Both start at the real value, so the bar opens settled instead of filling up from 0.
    apparent = current = global.tension;
    x = camerax() - 40;
    y = cameray() + 40;
    // The bar starts 40 left of the view and slides in, with friction braking it to a stop. draw
    // resets y on each frame but leaves x alone, so the slide is kept.
    set_hspeed(13);
    friction = 1;
    healthbar_surf = eng::surface_create(96, 250);
    font = scr_trel_get_font("mainbig");
    percentsign = stringsetloc("%", "obj_tensionbar_slash_Draw_0_percent");
    maxm = stringsetloc("M", "obj_tensionbar_slash_Draw_0_m");
    maxa = stringsetloc("A", "obj_tensionbar_slash_Draw_0_a");
    maxx = stringsetloc("X", "obj_tensionbar_slash_Draw_0_x");
}

void obj_tensionbar::alarm_event(int n) {
    if (n == 5) instance_destroy();
}

// Surfaces outlive the instance unless freed here. Setting the ids to -1 drops the handles to
// freed surfaces.
void obj_tensionbar::cleanup() {
    if (eng::surface_exists(int(healthbar_surf))) eng::surface_free(int(healthbar_surf));
    if (eng::surface_exists(int(text_surf))) eng::surface_free(int(text_surf));
    healthbar_surf = -1;
    text_surf = -1;
}

void obj_tensionbar::draw_gauge(int bar, double H, double W, double maxt) {
    // Turns a value into a height measured from the top: with H 196 and maxt 250, 125 gives 98, 0
    // gives 196 and a full bar gives 0.
    auto level = [&](double v) { return H - v / maxt * H; };
    const eng::Color full = maxed ? bp::mix(eng::c_yellow, orange, 0.5) : orange;
    eng::surface_set_target(int(healthbar_surf));
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::draw_sprite(bar, 1, 0, 0);
    auto fill = [&](double upto, eng::Color c) {
        eng::draw_set_colour(c);
        eng::draw_rectangle(3, level(upto), W - 1, H - 1, false);
    };
    if (current > 0) {
        // The larger value is painted first and the smaller over it, so only the difference stays
        // visible: red above the orange for a loss, white for a gain. Swapping the two fills would
        // hide it.
        if (apparent < current) {
            fill(current, eng::c_red);
            fill(apparent, orange);
        } else if (apparent > current) {
            fill(apparent, eng::c_white);
            fill(current, full);
        } else {
            fill(current, full);
        }
    }
    // Marks the selected cost downwards from the current level, pulsing in alpha between 0.2 and
    // 0.7. If the block would run past the bottom row, it is cut there and turns a steady dark
    // grey.
    if (global.tensionselect > 0) {
        double top = level(current);
        double bottom = top + global.tensionselect / maxt * H;
        eng::Color c = eng::c_white;
        double a = std::fabs(std::sin(tsiner / 8) * 0.5) + 0.2;
        if (bottom > H - 1) {
            bottom = H - 1;
            c = eng::c_dkgray;
            a = 0.7;
        }
        eng::draw_set_colour(c);
        eng::draw_set_alpha(a);
        eng::draw_rectangle(3, top, W - 1, bottom, false);
        eng::draw_set_alpha(1);
    }
    if (apparent > 20 && apparent < maxt)
        eng::draw_sprite(bp::spr("spr_tensionmarker"), 0, 3, level(current));
    eng::draw_sprite(bar, 0, 0, 0);
    // The cutout is subtracted last so that it acts on the fill and the frame alike. The blend
    // mode must go back to normal, or later drawing would subtract too.
    eng::set_blend_mode(eng::bm_subtract);
    eng::draw_sprite(bp::spr("spr_tensionbar_cutout"), 0, 0, 0);
    eng::set_blend_mode(eng::bm_normal);
    eng::surface_reset_target();
}

void obj_tensionbar::draw() {
    if (hidden_for_boxing()) return;
    // A surface can be lost at any time. Clearing gauge_drawn_ forces a repaint even when the
    // values have not changed.
    if (!eng::surface_exists(int(healthbar_surf))) {
        healthbar_surf = eng::surface_create(96, 250);
        gauge_drawn_ = false;
    }
    const int bar = bp::spr("spr_tensionbar");
    const eng::Sprite* info = eng::sprite_info(bar);
    const double H = info ? info->height : 196, W = info ? info->width : 25;
    // The fallback keeps a maximum of 0 from causing a division by zero below.
    const double maxt = global.maxtension > 0 ? global.maxtension : 250;
    y = cameray() + 40;

    // Moves 20 a draw and snaps when closer than that, so it cannot overshoot. From 0 to 50 it
    // goes 20, 40, 50.
    if (std::fabs(apparent - global.tension) < 20) apparent = global.tension;
    else apparent += apparent < global.tension ? 20 : -20;

    if (apparent != current) {
        changetimer += 1;
        // The count starts at 15, so the first difference passes this test at once.
        if (changetimer > 15) {
            // The gap is measured anew at each test, so earlier additions count. A gap of 52
            // shrinks to 50, 48 and 45 and misses the test for 50, moving 7; a gap of 60 moves 11.
            auto d = [&] { return apparent - current; };
            if (d() > 0) current += 2;
            if (d() > 10) current += 2;
            if (d() > 25) current += 3;
            if (d() > 50) current += 4;
            if (d() > 100) current += 5;
            if (d() < 0) current -= 2;
            if (d() < -10) current -= 2;
            if (d() < -25) current -= 3;
            if (d() < -50) current -= 4;
            if (d() < -100) current -= 5;
            // Snapping within 3 stops current from hopping back and forth around the goal in steps
            // of 2.
            if (std::fabs(d()) < 3) current = apparent;
        }
    }
    if (global.tensionselect > 0) tsiner += 1;
    // The gauge is drawn into its picture only when what it shows changes: most frames of a
    // battle it stands still, and composing it costs more than the rest of the battle's HUD.
    const std::array<double, 6> shows = {current, apparent, global.tensionselect,
                                         global.tensionselect > 0 ? tsiner : 0, maxed, maxt};
    // While a cost is selected tsiner changes on each draw, so the pulse repaints each time. Any
    // further changing value that draw_gauge comes to read must join shows, or the picture goes
    // stale.
    if (!gauge_drawn_ || shows != gauge_shows_) {
        gauge_drawn_ = true;
        gauge_shows_ = shows;
        draw_gauge(bar, H, W, maxt);
    }

    eng::draw_surface(int(healthbar_surf), x, y);
    eng::draw_sprite(bp::spr("spr_tplogo"), 0, x - 30, y + 30);

    // The words are drawn into their own small picture only when they change: the text
    // drawer builds its glyph runs anew on every call.
    const double p = std::floor(apparent / maxt * 100);
    // Percentages round down, so 249 of 250 is 99 and not yet full. The gauge was painted earlier
    // in this draw, so it takes up a change of maxed on the next one.
    maxed = p >= 100 ? 1 : 0;
    const double shown = std::min(p, 100.0);
    if (!eng::surface_exists(int(text_surf))) {
        text_surf = eng::surface_create(40, 70);
        // No percentage from 0 to 100 equals -1, so the new, empty surface is filled right away.
        text_shown = -1;
    }
    if (shown != text_shown) {
        text_shown = shown;
        eng::surface_set_target(int(text_surf));
        eng::draw_clear_alpha(eng::c_black, 0);
        eng::draw_set_font(int(font));
        if (p < 100) {
            eng::draw_set_colour(eng::c_white);
            eng::draw_text(0, 0, std::to_string(int(p)));
            eng::draw_text(5, 25, percentsign);
        } else {
            eng::draw_set_colour(eng::c_yellow);
            eng::draw_text(2, 0, maxm);
            eng::draw_text(6, 20, maxa);
            eng::draw_text(10, 40, maxx);
        }
        eng::draw_set_colour(eng::c_white);
        eng::surface_reset_target();
    }
    eng::draw_surface(int(text_surf), x - 30, y + 70);
}
