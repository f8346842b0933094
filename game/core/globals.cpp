/*
 * Defines the single game state object and builds its name-to-member table on the first fields()
 * call.
 */
#include "game/core/globals.h"

Globals global;

eng::FieldTable& Globals::fields() {
    static eng::FieldTable* t = [] {
        auto* table = new eng::FieldTable;
        CoreGlobals::reflect<Globals>(*table);
        TextGlobals::reflect<Globals>(*table);
        OverworldGlobals::reflect<Globals>(*table);
        SaveGlobals::reflect<Globals>(*table);
        ItemGlobals::reflect<Globals>(*table);
        eng::set_game_state(table, &global);
        return table;
    }();
    return *t;
}

namespace {
// Forces that first call during static initialisation, after global is constructed.
[[maybe_unused]] const bool registered = (Globals::fields(), true);
}
