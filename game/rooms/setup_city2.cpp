// Set-up code of the city's middle stretch: the cheese maze's cheeses all react to touch,
// whatever side of the maze they lie on; the third mouse puzzle's room comes back solved from
// its flag alone, with the readable blocks that stand there only then; the maze's far door
// waits for the story to reach the stall street.
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/room_kit.h"
#include "game/puzzles/cheese/mazecheese.h"
#include "game/state/globals.h"
#include "game/core/flags.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
const bool registered = [] {
    for (int k = 0; k < 36; ++k)
        on_create("room_dw_city_cheesemaze", "cheese_" + std::to_string(k),
                  [](eng::Instance& i) { static_cast<obj_mazecheese&>(i).type = 2; });
    // The maze's far door opens onto the stall street, whose reunion moves the story to its
    // end there at once; until the letter keys have brought the story that far (as the
    // alternate route never does), the far end is a wall.
    on_create("room_dw_city_cheesemaze", "door_on", [](eng::Instance& d) {
        if (global.plot >= 94) return;
        block(d.x, d.y, d.image_xscale, d.image_yscale);
        d.instance_destroy();
    });
    const char* mice3 = "room_dw_city_mice3";
    for (const char* piece : {"platforms", "puzzle"})
        on_create(mice3, piece, [](eng::Instance& i) {
            if (flag(mice3solved) == 1) i.instance_destroy();
        });
    for (const char* block : {"block_1", "block_2", "block_3"})
        on_create(mice3, block, [](eng::Instance& b) {
            b.sprite_index = spr("spr_npc_block_solved");
            b.set_var("extflag", eng::Value("block"));
            scr_depth(b);
            if (flag(mice3solved) == 0) b.instance_destroy();
        });
    return true;
}();
}  // namespace
