/*
 * Paints a one-off box with the player's gold and free item space, following the camera. draw()
 * does the work each frame and removes the box once d_ex() is false.
 */
#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/overworld/obj_mainchara.h"
#include "game/shops/obj_shop1.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_moneydisplay) {}

void obj_moneydisplay::create() {
    depth = 100;
    // One box at a time, whoever asks.
    bool first = true;
    // Only a lower id makes a newcomer leave, so of two boxes made together exactly one stays.
    eng::with<obj_moneydisplay>([&](obj_moneydisplay& d) {
        if (d.id < id && d.is_alive()) first = false;
    });
    if (!first) instance_destroy();
}

void obj_moneydisplay::draw() {
    double vx = camerax(), vy = cameray();
    xx = vx - 72;
    yy = vy + 88;
    obj_mainchara* p = eng::find<obj_mainchara>(0);
    // The box spans vx + 24 to vx + 288, or vx + 344 to vx + 608 when the player is in the left
    // half.
    if (p && p->x <= vx + 320) xx += 320;
    scr_darkbox_black(cur_jewel, xx + 96, yy + 100, xx + 360, yy + 220);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_halign(eng::fa_left);
    scr_trel_set_draw_font("mainbig");
    eng::draw_text(xx + 120, yy + 120, "$" + txt::arg_text(global.gold));
    // The comma runs the check first, then reads the `itemcount` it left on this instance.
    eng::draw_text(xx + 120, yy + 146,
                   stringsetloc("HELD SPACE: ", "obj_moneydisplay_slash_Draw_0_line_1_0") +
                       txt::arg_text((scr_itemcheck(*this, 0), field("itemcount").num())));
    eng::draw_text(xx + 120, yy + 172,
                   stringsetloc("STORAGE SPACE: ", "obj_moneydisplay_slash_Draw_0_line_2_0") +
                       txt::arg_text((scr_itemcheck_pocket(*this, 0), field("itemcount").num())));
    if (!d_ex()) instance_destroy();
}
