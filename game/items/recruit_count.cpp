/*
 * Builds the whole recruit row to read one field from it.
 */
#include "game/items/recruit_count.h"
#include "game/items/recruits.h"

double scr_recruit_count(double id) { return recruit_row(id).recruitcount; }
