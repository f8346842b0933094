// The EQUIP choice of the dark menu: a member, a slot, a bag list with a stat preview; the
// chosen item and the worn one change places.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/trophies.h"
#include "game/items/item_tables.h"
#include "game/items/items.h"
#include "game/menus/menu_writers.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"

namespace {

// Runs and draws the equipment pages, numbered by global.submenu: 10 picks the member, 11 the
// slot, and 12 to 14 the bag row for the weapon, first armor or second armor. equip_pages turns
// input into changes of global state, candidate works out what a bag row offers the member, and
// equip_preview turns that into the numbers draw_equip_page shows. Names and worn records are
// drawn from the caches weapon_bag, armor_bag and worn, but ids come straight from global, so a
// swap must refresh the caches it touches. The colours hold red in the low byte.
constexpr eng::Color white = 0xFFFFFF, grey = 0x808080, dark = 0x404040, orange = 0x40A0FF,
                     yellow = 0x00FFFF, red = 0x0000FF;


// Turns the party position in cur(10) into a character id. The clamp only protects the index into
// the three party places; the id is returned as it is, so callers check or clamp it before
// indexing with it.
int member_id() {
    return eng::to_int(global.char_[size_t(std::clamp(eng::to_int(cur(10)), 0, 2))]);
}

// What the highlighted row would be for the chosen member and slot.
struct Candidate {
    // The defaults describe a row that can't be worn. A single space, not an empty string, stands
    // for "no text", and the drawing code compares against exactly that.
    bool weapon = true;
    int slot = 0;  // 0 weapon, 1 armor 1, 2 armor 2
    double id = 0;
    bool may = false;
    double at = 0, df = 0, mag = 0;
    std::string ability = " ", desc = " ", remark = " ";
    double abilityicon = 0;
};

// Reads the row from the global bag arrays at the time of the call, so the result describes the
// bag only until that row is swapped. Slots 1 and 2 both read the armor bag. Rows are clamped to 0
// to 47, the extent of the list.
Candidate candidate(int list_slot, double row) {
    Candidate c;
    c.slot = list_slot;
    c.weapon = list_slot == 0;
    int ch = member_id();
    int r = std::clamp(eng::to_int(row), 0, 47);
    if (c.weapon) {
        c.id = global.weapon[size_t(r)];
        WeaponRecord w = weapon_record(c.id);
        // Character ids start at 1 but the permission array at 0, so id 3 reads wielder[2]. The
        // range tests come first and guard the index; an id outside 1 to 4 leaves may false.
        c.may = ch >= 1 && ch <= 4 && w.wielder[size_t(ch - 1)] == 1;
        c.at = w.at, c.df = w.df, c.mag = w.mag;
        c.ability = w.ability, c.abilityicon = w.abilityicon, c.desc = w.desc;
        // Only ids 2 to 4 have remarks, at message[0] to message[2]. For id 1 the remark stays a
        // single space.
        if (ch >= 2 && ch <= 4) c.remark = w.message[size_t(ch - 2)];
    } else {
        c.id = global.armor[size_t(r)];
        ArmorRecord a = armor_record(c.id);
        c.may = ch >= 1 && ch <= 4 && a.wearer[size_t(ch - 1)] == 1;
        c.at = a.at, c.df = a.df, c.mag = a.mag;
        c.ability = a.ability, c.abilityicon = a.abilityicon, c.desc = a.desc;
        if (ch >= 2 && ch <= 4) c.remark = a.message[size_t(ch - 2)];
    }
    return c;
}

void report_trophy(double id) {
    eng::with<obj_event_manager>([&](obj_event_manager& m) { m.unlock_trophy(id); });
}

}  // namespace

// Copies the cursor of the open armor page to the other one. Both pages scroll through the shared
// pagemax[1], so cursors that differed could leave one outside the visible window. It goes by
// global.submenu and does nothing unless that is 13 or 14.
void scr_dmenu_armor_selection_match() {
    if (global.submenu == 13) cur(14) = cur(13);
    if (global.submenu == 14) cur(13) = cur(14);
}

// Rebuilds all four caches the page draws from. worn takes two calls, one for its weapon records
// and one for its armor records.
void obj_darkcontroller::refresh_equip_caches() {
    scr_weaponinfo_all(weapon_bag);
    scr_armorinfo_all(armor_bag);
    scr_weaponinfo_mine(worn);
    scr_armorinfo_mine(worn);
}

// Handles one call's input for the open page. The list pages and the slot page return early, so
// every other submenu value ends up in the member page at the bottom.
void obj_darkcontroller::equip_pages() {
    menusiner += 1;
    int page = eng::to_int(global.submenu);
    int n = std::max(1, int(chartotal));
    if (page >= 12 && page <= 14) {
        // Both are references, so move changes the stored cursor and scroll offset directly. Pages
        // 13 and 14 share one offset because they list the same bag.
        double& c = cur(page);
        double& top = pagemax[page == 12 ? 0 : 1];
        // Moves the cursor within 0 to 47 and keeps it inside a window of six rows, top to top +
        // 5. With top 0 and the cursor on 5, a step down gives 6, which is past 5, so top becomes
        // 1. The list doesn't wrap.
        auto move = [&](int dir) {
            if (dir < 0 && c > 0) {
                c -= 1;
                movenoise = 1;
                if (c < top) top -= 1;
            }
            if (dir > 0 && c < 47) {
                c += 1;
                movenoise = 1;
                if (c > top + 5) top += 1;
            }
        };
        // Moves once on the press, then repeats while the key is held. The counter reaches 8 on
        // the eighth held call, moves again and drops to 6, so from there on it moves every second
        // call.
        auto repeat = [&](bool held, bool pressed, double& counter, double& other, int dir) {
            if (!held) {
                counter = 0;
                return;
            }
            // Clearing the other direction's counter means that with both keys held neither gets
            // to 8, so the list doesn't repeat.
            other = 0;
            if (pressed) move(dir);
            counter += 1;
            if (counter >= 8) {
                move(dir);
                counter = 6;
            }
        };
        repeat(up_h(), up_p(), hold_up, hold_down, -1);
        repeat(down_h(), down_p(), hold_down, hold_up, 1);
        if (button1_p() && onebuffer < 0) {
            onebuffer = 5;
            // This copy is taken before the swap. Afterwards the row holds the old item, so
            // reading it again would give the wrong id and remark.
            Candidate k = candidate(page - 12, c);
            int ch = member_id();
            if (k.may && ch >= 1) {
                hold_up = hold_down = 0;
                ow::sound("snd_equip");
                int r = int(c);
                if (k.weapon) {
                    double old = global.charweapon[size_t(ch)];
                    global.charweapon[size_t(ch)] = k.id;
                    // The old item goes to the row the new one came from, so the swap needs no
                    // free row. If nothing was worn, the row becomes 0.
                    global.weapon[size_t(r)] = old;
                    scr_weaponinfo_all(weapon_bag);
                    scr_weaponinfo_mine(worn);
                    // Id 0 is an empty row, so it doesn't count towards the trophy.
                    if (k.id != 0) report_trophy(26);
                } else {
                    auto& worn_slot = page == 13 ? global.chararmor1 : global.chararmor2;
                    double old = worn_slot[size_t(ch)];
                    worn_slot[size_t(ch)] = k.id;
                    global.armor[size_t(r)] = old;
                    scr_armorinfo_all(armor_bag);
                    scr_armorinfo_mine(worn);
                    // Must run before submenu becomes 11, as it needs to see which armor page was
                    // open.
                    scr_dmenu_armor_selection_match();
                    if (k.id != 0) report_trophy(15);
                }
                twobuffer = 2;
                global.submenu = 11;
            } else
                ow::sound("snd_cantselect");
            // Spoken on a refusal as well as after a swap.
            scr_itemcomment(cur(10), k.remark);
        } else if (button2_p() && twobuffer < 0) {
            cancelnoise = 1;
            hold_up = hold_down = 0;
            twobuffer = 2;
            scr_dmenu_armor_selection_match();
            global.submenu = 11;
        }
        return;
    }
    if (page == 11) {
        if (up_p()) {
            cur(11) = cur(11) <= 0 ? 2 : cur(11) - 1;
            movenoise = 1;
        }
        if (down_p()) {
            cur(11) = cur(11) >= 2 ? 0 : cur(11) + 1;
            movenoise = 1;
        }
        if (button1_p() && onebuffer < 0) {
            selectnoise = 1;
            onebuffer = 2;
            // Slot cursor 0, 1 or 2 opens page 12, 13 or 14. The match call follows the assignment
            // because it goes by the new page number.
            global.submenu = 12 + cur(11);
            scr_dmenu_armor_selection_match();
        } else if (button2_p() && twobuffer < 0) {
            cancelnoise = 1;
            deschaver = 0;
            twobuffer = 2;
            global.submenu = 10;
        }
        return;
    }
    // Page 10: the member.
    if (left_p()) {
        cur(10) = cur(10) <= 0 ? n - 1 : cur(10) - 1;
        movenoise = 1;
    }
    if (right_p()) {
        cur(10) = cur(10) >= n - 1 ? 0 : cur(10) + 1;
        movenoise = 1;
    }
    // Set before the buttons are read, so that leaving the menu below can end with -1.
    global.charselect = cur(10);
    if (button1_p() && onebuffer < 0) {
        selectnoise = 1;
        deschaver = 1;
        cur(11) = 0;
        global.submenu = 11;
        onebuffer = 2;
    } else if (button2_p() && twobuffer < 0) {
        cancelnoise = 1;
        twobuffer = 2;
        global.menuno = 0;
        global.submenu = 0;
        global.charselect = -1;
    }
}

// Gives the member's current totals, and on a list page adds the change the highlighted item would
// bring. An item the member can't use returns early with the current totals.
EquipPreview equip_preview(int page) {
    EquipPreview p;
    int ch = std::clamp(member_id(), 0, 19);
    // Adds the base stat and the bonuses of the three slots, then rounds down: base 10 with
    // bonuses 2, 1 and 0 gives 13.
    auto sum = [&](const auto& base, const auto& bonus) {
        return std::floor(base[size_t(ch)] + bonus[size_t(ch)][0] + bonus[size_t(ch)][1] +
                          bonus[size_t(ch)][2]);
    };
    p.value = {sum(global.at, global.itemat), sum(global.df, global.itemdf),
               sum(global.mag, global.itemmag)};
    if (page < 12 || page > 14) return p;
    int slot = page - 12;
    Candidate k = candidate(slot, cur(page));
    p.may = k.may;
    if (!k.may) return p;
    size_t bs = size_t(slot);
    // Only the slot being filled changes, so its present bonus is taken off and the candidate's
    // put in its place. A weapon with attack 5 over a bonus of 2 gives a difference of 3, and a
    // total of 13 becomes 16.
    p.diff = {k.at - global.itemat[size_t(ch)][bs], k.df - global.itemdf[size_t(ch)][bs],
              k.mag - global.itemmag[size_t(ch)][bs]};
    for (int i = 0; i < 3; ++i) p.value[size_t(i)] += p.diff[size_t(i)];
    return p;
}

void obj_darkcontroller::draw_equip_page() {
    int page = eng::to_int(global.submenu);
    int ch = std::clamp(member_id(), 0, 5);
    scr_darkbox_black(cur_jewel, xx + 50, yy + 80, xx + 590, yy + 420);
    eng::draw_set_colour(white);
    eng::draw_rectangle(xx + 50, yy + 220, xx + 590, yy + 222, false);
    eng::draw_rectangle(xx + 318, yy + 90, xx + 320, yy + 410, false);
    int captions = scr_trel_get_sprite("spr_dmenu_captions");
    if (captions >= 0) {
        eng::draw_sprite_ext(captions, 0, xx + 60, yy + 86, 2, 2, 0, white, 1);
        eng::draw_sprite_ext(captions, 1, xx + 340, yy + 86, 2, 2, 0, white, 1);
        eng::draw_sprite_ext(captions, 4, xx + 60, yy + 226, 2, 2, 0, white, 1);
        eng::draw_sprite_ext(captions, cur(11) == 0 ? 3 : 2, xx + 340, yy + 226, 2, 2, 0, white, 1);
    }
    scr_trel_set_draw_font("mainbig");
    eng::draw_text(xx + 70, yy + 110, global.charname[size_t(ch)]);
    int portraits = eng::sprite_find("spr_equipchar_ch2");
    // The character id picks the portrait's subimage, and members other than the chosen one are
    // drawn at 0.4 opacity. At least one place is drawn even if chartotal is 0.
    for (int s = 0; s < std::max(1, int(chartotal)); ++s) {
        double id = global.char_[size_t(s)];
        if (portraits >= 0)
            eng::draw_sprite_ext(portraits, id, xx + 70 + 50 * s, yy + 150, 2, 2, 0, white,
                                 s == int(cur(10)) ? 1 : 0.4);
    }
    int harrows = eng::sprite_find("spr_heart_harrows");
    if (page == 10 && harrows >= 0)
        eng::draw_sprite_ext(harrows, std::floor(menusiner / 20), xx + 70 + 50 * cur(10),
                             yy + 150, 2, 2, 0, white, 1);
    // Equipped rows.
    int slot_icons = eng::sprite_find("spr_dmenu_equip");
    int heart = eng::sprite_find("spr_heart");
    const WeaponRecord& w = worn.weapon[size_t(ch)];
    const ArmorRecord& a1 = worn.armor1[size_t(ch)];
    const ArmorRecord& a2 = worn.armor2[size_t(ch)];
    const std::string nothing = stringsetloc("(Nothing)", "obj_darkcontroller_slash_Draw_0_line_20_0");
    const std::string names[3] = {w.name, a1.name, a2.name};
    const double ids[3] = {global.charweapon[size_t(ch)], global.chararmor1[size_t(ch)],
                           global.chararmor2[size_t(ch)]};
    for (int r = 0; r < 3; ++r) {
        double y = yy + 120 + 30 * r;
        // The weapon icon depends on the character: ids 1 to 3 use subimages 0 to 2 and id 4 uses
        // 5. The armor rows use 3 and 4.
        double icon = r == 0 ? (ch == 4 ? 5 : std::clamp(ch - 1, 0, 2)) : 2 + r;
        if (page == 11 && cur(11) == r && heart >= 0)
            eng::draw_sprite(heart, 0, xx + 344, y + 8);
        else if (slot_icons >= 0)
            eng::draw_sprite_ext(slot_icons, icon, xx + 340, y, 2, 2, 0, white, 1);
        eng::draw_set_colour(ids[r] == 0 ? dark : white);
        eng::draw_text(xx + 400, y, ids[r] == 0 ? nothing : names[r]);
    }
    // The bag list.
    bool weapons = cur(11) == 0;
    double top = pagemax[weapons ? 0 : 1];
    for (int k = 0; k < 6; ++k) {
        int row = int(top) + k;
        if (row > 47) break;
        // Slot 1 serves for both armor slots here, since they share the bag and the wearing rule.
        Candidate c = candidate(weapons ? 0 : 1, row);
        double y = yy + 260 + 25 * k;
        std::string name = weapons ? weapon_bag.slot[size_t(row)].name : armor_bag.slot[size_t(row)].name;
        if (c.id == 0) {
            eng::draw_set_colour(dark);
            eng::draw_text(xx + 370, y, "---------");
        } else {
            eng::draw_set_colour(c.may ? white : grey);
            eng::draw_text(xx + 370, y, name);
        }
    }
    if (page >= 12 && page <= 14) {
        if (heart >= 0) eng::draw_sprite(heart, 0, xx + 346, yy + 268 + 25 * (cur(page) - top));
        eng::draw_set_colour(dark);
        eng::draw_rectangle(xx + 574, yy + 260, xx + 578, yy + 400, false);
        eng::draw_set_colour(white);
        // Maps the scroll offset 0 to 42 onto 115 pixels, so top 21 puts the marker 57.5 pixels
        // down. 42 is the last offset, where rows 42 to 47 fill the window.
        double ty = yy + 260 + top * 115.0 / 42.0;
        eng::draw_rectangle(xx + 572, ty, xx + 580, ty + 5, false);
        int more = eng::sprite_find("spr_morearrow");
        double bob = std::sin(cur_jewel / 12) * 3;
        if (more >= 0) {
            // The negative vertical scale flips the arrow upwards. bob is subtracted here and
            // added below, so the two arrows drift apart and together.
            if (top > 0) eng::draw_sprite_ext(more, 0, xx + 560, yy + 250 - bob, 2, -2, 0, white, 1);
            if (top < 42) eng::draw_sprite_ext(more, 0, xx + 560, yy + 410 + bob, 2, 2, 0, white, 1);
        }
    }
    // Description line.
    eng::draw_set_colour(white);
    std::string desc;
    if (page == 11) desc = cur(11) == 0 ? w.desc : (cur(11) == 1 ? a1.desc : a2.desc);
    if (page >= 12 && page <= 14) desc = candidate(page - 12, cur(page)).desc;
    if (!desc.empty() && desc != " ") eng::draw_text(xx + 20, yy + 10, string_hash_to_newline_ex(desc));
    // Stats with the preview.
    EquipPreview p = equip_preview(page);
    const std::string labels[3] = {stringsetloc("Attack: ", "obj_darkcontroller_slash_Draw_0_line_21_0"),
                                   stringsetloc("Defense: ", "obj_darkcontroller_slash_Draw_0_line_22_0"),
                                   stringsetloc("Magic: ", "obj_darkcontroller_slash_Draw_0_line_23_0")};
    const double stat_icons[3] = {1, 4, 5};
    for (int i = 0; i < 3; ++i) {
        double y = yy + 260 + 25 * i;
        eng::draw_set_colour(white);
        draw_item_icon(xx + 70, y + 4, stat_icons[i]);
        eng::draw_text(xx + 96, y, labels[i]);
        double d = p.diff[size_t(i)];
        eng::draw_set_colour(p.may ? (d > 0 ? yellow : d < 0 ? red : white) : white);
        std::string v = txt::arg_text(p.value[size_t(i)]);
        // Only a positive difference needs a plus sign added, so a gain of 3 reads "(+3)".
        if (i == 0 && p.may && page == 12 && is_english())
            v += "(" + std::string(d > 0 ? "+" : "") + txt::arg_text(d) + ")";
        eng::draw_text(xx + 230, y, v);
    }
    // Ability rows, one per slot.
    const std::string no_ability =
        stringsetloc("(No ability.)", "obj_darkcontroller_slash_Draw_0_line_24_0");
    const std::string abilities[3] = {w.ability, a1.ability, a2.ability};
    const double ab_icons[3] = {w.abilityicon, a1.abilityicon, a2.abilityicon};
    for (int r = 0; r < 3; ++r) {
        double y = yy + 335 + 25 * r;
        std::string text = abilities[r];
        double icon = ab_icons[r];
        eng::Color col = text == " " ? dark : white;
        if (page >= 12 && page <= 14) {
            // While a bag row is being chosen, the rows are dimmed except the one being filled,
            // which shows the candidate's ability if the member can use it. Red means the
            // candidate has none, white the same ability as now, yellow a different one.
            col = dark;
            if (p.may && r == page - 12) {
                Candidate k = candidate(page - 12, cur(page));
                col = k.ability == " " ? red : (k.ability == abilities[r] ? white : yellow);
                text = k.ability;
                icon = k.abilityicon;
            }
        }
        if (text != " ") {
            eng::draw_set_colour(orange);
            draw_item_icon(xx + 70, y + 4, icon);
        }
        eng::draw_set_colour(col);
        eng::draw_text(xx + 96, y, text == " " ? no_ability : text);
    }
    // The draw colour persists between calls, so it is put back to white for whatever is drawn
    // next.
    eng::draw_set_colour(white);
}
