// The shop's info panel and its whole sell side: the kind menu, the lists and the sale.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/items/items.h"
#include "game/overworld/ow_bridge.h"
#include "game/shops/obj_shop1.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/draw_text.h"

using namespace velflags;

namespace {
// Draws the panel that describes and compares a ware while buying, then carries selling from the
// choice of kind to the payment. In selling, menu holds the step: 10 is the kind menu, 11 to 13
// the lists of items, weapons and armour, and 15 to 17 the yes or no question for the list
// numbered four lower. The kind menu loads the rows, the list fixes sellvalue and tempmenu, and
// the sale pays the first and returns to the second. Steps pick the next spoken line through
// sidemessage or sidemessage2, while onebuffer and twobuffer keep one press from serving two
// steps.
constexpr eng::Color white = 0xFFFFFF, dark = 4210752, yellow = 65535, cyan = 16776960;


// The clamp keeps the count within the 72 pocket slots that the sale can clear, so a loop bounded
// by it stays inside them whatever the flag holds.
int storage() { return std::clamp(eng::to_int(global.flag[storagesize]), 0, 72); }

// With n of 0 the loop never runs and the answer is true, so a party without storage is told its
// pocket is empty instead of entering an empty list.
bool all_empty(const double* a, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i] != 0) return false;
    return true;
}

// The box below the panel starts here and hides whatever of the panel it overlaps.
constexpr double panel_shown_bottom = 240;

// The panel rises from behind the box below: a line of it is drawn once it stands whole
// above that box, never cut off by the box's edge.
bool panel_line_shown(double y, double height) { return y + height <= panel_shown_bottom; }

// The description's lines, broken at '#', each drawn once the rising panel shows all of it.
void draw_panel_lines(double x, double y, std::string_view s) {
    const double lh = eng::string_height("A");
    for (size_t start = 0, i = 0;; ++i) {
        const size_t end = s.find('#', start);
        const std::string_view one = s.substr(start, end == std::string_view::npos ? end : end - start);
        // Later lines stand lower still, so the first that does not fit ends the drawing. With a
        // line height of 20, a line at y 220 ends at 240 and is drawn, while one at 221 waits.
        if (!panel_line_shown(y + lh * double(i), lh)) return;
        eng::draw_text(x, y + lh * double(i), one);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}
}  // namespace

void obj_shop1::info_panel() {
    if (menu != 1 && menu != 2) return;
    int row = int(menuc[1]);
    scr_darkbox_black(cur_jewel, 400, minimenuy, 640, 255);
    // Only rows 0 to 3 have a description and a type. The box itself is already drawn, so on a
    // later row it stays, but empty.
    if (row > 3) return;
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(white);
    draw_panel_lines(440, minimenuy + 28, shopdesc[size_t(row)]);
    const std::string& kind = itemtype[size_t(row)];
    if (kind != "weapon" && kind != "armor") return;
    scr_trel_set_draw_font("dotumche");
    static constexpr double off[3][2] = {{0, 0}, {100, 0}, {0, 45}};
    for (int s = 0; s < 3; ++s) {
        int c = eng::to_int(global.char_[size_t(s)]);
        if (c == 0) continue;
        double dx = off[s][0], dy = off[s][1];
        // A member numbered outside 1 to 3 borrows column 1 for the face and the equip check, yet
        // the worn stats below are still read under its own number. For c of 5, hero is 1 but m is
        // 5.
        int hero = c >= 1 && c <= 3 ? c : 1;
        bool can = canequip[size_t(row)][size_t(hero)] == 1;
        static const char* faces[4] = {"", "spr_shop_face_vrell", "spr_shop_face_zunka", "spr_shop_face_akwen"};
        int face = eng::sprite_find(faces[hero]);
        // Frame 8 stands for a member who cannot equip the ware; the differences are then skipped,
        // as there is nothing to compare.
        if (face >= 0) eng::draw_sprite_ext(face, can ? 0 : 8, 426 + dx, minimenuy + 140 + dy, 2, 2, 0, white, 1);
        if (!can) continue;
        size_t m = size_t(std::clamp(c, 0, 19));
        for (int k = 0; k < 2; ++k) {
            double y = minimenuy + 135 + dy + 20 * k;
            if (!panel_line_shown(y, 20)) continue;
            // A weapon is set against worn slot 0, attack on the first line and magic on the
            // second. Armour has one defence figure, set against worn slots 1 and 2 in turn, so
            // the two lines tell which piece is better replaced. A ware of defence 3 against worn
            // pieces of 1 and 4 gives +2 and -1.
            double d = kind == "weapon"
                           ? (k == 0 ? itematk[size_t(row)] - global.itemat[m][0]
                                     : itemmagic[size_t(row)] - global.itemmag[m][0])
                           : itemdef[size_t(row)] - global.itemdf[m][size_t(1 + k)];
            int icon = eng::sprite_find("spr_shopicon");
            if (icon >= 0) eng::draw_sprite_ext(icon, kind == "weapon" ? k : 2 + k, 470 + dx, y, 2, 2, 0, white, 1);
            eng::draw_set_colour(d > 0 ? yellow : d < 0 ? cyan : white);
            // A column ends where the next member's face begins (36 pixels on): a longer
            // difference is squeezed into it, as any text given a width.
            draw_text_width(490 + dx, y, (d > 0 ? "+" : "") + txt::arg_text(d), 34);
            eng::draw_set_colour(white);
        }
    }
    scr_trel_set_draw_font("mainbig");
}

std::string obj_shop1::selltype_label(int k) const {
    switch (k) {
        case 0: return stringsetloc("Sell Items", "obj_shop1_slash_Draw_0_line_31_0");
        case 1: return stringsetloc("Sell Weapons", "obj_shop1_slash_Draw_0_line_32_0");
        case 2: return stringsetloc("Sell Armor", "obj_shop1_slash_Draw_0_line_33_0");
        case 3: return stringsetloc("Sell Pocket Items", "obj_shop1_slash_Draw_0_line_34_0");
        default: return stringsetloc("Return", "obj_shop1_slash_Draw_0_line_35_0");
    }
}

// Refreshes the names and values behind menu 11, and must run again after each sale there, as the
// list reads these copies and not the slots. Pocket rows are filled up to the shorter of the list
// and the storage. Only the item branch recounts nothingcount, which later shortens the list by
// its empty slots.
void obj_shop1::reload_item_rows() {
    if (selltype == "pocket") {
        for (int i = 0; i < int(itemsellname.size()) && i < storage(); ++i) {
            ItemRecord r = item_record(global.pocketitem[size_t(i)]);
            itemsellname[size_t(i)] = r.itemnameb;
            itemsellvalue[size_t(i)] = r.value;
        }
        return;
    }
    scr_iteminfo_all();
    nothingcount = 0;
    for (int i = 0; i < 12; ++i) {
        if (global.item[size_t(i)] == 0) nothingcount += 1;
        if (size_t(i) < itemsellname.size()) {
            itemsellname[size_t(i)] = global.itemnameb[size_t(i)];
            itemsellvalue[size_t(i)] = global.itemvalue[size_t(i)];
        }
    }
}

void obj_shop1::sell_type_menu() {
    // Cleared on every pass through this menu, so whichever list is opened next starts with its
    // cursor on the first row, in step with pagemax being set to 0 below.
    menuc[11] = menuc[12] = menuc[13] = 0;
    bool pocket = sells_pocket();
    menumax = pocket ? 4 : 3;
    std::vector<std::string> labels = {selltype_label(0), selltype_label(1), selltype_label(2)};
    if (pocket) labels.push_back(selltype_label(3));
    labels.push_back(selltype_label(4));
    eng::draw_set_colour(white);
    for (size_t k = 0; k < labels.size(); ++k) eng::draw_text(80, 260 + 40 * double(k), labels[k]);
    heart_at(50, 270 + 40 * menuc[10]);
    if (!writer_exists()) say(460, 260, line(ShopLine::selltype, int(sidemessage)));
    if (button1_p() && onebuffer < 0) {
        pagemax = 0;
        sidemessage2 = 0;
        onebuffer = 2;
        drop_writer();
        int choice = int(menuc[10]);
        // Without pocket sale the menu has four rows and Return moves up to row 3. Turning that 3
        // into 4 sends it to the default case instead of the pocket branch.
        if (!pocket && choice == 3) choice = 4;
        switch (choice) {
            case 0:
                if (all_empty(global.item.data(), 12)) {
                    // The menu stays at 10 and only the remark changes: since the writer was
                    // dropped above, the next pass speaks the selltype line with code 2.
                    sidemessage = 2;
                    break;
                }
                selltype = "item";
                selltotal = 12;
                reload_item_rows();
                menu = 11;
                break;
            case 1:
                if (all_empty(global.weapon.data(), 48)) {
                    sidemessage = 2;
                    break;
                }
                scr_weaponinfo_all(weapon_bag);
                menu = 12;
                break;
            case 2:
                if (all_empty(global.armor.data(), 48)) {
                    sidemessage = 2;
                    break;
                }
                scr_armorinfo_all(armor_bag);
                menu = 13;
                break;
            case 3:
                if (all_empty(global.pocketitem.data(), storage())) {
                    sidemessage = 2;
                    break;
                }
                selltype = "pocket";
                // Empty pocket slots are kept as rows, so none are subtracted: with a storage of
                // 24 the last row is 23. Items differ: 5 held out of 12 leave nothingcount at 7
                // and the last row at 4.
                nothingcount = 0;
                selltotal = storage();
                // Must come before the reload, which stops at the end of the list: 12 rows with a
                // storage of 24 would leave half the slots unread. The list only grows, and a
                // longer one does no harm because selltotal sets the last row.
                if (itemsellname.size() < size_t(selltotal)) {
                    itemsellname.resize(size_t(selltotal));
                    itemsellvalue.resize(size_t(selltotal));
                }
                reload_item_rows();
                menu = 11;
                break;
            default:
                menu = 0;
                break;
        }
    } else if (button2_p() && twobuffer < 0 && onebuffer < 0) {
        twobuffer = 2;
        menu = 0;
        drop_writer();
    }
}

// Speaks only when no writer is left, so a remark that is still up is not replaced. Codes 1 to 4
// answer the last attempt to sell; any other value gives the prompt of the open list.
void obj_shop1::sell_side_writer() {
    if (writer_exists()) return;
    std::string text;
    switch (eng::to_int(sidemessage2)) {
        case 1: text = line(ShopLine::sold, 0); break;
        case 2: text = line(ShopLine::declined, 0); break;
        case 3: text = line(ShopLine::worthless, 0); break;
        case 4: text = line(ShopLine::nothing, 0); break;
        default:
            text = line(menu == 12 ? ShopLine::sell_weapon : menu == 13 ? ShopLine::sell_armor : ShopLine::sell_item, 0);
    }
    say(450, 260, text);
}

void obj_shop1::more_arrows(double last) {
    int a = eng::sprite_find("spr_morearrow");
    if (a < 0) return;
    // Subtracted for the upper arrow and added for the lower, so both swing away from the list and
    // back together, by at most 3 pixels.
    double bob = std::sin(cur_jewel / 12) * 3;
    if (pagemax > 0) eng::draw_sprite_ext(a, 0, 370, 280 - bob, 2, -2, 0, white, 1);
    bool below = pagemax + 5 < last;
    if (menu == 11 && below) {
        size_t next = size_t(pagemax + 5);
        // The size test must stay first, as it guards the two reads after it.
        below = next < itemsellname.size() && itemsellname[next] != " " && !itemsellname[next].empty();
    }
    if (below) eng::draw_sprite_ext(a, 0, 370, 440 + bob, 2, 2, 0, white, 1);
}

void obj_shop1::sell_lists() {
    int m = int(menu);
    // A confirm menu maps to the list it came from, so the rows stay drawn behind the question;
    // input and the heart are limited to menus 11 to 13.
    int list = (m == 11 || m == 15) ? 11 : (m == 12 || m == 16) ? 12 : (m == 13 || m == 17) ? 13 : 0;
    if (list == 0) return;
    scr_trel_set_draw_font("mainbig");
    auto name_of = [&](int i) -> std::string {
        if (list == 11) return size_t(i) < itemsellname.size() ? itemsellname[size_t(i)] : " ";
        if (list == 12) return weapon_bag.slot[size_t(std::clamp(i, 0, 47))].name;
        return armor_bag.slot[size_t(std::clamp(i, 0, 47))].name;
    };
    auto value_of = [&](int i) -> double {
        if (list == 11) return size_t(i) < itemsellvalue.size() ? itemsellvalue[size_t(i)] : 0;
        if (list == 12) return weapon_bag.slot[size_t(std::clamp(i, 0, 47))].value;
        return armor_bag.slot[size_t(std::clamp(i, 0, 47))].value;
    };
    // This is the index of the last row, not a count. The floor of 0 keeps the cursor on a valid
    // row when every slot is empty.
    double last = list == 11 ? std::max(0.0, selltotal - nothingcount - 1) : 47;
    if (m >= 11 && m <= 13) menumax = last;
    double& c = menuc[size_t(list)];
    if (m >= 11 && m <= 13) {
        auto move = [&](int dir) {
            if (dir > 0 && c < last) {
                c += 1;
                // The page shows five rows and shifts by one only when the cursor leaves it:
                // stepping from row 4 to 5 at pagemax 0 makes it 1, showing rows 1 to 5.
                if (c > pagemax + 4) pagemax += 1;
            }
            if (dir < 0 && c > 0) {
                c -= 1;
                if (c < pagemax) pagemax -= 1;
            }
        };
        if (down_h()) {
            hold_up = 0;
            if (down_p()) move(1);
            hold_down += 1;
            // A press moves at once, the eighth pass of holding moves again, and the reset to 6
            // then gives a step every second pass. With both directions held each clears the
            // other's counter, so neither repeats.
            if (hold_down >= 8) {
                move(1);
                hold_down = 6;
            }
        } else
            hold_down = 0;
        if (up_h()) {
            hold_down = 0;
            if (up_p()) move(-1);
            hold_up += 1;
            if (hold_up >= 8) {
                move(-1);
                hold_up = 6;
            }
        } else
            hold_up = 0;
    }
    for (int i = int(pagemax); i <= int(pagemax) + 4; ++i) {
        double j = i - pagemax;
        std::string n = name_of(i);
        if (n == " " || n.empty()) {
            eng::draw_set_colour(dark);
            eng::draw_text(60, 260 + 40 * j, "--------");
        } else {
            eng::draw_set_colour(white);
            eng::draw_text(60, 260 + 40 * j, n);
        }
        eng::draw_set_colour(white);
        // A value of 1 or less shows no price, matching the test below that refuses to sell such a
        // row.
        if (value_of(i) > 1)
            eng::draw_text(300, 260 + 40 * j, stringsetsubloc("$~1", offer(value_of(i)), "obj_shop1_slash_Draw_0_line_27_0"));
    }
    if (m >= 11 && m <= 13) heart_at(30, 270 + 40 * (c - pagemax));
    if (m >= 11 && m <= 13) {
        if (button1_p() && onebuffer < 0) {
            double v = value_of(int(c));
            // Taken through the same offer() as the price in the list, and kept for both the
            // question and the payment, so the three agree.
            sellvalue = offer(v);
            std::string n = name_of(int(c));
            if (v > 1)
                menu = m + 4;
            else if (n == " " || n.empty())
                sidemessage2 = 4;
            else
                sidemessage2 = 3;
            // Remembered so that a sale or a refusal can return to the list it started from.
            tempmenu = m;
            onebuffer = 2;
            drop_writer();
        } else if (button2_p() && twobuffer < 0 && onebuffer < 2) {
            // Back to the ordinary greeting of the kind menu, in place of a remark left from an
            // earlier sale or empty choice.
            sidemessage = 0;
            menu = 10;
            twobuffer = 2;
            drop_writer();
        }
    }
    if (list == 11 && m == 11) more_arrows(last);
    if (list != 11) more_arrows(47);
    eng::draw_set_colour(white);
    // One dot per row, spread over 130 pixels, the cursor's dot 3 pixels larger on each side. With
    // last at 10 the dots are 13 apart and row 3 sits at y 334. Requiring more than one page also
    // keeps last from being a zero divisor.
    if (list == 11 && last > 4) {
        for (int i = 0; i <= int(last); ++i) {
            double y = 295 + i * 130 / last;
            double g = i == int(menuc[11]) ? 3 : 0;
            eng::draw_rectangle(375 - g, y - g, 377 + g, y + 2 + g, false);
        }
    } else if (list != 11) {
        // The marker follows the page, not the cursor: it starts at 292 and, with pagemax at its
        // highest of 43, stops near 411.
        double y = 292 + pagemax * 130 / 47;
        eng::draw_rectangle(372, y, 380, y + 8, false);
    }
}

void obj_shop1::sell_confirm_texts() {
    menumax = 1;
    eng::draw_set_colour(white);
    scr_trel_set_draw_font("mainbig");
    std::string what = stringsetloc("Sell it for", "obj_shop1_slash_Draw_0_line_36_0");
    std::string price = stringsetsubloc("$~1 ?", sellvalue, "obj_shop1_slash_Draw_0_line_28_0");
    bool en = is_english();
    // English puts the phrase above the price; other languages have the price first.
    eng::draw_text(460, 260, en ? what : price);
    eng::draw_text(460, 290, en ? price : what);
    eng::draw_text(480, 340, stringsetloc("Yes", "obj_shop1_slash_Draw_0_line_29_0"));
    eng::draw_text(480, 370, stringsetloc("No", "obj_shop1_slash_Draw_0_line_30_0"));
    heart_at(450, 350 + 30 * menuc[size_t(menu)]);
}

void obj_shop1::the_sale() {
    int m = int(menu);
    if (m < 15 || m > 17) return;
    int list = m - 4;
    int row = int(menuc[size_t(list)]);
    if (button2_p() && twobuffer < 0) {
        menu = tempmenu;
        sidemessage2 = 2;
        // Both buffers are set, so the press that declined cannot also leave the list or pick a
        // row in it.
        twobuffer = onebuffer = 2;
        return;
    }
    if (!(button1_p() && onebuffer < 0 && twobuffer < 0)) return;
    onebuffer = 2;
    // Row 0 is Yes; the other row counts as a refusal, with the same remark as the cancel button.
    if (menuc[size_t(m)] != 0) {
        sidemessage2 = 2;
        menu = tempmenu;
        return;
    }
    ow::sound("snd_item");
    global.gold += sellvalue;
    bool none_left = false;
    if (list == 11 && selltype == "pocket") {
        // The slot is emptied in place and the other pocket items keep theirs, so the cursor can
        // stay where it is.
        global.pocketitem[size_t(std::clamp(row, 0, 71))] = 0;
        reload_item_rows();
        none_left = all_empty(global.pocketitem.data(), storage());
    } else if (list == 11) {
        scr_itemshift(row, 0);
        reload_item_rows();
        // An empty slot here means the sold item was the last one held, so the cursor steps back
        // onto the new last row. Selling row 5 of six items with pagemax 1 leaves the cursor on 4
        // and the page at 0.
        if (global.item[size_t(std::clamp(row, 0, 11))] == 0 && row > 0) {
            menuc[11] -= 1;
            if (pagemax > 0) pagemax -= 1;
        }
        none_left = all_empty(global.item.data(), 12);
    } else if (list == 12) {
        global.weapon[size_t(std::clamp(row, 0, 47))] = 0;
        // The bag is read again after the slot is cleared, since the list takes its names and
        // prices from the bag.
        scr_weaponinfo_all(weapon_bag);
        none_left = all_empty(global.weapon.data(), 48);
    } else {
        global.armor[size_t(std::clamp(row, 0, 47))] = 0;
        scr_armorinfo_all(armor_bag);
        none_left = all_empty(global.armor.data(), 48);
    }
    // An emptied kind has nothing left to list, so control goes back to the kind menu with remark
    // 1; otherwise the same list opens again with the sold line.
    if (none_left) {
        menu = 10;
        sidemessage = 1;
    } else {
        menu = tempmenu;
        sidemessage2 = 1;
    }
}
