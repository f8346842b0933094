// Small helpers that story, room and puzzle code call on the field.
#pragma once
#include "engine/core/instance.h"

// The stat catch-up given when the chapter's dark fountain is sealed.
void scr_fountain_levelup();
// Replaces the caller by a frozen statue; keepsolid 0 lets the player walk through it.
void scr_createFrozen(eng::Instance& self, double keepsolid);
// A forcefield barrier; null while the effects area has none to make.
eng::Instance* scr_forcefield(double x, double y, double xscale, double yscale, double skip,
                              double stayVisible);
