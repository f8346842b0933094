/*
 * Registers the items tests' caller type in one source file.
 */
#include "items_fixture.h"

VEL_REGISTER(t_items_caller) {}
