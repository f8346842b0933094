/*
 * Places the game picture in the window and surrounds it with border art that fades according to
 * room, plot and scene state. The step picks the art and raises fade flags, begin_step turns those
 * flags into a new border_alpha, and post_draw paints the art, darkens it by the missing alpha and
 * lays the picture on top. One layout function feeds the scale, the GUI placement and the final
 * drawing, so these stay aligned. The step also publishes global.disable_border, which is true
 * whenever the border is not fully shown.
 */
#include "game/core/border.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "game/state/globals.h"
#include "game/core/time.h"
#include "game/core/room_ids.h"
#include "game/core/ossafe.h"

void scr_enable_screen_border(double on) {
    const bool v = on != 0;
    if (v != global.screen_border_active) global.screen_border_active = v;
}

// Centres an sw by sh picture in the window. A 640x480 picture in 1920x1080 fits 2.25 times,
// floored to 2, which gives x0 = 320 and y0 = 60. The scale never drops below 1, so a smaller
// window gets negative offsets and crops the picture evenly.
border_layout scr_border_layout(double ww, double wh, double sw, double sh, bool switch_os) {
    border_layout l;
    // At exactly 720 lines on this platform, whole-number scaling would leave 640x480 at 1. The
    // fractional 4/3 fills 640 of the 720 lines instead, and needs filtering to look even.
    l.smooth = switch_os && wh == 720;
    if (l.smooth) {
        l.scale = 4.0 / 3.0;
    } else {
        // The max with 1 keeps a zero-sized surface from dividing by zero.
        const double fit = std::min(ww / std::max(1.0, sw), wh / std::max(1.0, sh));
        l.scale = std::max(1.0, std::floor(fit));
    }
    l.x0 = std::floor((ww - sw * l.scale) / 2);
    l.y0 = std::floor((wh - sh * l.scale) / 2);
    return l;
}

// Position and size are both scaled by window width alone: at 1280 wide, k is 2/3 and a 1920x1080
// sprite covers 1280x720. Height is not consulted, so other window shapes leave a gap or cut the
// art at the bottom.
void scr_draw_background_ps4(double art, double x, double y) {
    const eng::Sprite* sp = eng::sprite_get(int(art));
    if (!sp) return;
    // Border art is made for a 1920-wide window.
    const double k = eng::window_get_width() / 1920.0;
    eng::draw_sprite_stretched(int(art), 0, x * k, y * k, sp->width * k, sp->height * k);
}

VEL_REGISTER(obj_border_controller) {}

namespace {
// Room numbers compared in this file are ids translated from the engine's room index, not the
// index itself.
double room_id() { return scr_get_id_by_room_index(eng::world().room()); }
bool in(double id, std::initializer_list<double> ids) {
    for (double i : ids)
        if (i == id) return true;
    return false;
}
bool savepoint_here() {
    const eng::TypeInfo* t = eng::type_find("obj_savepoint");
    return t && eng::world().exists(*t);
}
// The setting holds the display text of the chosen option, so either language's spelling has to
// match.
bool is_type(const char* dyn, const char* ja) {
    return global.screen_border_id == dyn || global.screen_border_id == ja;
}
}  // namespace

void obj_border_controller::create() {
    // Surviving room changes lets border_alpha and a running fade carry over from one room to the
    // next.
    persistent = true;
    _border_image = eng::sprite_find("spr_border_light");
    update_scale();
}

border_layout obj_border_controller::layout() const {
    const int sf = eng::application_surface();
    return scr_border_layout(eng::window_get_width(), eng::window_get_height(),
                             eng::surface_get_width(sf), eng::surface_get_height(sf),
                             eng::platform_kind() == eng::PlatformKind::switch_);
}

void obj_border_controller::update_scale() { global.window_scale = layout().scale; }

// Fade-out wins when both flags are set. The clamps land on exactly 0 or 1 despite rounding in the
// repeated additions, which the step relies on when it compares border_alpha with 1.
void obj_border_controller::begin_step() {
    if (border_fade_out && border_alpha > 0)
        border_alpha = std::max(0.0, border_alpha - border_fade_value);
    else if (border_fade_in && border_alpha <= 1)
        border_alpha = std::min(1.0, border_alpha + border_fade_value);
}

void obj_border_controller::step() {
    // A pending chapter return overrides the room rules: the border fades at 0.05 a step, about 20
    // steps from full, and the early return keeps the rules below from raising it again.
    if (global.chapter_return.is_number() && global.chapter_return.num() > 0 && !global.game_won) {
        border_fade_in = false;
        border_fade_value = 0.05;
        border_fade_out = border_alpha > 0;
        global.disable_border = border_alpha != 1;
        return;
    }
    const double r = room_id();
    const double plot = global.plot;
    // Both helpers only set flags, and a flag drops by itself once the alpha has reached its end.
    // Passing true also cancels the opposite fade; passing false leaves it standing.
    auto fade_out = [&](bool clear) {
        border_fade_out = border_alpha > 0;
        if (clear) border_fade_in = false;
    };
    auto fade_in = [&](bool clear) {
        border_fade_in = border_alpha < 1;
        if (clear) border_fade_out = false;
    };
    if (is_type("Dynamic", "ダイナミック")) {
        // The first pass in this mode starts from a hidden border, once per controller. Room rules
        // further down may still set the alpha to 1 in the same step.
        if (!loaded) {
            border_alpha = 0;
            loaded = true;
        }
        border_fade_value = 0.025;
        const bool field = r >= 20084 && r <= 20117, city = r >= 20118 && r <= 20159;
        const bool mansion =
            (r >= 20160 && r <= 20208) || in(r, {20003, 20004}) || (r >= 20209 && r <= 20218);
        // Later assignments win: the dark or light default yields to the area ranges, and single
        // rooms come last.
        std::string art = global.darkzone == 1 ? "spr_border_dark" : "spr_border_light";
        if (in(r, {20234, 20244, 20241})) art = "spr_border_dark";
        if (field) art = "spr_border_cyberfield";
        if (city) art = "spr_border_cybercity";
        if (mansion) art = "spr_border_mansion";
        if (r == 20237 && plot < 200) art = "spr_border_cyberfield";
        if (r == 20238) art = "spr_border_mansion";
        if (r == 20239) art = "spr_border_cybercity";
        _border_image = eng::sprite_find(art);
        // From here on the rules run in order and a later one may overwrite an earlier one, so
        // moving a block can change the result. Direct writes to border_alpha switch at once,
        // while the fade helpers take effect through begin_step.
        if (in(r, {20027, 20244, 20240, 20233, 20012, 20002}))
            border_alpha = 0;
        else if (in(r, {20063, 20271}))
            fade_out(false);
        else if (in(r, {20033, 20065, 20040}))
            fade_in(false);
        else if (savepoint_here() && ((r == 20162 && plot >= 101) || in(r, {20167, 20203, 20071})))
            border_alpha = 1;
        // Scene objects are found by type name, and an unknown type counts as absent. The field
        // reader then gives 0 for a null instance, so threshold tests simply fail.
        auto exists = [](const char* n) {
            const eng::TypeInfo* t = eng::type_find(n);
            return t ? eng::world().find(*t, 0) : nullptr;
        };
        auto fieldv = [](eng::Instance* i, const char* f) { return i ? i->field(f).num() : 0; };
        if (r == 20028 && plot < 1) {
            auto* s = exists("obj_vrellroom");
            border_alpha = (s && fieldv(s, "show_border") != 0) ? 1 : 0;
        }
        if (r == 20062) {
            if (exists("obj_dw_transition"))
                fade_out(true);
            else
                fade_in(true);
        }
        // If both conditions hold, the fade-in wins because it is tested last and clears the
        // fade-out flag.
        if (r == 20070) {
            auto* l = exists("obj_dw_leave");
            auto* t = exists("obj_dw_transition");
            if (l && fieldv(l, "con") >= 10) fade_out(true);
            if (t && fieldv(t, "timer") >= 30) fade_in(true);
        }
        if (r >= 20084 && r <= 20107 && r != 20101) fade_in(false);
        // Up to plot 10 the border waits for the scene to reach con 50; after that it is shown at
        // once.
        if (r == 20072) {
            auto* s = exists("obj_ch2_scene6");
            if (plot <= 10) {
                if (s && fieldv(s, "con") >= 50) fade_in(false);
            } else {
                border_alpha = 1;
            }
        }
        if (r == 20052 && exists("obj_dw_transition")) fade_out(false);
        if (r == 20101) {
            auto* s = exists("obj_ch2_scene11a");
            if (s && fieldv(s, "hide_border") != 0) fade_out(false);
        }
        if (r == 20122) fade_in(false);
        if (r == 20120) {
            if (plot >= 67)
                fade_in(false);
            else
                border_alpha = 0;
        }
        if (r >= 20123 && r <= 20152 && r != 20146) border_alpha = 1;
        if (r == 20146) {
            auto* s = exists("obj_ch2_city08");
            if (s && fieldv(s, "circle_zoom_timer") >= 50) fade_out(true);
        }
        // Clearing both flags as well keeps a fade carried in from the previous room from moving
        // the alpha off 0.
        if (r == 20160) {
            border_alpha = 0;
            border_fade_in = border_fade_out = false;
        }
        if (r == 20162) fade_in(true);
        // This slower rate takes about 100 steps from full, and has to follow the 0.025 set above.
        if (r == 20179) {
            border_fade_value = 0.01;
            fade_out(false);
        }
        if (r == 20174) fade_in(false);
        if (r >= 20180 && r <= 20189) border_alpha = 0;
        if (in(r, {20197, 20206, 20004})) border_alpha = 1;
        if (r == 20003) fade_out(false);
        if (r == 20208) {
            if (auto* s = exists("obj_ch2_scene27")) {
                if (fieldv(s, "hide_border") != 0)
                    fade_out(true);
                else if (fieldv(s, "show_border") != 0)
                    fade_in(true);
            }
        }
        if (r == 20054) {
            auto* s = exists("obj_ch2_scene28b");
            if (s && fieldv(s, "show_border") != 0) fade_in(false);
        }
        if (r == 20031) {
            auto* s = exists("obj_ch2_scene32");
            if (s && fieldv(s, "hide_border") != 0) fade_out(true);
        }
        if (r == 20242) {
            auto* d = exists("DEVICE_FAILURE");
            if (d && fieldv(d, "EVENT") >= 27 && !exists("obj_writer")) border_alpha = 0;
        }
        // Must stay after the list that hides the border, since room 20244 is in it and would
        // otherwise remain at 0 once the game is won.
        if (in(r, {20234, 20244}) && global.game_won) {
            _border_image = eng::sprite_find("spr_border_dark");
            border_alpha = 1;
        }
        // Even a nearly finished fade, such as 0.975, still counts as disabled.
        global.disable_border = border_alpha != 1;
    } else if (is_type("Simple", "シンプル")) {
        if (savepoint_here()) border_alpha = 1;
        if (r == 20245) {
            const eng::TypeInfo* t = eng::type_find("obj_credits");
            eng::Instance* c = t ? eng::world().find(*t, 0) : nullptr;
            // Once raised, the fade-out flag makes begin_step lower the alpha by 0.01 a step.
            if (c && c->field("timer").num() >= 1560) {
                border_fade_value = 0.01;
                border_fade_out = border_alpha > 0;
            }
        }
        global.disable_border = border_alpha != 1;
    }
}

void obj_border_controller::pre_draw() {
    update_scale();
    // The whole window is composed here, and the GUI lands on the game picture inside it.
    const border_layout lay = layout();
    eng::screen_set_size(eng::window_get_width(), eng::window_get_height());
    eng::set_gui_placement(lay.scale, lay.x0, lay.y0);
}

void obj_border_controller::post_draw() {
    const double ww = eng::screen_get_width(), wh = eng::screen_get_height();
    const int sf = eng::application_surface();
    const double sw = eng::surface_get_width(sf), sh = eng::surface_get_height(sf);
    const border_layout lay = layout();
    const double k = lay.scale, x0 = lay.x0, y0 = lay.y0;
    eng::set_texture_filter(lay.smooth);
    // The game's picture covers the whole window when it is drawn at 1:1 or larger: the border
    // under it would never be seen, so it is not drawn (it is most of a console frame's cost).
    const bool covered = x0 <= 0 && y0 <= 0 && x0 + sw * k >= ww && y0 + sh * k >= wh;
    // Stays -1 when borders are off or the setting matches neither style, which sends an uncovered
    // window to the black clear.
    double art = -1;
    if (global.screen_border_active) {
        if (is_type("Dynamic", "ダイナミック"))
            art = _border_image;
        else if (is_type("Simple", "シンプル"))
            art = eng::sprite_find("spr_border_simple");
    }
    // Whatever no art covers is black, not last frame's window.
    if (!covered && !eng::sprite_exists(int(art))) eng::draw_clear(eng::c_black);
    if (global.screen_border_active) {
        eng::set_blend_enable(false);
        if (art >= 0 && !covered) scr_draw_background_ps4(art, 0, 0);
        eng::set_blend_enable(true);
        // The art is drawn in full and then dimmed by a black layer: at border_alpha 0.25 the
        // layer has alpha 0.75. Blending must be back on for this, and the caller's colour and
        // alpha are restored afterwards.
        if (border_alpha < 1 && !covered) {
            eng::Color c = eng::draw_get_colour();
            double a = eng::draw_get_alpha();
            eng::draw_set_colour(eng::c_black);
            eng::draw_set_alpha(1 - border_alpha);
            ossafe_fill_rectangle(0, 0, ww - 1, wh - 1);
            eng::draw_set_colour(c);
            eng::draw_set_alpha(a);
        }
    } else {
        // With borders off, a savepoint takes precedence over the room list, and other rooms keep
        // the flag as it was.
        const double r = room_id();
        if (savepoint_here())
            global.disable_border = false;
        else if (in(r, {20027, 20244, 20240, 20233, 20011, 20012, 20002}))
            global.disable_border = true;
    }
    // With blending off the picture replaces what lies beneath it, whatever alpha its pixels
    // carry.
    eng::set_blend_enable(false);
    const bool one_to_one = k == 1 && x0 == 0 && y0 == 0 && sw == ww && sh == wh;
    if (one_to_one) {
        // 1:1 over the whole window: the engine's own opaque copy shows the same picture.
        eng::application_surface_draw_enable(true);
        eng::present_application_surface();
        eng::application_surface_draw_enable(false);
    } else {
        eng::draw_surface_ext(sf, x0, y0, k, k, 0, eng::c_white, 1);
    }
    // While paused, the screenshot goes over the picture with the same offset and scale.
    if (auto* t = eng::find<obj_time>())
        if (t->paused && eng::sprite_exists(int(t->screenshot)))
            eng::draw_sprite_ext(int(t->screenshot), 0, x0, y0, k, k, 0, eng::c_white, 1);
    if (!one_to_one) {
        // The window is shown opaque, whatever alpha the art and the picture were drawn with.
        eng::set_colour_write(false, false, false, true);
        // Only the alpha channel is writable here, so the clear leaves the composed colours
        // intact.
        eng::draw_clear(eng::c_black);
        eng::set_colour_write(true, true, true, true);
    }
    // Blending and filtering are put back so that later drawing does not inherit the settings used
    // here.
    eng::set_blend_enable(true);
    eng::set_texture_filter(false);
}
