/*
 * Looks up a recruit's row by id and returns its count.
 */
#include "game/menus/menus.h"
#include "game/menus/recruits.h"

double scr_recruit_count(double id) { return recruit_row(id).recruitcount; }
