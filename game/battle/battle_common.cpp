/*
 * Gives the battle code guarded access to the three slots and to instance fields by name, and
 * makes the floating numbers and sounds on top of that. A slot outside 0 to 2 yields null or
 * character 0 instead of an index past the arrays, and a field that holds no number reads as 0.
 */
#include "game/battle/battle_common.h"

#include <cmath>

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/overworld/ow_bridge.h"

namespace bt {

bool slot_ok(double slot) { return slot >= 0 && slot < 3; }

// Unlike the other slot helpers this one does not check its slot, so the caller must pass 0, 1 or
// 2.
double& outcome(double slot) { return global.flag[size_t(velflags::outcome_slot0 + int(slot))]; }

eng::Instance* hero_object(double slot) {
    return slot_ok(slot) ? inst(global.charinstance[size_t(slot)]) : nullptr;
}

eng::Instance* enemy_object(double slot) {
    return slot_ok(slot) ? inst(global.monsterinstance[size_t(slot)]) : nullptr;
}

int char_in(double slot) {
    if (!slot_ok(slot)) return 0;
    double c = global.char_[size_t(slot)];
    // The upper bound keeps the id a valid index into global.hp, which hp_of_slot relies on.
    return c >= 1 && c < double(global.hp.size()) ? int(c) : 0;
}

double hp_of_slot(double slot) { return global.hp[size_t(char_in(slot))]; }
double maxhp_of_slot(double slot) { return global.maxhp[size_t(char_in(slot))]; }

double num(const eng::Instance& i, const std::string& field) {
    const eng::Value v = i.field(field);
    return v.is_number() ? v.num() : 0;
}

void set(eng::Instance& i, const std::string& field, double v) { i.set_var(field, eng::Value(v)); }

double num(const eng::Instance& i, const char* field) {
    const eng::Value v = i.field(field);
    return v.is_number() ? v.num() : 0;
}

void set(eng::Instance& i, const char* field, double v) { i.set_var(field, eng::Value(v)); }

eng::Instance* make(const std::string& type, double x, double y) {
    eng::Instance* i = ow::create_named(type, x, y);
    if (!i) eng::report_once("battle_make_" + type, "battle: no object type " + type);
    return i;
}

eng::Instance* number_at(double x, double y, double damage, double type, double delay) {
    eng::Instance* d = make("obj_dmgwriter", x, y);
    if (!d) return nullptr;
    set(*d, "damage", damage);
    set(*d, "type", type);
    if (delay >= 0) set(*d, "delay", delay);
    return d;
}

eng::Instance* number_over_hero(eng::Instance& hero, double damage, double type, double delay) {
    // Each step of `tu` lifts the number 20 pixels. `tu` is only read here, so two numbers made
    // with the same value start at the same height.
    return number_at(hero.x, hero.y + num(hero, "myheight") - 24 - num(hero, "tu") * 20, damage,
                     type, delay);
}

void fade_numbers() {
    for (int n = count_named("obj_dmgwriter") - 1; n >= 0; --n) {
        eng::Instance* d = find_named("obj_dmgwriter", n);
        if (d && num(*d, "delaytimer") >= 1) set(*d, "killactive", 1);
    }
}

bool numbers_of_type_exist(double type) {
    for (int n = 0;; ++n) {
        eng::Instance* d = find_named("obj_dmgwriter", n);
        if (!d) return false;
        if (num(*d, "type") == type) return true;
    }
}

double merge_colour(double a, double b, double t) {
    auto ch = [&](int shift) {
        // Each channel is mixed by itself and rounded down: 16776960 to 16711680 at 0.3 takes
        // green from 255 to 178. t is not clamped, and beyond 0 to 1 a channel could spill into
        // its neighbour.
        double ca = double((long(a) >> shift) & 255), cb = double((long(b) >> shift) & 255);
        return long(std::floor(ca + (cb - ca) * t)) << shift;
    };
    return double(ch(0) | ch(8) | ch(16));
}

void sound(std::string_view name) { ow::sound(name); }
void sound_x(std::string_view name, double gain, double pitch) { ow::sound_x(name, gain, pitch); }
void sound_restart(std::string_view name) {
    double s = snd_find(name);
    if (s >= 0) snd_stop(s);
    ow::sound(name);
}

}  // namespace bt
