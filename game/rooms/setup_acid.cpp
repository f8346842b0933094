// The acid lake's island houses: each trigger is the size of its house, so the swan boat knocks
// a house over where the player sees it.
#include "game/minigames/car/queencar.h"
#include "game/overworld/room_kit.h"
#include "game/util/names.h"
#include "engine/core/world.h"

namespace {
const bool registered = [] {
    on_enter("room_dw_mansion_acid_tunnel", [] {
        eng::with<obj_npc_acid_house>([](obj_npc_acid_house& h) {
            h.sprite_index = spr("spr_acid_house");
            h.image_xscale = h.image_yscale = 1;
        });
    });
    return true;
}();
}  // namespace
