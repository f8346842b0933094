// Stand-ins for the field menus until they are built: each says so once.
#include "engine/core/diag.h"
#include "game/menus/menus.h"

double scr_get_total_recruits(double) {
    eng::report_not_built("scr_get_total_recruits");
    return 0;  // nobody recruited yet
}
