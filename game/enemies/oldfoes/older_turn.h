// The older enemies' start of a wave: the turn timer is held while the heart flies in, and
// the attack itself starts on the twelfth frame of the bullet phase.
#pragma once
#include "game/battle/enemy/enemy.h"
#include "game/state/globals.h"

namespace oldfoes {

// Counts the enemy's `rtimer`; true on the frame its attack starts.
inline bool wave_starts(obj_monsterparent& e) {
    e.rtimer += 1;
    if (e.rtimer < 12) global.turntimer = 120;
    return e.rtimer == 12;
}

}  // namespace oldfoes
