// The game state: one struct, assembled from the parts each area introduces.
#pragma once
#include "game/battle/battle_globals.h"
#include "game/core/globals_core.h"
#include "game/items/item_globals.h"
#include "game/overworld/overworld_globals.h"
#include "game/save/save_globals.h"
#include "game/text/text_globals.h"

struct Globals : CoreGlobals, TextGlobals, OverworldGlobals, SaveGlobals, ItemGlobals,
                 BattleGlobals {
    // Every global by name (dumps, test scripts, tweens).
    static eng::FieldTable& fields();
};

extern Globals global;
