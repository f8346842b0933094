// The ITEM choice of the dark menu: USE / TOSS / KEY, the item grid, the targets, the toss
// question. The effects themselves are scr_itemuse's.
#include <algorithm>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/trophies.h"
#include "game/items/item_tables.h"
#include "game/items/items.h"
#include "game/menus/itemuse.h"
#include "game/menus/menu_companions.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"

namespace {

// Runs and draws the item pages, with global.submenu as the state: 1 is the USE, TOSS, KEY row, 2
// and 3 the item grid for using and tossing, 4 the key items, 5 a single target, 6 the whole party
// and 7 the toss question. item_pages moves between them and sets global.charselect before an
// effect runs, because scr_itemuse takes its target from there. use_chosen then reads back what
// scr_itemuse reported and removes, replaces or keeps the item. Both lists are expected to have no
// gaps, with 0 marking the end.
constexpr eng::Color white = 0xFFFFFF, grey = 0x808080, orange = 0x40A0FF, silver = 0xC0C0C0;


// Grid moves over a compact list of 12: two columns, six rows.
bool grid_move(double& c, const std::array<double, 13>& list) {
    int s = int(c);
    auto has = [&](int k) { return k >= 0 && k < 12 && list[size_t(k)] != 0; };
    int to = s;
    // Left and right do the same thing, switching columns. Going to the right column needs an item
    // there; going back to the left doesn't, since a compact list has one before it.
    if (left_p() || right_p()) to = s % 2 == 0 ? (has(s + 1) ? s + 1 : s) : s - 1;
    // When nothing lies straight below, a cursor in the right column drops to the left cell of the
    // next row. With three items, slot 1 finds slot 3 empty and goes to slot 2.
    if (down_p() && s / 2 < 5) to = has(s + 2) ? s + 2 : (s % 2 == 1 && has(s + 1) ? s + 1 : to);
    // No check is needed upwards, because a compact list is filled before the cursor. This comes
    // last, so it wins over the other directions.
    if (up_p() && s / 2 >= 1) to = s - 2;
    if (to == s) return false;
    c = to;
    return true;
}

void party_faces(double v) {
    for (auto& f : global.faceaction) f = v;
}

}  // namespace

// Handles one call's input for the open page. Each page except 1 returns from its own block, so
// page 1 is what remains at the end.
void obj_darkcontroller::item_pages() {
    int page = eng::to_int(global.submenu);
    // One member chosen as target.
    if (page == 5) {
        global.charselect = cur(5);
        // All faces are reset first, so only the member under the cursor keeps the raised face.
        party_faces(0);
        global.faceaction[size_t(std::clamp(eng::to_int(cur(5)), 0, 2))] = 7;
        int n = std::max(1, int(chartotal));
        if (left_p()) {
            cur(5) = cur(5) <= 0 ? n - 1 : cur(5) - 1;
            movenoise = 1;
        }
        if (right_p()) {
            cur(5) = cur(5) >= n - 1 ? 0 : cur(5) + 1;
            movenoise = 1;
        }
        // Stored again after the move, so a confirm in the same call acts on the new target.
        global.charselect = cur(5);
        if (button1_p() && onebuffer < 0 && twobuffer < 0) {
            onebuffer = 2;
            // Must run before charselect goes back to -1, or scr_itemuse would find no target.
            use_chosen();
            global.submenu = 2;
            party_faces(0);
            global.charselect = -1;
        } else if (button2_p() && onebuffer < 0 && twobuffer < 0) {
            cancelnoise = 1;
            party_faces(0);
            global.charselect = -1;
            twobuffer = 2;
            global.submenu = 2;
        }
        return;
    }
    // The whole party, or the toss question.
    if (page == 6 || page == 7) {
        // 3 lies outside the party positions 0 to 2, so scr_itemuse finds no single eater and
        // works with character id 0.
        global.charselect = 3;
        party_faces(7);
        if (button1_p() && onebuffer < 0) {
            onebuffer = 2;
            party_faces(0);
            if (page == 6) {
                use_chosen();
                global.submenu = 2;
            } else {
                // The id is read before the shift, which takes the item out of the slot.
                double tossed = global.item[size_t(cur(2))];
                scr_itemshift(cur(2), 0);
                global.submenu = 3;
                ow::sound("snd_itemtoss");
                global.charselect = -1;
                // Item 4 is the Manual, and the scene plays only with character 3 in the second or
                // third party place. It comes after the shift, so the bag already has room when
                // the scene hands the item back.
                if (tossed == 4 && (global.char_[1] == 3 || global.char_[2] == 3)) manual_scene();
            }
            global.charselect = -1;
        } else if (button2_p() && twobuffer < 0) {
            cancelnoise = 1;
            twobuffer = 2;
            party_faces(0);
            global.submenu = page == 6 ? 2 : 3;
            global.charselect = -1;
        }
        return;
    }
    if (page == 2 || page == 3) {
        if (grid_move(cur(2), global.item)) movenoise = 1;
        if (button2_p() && twobuffer < 0) {
            cancelnoise = 1;
            twobuffer = 2;
            deschaver = 0;
            global.submenu = 1;
            return;
        }
        if (page == 3 && button1_p() && onebuffer < 0) {
            selectnoise = 1;
            onebuffer = 3;
            global.submenu = 7;
        }
        if (page == 2 && button1_p() && onebuffer < 0 && twobuffer < 0) {
            onebuffer = 3;
            // Target 1 asks for one member and 2 for the whole party. With any other value the
            // page stays as it is.
            double target = item_record(global.item[size_t(cur(2))]).itemtarget;
            if (target == 1) selectnoise = 1, global.submenu = 5;
            if (target == 2) selectnoise = 1, global.submenu = 6;
        }
        // Using or tossing the last item in the list leaves the cursor on an empty slot. It steps
        // back one slot per call; if slot 0 is empty too, the bag is empty and the page returns to
        // the top row.
        if (global.item[size_t(cur(2))] == 0) {
            if (cur(2) == 0) {
                global.submenu = 1;
                deschaver = 0;
                onebuffer = twobuffer = 2;
            } else
                cur(2) -= 1;
        }
        return;
    }
    if (page == 4) {
        if (grid_move(cur(4), global.keyitem)) movenoise = 1;
        if (button1_p() && onebuffer < 0) {
            onebuffer = 2;
            twobuffer = 1;
            double id = global.keyitem[size_t(cur(4))];
            if (id != 0 && keyitem_usable(id) == 1) {
                global.charselect = 3;
                // Key items share scr_itemuse's numbering from 300 up, so key item 13 arrives as
                // 313. This skips use_chosen, so nothing is taken from the list.
                scr_itemuse(*this, 300 + id);
                global.charselect = -1;
            } else
                ow::sound("snd_cantselect");
        } else if (button2_p() && twobuffer < 0) {
            // The companion is created on entering the key page in chapter 2, so it is removed on
            // the way out.
            if (global.chapter == 2)
                eng::with<obj_hoxbygotchi>([](obj_hoxbygotchi& h) { h.instance_destroy(); });
            cancelnoise = 1;
            twobuffer = 2;
            deschaver = 0;
            global.submenu = 1;
        }
        return;
    }
    // Page 1: USE, TOSS, KEY.
    if (left_p()) {
        cur(1) = cur(1) == 0 ? 2 : cur(1) - 1;
        movenoise = 1;
    }
    if (right_p()) {
        cur(1) = cur(1) == 2 ? 0 : cur(1) + 1;
        movenoise = 1;
    }
    if (button1_p()) {
        // USE, TOSS and KEY lead to pages 2, 3 and 4.
        global.submenu = cur(1) + 2;
        deschaver = 1;
        if (global.submenu == 4) {
            selectnoise = 1;
            // The existence check prevents a second companion.
            if (global.chapter == 2 && scr_keyitemcheck(8) > 0 && !eng::exists<obj_hoxbygotchi>())
                eng::instance_create<obj_hoxbygotchi>(0, 0);
        } else if (global.item[0] == 0) {
            global.submenu = 1;
            deschaver = 0;
        } else
            selectnoise = 1;
        onebuffer = 2;
    } else if (button2_p() && onebuffer < 0 && twobuffer < 0) {
        cancelnoise = 1;
        twobuffer = 2;
        global.menuno = 0;
        global.submenu = 0;
        global.charselect = -1;
    }
}

// Uses the chosen item and then settles its slot. scr_itemuse reports through two named variables:
// usable 1 means the item was used up, and a replaceable above 0 is the id that takes its place.
// Item 22 reports 8, so its slot becomes item 8; the Manual reports neither and stays.
void obj_darkcontroller::use_chosen() {
    int slot = int(cur(2));
    scr_itemuse(*this, global.item[size_t(slot)]);
    double used = field("usable").num(), repl = field("replaceable").num();
    if (used == 1)
        eng::with<obj_event_manager>([](obj_event_manager& m) { m.unlock_trophy(10); });
    if (used == 1 && repl == 0)
        scr_itemshift(slot, 0);
    else if (repl > 0)
        global.item[size_t(slot)] = repl;
}

// Akwen sees the Manual go: the first time he hands it back, the second it is gone for good.
void obj_darkcontroller::manual_scene() {
    global.interact = interact::scene;
    scr_closemenu();
    double& tossed = global.flag[velflags::manualtossed];
    global.typer = 6;
    global.msgno = 0;
    if (tossed == 0) {
        msgsetloc(0, "* (You dropped the Manual.)/", "obj_darkcontroller_slash_Step_0_line_40_0");
        scr_anyface_next("akwen", eng::Value(0.0));
        msgnextloc("* Oh^1, Vrell^1, you dropped something!/", "obj_darkcontroller_slash_Step_0_line_41_0");
        msgnextloc("\\E1* Your Manual^1! It must have slipped./", "obj_darkcontroller_slash_Step_0_line_42_0");
        msgnextloc("\\E0* Here^1, hold on to it tightly./", "obj_darkcontroller_slash_Step_0_line_43_0");
        msgnextloc("\\E2* A leader should always keep the rules nearby!/", "obj_darkcontroller_slash_Step_0_line_44_0");
        scr_anyface_next("no_name", eng::Value(0.0));
        msgnextloc("* (You got the Manual back.)/%", "obj_darkcontroller_slash_Step_0_line_45_0");
        // Puts the Manual back in the bag; the second scene has no such call.
        scr_itemget(*this, 4);
        tossed = 1;
    } else if (tossed == 1) {
        msgsetloc(0, "* (You threw the Manual hard. Its pages scattered everywhere.)/", "obj_darkcontroller_slash_Step_0_line_46_0");
        scr_anyface_next("akwen", eng::Value(5.0));
        msgnextloc("* ...!/", "obj_darkcontroller_slash_Step_0_line_47_0");
        msgnextloc("\\E6* You never wanted it at all^1, did you?/", "obj_darkcontroller_slash_Step_0_line_48_0");
        msgnextloc("\\E7* That's all right. I'll remember the rules for us./%", "obj_darkcontroller_slash_Step_0_line_49_0");
        tossed = 2;
    } else {
        scr_anyface("akwen", 0, eng::Value(9.0));
        msgnextloc("* .../%", "obj_darkcontroller_slash_Step_0_line_50_0");
        global.typer = 31;
    }
    // Created after the messages, speakers and typer have been set up.
    auto* d = eng::instance_create<obj_dialoguer>(0, 0);
    d->free = 1;
}

void obj_darkcontroller::draw_item_page() {
    int page = eng::to_int(global.submenu);
    scr_darkbox_black(cur_jewel, xx + 60, yy + 80, xx + 580, yy + 370);
    scr_trel_set_draw_font("mainbig");
    const std::string words[3] = {stringsetloc("USE", "obj_darkcontroller_slash_Draw_0_line_10_0"),
                                  stringsetloc("TOSS", "obj_darkcontroller_slash_Draw_0_line_11_0"),
                                  stringsetloc("KEY", "obj_darkcontroller_slash_Draw_0_line_12_0")};
    for (int k = 0; k < 3; ++k) {
        // On page 1 all three words are white and the heart marks the choice. On the deeper pages
        // the chosen word turns orange and the others grey.
        eng::draw_set_colour(page == 1 ? white : (cur(1) == k ? orange : grey));
        eng::draw_text(xx + 180 + 120 * k, yy + 100, words[k]);
    }
    bool key = cur(1) == 2;
    // Called before the loop, which takes the item names from global.itemname.
    scr_itemname();
    for (int s = 0; s < 12; ++s) {
        // Slot 5 is column 1, row 2, so it is drawn at x offset 330 and y offset 200.
        double x = xx + 120 + 210 * (s % 2), y = yy + 140 + 30 * (s / 2);
        std::string_view name;
        eng::Color c = page == 1 ? grey : white;
        if (key) {
            const double id = global.keyitem[size_t(s)];
            // name is only a view, so the text needs an owner that outlasts the drawing. Each slot
            // keeps its own string in key_names_, which is written again on each draw.
            std::string& kept = key_names_[size_t(s)];
            if (id != 0) keyitem_name_into(kept, id);
            else kept.clear();
            name = kept;
            if (page == 4 && keyitem_usable(id) != 1) c = silver;
        } else if (global.item[size_t(s)] != 0)
            name = global.itemname[size_t(s)];
        eng::draw_set_colour(eng::Color(long(bcolor)));
        // The shadow goes first, two pixels down and right, so the text covers it.
        eng::draw_text(x + 2, y + 2, name);
        eng::draw_set_colour(c);
        eng::draw_text(x, y, name);
    }
    int heart = eng::sprite_find("spr_heart");
    if (heart >= 0) {
        if (page == 1) eng::draw_sprite(heart, 0, xx + 155 + 120 * cur(1), yy + 108);
        int c = page == 4 ? int(cur(4)) : int(cur(2));
        if (page >= 2 && page <= 4)
            eng::draw_sprite(heart, 0, xx + 95 + 210 * (c % 2), yy + 148 + 30 * (c / 2));
    }
    eng::draw_set_colour(white);
    eng::draw_text(xx + 20, yy + 10, item_top_line());
}

// Builds the line above the box: a description for the pages with an item chosen, a question for
// the toss page, and nothing for page 1. The reference points to top_line_, which the next call
// overwrites, so a caller that needs the text longer must copy it.
const std::string& obj_darkcontroller::item_top_line() const {
    const int page = eng::to_int(global.submenu);
    const size_t slot = size_t(std::clamp(eng::to_int(global.submenucoord[2]), 0, 11));
    if (page == 2 || page == 3 || page == 5 || page == 6)
        scr_itemdesc_single_into(top_text_, global.item[slot]);
    else if (page == 4)
        keyitem_desc_into(top_text_, global.keyitem[size_t(std::clamp(eng::to_int(global.submenucoord[4]), 0, 11))]);
    else if (page == 7)
        stringsetsubloc_into(top_text_, "Really throw away the#~1?", item_menu_name(global.item[slot]),
                             "obj_darkcontroller_slash_Draw_0_line_13_0");
    else {
        top_line_.clear();
        return top_line_;
    }
    // Turns each # in the text into a line break. Source and result are separate buffers.
    string_hash_to_newline_ex_into(top_line_, top_text_);
    return top_line_;
}
