/*
 * Floats short texts over the party boxes of the dark menu: a rising heal number or a member's
 * remark. The scr_ functions work out the place from the camera and the party size, create a
 * writer and fill it in. The writer then fades a little with each draw and destroys itself, and a
 * remark also goes when the menu closes.
 */
#include "game/menus/menu_writers.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/text/lang.h"
#include "game/text/msg.h"

VEL_REGISTER(obj_healwriter) {}
VEL_REGISTER(obj_menuwriter) {}

// The row is the party size and the column the slot, both clamped, so a size of 0 counts as 1.
// Slot 1 in a party of 2 gives 326.
double party_box_x(double slot, double total) {
    static constexpr double offsets[3][3] = {{212, 0, 0}, {106, 326, 0}, {0, 212, 424}};
    int n = std::clamp(eng::to_int(total), 1, 3), s = std::clamp(eng::to_int(slot), 0, 2);
    return offsets[n - 1][s];
}

namespace {
double party_total() {
    obj_darkcontroller* d = eng::find<obj_darkcontroller>(0);
    // Without a controller the layout for a single member is used.
    return d ? d->chartotal : 1;
}
}  // namespace

void obj_healwriter::create() {
    depth = -600;
    set_vspeed(-6);
    gravity = 0.2;  // the rise slows as it fades
    gravity_direction = 270;
}

void obj_healwriter::step() {}

void obj_healwriter::draw() {
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(0x00FF00);
    eng::draw_set_alpha(std::min(1.0, std::max(0.0, alpha)));
    eng::draw_text(x, y, stringsetsubloc("+~1", healamt, "obj_healwriter_slash_Draw_0_line_1_0"));
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);
    alpha -= 0.1;
    if (alpha < 0) instance_destroy();
}

void obj_menuwriter::create() {
    depth = -600;
    made = double(eng::world().frame());
}

void obj_menuwriter::step() {
    if (global.interact != interact::field_menu) {
        instance_destroy();
        return;
    }
    // A later remark takes the place of every earlier one, one frame after it appears.
    double newest = made;
    eng::with<obj_menuwriter>([&](obj_menuwriter& w) { newest = std::max(newest, w.made); });
    // Remarks made in the same frame carry equal stamps and stay up together, so several members
    // can comment on one item.
    if (newest > made && double(eng::world().frame()) > newest) instance_destroy();
}

void obj_menuwriter::draw() {
    scr_trel_set_draw_font("main");
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(std::min(1.0, std::max(0.0, alpha)));
    eng::draw_text(x, y, msg);
    eng::draw_set_alpha(1);
    alpha -= 0.1;
    if (alpha < 0) instance_destroy();
}

void scr_itemcomment(double slot, const std::string& text) {
    auto* w = eng::instance_create<obj_menuwriter>(camerax() + party_box_x(slot, party_total()),
                                                   cameray() + 460);
    w->msg = text;
    w->who = slot;
    // The remark is dropped here when the flag is 1, so callers need no check of their own.
    if (global.flag[velflags::noitemcomments] == 1) w->instance_destroy();
}

void scr_healnumber(double slot, double amount) {
    double bx = camerax() + party_box_x(slot, party_total());
    auto* w = eng::instance_create<obj_healwriter>(bx + 70, cameray() + 430);
    w->healamt = amount;
}
