/*
 * Turns a hit into lost HP. The battle routines settle on a party slot, work out the amount and
 * pass both to land_hit, which changes HP, shows the hurt pose and number, and tests for game
 * over; the overworld routine does this work itself. The hit routines return at once unless
 * global.inv is below zero, and a landed hit sets it to global.invc * 40, holding off further hits
 * until it has dropped below zero again. scr_damage_cache stores HP before a hit so that
 * scr_damage_check can tell afterwards whether a hero lost some. Slots index the party, while HP
 * is stored by the character in the slot.
 */
#include "game/battle/damage.h"

#include <algorithm>
#include <cmath>
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/victory.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/trophies.h"

namespace {

// One random hero that can be targeted, marked as targeted; 3 when nobody can be.
double pick_hero(eng::Instance& self) { return scr_randomtarget_old(self); }

// Zero for a slot without maximum HP, which also avoids a division by zero.
double fraction(double slot) {
    double m = bt::maxhp_of_slot(slot);
    return m > 0 ? bt::hp_of_slot(slot) / m : 0;
}

void brighten(double slot) {
    if (eng::Instance* h = bt::hero_object(slot)) {
        h->image_blend = eng::c_white;
        bt::set(*h, "darkify", 0);
    }
}

// The field may hold text, such as the pattern controller's default of "none"; that counts as 0,
// which the reduction treats as no element.
double element_of(const eng::Instance& self) {
    const eng::Value v = self.field("element");
    return v.is_number() ? v.num() : 0;
}

// Fades the older damage numbers, so it has to run before land_hit makes the new one. A shake
// already in progress is not doubled.
void hurt_pose(double slot) {
    if (!exists_named("obj_shake")) bt::make("obj_shake", 0, 0);
    if (eng::Instance* h = bt::hero_object(slot)) {
        bt::set(*h, "hurt", 1);
        bt::set(*h, "hurttimer", 0);
    }
    bt::fade_numbers();
    for (int n = 0; eng::Instance* heart = find_named("obj_heart", n); ++n) bt::set(*heart, "dmgnoise", 1);
}

bool nobody_standing() {
    for (int s = 0; s < 3; ++s)
        if (bt::char_in(s) != 0 && bt::hp_of_slot(s) > 0) return false;
    return true;
}

// HP loss of target slot t by d after every rule; the number, the fall and the game-over test.
void land_hit(double t, double d) {
    const int c = bt::char_in(t);
    double& hp = global.hp[size_t(c)];
    const double maxhp = global.maxhp[size_t(c)];
    hurt_pose(t);
    double lost = d;
    double type = -1;
    if (hp <= 0) {
        // A hero who is already down sinks by a quarter of the hit: 10 takes round(2.5), so 3.
        lost = std::round(d / 4);
        hp -= lost;
        type = 4;
    } else {
        hp -= d;
        if (exists_named("obj_ridodazuz_enemy")) {
            // While obj_ridodazuz_enemy exists, a hit that would fell a standing hero leaves 1 HP
            // and raises user event 3 on the boxing controller instead.
            if (hp <= 0) {
                hp = 1;
                if (eng::Instance* box = find_named("o_boxingcontroller")) box->user_event(3);
            }
        } else if (hp <= 0) {
            // With a maximum of 90 the fallen hero starts at -45, however large the hit was.
            hp = -std::round(maxhp / 2);
            scr_dead(t);
            type = 4;
        }
    }
    if (eng::Instance* h = bt::hero_object(t)) bt::number_over_hero(*h, lost, type);
    global.inv = global.invc * 40;
    scr_damage_check();
    // Tested last, so a hero felled by this very hit is counted as down.
    if (nobody_standing()) scr_gameover();
}

}  // namespace

// Each point of defence takes off 3, 2 or 1, chosen anew from what is left of the damage. With 100
// maximum HP, 22 damage and 3 defence: 22 is above 20 and becomes 19, which is above 12.5 and
// becomes 17, then 15. The result is at least 1.
double scr_damage_calculation(double damage, double slot) {
    const double m = bt::maxhp_of_slot(slot);
    const double def = bt::slot_ok(slot) ? global.battledf[size_t(slot)] : 0;
    double d = damage;
    for (double k = 0; k < def; ++k) {
        if (d > m / 5)
            d -= 3;
        else if (d > m / 8)
            d -= 2;
        else
            d -= 1;
    }
    return std::max(d, 1.0);
}

// Returns a factor to multiply damage by. Entries 1 and 2 of the character's item elements add up:
// two matches of 0.2 give 0.6, and the factor stops at 0.25. An item element of 9 covers elements
// 2 and 8, and 10 covers any element but 0.
double scr_element_damage_reduction(double element, double character) {
    double r = 1;
    if (element == 0 || !(character >= 0 && character < double(global.itemelement.size()))) return r;
    const auto& el = global.itemelement[size_t(character)];
    const auto& amt = global.itemelementamount[size_t(character)];
    for (size_t a = 1; a <= 2; ++a) {
        if (el[a] == 0) continue;
        if (el[a] == element) r -= amt[a];
        if (el[a] == 9 && (element == 2 || element == 8)) r -= amt[a];
        if (el[a] == 10) r -= amt[a];
    }
    return std::max(r, 0.25);
}

// Total HP over total maximum, not a mean of each hero's share. Fallen heroes count with their
// negative HP: 50 of 100 and -45 of 90 give 5/190.
double scr_party_hpaverage() {
    double hp = 0, max = 0;
    for (int s = 0; s < 3; ++s) {
        if (bt::char_in(s) == 0) continue;
        hp += bt::hp_of_slot(s);
        max += bt::maxhp_of_slot(s);
    }
    return hp <= 0 || max <= 0 ? 0 : hp / max;
}

void scr_dead(double slot) {
    if (!bt::slot_ok(slot)) return;
    const size_t s = size_t(slot);
    global.charmove[s] = 0;
    global.charcantarget[s] = 0;
    global.charaction[s] = 0;
    global.charspecial[s] = 0;
}

void scr_damage(eng::Instance& self) {
    if (global.inv >= 0) return;
    scr_damage_cache();
    const double e = element_of(self);
    double target = bt::num(self, "target");
    // Noted before target is overwritten with a slot, so the last line can put 4 back and the next
    // hit picks afresh.
    const bool random_target = target == 4;
    if (bt::slot_ok(target) && bt::hp_of_slot(target) <= 0) {
        target = pick_hero(self);
        bt::set(self, "target", target);
        brighten(target);
    } else if (random_target) {
        target = pick_hero(self);
        const double avg = scr_party_hpaverage();
        // Up to two new picks while the chosen hero's HP share is under half the party's; the
        // third pick stands whatever it is.
        for (int again = 0; again < 2 && bt::slot_ok(target) && fraction(target) < avg / 2; ++again)
            target = pick_hero(self);
        if (target == 0 && fraction(0) < 0.35) target = pick_hero(self);
        brighten(target);
        bt::set(self, "target", target);
    }
    if (bt::slot_ok(target) && bt::char_in(target) != 0) {
        double d = scr_damage_calculation(bt::num(self, "damage"), target);
        // Action 10 cuts damage to two thirds, rounded up before the element factor: 20 becomes
        // 14, and a factor of 0.75 makes that 11.
        if (global.charaction[size_t(target)] == 10) d = std::ceil(2 * d / 3);
        d = std::ceil(d * scr_element_damage_reduction(e, bt::char_in(target)));
        d = std::max(d, 1.0);
        land_hit(target, d);
    }
    if (random_target) bt::set(self, "target", 4);
}

void scr_damage_proportional(eng::Instance& self) {
    if (global.inv >= 0) return;
    scr_damage_cache();
    double target = bt::num(self, "target");
    if (target == 4) {
        target = pick_hero(self);
        bt::set(self, "target", target);
    } else if (bt::slot_ok(target) && bt::hp_of_slot(target) <= 0) {
        target = pick_hero(self);
        bt::set(self, "target", target);
        brighten(target);
    }
    if (!bt::slot_ok(target) || bt::char_in(target) == 0) return;
    const double h = bt::hp_of_slot(target), m = bt::maxhp_of_slot(target);
    // The share taken shrinks as HP runs low. With a maximum of 100, HP 60 loses 20, 40 loses 10,
    // 10 loses 4, and 3 loses 2, which leaves 1; at 1 or less the base is 25. Defence then takes
    // off 3 per point.
    double d;
    if (h > m / 2)
        d = std::ceil(m / 5);
    else if (h > m / 5)
        d = std::ceil(m / 10);
    else if (h > m / 20)
        d = std::ceil(m / 25);
    else if (h > 1)
        d = h - 1;
    else
        d = 25;
    d = std::ceil(d - 3 * global.battledf[size_t(target)]);
    if (global.charaction[size_t(target)] == 10) d = std::ceil(2 * d / 3);
    land_hit(target, std::max(d, 1.0));
}

void scr_damage_all(eng::Instance& self) {
    if (global.inv >= 0) return;
    scr_damage_cache();
    const eng::Value damage = self.field("damage"), target = self.field("target");
    for (int s = 0; s < 3; ++s) {
        // The previous pass may have raised inv through land_hit, which would make scr_damage
        // return for the remaining heroes.
        global.inv = -1;
        self.set_var("damage", damage);
        bt::set(self, "target", s);
        // Fallen heroes are skipped here because scr_damage would redirect their hit to someone
        // else.
        if (bt::char_in(s) != 0 && bt::hp_of_slot(s) > 0) scr_damage(self);
    }
    global.inv = global.invc * 40;
    self.set_var("target", target);
    scr_damage_check();
}

void scr_damage_all_overworld(eng::Instance& self) {
    if (global.inv >= 0) return;
    scr_damage_cache();
    if (!exists_named("obj_shake")) bt::make("obj_shake", 0, 0);
    bt::fade_numbers();
    bt::sound_restart("snd_hurt1");
    const eng::Value damage = self.field("damage"), target = self.field("target");
    for (int s = 0; s < 3; ++s) {
        global.inv = -1;
        self.set_var("damage", damage);
        const int c = bt::char_in(s);
        if (c == 0) continue;
        eng::Instance* h = bt::hero_object(s);
        if (h) {
            bt::set(*h, "hurt", 1);
            bt::set(*h, "hurttimer", 0);
        }
        double& hp = global.hp[size_t(c)];
        double loss = bt::num(self, "damage");
        // Capped so that this hit leaves at least 1 HP. A hero on 2 gets a loss of 1, which fails
        // the next test, so the game-over check further down treats 2 as spent.
        if (loss >= hp) loss = hp - 1;
        if (loss > 1) {
            hp -= loss;
            if (h && h->visible) bt::number_at(h->x, h->y + bt::num(*h, "myheight") - 24, loss, -1);
        }
        if (hp < 1) hp = 1;
    }
    scr_damage_check();
    bool anyone_above_2 = false;
    for (int s = 0; s < 3; ++s) anyone_above_2 |= bt::char_in(s) != 0 && bt::hp_of_slot(s) > 2;
    if (!anyone_above_2) scr_gameover();
    self.set_var("target", target);
    global.inv = global.invc * 40;
}

void scr_damage_cache() {
    for (int s = 0; s < 3; ++s) global.damage_cache[size_t(s)] = global.hp[size_t(bt::char_in(s))];
    global.damage_cache_made = 1;
}

void scr_damage_check() {
    if (global.damage_cache_made == 0) {
        global.damage_cache = {};
        global.damage_cache_made = 1;
    }
    for (int s = 0; s < 3; ++s) {
        // Returns after the first slot that lost HP, so one check triggers the event once at most.
        if (global.hp[size_t(bt::char_in(s))] < global.damage_cache[size_t(s)]) {
            if (auto* m = eng::find<obj_event_manager>()) m->trigger_event(1, 0);
            return;
        }
    }
}

void scr_weaken_party(bool show) {
    if (show) bt::fade_numbers();
    bool any = false;
    for (int s = 0; s < 3; ++s) {
        const int c = bt::char_in(s);
        if (c == 0) continue;
        double& hp = global.hp[size_t(c)];
        // Fallen heroes have negative HP; the floor of 0 keeps their loss from turning negative,
        // and their HP is left as it is.
        const double loss = std::max(0.0, hp - 1);
        if (show) {
            if (eng::Instance* h = bt::hero_object(s)) {
                bt::number_over_hero(*h, loss, -1);
                if (loss > 0) {
                    bt::set(*h, "hurt", 1);
                    bt::set(*h, "hurttimer", 0);
                }
            }
            any |= loss > 0;
        }
        if (hp > 0) hp = 1;
    }
    global.inv = global.invc * 40;
    if (any) {
        bt::sound_restart("snd_hurt1");
        if (!exists_named("obj_shake")) bt::make("obj_shake", 0, 0);
    }
}

void scr_elementlist() {}
