// The dojo's list of challenges: choosing one starts its battle under the dojo's rules and
// hands the prize to the dojo master, who pays it afterwards.
#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/battle_start.h"
#include "game/core/flags.h"
#include "game/menus/obj_fusionmenu.h"
#include "game/menus/obj_npc_dojo.h"
#include "game/menus/page_kit.h"
#include "game/state/globals.h"
#include "game/text/msg.h"

namespace {
// A text paired with the key under which stringsetloc looks it up.
struct Said {
    const char* text;
    const char* key;
};
}  // namespace

// Builds the five rows afresh from the current flags. The last two begin as locked placeholders
// and are replaced when their conditions hold, so the array always has five entries and a
// challenge keeps its position.
std::array<DojoRow, 5> dojo_table() {
    auto row = [](Said name, Said top, Said prize, double value, const char* kind, int flag,
                  double encounter, double ambush) {
        DojoRow r;
        r.name = stringsetloc(name.text, name.key);
        // A comment that begins with a space is kept as a single space and never looked up, which
        // is how the locked rows stay without one.
        r.topcomment = top.text[0] == ' ' ? std::string(" ") : stringsetloc(top.text, top.key);
        r.prizename = stringsetloc(prize.text, prize.key);
        r.prizevalue = value;
        r.prizetype = kind;
        r.flag = flag;
        r.encounter = encounter;
        r.ambush = ambush;
        return r;
    };
    // In the locked rows the encounter of 0 is what bars them from being chosen; setup_dojo and
    // handle_dojo both test it.
    std::array<DojoRow, 5> t{
        row({"Tessel Pim", "obj_fusionmenu_dojo_name_0"}, {"Learn how to spare like a champ.", "obj_fusionmenu_dojo_top_0"}, {"Pim's Life Savings", "obj_fusionmenu_dojo_prize_0"}, 1,
            "money", dojoprize4, 100, 0),
        row({"Graze Challenge 1", "obj_fusionmenu_dojo_name_1"}, {"Get 100% TP without getting hit!#You can do it, boss!", "obj_fusionmenu_dojo_top_1"}, {"$100", "obj_fusionmenu_dojo_prize_1"}, 100, "money", dojoprize0, 72, 1),
        row({"Duvudu Rematch", "obj_fusionmenu_dojo_name_2"}, {"It's not Duvudu's birthday anymore!#She won't go easy on you now!", "obj_fusionmenu_dojo_top_2"}, {"ClubsSandwich", "obj_fusionmenu_dojo_prize_2"}, 11, "item", dojoprize1, 71, 0),
        row({"-------------", "obj_fusionmenu_dojo_locked"}, {" ", ""}, {"---", "obj_fusionmenu_dojo_lockedprize"},
            250, "money", dojoprize2, 0, 1),
        row({"-------------", "obj_fusionmenu_dojo_locked"}, {" ", ""}, {"---", "obj_fusionmenu_dojo_lockedprize"},
            28, "item", dojoprize3, 0, 0),
    };
    if (global.chapter == 2 && global.flag[recruit_zinkat_manager] == 1)
        t[3] = row({"Zinkat Manager Says", "obj_fusionmenu_dojo_name_3"}, {"Winning's as easy as A-B-C!#You've got three chances, boss!", "obj_fusionmenu_dojo_top_3"}, {"$250", "obj_fusionmenu_dojo_prize_3"}, 250, "money", dojoprize2, 89, 1);
    // Every listed recruit flag must be exactly 1; a single one at another value keeps the last
    // challenge locked.
    bool all = true;
    for (int f : {recruit_wezzolance, recruit_clikkit, recruit_zinkat, recruit_zipcoil, recruit_nibbet,
                  recruit_pobapobaden, recruit_tuxlet, recruit_zipzipcoil, recruit_zinkat_manager, recruit_nibbetwheel})
        if (global.flag[size_t(f)] != 1) all = false;
    if (global.chapter == 2 && all)
        t[4] = row({"Ch2 All Stars", "obj_fusionmenu_dojo_name_4"}, {"Face everyone in a row!#It'll take some stamina...", "obj_fusionmenu_dojo_top_4"}, {"TensionGem", "obj_fusionmenu_dojo_prize_4"}, 28, "item", dojoprize3, 90, 0);
    // Comes after the unlocking so that replaced rows are covered too. Only the prize name
    // changes: the encounter stays, so a claimed challenge can still be chosen.
    for (DojoRow& r : t)
        if (global.flag[size_t(r.flag)] != 0) r.prizename = stringsetloc("Claimed", "obj_fusionmenu_dojo_claimed");
    return t;
}

// Stores the table in `dojo` and fills the menu from it, option i standing for row i. handle_dojo
// relies on that match when it turns the cursor into a row, so this must run first.
void obj_fusionmenu::setup_dojo() {
    dojo = dojo_table();
    zinkatRecruited = global.flag[recruit_zinkat_manager];
    menuMax = 2;
    CustomSubMenu& list = sub[0];
    page::grid(list, 1, 5, 5, 0, 4, 1, 0);
    page::place(list, xx + 99, yy + 215, 100, 44);
    list.textxscale = 150;
    page::frame(list, xx + 60, yy + 158, xx + 580, yy + 434);
    list.headeramount = 2;
    page::header(list, 0, stringsetloc("Challenge", "obj_fusionmenu_dojo_header_challenge"), xx + 129, yy + 167,
                 0x808080);
    page::header(list, 1, stringsetloc("Prize", "obj_fusionmenu_dojo_header_prize"), xx + 329, yy + 167, 0x808080);
    for (int i = 0; i < 5; ++i) {
        const DojoRow& r = dojo[size_t(i)];
        CustomMenuOption& o = list.option[size_t(i)];
        o.text = r.name;
        o.selectable = r.encounter > 0 ? 1 : 0;
        const bool claimed = global.flag[size_t(r.flag)] >= 1;
        // For a claimed row the name already reads "Claimed"; it gains an exclamation mark and
        // turns from white to yellow.
        page::comment(o, 0, claimed ? r.prizename + "!" : r.prizename, 200, 0, 200, claimed ? 0x00FFFF : 0xFFFFFF);
        o.topcomment = r.topcomment;
    }
    page::confirm_box(*this, sub[1], stringsetloc("Challenge?", "obj_fusionmenu_dojo_really"));
}

// Acts only when the confirm box is open, a choice was confirmed and its cursor is on entry 0.
// Other input leaves the menu as it is.
void obj_fusionmenu::handle_dojo() {
    if (menu != 1 || confirm_custom != 1 || sub[1].coord != 0) return;
    const DojoRow& r = dojo[size_t(std::clamp(eng::to_int(sub[0].coord), 0, 4))];
    if (r.encounter <= 0) return;
    // The encounter and the four rule flags are set before scr_battle, so they are in place when
    // the battle begins.
    global.ambush = r.ambush;
    global.encounterno = r.encounter;
    global.flag[gameovermode] = 1;
    global.flag[norewards] = 1;
    global.flag[novictorytext] = 1;
    global.flag[norecruit] = 1;
    scr_battle(r.encounter, 3, 0, 0, 0);
    // The prize goes to the dojo master because this menu is about to disappear. The row's flag
    // travels along and is not set here, so starting a battle does not mark the prize as claimed.
    eng::with<obj_npc_dojo>([&](obj_npc_dojo& d) {
        d.con = 10;
        d.dojoPrizeValue = r.prizevalue;
        d.dojoPrizeType = r.prizetype;
        d.dojoFlag = r.flag;
        d.dojoPrizeName = r.prizename;
    });
    // Comes last, since `r` refers to a row stored inside this menu.
    instance_destroy();
}

// Draws a rule two pixels high between the column headers and the first challenge.
void obj_fusionmenu::draw_dojo() {
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(xx + 110, yy + 206, xx + 530, yy + 208, false);
}
