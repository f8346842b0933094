/*
 * Drives one battle from setup to payout. create() resets the shared battle values in global, then
 * makes the enemies, the hero instances and the tension bar. After that step() goes by
 * global.myfight and global.mnfight to choose what runs: the menus, the countdown of the enemies'
 * wave, the delayed end of a turn or the win check. When a wave runs out, alarm_event() passes the
 * turn on through scr_mnendturn(). run_victory() pays the rewards and sets victoried, after which
 * step() waits for the text and the panel before it ends the combat.
 */
#include "game/battle/obj_battlecontroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battle_start.h"
#include "game/battle/battletext.h"
#include "game/battle/heal.h"
#include "game/battle/hero_order.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/spellphase.h"
#include "game/battle/present/tensionbar.h"
#include "game/battle/spells.h"
#include "game/battle/turns.h"
#include "game/battle/victory.h"
#include "game/core/chapter.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/items/item_tables.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_battlecontroller) {}

obj_battlecontroller* battlecontroller() { return eng::find<obj_battlecontroller>(0); }

namespace {

constexpr std::array<double, 4> hero_colours = {16776960, 16711935, 65280, 65535};

// Gives the four columns of tempitem identical copies of the thirteen inventory entries, so a
// change made in one column touches neither the other columns nor global.item.
void copy_inventory_into(obj_battlecontroller& c) {
    for (size_t i = 0; i < 13; ++i)
        for (size_t s = 0; s < 4; ++s) c.tempitem[i][s] = global.item[i];
}

// Adds the three equipment values in row c to the base stat. A base of 10 with item values 3, 0
// and 1 gives 14. The row is the character id, not the hero slot.
double base_plus_equipment(const CoreGlobals::EquipTable& items, double base, int c) {
    return base + items[size_t(c)][0] + items[size_t(c)][1] + items[size_t(c)][2];
}

}  // namespace

void obj_battlecontroller::create() {
    // Music first: the battle song starts with the controller.
    if (global.flag[velflags::battlemusic] == 1) global.batmusic[1] = mus_loop_ext(global.batmusic[0], 0.7, 1);
    victory = victoried = skipvictory = 0;
    battlewriter = myface = eng::noone;
    onebuffer = twobuffer = lbuffer = rbuffer = 0;
    myfightreturntimer = 1;
    messagepriority = -1;
    hidemercy = 0;
    cantspare = {};
    global.darkzone = 1;
    global.fighting = 1;
    // The flag is a request, good for one battle, to keep the face and text style already set. At
    // 0, the defaults are put back. The two encounters below raise it so that the reset doesn't
    // wipe the faces they have just chosen, and it is cleared afterwards so the next battle starts
    // from the defaults again.
    double& faceset = global.flag[velflags::battlefaceset];
    if (global.encounterno == 50 && current_room_name() == "room_dw_city_postbaseball_1") {
        global.fc = 1, global.fe = 2, faceset = 1;
    } else if (global.encounterno == 73) {
        global.fc = 3, global.fe = 4, faceset = 1;
    }
    if (faceset == 0) {
        global.fc = global.fe = 0;
        global.typer = global.battletyper = 4;
    }
    faceset = 0;
    global.myfight = global.mnfight = global.bmenuno = 0;
    global.acting = {};
    global.tension = 0;
    global.spelldelay = 10;
    global.turntimer = 120;
    scr_spellinfo_all();
    global.tensionselect = 0;
    global.temptension.fill(global.tension);
    copy_inventory_into(*this);
    // charmove and charcantarget start at 1 only for slots that hold a character, so an empty slot
    // begins as neither able to act nor a target.
    for (size_t s = 0; s < 3; ++s) {
        global.charcond[s] = 0;
        const bool filled = bt::char_in(double(s)) != 0;
        global.charmove[s] = global.charcantarget[s] = filled ? 1 : 0;
        global.automiss[s] = 0;
    }
    for (int f : {velflags::battleresult, velflags::outcome_slot0, velflags::outcome_slot1, velflags::outcome_slot2,
                  velflags::recruitlostnote})
        global.flag[size_t(f)] = 0;
    battle_make_enemies();
    // Entry 3 holds the totals that run_victory() pays out, apart from the per-enemy slots.
    // Clearing it after the enemies are made means they start from zero whatever their creation
    // wrote there.
    global.monstergold[3] = global.monsterexp[3] = 0;
    global.charturn = 0;
    global.currentactingchar = 0;
    for (size_t s = 0; s < 3; ++s) {
        global.acting[s] = global.actingsingle[s] = global.actingsimul[s] = global.actingtarget[s] = 0;
        global.actingchoice[s] = global.charaction[s] = global.charspecial[s] = global.chartarget[s] = 0;
        global.faceaction[s] = global.targeted[s] = 0;
        // An empty slot gives character 0, so its stats come from row 0 of the tables.
        const int c = bt::char_in(double(s));
        global.battleat[s] = base_plus_equipment(global.itemat, global.at[size_t(c)], c);
        global.battledf[s] = base_plus_equipment(global.itemdf, global.df[size_t(c)], c);
        global.battlemag[s] = base_plus_equipment(global.itemmag, global.mag[size_t(c)], c);
        global.battleactcount[s] = 0;
        global.monsterattackname[s] = " ";
        for (size_t e = 0; e < 18; ++e) {
            global.battlespell[s][e] = 0;
            global.battlespellname[s][e] = global.battlespelldesc[s][e] = " ";
            global.battlespellcost[s][e] = 0;
            global.battlespelltarget[s][e] = 2;
            global.battlespellspecial[s][e] = 0;
        }
    }
    // Must follow the loop above, which blanks the spell lists; the other way round, anything set
    // up here would be wiped.
    scr_spellmenu_setup();
    for (auto& row : global.bmenucoord) row.fill(0);
    movenoise = selnoise = damagenoise = grazenoise = 0;
    bcolor = bt::merge_colour(bt::merge_colour(8388736, 0, 0.7), 4210752, 0.5);
    bp = 0;
    bptarget = 152;
    intro = 1;
    chartotal = 0;
    // charpos and havechar are indexed by character id minus one and charpos holds the slot, the
    // reverse of global.char_. If character 3 stands in slot 1, charpos[2] is 1. An absent
    // character keeps -1.
    charpos.fill(-1);
    havechar.fill(0);
    mmy.fill(0);
    global.charinstance = {eng::noone, eng::noone, eng::noone};
    for (size_t s = 0; s < 3; ++s) chartotal += bt::char_in(double(s)) != 0;
    for (size_t s = 0; s < 3; ++s) {
        const int c = bt::char_in(double(s));
        // Only ids 1 to 4 have a place in the four-entry arrays. Skipped slots keep noone in
        // charinstance.
        if (c < 1 || c > 4) continue;
        havechar[size_t(c - 1)] = 1;
        charpos[size_t(c - 1)] = double(s);
        eng::TypeInfo* t = battle_hero_type(c);
        if (!t) continue;
        // Depths run 200, 180, 160 by slot. A lower depth is drawn in front, so a later hero
        // overlaps an earlier one.
        eng::Instance* h = eng::world().create_depth(*t, global.heromakex[s], global.heromakey[s], 200 - 20 * double(s));
        bt::set(*h, "myself", double(s));
        bt::set(*h, "char_", c);
        if (h) global.charinstance[s] = h->id;
    }
    eng::instance_create<obj_tensionbar>(camerax(), cameray());
    reset = noreturn = 0;
    for (size_t c = 0; c < 4; ++c) {
        hpcolor[c] = hero_colours[c];
        hpcolorsoft[c] = bt::merge_colour(hero_colours[c], 16777215, 0.5);
    }
    global.flag[velflags::battlefailed] = 0;
    global.flag[velflags::forcewin] = 0;
    // Runs after the enemies exist and after tension was zeroed, because the second case marks the
    // living enemies and sets a starting tension. Both cases clear the flag, so an ambush counts
    // for one battle.
    if (global.ambush == 1) {
        scr_ambush();
        global.ambush = 0;
    } else if (global.ambush == 2) {
        for (int n = 0; eng::Instance* e = find_named("obj_monsterparent", n); ++n) bt::set(*e, "firststrike", 1);
        // A quarter of the maximum, rounded: a maximum of 250 gives 62.5, which becomes 63.
        global.tension = std::round(global.maxtension / 4);
        // The bonus is what the first hero starts choosing with, so stepping back keeps it.
        global.temptension.fill(global.tension);
        global.ambush = 0;
    }
    gigaqueeny = gigaqueentimer = gigaqueencon = 0;
    // A value other than 0 makes step() return on its first line, so none of the phases below run
    // while it lasts.
    if (exists_named("obj_ridodazuz_enemy")) gigaqueencon = 3;
    depth = 5;  // between the message in front (3) and behind (10)
}

void obj_battlecontroller::step() {
    if (gigaqueencon != 0) return;
    // These early returns also freeze the input buffers, the turn timer and t_siner, since all of
    // them are counted further down.
    if (eng::Instance* box = find_named("o_boxingcontroller"))
        if (bt::num(*box, "dead") == 1 && global.turntimer < 0) return;
    if (exists_named("obj_boxing_loss_controller") || exists_named("o_bq_whitefade_persistent")) return;
    if (eng::Instance* q = find_named("obj_queen_enemy"))
        if (bt::num(*q, "intro") > 0) return;

    // run_victory() sets victoried, which keeps this from running twice. The block below then
    // counts its first tick in the same step.
    if (victory == 1 && victoried == 0) run_victory();
    if (victoried == 1) {
        victortimer += 1;
        // The combat ends only when the text is gone, ten ticks have passed and bp has come down
        // to 0. bp is only tested here; intro 2 is set again on each step of the wait.
        if (!bt::inst(victorywriter) && victortimer >= 10) {
            intro = 2;
            if (bp <= 0) {
                scr_endcombat();
                return;
            }
        }
    }
    if (global.myfight == 0) {
        menus();
        // A menu opened this step is drawn this frame: the message goes behind it now.
        if (global.myfight == 0 && global.charturn <= 2) message_layer();
        hold_message_for_panel();
    }
    // Sounds are asked for by raising a flag, so several requests within one step play the sound
    // once.
    if (movenoise == 1) bt::sound("snd_menumove"), movenoise = 0;
    if (grazenoise == 1) bt::sound("snd_graze"), grazenoise = 0;
    if (selnoise == 1) bt::sound("snd_select"), selnoise = 0;
    if (damagenoise == 1) bt::sound("snd_damage"), damagenoise = 0;
    onebuffer -= 1, twobuffer -= 1, lbuffer -= 1, rbuffer -= 1;

    if (global.mnfight == 2) {
        global.turntimer -= 1;
        // reset makes this clean-up happen once per wave, as turntimer stays at or below 0
        // afterwards. The turn itself passes 15 steps later, in alarm_event(). With noreturn at 1
        // no alarm is set, and ending the turn is left to other code.
        if (global.turntimer <= 0 && reset == 0) {
            ow::destroy_all("obj_bulletparent");
            ow::destroy_all("obj_bulletgenparent");
            ow::set_on_all("obj_darkener", "darken", eng::Value(0));
            eng::with<obj_heart>([](obj_heart& h) {
                eng::instance_create<obj_returnheart>(h.x, h.y);
                h.instance_destroy();
            });
            reset = 1;
            if (noreturn != 1) alarm[2] = 15;
        }
    }
    if (global.myfight == 3 && scr_monsterpop() == 0 && !eng::exists<obj_writer>()) scr_wincombat();
    // myfightreturntimer starts at 1, so unless something raises it, the turn ends on the first
    // step spent in this phase.
    if (global.myfight == 5) {
        myfightreturntimer -= 1;
        if (myfightreturntimer <= 0) {
            scr_mnendturn();
            global.spelldelay = 10;
            eng::with<obj_heroparent>([](obj_heroparent& h) {
                for (const char* f : {"attacktimer", "index", "itemed", "acttimer", "defendtimer", "state", "flash",
                                      "siner", "fsiner"})
                    bt::set(h, f, 0);
                h.image_index = 0;
                h.alarm[4] = 0;
            });
            eng::with<obj_spellphase>([](obj_spellphase& p) {
                // The writer's id is held by the spell phase, so the text has to be removed
                // through it before the phase itself goes.
                if (eng::Instance* w = bt::inst(p.spellwriter)) w->instance_destroy();
                p.instance_destroy();
            });
        }
    }
    // Drains 1 HP from character 4 on every sixth count of t_siner, down to a rounded third of the
    // maximum. With a maximum of 100 the floor is 33: 34 still drops to 33, then the drain stops.
    if (global.charweapon[4] == 13) {
        if (std::fmod(t_siner, 6) == 0 && global.hp[4] > std::round(global.maxhp[4] / 3)) global.hp[4] -= 1;
    }
    t_siner += 1;
}

void obj_battlecontroller::alarm_event(int n) {
    if (n != 2) return;
    if (eng::Instance* neo = find_named("obj_jubbert_neo_enemy")) {
        const double s = bt::num(*neo, "myself");
        // With mercy above 99 this enemy gets endcon instead of a normal turn end. reset stays 1,
        // so step() doesn't clear the wave a second time.
        if (bt::slot_ok(s) && global.mercymod[size_t(s)] > 99) {
            bt::set(*neo, "endcon", 1);
            return;
        }
    }
    reset = 0;
    scr_mnendturn();
}

void obj_battlecontroller::run_victory() {
    for (auto& f : global.faceaction) f = 0;
    // No phase branch in step() tests for these two values, so menus, wave and turn end all stay
    // quiet during the victory.
    global.mnfight = -1;
    global.myfight = 7;
    if (eng::Instance* w = bt::inst(battlewriter)) w->instance_destroy();
    eng::with<obj_face>([](obj_face& f) { f.instance_destroy(); });
    eng::with<obj_smallface>([](obj_smallface& f) { f.instance_destroy(); });
    // Anyone below 1 HP is raised to an eighth of the maximum, for example 90 / 8 = 11.25, so 11.
    // This covers characters outside the party and happens even when skipvictory is set.
    for (size_t c = 0; c <= 4; ++c)
        if (global.hp[c] < 1) global.hp[c] = std::round(global.maxhp[c] / 8);
    if (skipvictory != 1) {
        // Each full 10 tension adds one unit per chapter. With 100 gold, 125 tension and chapter 2
        // that is 100 + 12 * 2 = 124. Weapon 8 adds floor(124 / 20) = 6, making 130. An armour
        // count of 1 for item 8 gives 136.5, and the final floor leaves 136.
        double money = global.monstergold[3] + std::floor(global.tension / 10) * global.chapter;
        if (global.charweapon[1] == 8) money += std::floor(money / 20);
        money *= 1 + 0.05 * scr_armorcheck_equipped_party(8);
        money *= 1 + 0.3 * scr_armorcheck_equipped_party(21);
        money = std::floor(money);
        if (global.flag[velflags::norewards] == 1) money = 0;
        global.gold = std::max(0.0, global.gold + money);
        global.xp += global.monsterexp[3];
        global.fc = global.fe = 0;
        std::string line;
        if (global.flag[velflags::norewards] == 1) {
            line = stringsetloc("* You won the battle!/%", "obj_battlecontroller_slash_Step_0_line_1_0");
        } else if (global.flag[velflags::recruitlostnote] == 1) {
            const bool ivrana = global.char_[0] == 4 || global.char_[1] == 4 || global.char_[2] == 4;
            line = ivrana ? stringsetsubloc("* You won^1!&* Got ~1 D$^1.&* Ivrana became stronger./%", money,
                                            "obj_battlecontroller_slash_Step_0_line_2_0")
                          : stringsetsubloc("* You won^1!&* Got ~1 D$^1.&* You became stronger./%", money,
                                            "obj_battlecontroller_slash_Step_0_line_3_0");
            bt::sound_x("snd_levelup", 0.7, 2);
            scr_levelup();
        } else {
            line = stringsetsubloc("* You won^1!&* Got ~1 EXP and ~2 D$./%", global.monsterexp[3], money,
                                   "obj_battlecontroller_slash_Step_0_line_4_0");
        }
        global.battlemsg[0] = line;
        global.msg[0] = line;
        global.typer = global.battletyper;
        victorywriter = scr_battletext(*this);
        // The writer is removed as soon as it is made, so step() finds no text to wait for and
        // only the ten ticks remain.
        if (global.flag[velflags::novictorytext] == 1)
            if (eng::Instance* w = bt::inst(victorywriter)) w->instance_destroy();
        eng::with<obj_heroparent>([](obj_heroparent& h) {
            h.state = 7;
            h.hurt = h.hurttimer = 0;
        });
    }
    victoried = 1;
    // Without a victory text the count starts at -20, so the wait lasts 30 ticks instead of 10.
    victortimer = skipvictory == 1 ? -20 : 0;
    eng::with<obj_tensionbar>([](obj_tensionbar& t) {
        t.set_hspeed(-10);
        t.friction = -0.4;
        t.alarm[5] = 15;
    });
}
