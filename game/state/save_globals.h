// Globals introduced by this area (everything with a start-up default lives in CoreGlobals).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/reflect.h"
#include "engine/base/value.h"

#define SAVEGLOBALS_FIELDS(X)       \
    X(eng::Value, current_ini, {})

struct SaveGlobals {
    // Consoles: the lower-cased name of the ini file opened through the file layer, else undefined.
    VEL_FIELDS(SaveGlobals, SAVEGLOBALS_FIELDS)
};
