// The jukebox page of the paged menu, as the music shop opens it.
#pragma once
#include "engine/core/instance.h"

// Opens the jukebox (the paged menu with type 5); subtype 1 makes the pick the town's music.
eng::Instance* scr_open_jukebox(double subtype = 0);
