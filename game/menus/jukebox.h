// The jukebox page of the paged menu, as the music shop opens it.
#pragma once
#include "engine/core/instance.h"

// Opens the jukebox (the paged menu with type 5); null while that page is not in the game.
eng::Instance* scr_open_jukebox();
