/*
 * Carries out the chosen spells and items of up to three heroes in slot order, then starts the
 * attack phase. An alarm shortly after creation reads the chosen actions and starts the first
 * acting hero. From then on step waits for both the delay and the closing of the text before it
 * moves on.
 */
#include "game/battle/present/spellphase.h"

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/battletext.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/present_util.h"
#include "game/battle/spells.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_spellphase) {}

void obj_spellphase::create() { alarm[0] = 5; }

void obj_spellphase::begin_hero(int slot) {
    const size_t s = size_t(slot);
    if (auto* h = eng::get<obj_heroparent>(eng::to_int(global.charinstance[s]))) {
        // The gotitem flag must be filled in before this call, because it selects the hero's
        // state. A missing hero only skips the pose; the text still appears.
        h->state = gotitem[s] ? 4 : 2;
        h->attacktimer = 0;
    }
    if (auto* old = eng::world().find_active_id(int(spellwriter))) old->instance_destroy();
    scr_spelltext(*this, global.charspecial[s], double(slot));
    spellwriter = scr_battletext_default(*this);
    global.spelldelay = 90;
}

void obj_spellphase::alarm_event(int n) {
    if (n != 0) return;
    int first = -1;
    for (size_t i = 0; i < 3; ++i) {
        const double a = global.charaction[i];
        using_[i] = gotspell[i] = gotitem[i] = 0;
        if (a == 2 || a == 4) {
            using_[i] = 1;
            if (a == 2) gotspell[i] = 1;
            else gotitem[i] = 1;
            spelltotal += 1;
            if (first < 0) first = int(i);
        }
    }
    if (first >= 0) {
        begin_hero(first);
        char_ = first + 1;
    }
    active = 1;
    global.spelldelay = 90;
}

void obj_spellphase::finish() {
    scr_attackphase();
    if (auto* w = eng::world().find_active_id(int(spellwriter))) w->instance_destroy();
    instance_destroy();
}

void obj_spellphase::step() {
    if (active != 1) return;
    spelltimer += 1;
    if (spelltimer < global.spelldelay) return;
    if (eng::world().find_active_id(int(spellwriter))) return;
    // With spelltotal 1 the only acting hero has already been started by the alarm, so nothing is
    // left to look for.
    if (char_ >= 3 || spelltotal == 1 || bp::no_enemies_left()) {
        finish();
        return;
    }
    const size_t c = size_t(char_);
    if (using_[c]) {
        begin_hero(int(c));
    } else {
        // An idle slot should cost almost no time, so the wait is cut to one step.
        global.spelldelay = 1;
    }
    char_ += 1;
    // Skips idle slots ahead; char_ 3 means none is left, and the next pass that gets through the
    // waits finishes.
    for (int k = 0; k < 2 && char_ < 3 && !using_[size_t(char_)]; ++k) char_ += 1;
    spelltimer = 0;
}
