/*
 * Registers the three castle events with empty bodies, adding nothing more.
 */
#include "game/story/castle_legacy_events.h"

VEL_REGISTER(obj_darkcastle_event) {}
VEL_REGISTER(obj_tutorialbattleevent) {}
VEL_REGISTER(obj_hoxbybakesale_event) {}
