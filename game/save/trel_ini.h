// The slot list the language-select screen shows: for each of the three slots, whether
// it exists and its name, place, level and play time from the slot summary, left on the
// caller as FILE[i], NAME[i], PLACE[i], TIME_STRING[i] ....
#pragma once
#include "engine/core/instance.h"

void scr_trel_load_ini(eng::Instance& self);
