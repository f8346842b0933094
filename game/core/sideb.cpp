/*
 * Works out the route's state afresh from global.flag on each call; the failure mark outranks
 * progress and forces phase 0.
 */
#include "game/core/sideb.h"

#include "game/core/flags.h"
#include "game/state/globals.h"

double scr_sideb_get_phase() {
    const double p = global.flag[sidebprogress];
    if (global.flag[sidebfailed] != 0 || p <= 0) return 0;
    if (p < 4) return 1;
    if (p < 7) return 2;
    if (p < 20) return 3;
    return 4;
}
void scr_sideb_fail_() {
    if (global.flag[sidebfailed] == 0) global.flag[sidebfailed] = 1;
}
double scr_sideb_checkencounters() {
    double n = 0;
    for (int f : sideb_encounter_flags)
        if (global.flag[size_t(f)] != 0 && global.flag[size_t(f)] != 6) n += 1;
    return n;
}
double scr_sideb_remainingencounters() {
    // An encounter flag of 6 is taken off here and left out of the count above.
    double n = 19;
    for (int f : sideb_encounter_flags)
        if (global.flag[size_t(f)] == 6) n -= 1;
    return n;
}
