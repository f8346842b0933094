/*
 * Registers the t_battle_caller type, with an empty registration body.
 */
#include "battle_fixture.h"

VEL_REGISTER(t_battle_caller) {}
