// The game state: one struct, assembled from the parts each area introduces.
#pragma once
#include "game/state/battle_globals.h"
#include "game/state/globals_core.h"
#include "game/state/item_globals.h"
#include "game/state/overworld_globals.h"
#include "game/state/save_globals.h"
#include "game/state/text_globals.h"

struct Globals : CoreGlobals, TextGlobals, OverworldGlobals, SaveGlobals, ItemGlobals,
                 BattleGlobals {
    // Every global by name (dumps, test scripts, tweens).
    static eng::FieldTable& fields();
};

extern Globals global;
