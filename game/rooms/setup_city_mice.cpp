// Set-up code of the first two mouse rooms: what stands in them once their puzzles are solved
// (the puzzle blocks that spread through them), and the second room's late form, when a giant
// toilet has taken the puzzle's place.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/overworld/room_kit.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/rotation.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
using eng::Instance;
using namespace velflags;

const char* const kMice = "room_dw_city_mice";
const char* const kMice2 = "room_dw_city_mice2";

bool side_route_on() { return flag(sidebprogress) != 0 && flag(sidebfailed) == 0; }

void solved_block(Instance& b, const char* sprite, const char* tag) {
    b.sprite_index = spr(sprite);
    b.set_var("extflag", eng::Value(tag));
    scr_depth(b);
}

// From story value 120 the second room is a toilet's: the puzzle and every block go, and the
// toilet stands north of the way on.
void toilet(Instance& t) {
    if (side_route_on() || global.plot < 120) {
        t.instance_destroy();
        return;
    }
    const int look = spr("spr_toilet_together");
    t.sprite_index = look;
    t.image_xscale = t.image_yscale = 2;
    scr_depth(t);
    eng::with<obj_npc_sign>([look](obj_npc_sign& s) {
        if (s.sprite_index != look) s.instance_destroy();
    });
    eng::with<obj_rotationTile_track1>([](Instance& r) { r.instance_destroy(); });
    eng::with<obj_rotationTile_track2>([](Instance& r) { r.instance_destroy(); });
    eng::with<obj_rotationTile_track3>([](Instance& r) { r.instance_destroy(); });
    eng::with<obj_rotationController_track>([](obj_rotationController_track& l) { l.instance_destroy(); });
    eng::with<obj_holemouse_generator>([](obj_holemouse_generator& g) { g.instance_destroy(); });
    eng::with<obj_holemouse_goal>([](obj_holemouse_goal& g) { g.instance_destroy(); });
    const int decor = eng::layer_get_id("SPRITES_Decor");
    if (decor >= 0) eng::layer_set_visible(decor, false);
}

const bool registered = [] {
    // The first room's two pushed blocks give way to the pest block once the mice are home.
    for (const char* b : {"block_1", "block_2"})
        on_create(kMice, b, [](Instance& i) {
            if (global.plot >= 72) i.instance_destroy();
        });
    on_create(kMice, "fyxl_block", [](Instance& b) {
        solved_block(b, "spr_npc_block", "fyxlBlock");
        b.image_xscale = b.image_yscale = 2;
        b.visible = true;
        if (global.plot < 72) b.instance_destroy();
    });

    for (int k = 1; k <= 7; ++k)
        on_create(kMice2, "solved_block_" + std::to_string(k), [](Instance& b) {
            solved_block(b, "spr_npc_block_solved", "block");
            if (flag(mice2solved) == 0 || side_route_on()) b.instance_destroy();
        });
    on_create(kMice2, "toilet", toilet);
    return true;
}();
}  // namespace
