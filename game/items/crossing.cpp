/*
 * Moves the first character's state between dark and light play through the globals: both
 * directions set global.darkzone and rescale health from one maximum to the other. Turning light
 * also makes sure light item 5 is held, matches light items 8 and 11 to key items 2 and 13, and
 * derives the light weapon and armor from what is worn. Both light overloads share one routine,
 * where a null instance selects the item calls that take none.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "game/state/globals.h"
#include "game/items/items.h"

namespace {
// The share of one maximum carried to the other, rounded up, never below 1.
double carry_hp(double hp, double from_max, double to_max) {
    // Health 45 of 160 carried to a maximum of 20 is 5.625 and becomes 6.
    double v = std::ceil(hp / from_max * to_max);
    // A zero from_max gives infinity or NaN; left alone, infinity would clamp to full health and
    // NaN would pass through the clamp.
    if (!std::isfinite(v)) v = 1;
    return std::clamp(v, 1.0, std::max(1.0, to_max));
}

double light_weapon_for(double dark, double current) {
    switch (eng::to_int(dark)) {
        case 1: return 2;
        case 5: return 6;
        case 8: return 7;
        case 14: return 12;
        case 16: return 13;
        default: return current;
    }
}

// Keeps a light item in step with a key item: held while the key item is.
void keep_in_step(eng::Instance* self, double light, double key) {
    if (scr_keyitemcheck(key) != 0) {
        if (scr_litemcheck(light) == 0) {
            if (self) scr_litemget(*self, light);
            else scr_litemget(light);
        }
    } else {
        scr_litemremove(light);
    }
}

void become_light(eng::Instance* self) {
    if ((self ? scr_litemcheck(*self, 5) : scr_litemcheck(5)) == 0) {
        if (self) scr_litemget(*self, 5);
        else scr_litemget(5);
    }
    keep_in_step(self, 8, 2);
    keep_in_step(self, 11, 13);
    global.lhp = carry_hp(global.hp[1], global.maxhp[1], global.lmaxhp);
    global.lwstrength = 1;
    global.lweapon = light_weapon_for(global.charweapon[1], global.lweapon);
    if (scr_armorcheck_equipped(1, 14) > 0) {
        global.larmor = 14;
        global.ladef = 1;
    } else {
        global.ladef = 0;
    }
    global.darkzone = 0;
}
}  // namespace

void scr_become_dark() {
    global.darkzone = 1;
    global.hp[1] = carry_hp(global.lhp, global.lmaxhp, global.maxhp[1]);
}

void scr_become_light() { become_light(nullptr); }
void scr_become_light(eng::Instance& self) { become_light(&self); }
