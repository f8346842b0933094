/*
 * Scores presses on the timing bar and turns points into a hit on an enemy. A press looks for a
 * live bolt inside the window, and strike() adds its points to the slot's total on the bar, spends
 * the bolt and leaves a burst. The hit is a separate step: scr_fight_hit() reads points from the
 * hero object, re-aims, gets the amount from scr_fight_damage() and applies it to the global
 * monster arrays. A few enemies, looked up by object name, change where the damage goes or how a
 * defeat is handled.
 */
#include "game/battle/fight.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/heal.h"
#include "game/battle/hero_order.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/turns.h"
#include "game/core/find.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_burstbolt) {}
VEL_REGISTER(obj_basicattack) {}

void obj_burstbolt::create() {
    sprite_index = eng::sprite_find("spr_burstbolt");
    image_speed = 0;
}

void obj_burstbolt::step() {
    image_alpha -= 0.1;
    image_xscale += mag;
    image_yscale += mag;
    // Swell about the centre rather than the corner.
    x += (1 - sprite_width()) * mag / 2.7;
    y += (1 - sprite_height()) * mag / 2.5;
    if (image_alpha < 0) instance_destroy();
}

void obj_basicattack::create() {
    sprite_index = eng::sprite_find("spr_attack_cut");
    image_xscale = image_yscale = 2;
    image_speed = 0.334;
    if (obj_battlecontroller* c = battlecontroller()) c->damagenoise = 1;
}

void obj_basicattack::step() {
    // maxindex must be a frame the sprite really reaches, or the slash never goes; whoever swaps
    // the sprite sets it to match.
    if (image_index >= maxindex) instance_destroy();
}

namespace {

// The bar's arrays are read on every frame of an attack: "name[k]" is put together in one
// kept buffer rather than a new string each time.
const std::string& element(const char* name, size_t k) {
    // The returned reference points at this one buffer, which the next call on the same thread
    // overwrites. Use it at once and never hold two results together.
    static thread_local std::string path;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, k).ptr;
    path.assign(name);
    path += '[';
    path.append(digits, end);
    path += ']';
    return path;
}
double arr(const eng::Instance& i, const char* name, size_t k) { return i.field(element(name, k)).num(); }
void arr_set(eng::Instance& i, const char* name, size_t k, double v) {
    i.set_var(element(name, k), eng::Value(v));
}

// Scores bolt i of the bar with distance d for its slot, and leaves its burst.
void strike(eng::Instance& bar, size_t i, double d) {
    const double p = std::abs(d);
    const size_t slot = size_t(std::clamp(arr(bar, "boltchar", i), 0.0, 2.0));
    // The base score loses 2 points per unit of distance on either side: d = 3 gives 94, d = -4
    // gives 92. Distances of exactly 0, 1 and 2 replace that with 150, 120 and 110.
    double points = 100 - 2 * p, mag = 0.1;
    double colour = arr(bar, "boltcolor", slot);
    if (p == 0) points = 150, mag = 0.2, colour = 65535;
    if (p == 1) points = 120, colour = 16777215;
    if (p == 2) points = 110, colour = 16777215;
    // Adds to the slot's total, so a hero with several bolts collects the points of each one
    // struck.
    arr_set(bar, "points", slot, arr(bar, "points", slot) + points);
    const double bx = bar.x + 80 + d * bt::num(bar, "boltspeed"), by = bar.y + 38 * double(slot);
    auto* b = eng::instance_create<obj_burstbolt>(bx, by);
    b->mag = mag;
    b->image_blend = eng::Color(long(colour));
    // Spends the bolt; both press checks skip bolts whose boltalive is not 1, so none scores
    // twice.
    arr_set(bar, "boltalive", i, 0);
}

// The window is lopsided and open at both ends: -4 and 14 count, -5 and 15 do not.
bool in_window(double d) { return d > -5 && d < 15; }

}  // namespace

void scr_boltcheck(eng::Instance& bar, double slot) {
    if (!bt::slot_ok(slot)) return;
    // Set before the search, so the press registers even when no bolt is in reach. The index is
    // the character id, not the slot.
    arr_set(bar, "pressbuffer", size_t(bt::char_in(slot)), 5);
    const size_t total = size_t(std::max(0.0, bt::num(bar, "bolttotal")));
    const double x = bt::num(bar, "boltx");
    int best = -1;
    double bestd = 0;
    for (size_t i = 0; i < total; ++i) {
        if (arr(bar, "boltalive", i) != 1 || arr(bar, "boltchar", i) != slot) continue;
        const double d = arr(bar, "boltframe", i) - x;
        // The lowest signed distance wins, not the one nearest zero: of bolts at -3 and 1, the one
        // at -3 is struck.
        if (in_window(d) && (best < 0 || d < bestd)) best = int(i), bestd = d;
    }
    if (best >= 0) strike(bar, size_t(best), bestd);
}

void scr_boltcheck_onebutton(eng::Instance& bar) {
    for (size_t c = 1; c <= 4; ++c) arr_set(bar, "pressbuffer", c, 5);
    const size_t total = size_t(std::max(0.0, bt::num(bar, "bolttotal")));
    const double x = bt::num(bar, "boltx");
    int best = -1;
    double bestd = 0;
    for (size_t i = 0; i < total; ++i) {
        if (arr(bar, "boltalive", i) != 1) continue;
        const double d = arr(bar, "boltframe", i) - x;
        if (in_window(d) && (best < 0 || d < bestd)) best = int(i), bestd = d;
    }
    if (best < 0) return;
    // This clears the bolt's boltalive, so the loop below picks up only the others at exactly the
    // same distance.
    strike(bar, size_t(best), bestd);
    // Two heroes' bolts on the same frame fall to one press.
    for (size_t i = 0; i < total; ++i)
        if (arr(bar, "boltalive", i) == 1 && arr(bar, "boltframe", i) - x == bestd) strike(bar, i, bestd);
}

double scr_fight_damage(double heroslot, double points, double enemyslot) {
    const double at = bt::slot_ok(heroslot) ? global.battleat[size_t(heroslot)] : 0;
    const size_t e = size_t(std::clamp(enemyslot, 0.0, 2.0));
    // Attack 10 with 100 points against defence 2 gives 50 - 6 = 44. Defence can bring the result
    // down to 0 but never below, so a hit cannot heal. For type 19, the 44 becomes ceil(13.2) =
    // 14.
    double d = std::max(0.0, std::round(at * points / 20 - global.monsterdf[e] * 3));
    if (global.monstertype[e] == 19) d = std::ceil(d * 0.3);
    return d;
}

void scr_fight_hit(eng::Instance& hero) {
    const double slot = bt::num(hero, "myself");
    if (!bt::slot_ok(slot) || scr_monsterpop() == 0) return;
    // The chosen enemy may have fallen since the order was given. This moves the aim to one still
    // standing, and cancelattack tells whether there was none.
    scr_retarget(hero, slot);
    if (bt::num(hero, "cancelattack") == 1) return;
    const size_t e = size_t(std::clamp(eng::to_int(global.chartarget[size_t(slot)]), 0, 2));
    const double points = bt::num(hero, "points");
    const int c = bt::char_in(slot);
    eng::Instance* enemy = bt::enemy_object(double(e));
    const double ex = global.monsterx[e], ey = global.monstery[e];
    // The number is made before the damage is known, and its value is filled in further down. Each
    // earlier hit counted in hittarget raises it by 20, so numbers stack instead of overlapping.
    eng::Instance* number =
        bt::number_at(ex, ey - 20 * global.hittarget[e] + 20, 0, c == 4 ? 6 : c - 1, 8);

    double d = scr_fight_damage(slot, points, double(e));
    eng::Instance* finalform = find_named("obj_jubbert_neo_enemy");
    // Replaces the usual formula, defence included: attack 10 with 90 points gives 6, and the
    // result stays within 5 to 10.
    if (finalform && bt::num(*finalform, "weirdpathendcon") > 0)
        d = std::clamp(std::round(global.battleat[size_t(slot)] * points / 150), 5.0, 10.0);
    // Comes after both damage formulas so that a forced miss overrides either of them.
    if (global.automiss[e] == 1) d = 0;
    bt::set(hero, "damage", d);
    if (d == 0) {
        if (number) bt::set(*number, "delay", 2);
        // An enemy with hurttimer above 15 is still early in the reaction to a landed hit (which
        // sets 30), so a miss does not switch it to the dodge state.
        if (enemy && bt::num(*enemy, "hurttimer") <= 15 && bt::num(*enemy, "candodge") == 1) {
            bt::set(*enemy, "dodgetimer", 0);
            bt::set(*enemy, "state", 4);
        }
    }
    if (number) bt::set(*number, "damage", d);
    global.hittarget[e] += 1;

    eng::Instance* queen = find_named("obj_queen_enemy");
    eng::Instance* shield = queen ? find_named("obj_queenshield_enemy") : nullptr;
    // While the shield object exists it takes the damage through the queen's shieldhp, and
    // monsterhp stays untouched.
    if (shield) {
        bt::set(*queen, "shieldhp", bt::num(*queen, "shieldhp") - d);
    } else {
        global.monsterhp[e] -= d;
        if (queen && d != 0) bt::set(*queen, "shieldbrokecon", 1);
    }

    if (d > 0) {
        const bool type20 = global.monstertype[0] == 20;
        // The gain follows the points, not the damage: 150 points give 15, or 10 when slot 0 holds
        // type 20. A hit of 0 damage gives nothing.
        scr_tensionheal(std::round(points / (type20 ? 15 : 10)));
        auto* slash =
            eng::instance_create<obj_basicattack>(ex + eng::random(6), ey + eng::random(6));
        if (c >= 2 && c <= 4) {
            // Indexed by character id; the two empty entries only pad the table so that ids 2 to 4
            // line up.
            static const char* sprites[5] = {"", "", "spr_attack_mash2", "spr_attack_slap1", "spr_attack_slap2"};
            slash->sprite_index = eng::sprite_find(sprites[c]);
            slash->image_speed = 0.5;
            slash->maxindex = 4;
            if (c == 2) {
                bt::sound("snd_punchmed");
                if (!exists_named("obj_shake")) bt::make("obj_shake", 0, 0);
            }
        }
        if (points >= 150) slash->image_xscale = slash->image_yscale = 2.5;
        if (shield) {
            // Moves all slashes now on screen, not just the new one, so those of earlier hits
            // shift to the shield as well.
            eng::with<obj_basicattack>([&](obj_basicattack& a) { a.x = shield->x + 34; });
            shield->user_event(0);
        } else if (queen) {
            eng::with<obj_basicattack>([&](obj_basicattack& a) { a.x = queen->x + 62; });
        } else if (finalform) {
            bt::set(*finalform, "partmode", 40);
            bt::set(*finalform, "shockthreshold", 15);
            bt::set(*finalform, "shocktimer", 9999);
            bt::set(*finalform, "hurttimer2", 10);
        }
        if (enemy) {
            bt::set(*enemy, "shakex", 9);
            bt::set(*enemy, "state", 3);
            bt::set(*enemy, "hurttimer", 30);
            bt::set(*enemy, "hurtamt", d);
        }
    }
    if (shield && number) {
        number->x = shield->x;
        number->depth -= 100;
    }
    // Must come before the defeat check: HP held at 1 keeps that check from passing.
    if (exists_named("obj_ruzer_enemy") && global.monsterhp[e] <= 0) global.monsterhp[e] = 1;
    // The queen and the final form are left out, so their HP may reach 0 here without
    // scr_monsterdefeat() being run.
    if (global.monsterhp[e] <= 0 && enemy && !queen && !finalform) {
        if (exists_named("obj_ulwickb_enemy")) {
            bt::set(*enemy, "endcon", 1);
        } else {
            scr_monsterdefeat(*enemy);
        }
    }
}
