// Item storage: the party's twelve item slots above, the storage in pages of twelve below;
// an item slot, then a storage slot, and the two exchange what they hold.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/overworld/ow_bridge.h"
#include "game/items/items.h"
#include "game/menus/obj_fusionmenu.h"
#include "game/menus/page_kit.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"

// Storage size comes from a flag and is held between 0 and the length of pocketitemid, so loops
// over the slots stay inside that array even if the flag is negative or too large.
int obj_fusionmenu::storage_slots() const {
    return std::clamp(eng::to_int(global.flag[storagesize]), 0, int(pocketitemid.size()));
}

// Rebuilds the page from the global item lists: first the id, name and description arrays of this
// menu, then the options that show them. Needed whenever more than the two chosen slots may have
// changed.
void obj_fusionmenu::scr_custommenu_item_info_refresh() {
    scr_iteminfo_all();
    scr_itemdesc(*this);
    for (int i = 0; i < 12; ++i) {
        const double id = global.item[size_t(i)];
        menuitemid[size_t(i)] = id;
        const ItemRecord r = item_record(id);
        // An id of 0 or less is an empty slot and shows dashes; a record whose name is a single
        // space is shown the same way.
        menuitemname[size_t(i)] = id <= 0 || r.itemnameb == " " ? "---" : r.itemnameb;
        menuitemdesc[size_t(i)] = id <= 0 ? "---" : scr_itemdesc_single(id);
    }
    const int n = storage_slots();
    for (int k = 0; k < n; ++k) {
        const double id = global.pocketitem[size_t(k)];
        pocketitemid[size_t(k)] = id;
        const ItemRecord r = item_record(id);
        pocketitemname[size_t(k)] = id <= 0 || r.itemnameb == " " ? "---" : r.itemnameb;
        pocketitemdesc[size_t(k)] = id <= 0 ? "---" : scr_itemdesc_single(id);
    }
    sub[0].minimum = 0;
    sub[0].maximum = 11;
    for (int i = 0; i < 12; ++i) {
        CustomMenuOption& o = sub[0].option[size_t(i)];
        o.id = menuitemid[size_t(i)];
        o.text = menuitemname[size_t(i)];
        o.topcomment = menuitemdesc[size_t(i)];
        // Empty slots stay selectable, because handle_storage can also move an item when only one
        // of the two slots is filled.
        o.selectable = 1;
    }
    sub[1].minimum = 0;
    // With no storage at all the last index stays at 0 instead of falling to -1.
    sub[1].maximum = std::max(0, n - 1);
    for (int k = 0; k < n; ++k) {
        CustomMenuOption& o = sub[1].option[size_t(k)];
        o.id = pocketitemid[size_t(k)];
        o.text = pocketitemname[size_t(k)];
        o.topcomment = pocketitemdesc[size_t(k)];
        o.selectable = 1;
        o.effect = 1;
    }
}

// Lays out two grids of 2 by 6, the held items above and the storage below, which turns in pages
// of 12. The refresh comes last, so the ranges and texts it writes are the ones that stand.
void obj_fusionmenu::setup_storage() {
    depth = -40000;
    menuMax = 2;
    const bool ja = jp == 1;
    for (int m = 0; m < 2; ++m) {
        CustomSubMenu& s = sub[size_t(m)];
        const int slots = m == 0 ? 12 : storage_slots();
        page::grid(s, 2, 6, 12, m == 0 ? 0 : 12, slots - 1, 1, m == 0 ? 1 : 2);
        page::place(s, xx + (ja ? 160 : 140), yy + (m == 0 ? 140 : 290), ja ? 180 : 220, 20);
        s.textoffsetx = 14;
        s.textoffsety = 4;
        s.font = ja ? "main" : "dotumche";
        s.textxscale = s.textyscale = 1;
        s.headeramount = 0;
    }
    page::frame(sub[0], xx + 40, yy + 120, xx + 600, yy + 280);
    page::frame(sub[1], xx + 40, yy + 275, xx + 600, yy + 430);
    sub[1].displaycondition = 0;
    menuSprite = eng::sprite_find("spr_heartsmall");
    scr_custommenu_item_info_refresh();
}

// Acts only on a confirm on the storage page. By then the held slot has been picked, and its index
// is still in the cursor of sub[0].
void obj_fusionmenu::handle_storage() {
    if (menu != 1 || confirm_custom != 1) return;
    const int i = std::clamp(eng::to_int(sub[0].coord), 0, 11);
    const int k = std::clamp(eng::to_int(sub[1].coord), 0, std::max(0, storage_slots() - 1));
    // Both ids come from this menu's copies, not from the global lists, so each branch below must
    // leave the copies in step or the next exchange would move the wrong item.
    const double a = menuitemid[size_t(i)], b = pocketitemid[size_t(k)];
    // Both filled: trade in place. If held slot 3 has item 5 and storage slot 7 has item 9, they
    // end up with 9 and 5. Only two slots change, so the options and copies are swapped directly
    // without a refresh.
    if (a > 0 && b > 0) {
        global.item[size_t(i)] = b;
        global.pocketitem[size_t(k)] = a;
        CustomMenuOption &oi = sub[0].option[size_t(i)], &ok = sub[1].option[size_t(k)];
        std::swap(oi.id, ok.id);
        std::swap(oi.text, ok.text);
        std::swap(oi.topcomment, ok.topcomment);
        std::swap(menuitemid[size_t(i)], pocketitemid[size_t(k)]);
        std::swap(menuitemname[size_t(i)], pocketitemname[size_t(k)]);
        std::swap(menuitemdesc[size_t(i)], pocketitemdesc[size_t(k)]);
    } else if (a > 0) {
        // Only the held slot is filled. Its id was saved in a before this call, so it can still be
        // stored afterwards, and the refresh picks up whatever the call did to the held list.
        scr_itemshift(i, 0);
        global.pocketitem[size_t(k)] = a;
        scr_custommenu_item_info_refresh();
    } else if (b > 0) {
        // Only the storage slot is filled. The call gets the item but not the chosen held slot, so
        // the refresh reads back where it landed.
        scr_itemget(*this, b);
        global.pocketitem[size_t(k)] = 0;
        scr_custommenu_item_info_refresh();
    }
    // Two empty slots also end up here: nothing moves, but the sound plays and the choice starts
    // over at the held items.
    ow::sound("snd_select");
    sub[0].option[size_t(i)].selected = 0;
    sub[1].option[size_t(k)].selected = 0;
    menu = 0;
}

void obj_fusionmenu::draw_storage() {
    const bool ja = jp == 1;
    const eng::Color light(0xC0C0C0), dark(0x404040);
    if (ja) eng::draw_set_font(eng::font_find("fnt_ja_kakugo"));
    else scr_trel_set_draw_font("dotumche");
    // The half that has the cursor is labelled light, the other dark.
    eng::draw_set_colour(menu == 0 ? light : dark);
    eng::draw_text(xx + 60, yy + 140, ja ? stringsetloc("HELD", "obj_fusionmenu_storage_held").view() : "POCKET");
    eng::draw_set_colour(menu == 1 ? light : dark);
    eng::draw_text(xx + 60, yy + 290, ja ? stringsetloc("RESERVE", "obj_fusionmenu_storage_reserve").view() : "STORAGE");
    // The scroll is the index of the first slot shown, so 12 means page 12 / 12 + 1 = 2; 24 slots
    // make 24 / 12 = 2 pages.
    const int at = int(sub[1].scrollcurrent / 12) + 1;
    const int pages = storage_slots() / 12;
    eng::draw_text(xx + 60, yy + (ja ? 374 : 360), stringsetloc("Page ", "obj_fusionmenu_page"));
    eng::draw_text(xx + 60, yy + (ja ? 394 : 380), std::to_string(at) + "/" + std::to_string(pages));
}
