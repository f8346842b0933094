/*
 * Defines the one game state object and, on the first call of fields(), builds a table naming the
 * fields of its six parts, which is bound to that object and kept until exit.
 */
#include "game/state/globals.h"

Globals global;

eng::FieldTable& Globals::fields() {
    static eng::FieldTable* t = [] {
        auto* table = new eng::FieldTable;
        CoreGlobals::vel_add_fields_<Globals>(*table);
        TextGlobals::vel_add_fields_<Globals>(*table);
        OverworldGlobals::vel_add_fields_<Globals>(*table);
        SaveGlobals::vel_add_fields_<Globals>(*table);
        ItemGlobals::vel_add_fields_<Globals>(*table);
        BattleGlobals::vel_add_fields_<Globals>(*table);
        eng::set_game_state(table, &global);
        return table;
    }();
    return *t;
}

namespace {
// Builds the table during static initialisation, ahead of main. Objects in one source file are
// initialised in order, so global has to stay above this constant to have its defaults by then.
[[maybe_unused]] const bool registered = (Globals::fields(), true);
}
