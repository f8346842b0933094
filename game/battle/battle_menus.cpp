// The command menus while the heroes choose: the command row, the MAGIC, ITEM and ACT lists
// and the target lists, for the hero in slot global.charturn.
#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/heal.h"
#include "game/battle/hero_order.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/spells.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/trophies.h"
#include "game/items/items.h"
#include "game/items/item_tables.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"

namespace {

// The two tables are indexed differently: character 2 is read from havechar[1] but from hp[2].
// With no battle controller the answer is false.
bool companion_ok(int character) {
    obj_battlecontroller* c = battlecontroller();
    return c && c->havechar[size_t(character - 1)] == 1 && global.hp[size_t(character)] > 0;
}

}  // namespace

// Partners of the protagonist's ACT `actor` can all act.
bool battle_act_partners_ok(double actor) {
    // Actor 2 needs character 2, actor 3 needs character 3, actor 4 needs both, and actor 5 needs
    // character 4. Other values, such as 1 for the protagonist alone, pass without a check.
    if ((actor == 2 || actor == 4) && !companion_ok(2)) return false;
    if ((actor == 3 || actor == 4) && !companion_ok(3)) return false;
    if (actor == 5 && !companion_ok(4)) return false;
    return true;
}

// Moves a grid-list cursor (menus 2 and 4): entries 0-11, two columns, three rows, two pages.
double battle_grid_move(double cur, const std::array<double, 13>& ids, bool side, bool down, bool up) {
    // Out-of-range entries count as empty, so the moves below can probe cur + 1 or cur + 2 without
    // a bounds check of their own.
    auto empty = [&](double n) { return !(n >= 0 && n < 12) || ids[size_t(n)] == 0; };
    if (side) {
        // With nothing to the right, an odd entry steps back to its left neighbour and an even one
        // stays. With entries 0-2 filled, a side press on 2 leaves the cursor there.
        if (cur < 11 && empty(cur + 1)) {
            if (std::fmod(cur, 2) == 1) cur -= 1;
        } else if (cur >= 11) {
            cur -= 1;
        } else {
            cur += std::fmod(cur, 2) == 0 ? 1 : -1;
        }
    }
    if (down) {
        if (cur == 10 || cur == 11 || empty(cur + 2)) {
            // The cell below 5 is 7. When the second page holds a single entry, 7 is empty but 6
            // is not, so down from 5 lands on 6; without this the lone entry could not be reached
            // from the right column.
            if (cur == 5 && !empty(6) && empty(7)) cur = 6;
        } else {
            cur += 2;
        }
    }
    if (up && cur > 1) cur -= 2;
    return cur;
}

bool obj_battlecontroller::message_layer() {
    // The battle message stands in front of the panel in the command row, behind it elsewhere.
    const int menu = eng::to_int(global.bmenuno);
    obj_writer* writer = eng::get<obj_writer>(int(battlewriter));
    // True tells menus() to set skipme on the writer. Menu 9 is not listed, so it keeps the depth
    // of 10 that menu 11 set before it.
    if (menu == 1 || menu == 2 || menu == 3 || menu == 4 || menu == 7 || menu == 8 || menu == 11 || menu == 12 ||
        menu == 13) {
        if (writer) writer->depth = 10;
        eng::with<obj_face_parent>([](obj_face_parent& f) { f.depth = 10; });
        eng::with<obj_smallface>([](obj_smallface& f) { f.depth = 10; });
        return true;
    }
    if (menu == 0) {
        if (writer) writer->depth = 3;
        eng::with<obj_face_parent>([](obj_face_parent& f) { f.depth = 3; });
        eng::with<obj_smallface>([](obj_smallface& f) { f.depth = 3; });
    }
    return false;
}

void obj_battlecontroller::hold_message_for_panel() {
    // The message is written where the risen panel leaves room: read on at once while the panel
    // still rises, its whole line would stand over the party's panel.
    obj_writer* writer = eng::get<obj_writer>(int(battlewriter));
    // Only a writer that was skippable is held, and its id is remembered. The release below
    // therefore cannot make skippable a message that was never so, nor touch a newer writer with
    // another id.
    if (writer && intro == 1 && writer->skippable == 1) {
        writer->skippable = 0;
        panel_held_writer = writer->id;
    } else if (writer && intro != 1 && panel_held_writer == writer->id) {
        writer->skippable = 1;
        // -4 marks that no writer is held.
        panel_held_writer = -4;
    }
}

void obj_battlecontroller::menus() {
    // Clamping before the test keeps h a valid slot, and h stays fixed for the whole call even
    // when scr_nexthero() moves global.charturn on.
    const size_t h = size_t(std::clamp(global.charturn, 0.0, 2.0));
    if (global.charturn > 2) return;
    // This is a reference, so assigning to it switches the menu at once. Each block returns after
    // its work, which keeps the press that opened a list from also being read by that list.
    double& menu = global.bmenuno;
    auto coord = [&](int m) -> double& { return global.bmenucoord[size_t(m)][h]; };
    const int character = bt::char_in(double(h));
    obj_writer* writer = eng::get<obj_writer>(int(battlewriter));

    if (message_layer() && writer) writer->skipme = 1;

    if (menu == 0) {
        // The message is started only when no writer exists, so one still being written is not
        // restarted on each call.
        if (!writer) {
            global.msg[0] = global.battlemsg[0];
            global.typer = global.battletyper;
            scr_battletext(*this);
        }
        double& c = coord(0);
        // A left press sets rbuffer to 1, which makes the rbuffer < 0 test below fail; left and
        // right pressed together move the cursor only left. The row wraps between 0 and 4.
        if (left_p() && lbuffer < 0) {
            c = c <= 0 ? 4 : c - 1;
            movenoise = 1;
            rbuffer = 1;
        }
        if (right_p() && rbuffer < 0) {
            c = c >= 4 ? 0 : c + 1;
            movenoise = 1;
            lbuffer = 1;
        }
        // The buffers cross over: confirming here sets onebuffer, which the lists require to be
        // negative before they take a press, and cancelling a list sets twobuffer, which blocks
        // confirming here.
        if (button1_p() && twobuffer < 0) {
            onebuffer = 1;
            selnoise = 1;
            switch (eng::to_int(c)) {
                case 0: menu = 1; break;
                // Character 1 goes to the enemy list for ACT; the others go to the spell list.
                case 1: menu = character == 1 ? 11 : 2; break;
                case 2:
                    if (tempitem[0][h] != 0) {
                        scr_iteminfo_temp(*this, double(h));
                        // The remembered cursor may point past the end of a list that has shrunk.
                        // With items left in 0-2, a cursor at 5 walks back 5, 4, 3, 2. An empty
                        // first entry never gets here, so the list does not open without items.
                        for (int k = 0; k < 12 && coord(4) > 0 && tempitem[size_t(coord(4))][h] == 0; ++k) coord(4) -= 1;
                        menu = 4;
                    }
                    break;
                case 3: menu = 12; break;
                case 4:
                    // Choosing this entry raises tension right away, before the hero's action is
                    // stored and the turn passes on.
                    scr_tensionheal(40);
                    global.faceaction[h] = 4;
                    global.charaction[h] = 10;
                    if (eng::Instance* box = find_named("o_boxingcontroller")) {
                        bt::set(*box, "defend", 1);
                        bt::set(*box, "specialcon", 8);
                    }
                    scr_nexthero();
                    break;
                default: break;
            }
        } else if (button2_p() && onebuffer < 0 && global.charturn > 0) {
            twobuffer = 1;
            movenoise = 1;
            scr_prevhero();
        }
        return;
    }

    if (menu == 2) {
        const bool old = global.flag[velflags::oldspellmenu] == 1;
        std::array<double, 13> ids{};
        std::array<double, 13> costs{};
        for (size_t n = 0; n < 12; ++n) {
            // The old menu reads its spells by character, the new one by hero slot. The cost row
            // is capped at 5, so higher characters share that row in the old table.
            ids[n] = old ? global.spell[size_t(character)][n] : global.battlespell[h][n];
            costs[n] = old ? global.spellcost[size_t(std::min(character, 5))][n] : global.battlespellcost[h][n];
        }
        double& c = coord(2);
        c = battle_grid_move(c, ids, left_p() || right_p(), down_p(), up_p());
        global.tensionselect = costs[size_t(std::clamp(c, 0.0, 11.0))];
        const size_t n = size_t(std::clamp(c, 0.0, 11.0));
        // The cost is only compared here, not deducted. A cost equal to the current tension is
        // allowed.
        if (button1_p() && onebuffer < 0 && ids[n] != 0 && costs[n] <= global.tension) {
            onebuffer = 2;
            menu = 0;
            selnoise = 1;
            // In the new tables -1 is an ACT entry instead of a spell, so it goes to the enemy
            // list of menu 13, which later reads this cursor again to know which entry was chosen.
            if (ids[n] == -1 && !old) {
                menu = 13;
            } else {
                // spelltarget is read only after scr_spellinfo has run for the chosen id. 0 casts
                // at once, 1 opens the ally list and 2 the enemy list.
                scr_spellinfo(*this, ids[n]);
                if (spelltarget == 0)
                    scr_spellconsumeb(*this);
                else if (spelltarget == 1)
                    menu = 8;
                else if (spelltarget == 2)
                    menu = 3;
                else if (spelltarget == 3 && !old)
                    menu = 99;
            }
        } else if (button2_p() && onebuffer < 0) {
            global.tensionselect = 0;
            twobuffer = 1;
            menu = 0;
            movenoise = 1;
        }
        return;
    }

    if (menu == 4) {
        std::array<double, 13> ids{};
        for (size_t n = 0; n < 12; ++n) ids[n] = tempitem[n][h];
        double& c = coord(4);
        // Steps back one entry when the cursor stands on an empty one. It runs before the move,
        // for a list that has shrunk, and after it, for a left press that overshot.
        auto pull_back = [&] {
            if (c > 0 && ids[size_t(std::clamp(c, 0.0, 11.0))] == 0) c -= 1;
        };
        pull_back();
        // Left is handled here and only right is passed to the grid move. With items in 0-2 and
        // the cursor on 2, left goes to 3, which is empty, and pull_back() returns it to 2.
        if (left_p() && ids[1] != 0) c += std::fmod(c, 2) == 0 ? 1 : -1;
        c = battle_grid_move(c, ids, right_p(), down_p(), up_p());
        pull_back();
        const double id = ids[size_t(std::clamp(c, 0.0, 11.0))];
        if (button1_p() && onebuffer < 0 && id != 0) {
            onebuffer = 2;
            menu = 0;
            selnoise = 1;
            scr_iteminfo(*this, id);
            if (itemtarget == 0 || itemtarget == 2) {
                if (id >= 27 && id <= 29) {
                    // Item 27 gives 80 tension, 28 half the maximum rounded up, and 29 the whole
                    // maximum. With a maximum of 250, item 28 gives 125.
                    scr_tensionheal(id == 27 ? 80 : id == 28 ? std::ceil(global.maxtension / 2) : global.maxtension);
                    bt::sound_x("snd_cardrive", 0.8, 1.4);
                    if (eng::Instance* hero = bt::hero_object(double(h))) {
                        if (eng::Instance* a = bt::make("obj_healanim", hero->x, hero->y)) {
                            bt::set(*a, "target", hero->id);
                            bt::set(*a, "particlecolor", 4235519);
                        }
                    }
                    // These items bypass scr_itemconsumeb, so this branch must take the item out
                    // of the hero's list and pass the turn itself.
                    scr_itemshift_temp(*this, c, double(h));
                    scr_nexthero();
                    if (auto* m = eng::find<obj_event_manager>()) m->trigger_event(0, m->get_consumer_trophy());
                } else {
                    scr_itemconsumeb(*this);
                }
            } else if (itemtarget == 1) {
                menu = 7;
            }
        } else if (button2_p() && onebuffer < 0) {
            twobuffer = 1;
            menu = 0;
            movenoise = 1;
        }
        return;
    }

    if (menu == 9) {
        const double e = coord(11);
        // The details are requested again on each call for the enemy row picked in menu 11, before
        // canact and acttpcost are read below.
        scr_actinfo_temp(*this, e);
        double& c = coord(9);
        auto avail = [&](double n) { return n >= 0 && n < 6 && canact[size_t(n)] == 1; };
        if (right_p()) {
            // Right toggles within the row: an odd entry returns to its left neighbour, and an
            // even one stays if the entry beside it is unavailable.
            if (c < 5 && !avail(c + 1)) {
                if (std::fmod(c, 2) == 1) c -= 1;
            } else if (c == 5) {
                c = 4;
            } else {
                c += std::fmod(c, 2) == 0 ? 1 : -1;
            }
        }
        if (left_p()) {
            if (std::fmod(c, 2) == 0) {
                if (avail(c + 1)) c += 1;
            } else {
                c -= 1;
            }
        }
        if (down_p() && c != 4 && c != 5 && avail(c + 2)) c += 2;
        if (up_p() && c > 1) c -= 2;
        const size_t n = size_t(std::clamp(c, 0.0, 5.0));
        global.tensionselect = acttpcost[n];
        const double actor = bt::slot_ok(e) ? global.actactor[size_t(e)][n] : 1;
        // Besides the ACT being available, its cost must be covered and its partners must be
        // present with hp above 0.
        if (button1_p() && onebuffer < 0 && bt::slot_ok(e) && global.canact[size_t(e)][n] == 1 &&
            global.tension >= acttpcost[n] && battle_act_partners_ok(actor)) {
            onebuffer = 2;
            menu = 0;
            selnoise = 1;
            global.actingchoice[h] = double(n);
            // The cost is paid before scr_actselect runs, and the cursor is reset before the turn
            // passes.
            global.tension -= acttpcost[n];
            global.tensionselect = 0;
            scr_actselect(*this, e, double(n));
            c = 0;
            scr_nexthero();
        } else if (button2_p() && onebuffer < 0) {
            c = 0;
            global.tensionselect = 0;
            twobuffer = 1;
            menu = 11;
            movenoise = 1;
        }
        return;
    }

    if (menu == 1 || menu == 3 || menu == 7 || menu == 8 || menu == 11 || menu == 12 || menu == 13) {
        const int m = int(menu);
        if (button2_p() && onebuffer < 0) {
            twobuffer = 1;
            // Cancel returns to where the list was opened: 1, 11 and 12 to the command row, 7 to
            // the items, and 3, 8 and 13 to the spells.
            menu = (m == 1 || m == 11 || m == 12) ? 0 : m == 7 ? 4 : 2;
            movenoise = 1;
            return;
        }
        const bool allies = m == 7 || m == 8;
        auto ok = [&](int r) { return allies ? bt::char_in(r) != 0 : global.monster[size_t(r)] == 1; };
        double& c = coord(m);
        // The order of these four steps matters. With only row 2 valid and the cursor on 0, it
        // goes to 1, back to 0, then to 2.
        if (c == 2 && !ok(2)) c = 0;
        if (c == 0 && !ok(0)) c = 1;
        if (c == 1 && !ok(1)) c = 0;
        if (c == 0 && !ok(0)) c = 2;
        // Taken after the correction above, so that only a press makes the move sound.
        const double before = c;
        if (down_p()) {
            const int r = int(c);
            // Tries the next row, then the one after, wrapping around: from row 2 down tries 0,
            // then 1. If neither is valid the cursor stays.
            const int a = (r + 1) % 3, b = (r + 2) % 3;
            if (ok(a))
                c = a;
            else if (ok(b))
                c = b;
        }
        if (up_p()) {
            const int r = int(c);
            const int a = (r + 2) % 3, b = (r + 1) % 3;
            if (ok(a))
                c = a;
            else if (ok(b))
                c = b;
        }
        if (c != before) movenoise = 1;
        if (button1_p() && onebuffer < 0) {
            onebuffer = 1;
            selnoise = 1;
            const double r = c;
            // The switch uses the copy m because some cases overwrite menu.
            switch (m) {
                case 1:
                    global.chartarget[h] = r;
                    global.faceaction[h] = 1;
                    global.charaction[h] = 1;
                    scr_nexthero();
                    break;
                case 7:
                    // The target is stored first, so that it is already set when the item is used.
                    global.chartarget[h] = r;
                    scr_itemconsumeb(*this);
                    if (eng::Instance* box = find_named("o_boxingcontroller")) bt::set(*box, "specialcon", 7);
                    break;
                case 3:
                case 8:
                    global.chartarget[h] = r;
                    scr_spellconsumeb(*this);
                    break;
                case 11:
                    menu = 9;
                    onebuffer = 1;
                    break;
                case 12:
                    global.faceaction[h] = 10;
                    global.chartarget[h] = r;
                    global.charaction[h] = 2;
                    global.charspecial[h] = 100;
                    scr_nexthero();
                    break;
                case 13: {
                    onebuffer = 2;
                    menu = 0;
                    const double row = coord(2);
                    global.actingchoice[h] = row;
                    // Menu 2 checked this cost but left it unpaid; it is deducted here, once an
                    // enemy is confirmed.
                    global.tension -= global.battlespellcost[h][size_t(std::clamp(row, 0.0, 17.0))];
                    global.tensionselect = 0;
                    scr_actinfo_temp(*this, r);
                    scr_actselect(*this, r, row);
                    scr_nexthero();
                    break;
                }
                default: break;
            }
        }
    }
}
