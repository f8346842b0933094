/*
 * Runs the light-world menu as pages numbered by global.menuno: 0 is the main choice, 1 the items,
 * 2 the stat sheet, 3 the contacts, 5 the actions for the chosen item and 9 the wait for a text to
 * end. The step turns key presses into page changes and cursor moves, and draw shows the page they
 * lead to. Both work on globals: global.menucoord keeps a cursor for each page that has one, and
 * the item and phone lists end at their first zero entry. Input and drawing stop unless
 * global.interact is field_menu, but the wait on page 9 is checked in every step.
 */
#include "game/menus/obj_overworldc.h"

#include "game/text/dialogue_table.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/utf8.h"
#include "game/text/obj_dialoguer.h"

VEL_REGISTER(obj_overworldc) {}

namespace {

constexpr eng::Color white = 0xFFFFFF, black = 0, grey = 0x808080;

// Both values have to change together. With menuno left at 9, the check near the end of step would
// close again on every later step without a dialoguer and keep forcing interact back to free; with
// interact left at field_menu, the menu would stay drawn.
void close_menu() {
    global.menuno = -1;
    global.interact = interact::free;
}

// The border comes from two filled rectangles, the black one inset by 3 pixels: a box from 16,16
// to 86,70 is black from 19,19 to 83,67. The draw colour is black on return, so the caller must
// set its own before it writes text.
void box(double x1, double y1, double x2, double y2) {
    eng::layout_note_box("light menu box", x1, y1, x2, y2, 3);
    eng::draw_set_colour(white);
    eng::draw_rectangle(x1, y1, x2, y2, false);
    eng::draw_set_colour(black);
    eng::draw_rectangle(x1 + 3, y1 + 3, x2 - 3, y2 - 3, false);
}

}  // namespace

std::string lw_weapon_name(double id) {
    switch (eng::to_int(id)) {
        case 2:
            return stringsetloc("Pencil", "obj_overworldc_slash_Draw_0_line_20_0");
        case 6:
            return stringsetloc("Halloween Pencil", "obj_overworldc_slash_Draw_0_line_21_0");
        case 7:
            return stringsetloc("Lucky Pencil", "obj_overworldc_slash_Draw_0_line_22_0");
        case 12:
            return stringsetloc("Eraser", "obj_overworldc_slash_Draw_0_line_23_0");
        case 13:
            return stringsetloc("Mech. Pencil", "obj_overworldc_slash_Draw_0_line_24_0");
        default:
            return stringsetloc("None", "obj_overworldc_slash_Draw_0_line_25_0");
    }
}

std::string lw_armor_name(double id) {
    switch (eng::to_int(id)) {
        case 3:
            return stringsetloc("Bandage", "obj_overworldc_slash_Draw_0_line_26_0");
        case 14:
            return stringsetloc("Wristwatch", "obj_overworldc_slash_Draw_0_line_27_0");
        default:
            // The weapon list's default uses this same key, so one translation serves both rows of
            // the stat sheet.
            return stringsetloc("None", "obj_overworldc_slash_Draw_0_line_25_0");
    }
}

// The table is indexed by the current LV and holds the total needed for the next one, so LV 1 with
// 4 experience gives 10 - 4 = 6, and LV 19 reads the last entry, 99999. The range check also keeps
// the index inside the table for an LV below 1. The difference isn't clamped: a total already past
// the threshold gives a negative number.
double lw_next_exp(double lv, double xp) {
    static constexpr double need[20] = {0,    10,    30,    70,    120,   200,  300,
                                        500,  800,   1200,  1700,  2500,  3500, 5000,
                                        7000, 10000, 15000, 25000, 50000, 99999};
    int l = int(lv);
    if (l >= 20 || l < 1) return 0;
    return need[l] - xp;
}

void obj_overworldc::create() {
    selnoise = movenoise = threebuffer = 0;
    depth = 10;
    // The follower is placed 3 pixels left of and 6 above the player, so the player must exist
    // before this object is created; without one no follower is made here.
    if (global.chapter == 2 && scr_havechar(2) != 0)
        if (obj_mainchara* p = eng::find<obj_mainchara>(0))
            scr_makecaterpillar(p->x - 3, p->y - 6, 2, 0);
}

void obj_overworldc::step() {
    hasitems = global.litem[0] != 0 ? 1 : 0;
    if (global.interact == interact::field_menu) {
        // The page and its cursor are kept as they stood before any input, for the choice of sound
        // at the end of the block. The range test keeps page 9 and the closed value -1 from being
        // used as an index.
        double page0 = global.menuno;
        double cur0 = page0 >= 0 && page0 < 6 ? global.menucoord[size_t(page0)] : 0;
        // These are references into global.menucoord, so a change to them is at once the cursor
        // that draw reads.
        double& item = global.menucoord[1];
        double& contact = global.menucoord[3];
        double& action = global.menucoord[5];
        // The pages are tested from the deepest to the first, so that one press moves one page on.
        // With the main page first, a press on ITEM would set page 1 and then fall into the test
        // that turns 1 into 5.
        if (button1_p()) {
            if (global.menuno == 5) {
                int id = eng::to_int(global.litem[size_t(item)]);
                global.menuno = 9;
                // Action 0 is USE, 1 is INFO and the rest DROP, in the order the words are drawn.
                // All three leave the menu on page 9, which closes it once no dialoguer is left.
                if (action == 0)
                    scr_litemuseb(*this, item, id);
                else if (action == 1) {
                    scr_litemdesc(id);
                    scr_writetext(0, "x", 0, 0);
                } else
                    drop(int(item));
            }
            if (global.menuno == 3) {
                global.menuno = 9;
                // A call goes through the same routine as USE, with the contact's index in the
                // place of the item slot and the phone entry in the place of the item id.
                scr_litemuseb(*this, contact, global.phone[size_t(contact)]);
            }
            if (global.menuno == 1) {
                global.menuno = 5;
                // The action cursor goes back to USE each time an item is chosen, so a DROP picked
                // earlier isn't preselected for the next item.
                action = 0;
            }
            // Choices 0, 1 and 2 become pages 1, 2 and 3. The tests below then prepare the page
            // just entered; they don't run for a press that began on page 1 or 3, since menuno is
            // already 5 or 9 by now.
            if (global.menuno == 0) global.menuno = global.menucoord[0] + 1;
            if (global.menuno == 3) {
                scr_phonename();
                contact = 0;
            }
            if (global.menuno == 1) {
                // With an empty first slot the menu falls back to page 0 within the same step. The
                // page number ends where it began, so no select sound is played.
                if (global.litem[0] != 0) {
                    item = 0;
                    scr_litemname();
                } else
                    global.menuno = 0;
            }
        }
        // Read after the confirm key has been handled, so a direction or cancel pressed in the
        // same step acts on the new page.
        int m = eng::to_int(global.menuno);
        if (up_p() && (m == 0 || m == 1 || m == 3) && global.menucoord[size_t(m)] > 0)
            global.menucoord[size_t(m)] -= 1;
        // Going up needs just a lower limit, but going down has a different end on each list. The
        // item and contact cursors stop before the first zero entry, and the test against 7 comes
        // first so that index 8 is never read.
        if (down_p()) {
            if (m == 0 && global.menucoord[0] < 2) global.menucoord[0] += 1;
            if (m == 1 && item < 7 && global.litem[size_t(item + 1)] != 0) item += 1;
            if (m == 3 && contact < 7 && global.phone[size_t(contact + 1)] != 0) contact += 1;
        }
        // Cancel goes back one level: 5 to the items, then to the main page, then out. Page 9
        // isn't among the cases, so a running text can't be cancelled from here.
        if (button2_p()) {
            if (m == 0)
                close_menu();
            else if (m == 1 || m == 2 || m == 3)
                global.menuno = 0;
            else if (m == 5)
                global.menuno = 1;
        }
        if (global.menuno == 5) {
            if (right_p() && action < 2) action += 1;
            if (left_p() && action > 0) action -= 1;
        }
        // Button 3 closes the menu from the main page alone, and not before threebuffer has run
        // down to 0. It also sets threebuffer to 2 on every obj_mainchara, which the cancel key
        // doesn't do.
        if (button3_p() && threebuffer <= 0 && global.menuno == 0) {
            close_menu();
            eng::with<obj_mainchara>([](obj_mainchara& p) { p.threebuffer = 2; });
        }
        // A higher page number means a step deeper and gives the select sound. Page 9 gives none,
        // and the range test keeps a menu just closed, with menuno at -1, from indexing menucoord.
        double page = global.menuno;
        if (page > page0 && page != 9)
            selnoise = 1;
        else if (page >= 0 && page <= 5 && global.menucoord[size_t(page)] != cur0)
            movenoise = 1;
    }
    // This stands outside the field_menu block, so the wait ends even if the text or item has
    // changed global.interact meanwhile.
    if (global.menuno == 9 && !eng::exists<obj_dialoguer>()) close_menu();
    if (selnoise) ow::sound("snd_select");
    if (movenoise) ow::sound("snd_menumove");
    // The two marks are cleared in the step that played them, so each sound starts once per key
    // press.
    selnoise = movenoise = 0;
    threebuffer -= 1;
}

// Ids 5, 9 and 11 can't be dropped: each shows its message and returns before the shift at the
// end, so the slot stays as it was. Other ids get a farewell line and leave the list.
void obj_overworldc::drop(int slot) {
    int id = eng::to_int(global.litem[size_t(slot)]);
    if (id == 5) {
        global.msc = 10;
        scr_text(*this, global.msc);
        scr_writetext(10, "x", 0, 0);
        return;
    }
    if (id == 9) {
        msgsetloc(0, "* (You fumbled and caught them^1. You can't throw these away!)/%",
                  "obj_overworldc_slash_Step_0_line_1_0");
        scr_writetext(0, "x", 0, 0);
        return;
    }
    if (id == 11) {
        msgsetloc(0, "* (You didn't quite understand why...)/",
                  "obj_overworldc_slash_Step_0_line_2_0");
        msgnextloc("* (But, the thought of discarding it felt very wrong.)/%",
                   "obj_overworldc_slash_Step_0_line_3_0");
        scr_writetext(0, "x", 0, 0);
        return;
    }
    // A reference to the slot's entry, not a copy, so the line has to be composed before
    // scr_litemshift changes the list.
    const std::string& name = global.litemname[size_t(slot)];
    std::string line;
    if (id == 8) {
        line = stringsetloc("* What Egg?/%", "obj_overworldc_slash_Step_0_line_4_0");
        // The flag is raised from 0 alone, so a value it has taken on since isn't set back to 1.
        // The egg then leaves the list like an ordinary item.
        if (global.flag[fridgeegg] == 0) global.flag[fridgeegg] = 1;
    } else {
        // Rounding gives the ends half the share of the other numbers. With an even draw from 0 to
        // 30, 0 comes up about once in 60, 1, 2 and 3 about once in 30 each, and the plain last
        // line takes the remaining 88 percent or so.
        double r = std::round(eng::random(30));
        if (r == 0)
            line = stringsetsubloc("* You bid a quiet farewell to the ~1.", name,
                                   "obj_overworldc_slash_Step_0_line_5_0");
        else if (r == 1)
            line = stringsetsubloc("* You put the ~1 on the ground and gave it a little pat.", name,
                                   "obj_overworldc_slash_Step_0_line_6_0");
        else if (r == 2)
            line =
                stringsetsubloc("* You threw the ~1 on the ground like the piece of trash it is.",
                                name, "obj_overworldc_slash_Step_0_line_7_0");
        else if (r == 3)
            line = stringsetsubloc("* You abandoned the ~1.", name,
                                   "obj_overworldc_slash_Step_0_line_8_0");
        else
            line = stringsetsubloc("* The ~1 was thrown away.", name,
                                   "obj_overworldc_slash_Step_0_line_9_0");
        // The five lines above lack the closing marks that the egg's text already carries, so they
        // are added here, after the name has been put in.
        line += "/%";
    }
    msgset(0, line);
    scr_writetext(0, "x", 0, 0);
    scr_litemshift(slot, 0);
}

void obj_overworldc::draw() {
    if (global.interact != interact::field_menu) return;
    double xx = camerax(), yy = cameray() + 10;
    // The status box normally sits above the choice box. Once the player is more than 120 below yy
    // it moves down by 135 and starts at yy + 151, just 4 pixels under the choice box's lower
    // edge.
    double sy = yy;
    if (obj_mainchara* p = eng::find<obj_mainchara>(0))
        if (p->y > yy + 120) sy = yy + 135;
    int m = eng::to_int(global.menuno);
    box(xx + 16, sy + 16, xx + 86, sy + 70);
    box(xx + 16, yy + 74, xx + 86, yy + 147);
    // Page 5 keeps the item list on screen, since its actions apply to the item chosen there.
    if (m == 1 || m == 5) box(xx + 94, yy + 16, xx + 266, yy + 196);
    if (m == 2) box(xx + 94, yy + 16, xx + langopt(263.0, 300.0) + 3, yy + 224);
    if (m == 3) box(xx + 94, yy + 16, xx + 266, yy + 150);

    eng::draw_set_colour(white);
    eng::draw_set_font(eng::font_find("fnt_small"));
    eng::draw_text(xx + 23, sy + 40,
                   stringsetsubloc("LV  ~1", global.llv, "obj_overworldc_slash_Draw_0_line_1_0"));
    eng::draw_text(xx + 23, sy + 49,
                   stringsetsubloc("HP  ~1/~2", global.lhp, global.lmaxhp,
                                   "obj_overworldc_slash_Draw_0_line_2_0"));
    eng::draw_text(xx + 23, sy + 58,
                   stringsetsubloc("$   ~1", global.lgold, "obj_overworldc_slash_Draw_0_line_3_0"));
    scr_trel_set_draw_font("main");
    eng::draw_text(xx + 23, sy + 20, global.lcharname);
    // The grey word matches the step's refusal to open the item page while the first slot is
    // empty.
    eng::draw_set_colour(global.litem[0] != 0 ? white : grey);
    eng::draw_text(xx + 42, yy + 84, stringsetloc("ITEM", "obj_overworldc_slash_Draw_0_line_4_0"));
    eng::draw_set_colour(white);
    eng::draw_text(xx + 42, yy + 102, stringsetloc("STAT", "obj_overworldc_slash_Draw_0_line_5_0"));
    eng::draw_text(xx + 42, yy + 120, stringsetloc("CELL", "obj_overworldc_slash_Draw_0_line_6_0"));
    if (m == 1 || m == 5) {
        for (int i = 0; i < 8; ++i)
            eng::draw_text(xx + 116, yy + 30 + 16 * i, global.litemname[size_t(i)]);
        eng::draw_text(xx + 116, yy + 170,
                       stringsetloc("USE", "obj_overworldc_slash_Draw_0_line_7_0"));
        eng::draw_text(xx + 164, yy + 170,
                       stringsetloc("INFO", "obj_overworldc_slash_Draw_0_line_8_0"));
        eng::draw_text(xx + 221, yy + 170,
                       stringsetloc("DROP", "obj_overworldc_slash_Draw_0_line_9_0"));
    }
    if (m == 3)
        for (int i = 0; i < 7; ++i)
            eng::draw_text(xx + 116, yy + 30 + 16 * i, global.phonename[size_t(i)]);
    if (m == 2) {
        double x = xx + 108;
        eng::draw_text(x, yy + 32, "\"" + global.lcharname + "\"");
        eng::draw_text(
            x, yy + 62,
            stringsetsubloc("LV  ~1", global.llv, "obj_overworldc_slash_Draw_0_line_1_0"));
        eng::draw_text(x, yy + 78,
                       stringsetsubloc("HP  ~1 / ~2", global.lhp, global.lmaxhp,
                                       "obj_overworldc_slash_Draw_0_line_10_0"));
        eng::draw_text(x, yy + 110,
                       stringsetsubloc("AT  ~1 (~2)", global.lat, global.lwstrength,
                                       "obj_overworldc_slash_Draw_0_line_11_0"));
        eng::draw_text(x, yy + 126,
                       stringsetsubloc("DF  ~1 (~2)", global.ldf, global.ladef,
                                       "obj_overworldc_slash_Draw_0_line_12_0"));
        eng::draw_text(x, yy + 156,
                       stringsetsubloc("WEAPON: ~1", lw_weapon_name(global.lweapon),
                                       "obj_overworldc_slash_Draw_0_line_13_0"));
        eng::draw_text(x, yy + 172,
                       stringsetsubloc("ARMOR: ~1", lw_armor_name(global.larmor),
                                       "obj_overworldc_slash_Draw_0_line_14_0"));
        eng::draw_text(
            x, yy + 192,
            stringsetsubloc("MONEY: ~1", global.lgold, "obj_overworldc_slash_Draw_0_line_15_0"));
        double x2 = xx + 192;
        // Seven letters or more, not bytes: a Japanese name of three letters still fits.
        if (txt::to_u32(global.lcharname).size() >= 7)
            eng::draw_text(x2, yy + 32,
                           stringsetloc("???", "obj_overworldc_slash_Draw_0_line_16_0"));
        else if (global.flag[sincechapter] > 0)
            eng::draw_text_ext(x2, yy + 32,
                               string_hash_to_newline_ex(stringsetsubloc(
                                   "Since#Chapter ~1", global.flag[sincechapter],
                                   "obj_overworldc_slash_Draw_0_line_17_0")),
                               16, 999);
        eng::draw_text(
            x2, yy + 110,
            stringsetsubloc("EXP: ~1", global.lxp, "obj_overworldc_slash_Draw_0_line_18_0"));
        eng::draw_text(x2, yy + 126,
                       stringsetsubloc("NEXT: ~1", lw_next_exp(global.llv, global.lxp),
                                       "obj_overworldc_slash_Draw_0_line_19_0"));
    }
    // The heart has to follow the text spacing: 18 pixels a row on the main page and 16 in the
    // lists, in each case 4 below the top of the text. A change to a row's position above needs
    // the same change here.
    int heart = eng::sprite_find("spr_heartsmall");
    if (heart >= 0) {
        if (m == 0) eng::draw_sprite(heart, 0, xx + 28, yy + 88 + 18 * global.menucoord[0]);
        if (m == 1) eng::draw_sprite(heart, 0, xx + 104, yy + 34 + 16 * global.menucoord[1]);
        if (m == 3) eng::draw_sprite(heart, 0, xx + 104, yy + 34 + 16 * global.menucoord[3]);
        if (m == 5) {
            // Each position is 12 pixels left of its word at 116, 164 and 221. The clamp keeps the
            // index within the three entries.
            static constexpr double hx[3] = {104, 152, 209};
            eng::draw_sprite(heart, 0, xx + hx[size_t(std::clamp(global.menucoord[5], 0.0, 2.0))],
                             yy + 174);
        }
    }
}
