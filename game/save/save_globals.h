// Globals introduced by this area (everything with a start-up default lives in CoreGlobals).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/value.h"

struct SaveGlobals {
    // Consoles: the lower-cased name of the ini file opened through the file layer, else undefined.
    eng::Value current_ini;

    template <class G>
    static void reflect(eng::FieldTable& t) {
        eng::add_field<G>(t, "current_ini", &SaveGlobals::current_ini);
    }
};
