/*
 * Records the spell or item a hero picks, and carries out spells, SPARE and items on enemies or
 * party. The two consume functions store the choice of the hero in global.charturn in
 * global.charaction and global.charspecial, then pass the turn on. scr_spell takes an id in the
 * same numbering, keeps the target slot in the caster's `star` field, where the helpers read it,
 * and sets global.spelldelay. Damage is either applied at once by scr_damage_enemy or handed to a
 * spawned effect object along with the caster and target.
 */
#include "game/battle/spells.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/fight.h"
#include "game/battle/heal.h"
#include "game/battle/hero_order.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/turns.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/trophies.h"
#include "game/core/user_events.h"
#include "game/items/items.h"
#include "game/items/tea.h"
#include "game/text/msg.h"

namespace {

using bt::outcome;

// slot_ok has to come first: a negative slot cast to size_t would index far outside
// global.monster.
bool in_battle(double slot) { return bt::slot_ok(slot) && global.monster[size_t(slot)] == 1; }

// Retargets the caller's `star`; true when an enemy is left to aim at.
bool aim(eng::Instance& self) {
    // This may change `star`, so callers must read the slot after aim returns, not before.
    scr_retarget_spell(self);
    return bt::num(self, "cancelattack") != 1;
}

// Does not check the slot, so callers test in_battle first. Type 33 gets its burst 60 higher. The
// result is null when the object could not be made.
eng::Instance* pacify_burst(double slot, eng::Instance* enemy) {
    const double y = global.monstery[size_t(slot)] - (global.monstertype[size_t(slot)] == 33 ? 60 : 0);
    eng::Instance* p = bt::make("obj_pacifyspell", global.monsterx[size_t(slot)], y);
    if (p) {
        bt::set(*p, "con", 20);
        if (enemy) bt::set(*p, "target", enemy->id);
    }
    return p;
}

// A negative colour leaves the effect's own flash colour alone: a failed PACIFY passes -1, a
// failed SPARE passes 65535. Without an enemy nothing happens.
void failed_flash(eng::Instance* enemy, double colour) {
    if (!enemy) return;
    if (eng::Instance* p = bt::make("obj_pacifyspell", enemy->x, enemy->y)) {
        bt::set(*p, "fail", 1);
        bt::set(*p, "target", enemy->id);
        if (colour >= 0) bt::set(*p, "flashcolor", colour);
    }
}

void heal_star(eng::Instance& self, double amount) {
    // Spells put the sparkles on the hero even during the boxing duel.
    const double star = bt::num(self, "star");
    // The heal comes before the effects because the full-health test below must see the new HP. It
    // also happens when the slot has no hero object; only the sparkles and number are skipped
    // then.
    scr_heal(star, amount);
    if (eng::Instance* hero = bt::hero_object(star)) {
        if (eng::Instance* a = bt::make("obj_healanim", hero->x, hero->y)) bt::set(*a, "target", hero->id);
        if (eng::Instance* n = bt::number_over_hero(*hero, amount, 3, 8))
            if (bt::hp_of_slot(star) >= bt::maxhp_of_slot(star)) bt::set(*n, "specialmessage", 3);
        bt::set(*hero, "tu", bt::num(*hero, "tu") + 1);
    }
}

// The heal helpers take self and find their target through its fields, so `star` must be right at
// the moment of each call.
void item_effect(eng::Instance& self, double item) {
    const double star = bt::num(self, "star");
    const int who = bt::char_in(star);
    const double maxhp = bt::maxhp_of_slot(star), hp = bt::hp_of_slot(star);
    auto one = [&](double amount) { scr_healitemspell(self, amount); };
    auto party = [&](double amount) { scr_healallitemspell(self, amount); };
    bool healed = true;
    switch (eng::to_int(item)) {
        case 1: one(40); break;
        // A fallen hero is brought to exactly full: with 120 max and -60 HP the heal is 180. A
        // standing hero gets half the maximum, here 60.
        case 2: one(hp <= 0 ? std::ceil(maxhp) - hp : std::ceil(maxhp / 2)); break;
        case 5: one(20); break;
        case 6: party(160); break;
        case 7: party(140); break;
        case 8: one(70); break;
        case 9: one(50); break;
        case 10: one(4); break;
        case 11: party(70); break;
        // This item and the next depend on who eats: character 2 gets 80 from this one and 20 from
        // the next.
        case 12: one(who == 1 ? 20 : who == 2 ? 80 : who == 3 ? 50 : 30); break;
        case 13: one(who == 1 ? 80 : who == 2 ? 20 : who == 3 ? 50 : 70); break;
        case 14: one(500); break;
        case 15: one(50); break;
        case 16: one(80); break;
        // The first argument selects the tea and the second the drinker; the selectors run 1, 4,
        // 3, 2 and do not follow item order.
        case 18: one(scr_teaamount(1, who)); break;
        case 19: one(scr_teaamount(4, who)); break;
        case 20: one(scr_teaamount(3, who)); break;
        case 21: one(scr_teaamount(2, who)); break;
        case 22: one(60); break;
        case 23: one(120); break;
        case 24: one(100); break;
        case 25: party(30); break;
        case 26: one(who == 1 ? 100 : 90); break;
        case 30:
        case 31:
            for (int s = 0; s < 3; ++s) {
                if (bt::char_in(s) == 0) continue;
                // Redirects the single-target heal to each filled slot in turn. `star` is left on
                // the last one, so the slot first targeted is no longer in the field afterwards.
                bt::set(self, "star", s);
                const double h = bt::hp_of_slot(s), m = bt::maxhp_of_slot(s);
                // Item 30 raises a fallen hero to a quarter: with 120 max and -60 HP it heals 90,
                // which leaves 30. Item 31 gives the fallen 999. Standing heroes get 10 or 50.
                if (item == 30)
                    one(h <= 0 ? std::ceil(m / 4) - h : 10);
                else
                    one(h <= 0 ? 999 : 50);
            }
            break;
        case 32: {
            if (eng::Instance* hero = bt::hero_object(star)) bt::set(*hero, "poisonamount", 60);
            bt::sound("snd_hurt1");
            // The helper returns an instance id, looked up here so that the sparkles can be
            // recoloured.
            const double anim = scr_healitemspell(self, 40);
            if (eng::Instance* a = bt::inst(anim)) bt::set(*a, "particlecolor", 16711935);
            break;
        }
        // Ids with no case, such as 3, 4 and 17, land here and do not count toward the consumer
        // trophy.
        default: healed = false; break;
    }
    if (healed)
        if (auto* m = eng::find<obj_event_manager>()) m->trigger_event(0, m->get_consumer_trophy());
}

}  // namespace

void scr_spellconsumeb(eng::Instance& controller) {
    // Clamped because it indexes several three-slot arrays below. It is read once, before
    // scr_nexthero passes the turn on.
    const size_t h = size_t(std::clamp(global.charturn, 0.0, 2.0));
    // Tension is paid when the spell is chosen, not when it is cast.
    global.tension -= bt::num(controller, "cost");
    global.faceaction[h] = 2;
    global.charaction[h] = 2;
    const size_t cur = size_t(std::clamp(global.bmenucoord[2][h], 0.0, 11.0));
    // The old menu's list is indexed by character, the newer one by party slot, so the two need
    // different first indices.
    global.charspecial[h] = global.flag[velflags::oldspellmenu] == 1 ? global.spell[size_t(bt::char_in(double(h)))][cur]
                                                                     : global.battlespell[h][cur];
    global.tensionselect = 0;
    if (eng::Instance* hero = bt::hero_object(double(h))) {
        // With spellanim at 1 the ready pose starts from frame 0; otherwise the remembered sprite
        // and frame count are put back.
        if (bt::num(controller, "spellanim") == 1) {
            bt::set(*hero, "spellframes", 0);
            bt::set(*hero, "spellsprite", bt::num(*hero, "spellreadysprite"));
        } else {
            bt::set(*hero, "spellframes", bt::num(*hero, "remspellframes"));
            bt::set(*hero, "spellsprite", bt::num(*hero, "remspellsprite"));
        }
    }
    scr_nexthero();
}

void scr_itemconsumeb(eng::Instance& controller) {
    const size_t h = size_t(std::clamp(global.charturn, 0.0, 2.0));
    global.faceaction[h] = 3;
    global.charaction[h] = 4;
    const double cur = std::clamp(global.bmenucoord[4][h], 0.0, 11.0);
    // Builds the field name from cursor and hero: cursor 3 for hero 1 gives tempitem[3][1].
    const std::string cell = "tempitem[" + txt::arg_text(cur) + "][" + std::to_string(h) + "]";
    // The item must be read before the list changes below, since shifting or replacing alters this
    // cell. Item 8 is stored as 208, and scr_spell takes the 200 off again.
    global.charspecial[h] = 200 + bt::num(controller, cell);
    const double repl = bt::num(controller, "replaceable");
    // A usable item without a replacement leaves the temporary list. One with a replacement keeps
    // its place and turns into the new item, whether or not it is usable.
    if (bt::num(controller, "usable") == 1 && repl == 0)
        scr_itemshift_temp(controller, cur, double(h));
    else if (repl > 0)
        bt::set(controller, cell, repl);
    scr_nexthero();
}

void scr_damage_enemy(eng::Instance& self, double slot, double amount) {
    // A bad slot returns before `dm` is written, so the field keeps whatever it held.
    if (!bt::slot_ok(slot)) return;
    const size_t s = size_t(slot);
    const double caster = bt::num(self, "caster");
    double type = -1;
    if (caster >= 0 && caster < 4) {
        const int c = bt::char_in(caster);
        // Picks the style of the damage number: character 4 maps to 6, the others to their number
        // less one, so character 2 gives 1. Caster 5 maps to 5, and anything else keeps -1.
        type = c == 4 ? 6 : c - 1;
    } else if (caster == 5) {
        type = 5;
    }
    // hittarget counts earlier hits on this slot and moves each new number 20 further up: offsets
    // +20, 0, -20. It must be raised only after the number is placed.
    eng::Instance* n = bt::number_at(global.monsterx[s], global.monstery[s] + 20 - 20 * global.hittarget[s], amount, type);
    bt::set(self, "dm", n ? n->id : eng::noone);
    global.monsterhp[s] -= amount;
    eng::Instance* enemy = bt::enemy_object(slot);
    // A hit of 0 still shows a number and counts in hittarget, but the enemy does not shake or
    // enter its hurt state.
    if (amount > 0 && enemy) {
        bt::set(*enemy, "shakex", 9);
        bt::set(*enemy, "state", 3);
        bt::set(*enemy, "hurttimer", 30);
    }
    global.hittarget[s] += 1;
    // While this enemy exists, HP is held at 1, so the defeat steps below are not reached.
    if (exists_named("obj_ruzer_enemy") && global.monsterhp[s] <= 0) global.monsterhp[s] = 1;
    if (global.monsterhp[s] > 0) return;
    if (exists_named("obj_ulwickb_enemy")) {
        if (enemy) bt::set(*enemy, "endcon", 1);
        return;
    }
    // For these enemies HP may stay at or below 0 without scr_monsterdefeat being called here.
    if (exists_named("obj_queen_enemy") || exists_named("obj_jubbert_neo_enemy")) return;
    if (enemy) scr_monsterdefeat(*enemy);
}

void scr_spell(eng::Instance& self, double id, double caster) {
    bt::set(self, "spell", id);
    bt::set(self, "caster", caster);
    // An invalid caster falls back to target 0, with attack and magic of 0.
    const double star0 = bt::slot_ok(caster) ? global.chartarget[size_t(caster)] : 0;
    bt::set(self, "star", star0);
    // A starting value that most cases replace.
    global.spelldelay = 10;
    const double at = bt::slot_ok(caster) ? global.battleat[size_t(caster)] : 0;
    const double mag = bt::slot_ok(caster) ? global.battlemag[size_t(caster)] : 0;
    // Reads the field again on each use, because aim and the party loops change it.
    auto star = [&] { return bt::num(self, "star"); };
    auto df = [&] { return global.monsterdf[size_t(std::clamp(star(), 0.0, 2.0))]; };
    auto missed = [&] { return global.automiss[size_t(std::clamp(star(), 0.0, 2.0))] == 1; };
    switch (eng::to_int(id)) {
        case 1:
            if (aim(self)) {
                // A strong defence blocks the blow; it never heals the enemy.
                const double d = missed() ? 0 : std::max(0.0, std::ceil(10 * at - 3 * df()));
                // With attack 14 and defence 5 this is 140 - 15 = 125; defence 50 would give -10,
                // which becomes 0.
                bt::set(self, "damage", d);
                scr_damage_enemy(self, star(), d);
                // scr_damage_enemy left the number's id in `dm`; the lookup also covers the case
                // where no number was made.
                if (eng::Instance* n = bt::inst(bt::num(self, "dm"))) bt::set(*n, "delay", 8);
                const size_t s = size_t(star());
                eng::Instance* a = bt::make("obj_basicattack", global.monsterx[s] + eng::random(6),
                                            global.monstery[s] + eng::random(6));
                if (a) a->sprite_index = eng::sprite_find("spr_attack_mash1");
                bt::set(self, "attack", a ? a->id : eng::noone);
            }
            global.spelldelay = 30;
            break;
        case 2:
            heal_star(self, 5 * mag);
            global.spelldelay = 15;
            break;
        case 3: {
            // Set before the guard, so a cast with nobody to aim at still waits 20.
            global.spelldelay = 20;
            if (!aim(self) || !in_battle(star())) break;
            const double s = star();
            const double type = global.monstertype[size_t(s)];
            eng::Instance* enemy = bt::enemy_object(s);
            if (global.monsterstatus[size_t(s)] == 1) {
                if (type == 43) {
                    pacify_burst(s, enemy);
                    outcome(s) = 3;
                    if (enemy) bt::set(*enemy, "endcon", 1);
                    global.spelldelay = 10;
                } else if (type == 3 || type == 19 || type == 52) {
                    if (enemy) bt::set(*enemy, "pacifycon", 1);
                    if (type == 52) pacify_burst(s, enemy);
                } else {
                    pacify_burst(s, enemy);
                    outcome(s) = 3;
                    if (enemy) enemy->user_event(uev::monster::spare);
                }
            } else {
                failed_flash(enemy, -1);
                // The sparing lesson reads a failed PACIFY in its next hint.
                if (type == 52 && enemy) bt::set(*enemy, "pacifycon", -2);
            }
            break;
        }
        case 4:
        case 5:
            if (aim(self)) {
                // Defence weighs twice as much against spell 5. With magic 5, attack 14 and
                // defence 10, spell 4 gives 149 and spell 5 gives 152; with defence 0 they give
                // 179 and 212.
                const double d = missed() ? 0
                                 : std::max(0.0, id == 4 ? std::ceil(5 * mag + 11 * at - 3 * df())
                                                         : std::ceil(6 * mag + 13 * at - 6 * df()));
                bt::set(self, "damage", d);
                eng::Instance* zunka = find_named("obj_herozunka");
                eng::Instance* anim = bt::make("obj_rudebuster_anim", zunka ? zunka->x : self.x, zunka ? zunka->y : self.y);
                if (anim) {
                    // No HP is taken here: the animation carries the damage, slot, caster and
                    // target.
                    bt::set(*anim, "damage", d);
                    bt::set(*anim, "star", star());
                    bt::set(*anim, "caster", caster);
                    eng::Instance* enemy = bt::enemy_object(star());
                    bt::set(*anim, "target", enemy ? enemy->id : eng::noone);
                    if (id == 5) bt::set(*anim, "red", 1);
                }
                global.spelldelay = 70;
            } else {
                global.spelldelay = 30;
            }
            break;
        case 6:
            for (int s = 0; s < 3; ++s) {
                if (bt::char_in(s) == 0) continue;
                // heal_star reads its target from this field, so it must be set before each call.
                // With magic 7 each hero gets 39, rounded up from 38.5.
                bt::set(self, "star", s);
                heal_star(self, std::ceil(5.5 * mag));
            }
            global.spelldelay = 15;
            break;
        case 8: {
            int made = 0;
            for (int s = 0; s < 3; ++s) {
                if (!in_battle(s)) continue;
                eng::Instance* m = bt::make("obj_spell_mist", global.monsterx[size_t(s)], global.monstery[size_t(s)]);
                if (!m) continue;
                eng::Instance* enemy = bt::enemy_object(s);
                bt::set(*m, "target", enemy ? enemy->id : eng::noone);
                bt::set(*m, "myself", s);
                // Staggered by mists made, not by slot: enemies in slots 0 and 2 wait 0 and 10,
                // and the phase waits 40.
                bt::set(*m, "initdelay", 10 * made);
                ++made;
            }
            global.spelldelay = 20 + 10 * made;
            break;
        }
        case 9:
            if (aim(self)) {
                global.flag[velflags::frostcasts] += 1;
                // Neither defence nor automiss is consulted. Magic 10 or less counts as 1, for a
                // base of 120; magic 13 gives 180 to 190.
                const double d = std::ceil(30 * std::clamp(mag - 10, 1.0, 999.0) + 90 + eng::random(10));
                bt::set(self, "damage", d);
                const size_t s = size_t(star());
                if (eng::Instance* ice = bt::make("obj_icespell", global.monsterx[s], global.monstery[s])) {
                    bt::set(*ice, "damage", d);
                    bt::set(*ice, "star", star());
                    bt::set(*ice, "caster", caster);
                    eng::Instance* enemy = bt::enemy_object(star());
                    bt::set(*ice, "target", enemy ? enemy->id : eng::noone);
                }
                global.spelldelay = 40;
            } else {
                global.spelldelay = 30;
            }
            break;
        case 10:
            // This spell does not aim at one slot, so it checks that some enemy is left instead.
            if (scr_monsterpop() == 0) {
                global.spelldelay = 30;
                break;
            } else {
                const double d = std::ceil(40 * mag + 600);
                bt::set(self, "damage", d);
                if (eng::Instance* snow = bt::make("obj_spell_snowgrave", self.x, self.y)) {
                    bt::set(*snow, "caster", caster);
                    bt::set(*snow, "damage", d);
                    if (exists_named("obj_ulwickb2_enemy")) bt::set(*snow, "textwait", 1);
                }
                // The huge delay keeps the phase waiting until something else changes it; textwait
                // is set in the same case.
                global.spelldelay = exists_named("obj_ulwickb2_enemy") ? 999999 : 140;
            }
            break;
        case 11:
            heal_star(self, mag + 1);
            if (global.encounterno == 50)  // every ambulance answers the heal, not only the first
                for (int n = count_named("obj_ufozzle_enemy") - 1; n >= 0; --n)
                    if (eng::Instance* amb = find_named("obj_ufozzle_enemy", n)) bt::set(*amb, "ultimatehealprompt", 1);
            global.spelldelay = 15;
            break;
        case 100: {
            global.spelldelay = 0;
            if (!aim(self) || !in_battle(star())) break;
            const double s = star();
            const double type = global.monstertype[size_t(s)];
            eng::Instance* enemy = bt::enemy_object(s);
            // At 100 mercy the enemy is spared. Below that the attempt adds the enemy's own
            // sparepoint, so repeated tries can reach the limit.
            if (global.mercymod[size_t(s)] >= 100) {
                if (type == 3 || type == 52) {
                    if (enemy) bt::set(*enemy, "sparecon", 1);
                } else {
                    outcome(s) = 2;
                    if (enemy) enemy->user_event(uev::monster::spare);
                }
            } else {
                scr_mercyadd(s, global.sparepoint[size_t(s)]);
                failed_flash(enemy, 65535);
            }
            break;
        }
        default:
            // Accepts 201 to 233, which become items 1 to 33; 200 itself is not an item.
            if (id > 200 && id <= 233) item_effect(self, id - 200);
            break;
    }
}
