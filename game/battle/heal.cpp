/*
 * Raises hero HP and shows it. scr_heal() changes the HP, present_heal() adds the sparkle and
 * number, and the spell, bullet and party-raising entry points call them in that order because the
 * number looks at the HP after healing. A downed hero who reaches 0 or more also goes through
 * scr_revive(), which makes the slot able to act and be targeted again. The sparkle burst at the
 * end is separate and touches no HP.
 */
#include "game/battle/heal.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/targeting.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/util/names.h"

// The sparkle and the green number over one hero object, as every heal presentation shows.
eng::Instance* present_heal(eng::Instance& hero, double slot, double amount) {
    eng::Instance* over = &hero;
    // Only the sparkle moves to the robot; the number below is still placed by the hero.
    if (eng::Instance* robot = find_named("o_boxingcontroller")) over = robot;
    eng::Instance* anim = bt::make("obj_healanim", over->x, over->y);
    if (anim) bt::set(*anim, "target", over->id);
    if (eng::Instance* n = bt::number_over_hero(hero, amount, 3, 8)) {
        if (bt::hp_of_slot(slot) >= bt::maxhp_of_slot(slot)) bt::set(*n, "specialmessage", 3);
    }
    // Counts one more number on this hero; scr_raise_party() takes it back afterwards.
    bt::set(hero, "tu", bt::num(hero, "tu") + 1);
    return anim;
}

double scr_heal(double slot, double amount) {
    const int c = bt::char_in(slot);
    if (c == 0) return 0;
    double& hp = global.hp[size_t(c)];
    const double maxhp = global.maxhp[size_t(c)];
    const double h0 = hp;
    const bool downed = h0 <= 0;
    // HP already above the maximum is left as it is rather than cut down to it.
    if (h0 <= maxhp) hp = std::min(hp + amount, maxhp);
    // A downed hero can be healed and stay down: -50 plus 30 is -20, with no revival. At -20 plus
    // 30 the sum is 10; with a maximum of 120 the floor of a sixth lifts it to 20, and 40 is
    // returned.
    if (downed && hp >= 0) {
        hp = std::max(hp, std::ceil(maxhp / 6));
        scr_revive(slot);
    }
    bt::sound_restart("snd_power");
    return hp - h0;
}

void scr_healall(double amount) {
    for (int s = 0; s < 3; ++s)
        if (bt::char_in(s) != 0) scr_heal(s, amount);
}

// Restores the flags only; the HP must already have been raised by the caller.
void scr_revive(double slot) {
    if (!bt::slot_ok(slot)) return;
    global.charmove[size_t(slot)] = 1;
    global.charcantarget[size_t(slot)] = 1;
}

double scr_healitemspell(eng::Instance& self, double amount) {
    const double star = bt::num(self, "star");
    scr_heal(star, amount);
    // Set before the hero object is looked up, so the delay applies even when there is nothing to
    // show the heal on.
    global.spelldelay = 15;
    eng::Instance* hero = bt::hero_object(star);
    if (!hero) return eng::noone;
    eng::Instance* anim = present_heal(*hero, star, amount);
    return anim ? anim->id : eng::noone;
}

void scr_healallitemspell(eng::Instance&, double amount) {
    scr_healall(amount);
    for (int s = 0; s < 3; ++s)
        if (eng::Instance* hero = bt::hero_object(s)) present_heal(*hero, s, amount);
    global.spelldelay = 20;
}

void scr_bullet_heal(eng::Instance& self, double amount) {
    bt::fade_numbers();
    double target = bt::num(self, "target");
    auto repick = [&] { return scr_randomtarget_old(self); };
    if (target == 4) {
        // The draw also marks the slot in global.targeted and writes the caller's mytarget. With
        // nobody targetable it returns 3, and the slot check below then ends the heal.
        target = repick();
    } else if (bt::slot_ok(target) && bt::hp_of_slot(target) <= 0) {
        target = repick();
        if (eng::Instance* h = bt::hero_object(target)) {
            h->image_blend = 0xFFFFFF;
            bt::set(*h, "darkify", 0);
        }
    }
    bt::set(self, "target", target);
    if (!bt::slot_ok(target)) return;
    scr_heal(target, amount);
    if (eng::Instance* hero = bt::hero_object(target)) present_heal(*hero, target, amount);
    bt::sound_restart("snd_power");
}

void scr_tensionheal(double amount) {
    // Anything above maxtension is lost: 95 of 100 plus 10 stays at 100.
    global.tension = std::min(global.tension + amount, global.maxtension);
}

void scr_raise_party() {
    bt::fade_numbers();
    for (int s = 0; s < 3; ++s) {
        if (bt::char_in(s) == 0) continue;
        const double hp = bt::hp_of_slot(s);
        // Brings a downed hero to 5 before the floor in scr_heal(): at -30 the power is 35, and
        // with a maximum of 120 the hero ends at 20 while the number shows 35. Standing heroes
        // gain 1.
        const double power = hp <= 0 ? 5 - hp : 1;
        scr_heal(s, power);
        if (eng::Instance* hero = bt::hero_object(s)) present_heal(*hero, s, power);
    }
    // Undoes the count present_heal() added, in a second pass once the whole party has been shown.
    for (int s = 0; s < 3; ++s)
        if (eng::Instance* hero = bt::hero_object(s)) bt::set(*hero, "tu", bt::num(*hero, "tu") - 1);
}

// ---- the sparkle burst ----

VEL_REGISTER(obj_healeffect) {}
VEL_REGISTER(obj_healsparkle) {}

namespace {
// The sparkles are decoration: they draw from a stream of their own, so a burst leaves the
// battle's random numbers (targets, bullets, a run's luck) where they were.
eng::RandomStream sparkles{0x5EED5A11ull};
}  // namespace

void obj_healeffect::step() {
    timer += 1;
    if (timer == 1 || timer == 4 || timer == 7)
        eng::instance_create<obj_healsparkle>(x + 30 + sparkles.random(20), y + 30 + sparkles.random(20));
    // Goes on the same frame as the third sparkle, which is an instance of its own and lives on.
    if (timer >= 7) instance_destroy();
}

void obj_healsparkle::create() {
    sprite_index = spr("spr_healstar");
    image_speed = 0.334;
    set_speed(0.02);
    set_direction(sparkles.random(360));
    // Negative friction adds speed on each step instead of taking it away.
    friction = -0.04;
    gravity = 0.08;
    gravity_direction = 90;
}

void obj_healsparkle::step() {
    image_xscale += 0.08;
    image_yscale += 0.08;
    image_alpha -= 0.05;
    // Twenty steps of 0.05 leave a rounding speck below 0: that frame still shows it.
    if (image_alpha < -1e-9) instance_destroy();
}
