// Globals introduced by the field (everything with a start-up default lives in CoreGlobals).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/reflect.h"
#include "engine/base/value.h"

#define OVERWORLDGLOBALS_FIELDS(X)                                                                    \
    X(double, currentroom, 0) /* stable id of the room with the player */                             \
    X(double, menuno, 0) /* open field-menu page */                                                   \
    X((std::array<double, 3>), battledf, {}) /* party defence with equipment, by party slot */        \
    X((std::array<double, 3>), charinstance, {-4, -4, -4}) /* field stand-ins of party slots 0..2 */  \
    X(double, submenu, 0)                                                                             \
    X((std::array<double, 36>), submenucoord, {})

struct OverworldGlobals {
    VEL_FIELDS(OverworldGlobals, OVERWORLDGLOBALS_FIELDS)
};
