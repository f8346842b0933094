#include "game/menus/itemuse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/diag.h"
#include "engine/core/world.h"
#include "game/core/globals.h"
#include "game/battle/heal.h"
#include "game/core/interact_states.h"
#include "game/menus/menu_writers.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/menus/menu_companions.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"

double scr_teaamount(double tea, double drinker) {
    // Rows: whose tea (1-4); columns: who drinks it (1-4).
    static constexpr double table[4][4] = {
        {10, 120, 120, 70}, {120, 10, 120, 400}, {60, 120, 10, 50}, {70, 120, 50, 10}};
    double amount = 10;
    int t = int(tea), d = int(drinker);
    if (t >= 1 && t <= 4 && d >= 1 && d <= 4) amount = table[t - 1][d - 1];
    if (global.fighting == 1 && amount < 40) amount = 40;
    if (global.chapter == 2 && eng::type_find("o_boxingcontroller") &&
        eng::world().exists(*eng::type_find("o_boxingcontroller")))
        amount = 100;
    return amount;
}

void scr_healitem(obj_darkcontroller&, double slot, double amount) {
    if (slot < 0 || slot > 2) return;
    if (global.char_[size_t(slot)] <= 0) return;
    scr_heal(slot, amount);
    // The number shows what was asked for, not what fitted under the maximum.
    scr_healnumber(slot, amount);
}

void scr_healitem_all(obj_darkcontroller& self, double amount) {
    scr_healall(amount);
    for (int s = 0; s < std::clamp(int(self.chartotal), 0, 3); ++s) scr_healnumber(s, amount);
}

void scr_itemdialoguer(obj_darkcontroller& self) {
    global.interact = interact::menu_text;
    self.charcon = 0;
    global.menuno = -1;
    d_make();
}

void scr_itemuse(obj_darkcontroller& self, double id) {
    self.set_var("usable", 0);
    self.set_var("replaceable", 0);
    int slot = int(global.charselect);
    int who = slot >= 0 && slot < 3 ? int(global.char_[size_t(slot)]) : 0;
    bool ivrana = who == 4;
    auto one = [&](double amount) {
        scr_healitem(self, slot, amount);
        self.set_var("usable", 1);
    };
    auto party = [&](double amount) {
        scr_healitem_all(self, amount);
        self.set_var("usable", 1);
    };
    auto per_member = [&](double v, double z, double a, double i) {
        one(who == 1 ? v : who == 2 ? z : who == 3 ? a : i);
    };
    switch (int(id)) {
        case 1:
            one(40);
            break;
        case 2:
            one(std::ceil(global.maxhp[size_t(who)] / 2));
            break;
        case 4:
            global.interact = interact::menu_text;
            self.charcon = 0;
            global.menuno = -1;
            global.typer = 6;
            msgsetloc(0,
                      "* (You tried to read the manual^1, but it was so dense it made your head "
                      "spin...)/%",
                      "scr_itemuse_slash_scr_itemuse_line_4_0");
            d_make();
            break;
        case 5:
            one(20);
            break;
        case 6:
            party(160);
            break;
        case 7:
            party(global.chapter == 1 ? 80 : 140);
            break;
        case 8:
            one(ivrana ? 20 : 70);
            break;
        case 9:
            one(1);
            break;
        case 10:
            one(ivrana ? 90 : 4);
            break;
        case 11:
            party(70);
            break;
        case 12:
            per_member(20, 80, 50, 30);
            break;
        case 13:
            if (ivrana) {
                scr_healitem(self, 0, 35);
                one(35);
            } else
                per_member(80, 20, 50, 0);
            break;
        case 14:
            one(500);
            break;
        case 15:
            one(50);
            break;
        case 16:
            one(80);
            break;
        case 18:
            one(scr_teaamount(1, who));
            break;
        case 19:
            one(scr_teaamount(4, who));
            break;
        case 20:
            one(scr_teaamount(3, who));
            break;
        case 21:
            one(scr_teaamount(2, who));
            break;
        case 22:
            one(ivrana ? 20 : 60);
            self.set_var("replaceable", 8);
            break;
        case 23:
            one(120);
            break;
        case 24:
            one(100);
            break;
        case 25:
            party(30);
            break;
        case 26:
            one(who == 1 ? 100 : 90);
            break;
        case 27:
        case 28:
        case 29:
            msgsetloc(0, "* (You felt tense.)/", "scr_itemuse_slash_scr_itemuse_line_27_0");
            msgnextloc("* (... try using it in battle.)/%",
                       "scr_itemuse_slash_scr_itemuse_line_27_1");
            scr_itemdialoguer(self);
            break;
        case 30:
            party(10);
            break;
        case 31:
            party(50);
            break;
        case 32:
            if (!ivrana && who > 0) {
                double& hp = global.hp[size_t(who)];
                hp = std::max(1.0, hp - 20);
                ow::sound("snd_hurt1");
            }
            self.set_var("usable", 1);
            break;
        case 302:
            ow::sound("snd_egg");
            msgsetloc(0, "* (You used the Egg.)/%", "scr_itemuse_slash_scr_itemuse_line_302_0");
            scr_itemdialoguer(self);
            break;
        case 301:
            self.charcon = 0;
            scr_closemenu();
            global.typer = 6;
            ow::sound_x("snd_phone", 0.7, 1);
            msgsetloc(0, "* (You tried to call on the Cell Phone.)", "scr_itemuse_slash_scr_itemuse_line_301_0");
            d_make();
            eng::instance_create<obj_darkphone_event>(0, 0);
            global.interact = interact::scene;
            break;
        case 308: {
            const eng::RoomData* rd = eng::world().room_data();
            if (rd && rd->name == "room_dw_mansion_vrellroom") {
                // His scene takes the item over: Hoxby climbs out of the pocket.
                if (ow::type_has_instances("obj_ch2_scene17b")) {
                    self.charcon = 0;
                    global.menuno = -1;
                    ow::set_on_all("obj_ch2_scene17b", "con", eng::Value(10.0));
                }
            } else if (scr_sideb_get_phase() < 3 || global.plot >= 200) {
                if (global.plot >= 90 && global.plot < 99) {
                    eng::with<obj_hoxby_mixtape>([](obj_hoxby_mixtape& m) { m.instance_destroy(); });
                    eng::instance_create<obj_hoxby_mixtape>(0, 0);
                } else {
                    snd_stop(snd_find("snd_splat"));
                    ow::sound("snd_splat");
                }
            } else {
                snd_stop(snd_find("snd_petrify"));
                ow::sound("snd_petrify");
            }
            break;
        }
        case 313: {
            int here = eng::world().room();
            int lab = ow::room_index_by_name("room_dw_cyber_intro_1");
            if (lab >= 0 && here >= lab && global.flag[velflags::darkitem313] == 0) {
                global.flag[velflags::darkitem313] = 1;
                msgsetloc(0, "* (You held the crystal up to your eye.)/", "scr_itemuse_slash_scr_itemuse_line_313_0");
                msgnextloc("* (For a moment^1, you saw a room full of humming computers...)/", "scr_itemuse_slash_scr_itemuse_line_313_1");
                msgnextloc("* (...the school's computer lab^1, lit by screens.)/", "scr_itemuse_slash_scr_itemuse_line_313_2");
                msgnextloc("* (Then it was gone. You must have imagined it.)/%", "scr_itemuse_slash_scr_itemuse_line_313_3");
            } else if (global.flag[velflags::labvision] == 0) {
                global.flag[velflags::labvision] = 1;
                msgsetloc(0, "* (You held the crystal up to your eye.)/", "scr_itemuse_slash_scr_itemuse_line_313_4");
                msgnextloc("* (... nothing happened.)/%", "scr_itemuse_slash_scr_itemuse_line_313_5");
            } else
                msgsetloc(0, "* It doesn't seem very useful./%", "scr_itemuse_slash_scr_itemuse_line_313_6");
            scr_itemdialoguer(self);
            break;
        }
        default:
            break;
    }
}

void scr_spell_overworld(obj_darkcontroller& self, double spell) {
    self.set_var("usable", 0);
    if (spell == 2) scr_healitem(self, global.charselect, 100);
}
