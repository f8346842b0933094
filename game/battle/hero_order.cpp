/*
 * Moves the choosing of orders from hero to hero and back, and keeps aims and spell lists usable.
 * Going forward, scr_nexthero() stores the tension and a copy of the item list for the next slot;
 * going back, scr_prevhero() wipes the choice and restores from those copies, so the two must stay
 * in step. The retarget pair shares one helper that shifts an aim off a fallen enemy.
 * scr_spellmenu_setup() builds one list per slot, ACT rows first and spells after them.
 */
#include "game/battle/hero_order.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/item_tables.h"
#include "game/text/msg.h"

namespace {

const char* act_field(int character) {
    switch (character) {
        case 1: return "acting";
        case 2: return "actingzun";
        case 3: return "actingakw";
        case 4: return "actingivr";
        default: return nullptr;
    }
}

// The flag is cleared on the enemy objects in all three slots, since the ACT could have been aimed
// at any of them.
void clear_enemy_act(int character) {
    const char* f = act_field(character);
    if (!f) return;
    for (int e = 0; e < 3; ++e)
        if (eng::Instance* m = bt::enemy_object(e)) bt::set(*m, f, 0);
}

void copy_items(obj_battlecontroller& c, int to, int from) {
    // Each slot has its own column, so items spent while choosing do not touch global.item here. A
    // negative source means the real inventory; that holds 12 items, so the thirteenth cell gets
    // 0.
    for (size_t i = 0; i < 13; ++i)
        c.tempitem[i][size_t(to)] = from < 0 ? (i < 12 ? global.item[i] : 0) : c.tempitem[i][size_t(from)];
}

// Retargeting shared by the FIGHT hit and the spells: forward to slot 2, then 0, then 1.
double retarget(double t, bool& cancel) {
    cancel = false;
    if (t == 0 && global.monster[0] == 0) t = 1;
    if (t == 1 && global.monster[1] == 0) t = 2;
    if (t == 2 && global.monster[2] == 0) {
        if (global.monster[0] == 1)
            t = 0;
        else if (global.monster[1] == 1)
            t = 1;
        else {
            t = 3;
            cancel = true;
        }
    }
    return t;
}

}  // namespace

double scr_charcan(double slot) {
    if (!bt::slot_ok(slot)) return 0;
    const size_t s = size_t(slot);
    if (bt::char_in(slot) == 0 || bt::hp_of_slot(slot) <= 0) return 0;
    // A slot already bound up in an ACT, or without a move, does not get a menu of its own.
    if (global.acting[s] == 1 || global.charmove[s] == 0) return 0;
    return 1;
}

void scr_nexthero() {
    const int from = eng::to_int(global.charturn);
    // Stays -1 when nobody further on can choose, which includes a turn that was already at slot
    // 2; the choosing then ends.
    int next = -1;
    if (from == 0) {
        if (global.charmove[1] == 1 && scr_charcan(1))
            next = 1;
        else if (global.charmove[2] == 1 && scr_charcan(2))
            next = 2;
    } else if (from == 1) {
        if (scr_charcan(2)) next = 2;
    }
    if (from == 0 || from == 1) global.bmenuno = 0;
    if (next < 0) {
        scr_endturn();
        return;
    }
    global.charturn = next;
    // Taken before the new hero spends anything, so stepping back to this slot can return the
    // tension to this point.
    global.temptension[size_t(next)] = global.tension;
    if (obj_battlecontroller* c = battlecontroller()) copy_items(*c, next, from);
}

void scr_prevhero() {
    const int from = eng::to_int(global.charturn);
    int now = -1;
    if (from == 1) {
        if (global.charmove[0] == 1) now = 0;
    } else if (from == 2) {
        // A second hero who is taking part in an ACT has no choice to return to, so the step goes
        // on to slot 0. If that slot cannot move either, slot 2 stays current and only its own
        // choice is wiped.
        if (global.charmove[1] == 1 && global.acting[1] == 0)
            now = 1;
        else if (global.charmove[0] == 1)
            now = 0;
        else
            now = 2;
    }
    if (now < 0) return;
    global.charturn = now;
    global.bmenuno = 0;
    const size_t s = size_t(now);
    // Works on the slot being returned to, as it is that hero's earlier order which is withdrawn.
    clear_enemy_act(bt::char_in(now));
    global.actingsingle[s] = global.actingsimul[s] = global.faceaction[s] = 0;
    global.chartarget[s] = global.charaction[s] = global.charspecial[s] = 0;
    obj_battlecontroller* c = battlecontroller();
    if (c) c->movenoise = 1;
    // An ACT by the first hero may have drawn in the others, so their acting flags and the second
    // hero's order go too. Items are read afresh from the real inventory.
    if (now == 0) {
        clear_enemy_act(1);
        global.acting[0] = global.acting[1] = global.acting[2] = 0;
        global.faceaction[1] = global.chartarget[1] = global.charaction[1] = global.charspecial[1] = 0;
        global.faceaction[2] = 0;
        global.tension = global.temptension[0];
        if (c) copy_items(*c, 0, -1);
    } else {
        global.tension = global.temptension[s];
        // Reloads the column from the slot before, which drops whatever this hero had used in the
        // menu.
        if (c) copy_items(*c, now, now - 1);
    }
}

void scr_battlecursor_memory_reset() {
    if (global.flag[velflags::keepbattlecursor] == 1) return;
    for (auto& row : global.bmenucoord) row.fill(0);
}

void scr_retarget(eng::Instance& self, double slot) {
    if (!bt::slot_ok(slot)) return;
    bool cancel = false;
    global.chartarget[size_t(slot)] = retarget(global.chartarget[size_t(slot)], cancel);
    bt::set(self, "cancelattack", cancel ? 1 : 0);
}

void scr_retarget_spell(eng::Instance& self) {
    bool cancel = false;
    bt::set(self, "star", retarget(bt::num(self, "star"), cancel));
    bt::set(self, "cancelattack", cancel ? 1 : 0);
}

void scr_spellmenu_setup() {
    bool generic = false;
    // True when a living enemy in slot 1 or 2 differs in type from slot 0: types 5, 5, 9 set it,
    // three of a kind do not. Characters 2 to 4 then show a general action name in place of the
    // one from the enemy's table.
    for (int e = 1; e < 3; ++e)
        if (global.monster[size_t(e)] == 1 && global.monstertype[size_t(e)] != global.monstertype[0]) generic = true;
    for (size_t p = 0; p < 3; ++p) {
        const int c = bt::char_in(double(p));
        for (size_t r = 0; r < 6; ++r) {
            // Cleared before the checks, so a row without a usable ACT reads as empty rather than
            // keeping an earlier entry.
            global.battlespell[p][r] = 0;
            const double* can = nullptr;
            const double* cost = nullptr;
            const std::string *name = nullptr, *desc = nullptr;
            std::string plain;
            double target = 2;
            switch (c) {
                case 1:
                    can = &global.canact[0][r], cost = &global.actcost[0][r];
                    name = &global.actname[0][r], desc = &global.actdesc[0][r];
                    target = 0;
                    break;
                case 2:
                    can = &global.canactzun[0][r], cost = &global.actcostzun[0][r];
                    name = &global.actnamezun[0][r], desc = &global.actdesczun[0][r];
                    if (generic) plain = stringsetloc("Z-Action", "scr_spellmenu_setup_slash_scr_spellmenu_setup_line_1_0");
                    break;
                case 3:
                    can = &global.canactakw[0][r], cost = &global.actcostakw[0][r];
                    name = &global.actnameakw[0][r], desc = &global.actdescakw[0][r];
                    if (generic) plain = stringsetloc("A-Action", "scr_spellmenu_setup_slash_scr_spellmenu_setup_line_2_0");
                    break;
                case 4:
                    can = &global.canactivr[0][r], cost = &global.actcostivr[0][r];
                    name = &global.actnameivr[0][r], desc = &global.actdescivr[0][r];
                    if (generic) plain = stringsetloc("I-Action", "scr_spellmenu_setup_slash_scr_spellmenu_setup_line_3_0");
                    break;
                default: break;
            }
            if (!can || *can != 1) continue;
            // -1 marks the row as an ACT rather than a spell id, and battlespellspecial records
            // whose ACT it is.
            global.battlespell[p][r] = -1;
            // Counts up to the highest usable row, gaps included: rows 0 and 2 give 3. The value
            // is only ever raised here, so one left over from before acts as a minimum.
            global.battleactcount[p] = std::max(global.battleactcount[p], double(r + 1));
            global.battlespellcost[p][r] = *cost;
            global.battlespellname[p][r] = plain.empty() ? *name : plain;
            global.battlespelldesc[p][r] = *desc;
            global.battlespelltarget[p][r] = target;
            global.battlespellspecial[p][r] = c;
        }
    }
    scr_spellinfo_all();
    for (size_t p = 0; p < 3; ++p) {
        const int c = bt::char_in(double(p));
        if (c == 0 || c >= 6) continue;
        for (size_t s = 0; s < 12; ++s) {
            // Spells begin right after the counted ACT rows: with a count of 3, spell 0 lands in
            // row 3. Six ACT rows and twelve spells fill exactly 18, and the break guards a larger
            // count.
            const size_t e = size_t(eng::to_int(global.battleactcount[p])) + s;
            if (e >= 18) break;
            global.battlespell[p][e] = global.spell[size_t(c)][s];
            global.battlespellcost[p][e] = global.spellcost[size_t(c)][s];
            global.battlespellname[p][e] = global.spellnameb[size_t(c)][s];
            global.battlespelldesc[p][e] = global.spelldescb[size_t(c)][s];
            global.battlespelltarget[p][e] = global.spelltarget[size_t(c)][s];
        }
    }
}
