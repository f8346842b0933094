/*
 * Registers both objects; event numbers outside 2 to 4 change nothing.
 */
#include "game/puzzles/castle_legacy/castle_legacy_puzzles.h"

VEL_REGISTER(obj_suitspuzz) {}
VEL_REGISTER(obj_elevatorcontroller) {}

void obj_suitspuzz::user_event(int n) {
    if (n >= 2 && n <= 4) lastchoice = n - 2;
}
