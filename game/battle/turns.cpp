/*
 * Steps a battle through its phases by writing global.myfight for the heroes' side and
 * global.mnfight for the enemies'. Finished orders enter at scr_endturn, which starts the acts or
 * hands over to scr_attackphase; scr_blconskip turns enemy talk into the enemy attack;
 * scr_mnendturn clears the turn's records and opens the menu again. An empty field leads to
 * scr_wincombat, which declares victory or brings in a chained wave, and scr_endcombat takes the
 * battle's objects down. Item changes made while ordering live in the controller's tempitem until
 * scr_endturn copies them to global.item.
 */
#include "game/battle/turns.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/act.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/heal.h"
#include "game/battle/hero_order.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/screen/scene_calls.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"

namespace {

// Goes from the last index to the first, so that an fn which destroys its enemy, as in
// scr_endcombat, does not shift the ones still to be visited.
template <class F>
void each_enemy(F&& fn) {
    for (int n = count_named("obj_monsterparent") - 1; n >= 0; --n)
        if (eng::Instance* e = find_named("obj_monsterparent", n)) fn(*e);
}

void destroy_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

void destroy_texts() {
    destroy_writers();
    eng::with<obj_face>([](obj_face& f) { f.instance_destroy(); });
    eng::with<obj_smallface>([](obj_smallface& f) { f.instance_destroy(); });
}

void reset_item_views() {
    obj_battlecontroller* c = battlecontroller();
    if (!c) return;
    // Every column becomes a copy of the 12 real items. Row 12 has no item behind it and is set to
    // 0, which keeps the read of global.item within its range.
    for (size_t i = 0; i < 13; ++i)
        for (size_t s = 0; s < 4; ++s) c->tempitem[i][s] = i < 12 ? global.item[i] : 0;
}

void leave_all_enemies() {
    for (int s = 0; s < 3; ++s)
        if (global.monster[size_t(s)] == 1)
            if (eng::Instance* e = bt::enemy_object(s)) scr_monsterdefeat(*e);
}

}  // namespace

double scr_isphase(std::string_view name) {
    // The first five tests look at myfight and the last two at mnfight, so a name from each group
    // can hold at the same time.
    if (name == "menu") return global.myfight == 0;
    if (name == "acting") return global.myfight == 3;
    if (name == "victory") return global.myfight == 7;
    if (name == "attack" || name == "fight") return global.myfight == 1;
    if (name == "spell" || name == "item") return global.myfight == 4;
    if (name == "enemytalk" || name == "balloon") return global.mnfight == 1;
    if (name == "enemyattack" || name == "bullets") return global.mnfight == 2;
    return 0;
}

double scr_monsterpop() { return global.monster[0] + global.monster[1] + global.monster[2]; }

void scr_turntimer(double frames) {
    // Only ever lengthens the turn: with 90 left, a call with 60 changes nothing and a call with
    // 120 makes it 120.
    if (global.turntimer < frames) global.turntimer = frames;
}

// A mode of 0 or more lets the button end the talk once talktimer has passed that number; -1 waits
// for the text to be gone; -2 ends it without a button once the timer is above 15. In all but -1,
// reaching talkmax ends it too.
void scr_blconskip(eng::Instance& self, double mode) {
    double t = bt::num(self, "talktimer");
    const double max = bt::num(self, "talkmax");
    // This mode neither reads the button nor advances talktimer.
    if (mode == -1) {
        if (!eng::exists<obj_writer>()) global.mnfight = 2;
        return;
    }
    if (mode >= 0) {
        // Jumping to the maximum lets the count below finish in the same call: with mode 15 and
        // talkmax 90, a press at 16 sets 90, then 91, and the talk ends. A press at 15 is ignored.
        if (button1_p() && t > mode) t = max;
    } else if (mode == -2) {
        if (t > 15) t = max;
    }
    t += 1;
    bt::set(self, "talktimer", t);
    if (t >= max) {
        destroy_writers();
        global.mnfight = 2;
    }
}

void scr_endturn() {
    obj_battlecontroller* c = battlecontroller();
    if (c) {
        // Takes the column of the hero whose turn it was; a charturn of 3, meaning past the last
        // hero, falls back to column 2. The copy has to come before reset_item_views, which
        // overwrites every column from global.item.
        const size_t h = size_t(std::min(global.charturn, 2.0));
        for (size_t i = 0; i < 12; ++i) global.item[i] = c->tempitem[i][h];
        reset_item_views();
    }
    destroy_texts();
    for (auto& n : global.monsterattackname) n = " ";
    const bool any = global.acting[0] == 1 || global.actingsingle[0] == 1 || global.actingsingle[1] == 1 ||
                     global.actingsingle[2] == 1;
    if (!any) {
        scr_attackphase();
    } else {
        global.charturn = 3;
        global.myfight = 3;
        global.currentactingchar = 0;
        if (global.acting[0] == 0) scr_nextact();
        // The mark is set only when the first hero acts alone and neither of the other two has a
        // single act.
        if (eng::Instance* leader = find_named("obj_ruzer_enemy"))
            if (global.actingsingle[0] == 1 && global.actingsingle[1] == 0 && global.actingsingle[2] == 0)
                bt::set(*leader, "simultotal_funny", 1);
        if (global.acting[0] == 1 && global.actingsimul[0] == 1) scr_act_simul();
    }
    if (c) c->messagepriority = -1;
}

void scr_attackphase() {
    if (scr_monsterpop() == 0) {
        scr_wincombat();
        return;
    }
    // Leaves the phase untouched, so no attack or spell object is made while this enemy's endcon
    // is 1.
    if (eng::Instance* rival = find_named("obj_ulwickb_enemy"))
        if (bt::num(*rival, "endcon") == 1) return;
    global.hittarget[0] = global.hittarget[1] = global.hittarget[2] = 0;
    global.charturn = 3;
    bool spells = false;
    for (int s = 0; s < 3; ++s) spells |= global.charaction[size_t(s)] == 4 || global.charaction[size_t(s)] == 2;
    // charaction keeps its values until scr_mnendturn, so a call made during the spell phase would
    // otherwise start that phase again instead of going on to the attack.
    if (global.myfight == 4) spells = false;
    if (spells) {
        global.myfight = 4;
        bt::make("obj_spellphase", camerax(), cameray());
    } else {
        global.myfight = 1;
        bt::make("obj_attackpress", camerax() + 2, cameray() + 365);
    }
}

void scr_mnendturn() {
    // forcewin ends the battle even with enemies standing; scr_gameover sets it in its mode 1.
    if (scr_monsterpop() == 0 || global.flag[velflags::forcewin] == 1) {
        scr_wincombat();
        return;
    }
    obj_battlecontroller* c = battlecontroller();
    if (c) c->messagepriority = -1;
    scr_battlecursor_memory_reset();
    global.mnfight = 0;
    global.myfight = 0;
    global.bmenuno = 0;
    global.charturn = 0;
    for (int s = 0; s < 3; ++s) {
        global.hittarget[size_t(s)] = 0;
        eng::Instance* hero = bt::hero_object(s);
        if (hero) bt::set(*hero, "tu", 0);
        const int ch = bt::char_in(s);
        // Slots with no character are skipped, and so are heroes still above 0 HP. A downed hero
        // is offered an eighth of the maximum, rounded up: 90 / 8 = 11.25 gives 12.
        if (ch == 0 || global.hp[size_t(ch)] > 0) continue;
        const double gained = scr_heal(s, std::ceil(global.maxhp[size_t(ch)] / 8));
        if (!hero) continue;
        eng::Instance* n = bt::number_at(hero->x, hero->y + bt::num(*hero, "myheight") - 24, gained, 3, 1);
        // The heal may leave a hero still below 1 HP; the special message is kept for one who is
        // back up.
        if (n && global.hp[size_t(ch)] >= 1) bt::set(*n, "specialmessage", 4);
    }
    bool nobody = false;
    // The turn opens on the first hero able to move: charmove of 0, 1, 1 gives charturn 1. When
    // all three are 0, the menu is passed over below.
    if (global.charmove[0] == 0) {
        global.charturn = 1;
        if (global.charmove[1] == 0) {
            global.charturn = 2;
            if (global.charmove[2] == 0) nobody = true;
        }
    }
    for (size_t s = 0; s < 3; ++s) {
        global.acting[s] = global.actingsingle[s] = global.actingsimul[s] = global.actingtarget[s] = 0;
        global.charspecial[s] = global.targeted[s] = global.charaction[s] = global.faceaction[s] = 0;
        global.temptension[s] = global.tension;
        global.monsterattackname[s] = " ";
    }
    global.currentactingchar = 0;
    each_enemy([](eng::Instance& e) {
        for (const char* f : {"attacked", "talked", "acting", "actingzun", "actingakw", "actingivr"}) bt::set(e, f, 0);
    });
    // Has to follow the clearing above: scr_endturn reads the acting arrays, and with them at 0 it
    // goes straight to scr_attackphase, which finds no spells and starts the attack.
    if (nobody) scr_endturn();
    reset_item_views();
}

void scr_wincombat() {
    obj_battlecontroller* c = battlecontroller();
    // A failed battle ends here even if another encounter is queued.
    if (global.flag[velflags::nextencounter] == 0 || global.flag[velflags::battlefailed] == 1) {
        global.myfight = 7;
        global.mnfight = -1;
        if (c) c->victory = 1;
        leave_all_enemies();
        return;
    }
    // The old enemies leave first, because the new wave is placed in the same three monster slots.
    leave_all_enemies();
    // battle_next_wave also zeroes this flag, so the next win ends the battle unless another
    // encounter is queued meanwhile.
    battle_next_wave(global.flag[velflags::nextencounter]);
    global.myfight = 5;
    if (c) c->myfightreturntimer = 15;
    global.mnfight = -1;
}

void scr_endcombat() {
    global.fighting = 0;
    // With a value of 1 only the fighting flag drops; heroes, enemies and controller all stay.
    if (global.specialbattle == 1) return;
    // A value of 2 first puts the overworld party where the heroes stood and shows it, then goes
    // on to the common teardown below.
    if (global.specialbattle == 2) {
        eng::Instance* player = find_named("obj_mainchara");
        if (player) {
            bt::set(*player, "cutscene", 1);
            player->x = global.heromakex[0];
            player->y = global.heromakey[0];
        }
        for (int f = 0; f < 2; ++f)
            if (eng::Instance* fo = bt::inst(global.cinstance[size_t(f)])) {
                fo->x = global.heromakex[size_t(f + 1)];
                fo->y = global.heromakey[size_t(f + 1)];
            }
        // Comes after the followers have been moved, since their trails restart from their
        // positions.
        battle_rebuild_followers();
        if (player) scr_pan_to_obj(*player, 30);
        if (player) player->visible = true;
        for (int f = 0; f < 2; ++f)
            if (eng::Instance* fo = bt::inst(global.cinstance[size_t(f)])) fo->visible = true;
    }
    bt::make("obj_endbattle", 0, 0);
    each_enemy([](eng::Instance& e) { e.instance_destroy(); });
    ow::destroy_all("obj_bulletparent");
    for (int n = count_named("obj_heroparent") - 1; n >= 0; --n)
        if (eng::Instance* h = find_named("obj_heroparent", n)) h->instance_destroy();
    eng::Instance* player = find_named("obj_mainchara");
    // The battle heroes are gone by now, so the party slots point back to the overworld player, or
    // noone, and the two followers.
    global.charinstance[0] = player ? player->id : eng::noone;
    global.charinstance[1] = global.cinstance[0];
    global.charinstance[2] = global.cinstance[1];
    if (obj_battlecontroller* c = battlecontroller()) c->instance_destroy();
}

void battle_rebuild_followers() {
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) { scr_caterpillar_interpolate(f); });
}

void battle_next_wave(double encounter) {
    global.encounterno = encounter;
    scr_encountersetup(encounter);
    global.flag[velflags::nextencounter] = 0;
    // The record now holds the new wave; the slots it fills may differ from where each enemy
    // lands, so remember the wave's own places first.
    double type[3], object[3], mx[3], my[3];
    for (size_t j = 0; j < 3; ++j) {
        type[j] = global.monstertype[j], object[j] = global.monsterinstancetype[j];
        mx[j] = global.monstermakex[j], my[j] = global.monstermakey[j];
    }
    for (size_t j = 0; j < 3; ++j) {
        eng::TypeInfo* t = eng::type_by_id(int(object[j]));
        // An empty place in the wave, or an object number with no type behind it, adds nothing.
        if (type[j] <= 0 || !t) continue;
        const int slot = scr_monster_add(type[j], *t);
        eng::Instance* e = slot >= 0 ? bt::enemy_object(slot) : nullptr;
        if (!e) continue;
        // The enemy starts at its final height, so the slide is purely sideways.
        e->x = camerax() + 800;
        e->y = my[j];
        scr_move_to_point_over_time(*e, mx[j], my[j], 10);
    }
}
