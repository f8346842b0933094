/*
 * Small helpers the mansion's enemies and patterns call instead of repeating the same phase, slot
 * and heart checks. talk_wait is called every step of the talk and, through talk_over, starts the
 * heart and the box once the phase has turned to bullets. The lookups answer null, false or 0 when
 * there is nothing to find, so callers need no check beforehand.
 */
#include "game/enemies/mansion/mansion_common.h"

#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/present/heart.h"
#include "game/battle/mercy.h"
#include "game/battle/turns.h"
#include "game/text/obj_writer.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace mansion {

void talk_over(bool unless_heart) {
    if (!scr_isphase("bullets")) return;
    if (!eng::exists<obj_moveheart>() && !(unless_heart && eng::exists<obj_heart>())) scr_moveheart();
    open_bullet_box();
}

eng::Instance* enemy_in(int s, std::string_view type) {
    // The range is tested before the slot is used as an index, so -1 or 3 gives null instead of
    // reading outside the array.
    if (s < 0 || s > 2 || global.monster[size_t(s)] != 1) return nullptr;
    eng::Instance* i = monster_in_slot(s);
    return i && i->object_name() == type ? i : nullptr;
}

int count_in_battle(std::string_view type) {
    int n = 0;
    for (int s = 0; s < 3; ++s) n += enemy_in(s, type) != nullptr;
    return n;
}

bool heart_at(double& x, double& y) {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) return false;
    x = h->x + 8;
    y = h->y + 8;
    return true;
}

bool writing() { return eng::exists<obj_writer>(); }

void end_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

void mercy_unless_full(size_t slot, double amount) {
    if (slot < 3 && global.mercymod[slot] < global.mercymax[slot]) scr_mercyadd(double(slot), amount);
}

void talk_wait(eng::Instance& enemy, bool unless_heart) {
    // The cast is not checked at run time: the caller must pass an obj_monsterparent.
    auto& e = static_cast<obj_monsterparent&>(enemy);
    if (e.talked != 1 || !scr_isphase("enemytalk")) return;
    if (!unless_heart) {
        talk_into_wave(e);
        return;
    }
    e.rtimer = 0;
    scr_blconskip(e, 15);
    // This does nothing while the phase is still the talk; it acts only in the step in which the
    // skip above has moved it on.
    talk_over(true);
}

bool shared_text_done(eng::Instance& enemy) {
    auto& e = static_cast<obj_monsterparent&>(enemy);
    if (!(e.actcon == 20 || e.actconzun == 20 || e.actconakw == 20 || e.actconivr == 20)) return false;
    if (scr_terminate_writer() == 0) return false;
    // Clearing all four counters from 20 makes the function true for one frame only.
    e.actconzun = e.actconakw = e.actconivr = -1;
    e.actcon = 1;
    return true;
}
}  // namespace mansion
