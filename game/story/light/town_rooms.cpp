/*
 * Dresses four town rooms at the moment their objects are created: each create() places solids,
 * people or furniture through the shared helpers, and the library and north street also remove
 * some objects by name. The classes override nothing else but an empty draw(), so all the work is
 * done once, on entry. The diner, pizza and north objects delete themselves outside chapter 2,
 * while the library keeps its solids and its readable spot in any chapter.
 */
#include "game/story/light/town_rooms.h"

#include <tuple>
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_town_library) {}
VEL_REGISTER(obj_ch2_town_diner) {}
VEL_REGISTER(obj_ch2_town_pizza) {}
VEL_REGISTER(obj_ch2_town_north) {}

namespace {

// The shelter's street hangs off the north street; its doors name each other.
const bool doors_registered = [] {
    door_to("room_town_north", "door_shelter", "room_town_shelter", 1);
    door_to("room_town_shelter", "door_street", "room_town_north", 18);
    // The value is not read anywhere; initialising this constant at program start is what runs the
    // two door_to calls.
    return true;
}();

}  // namespace

void obj_ch2_town_library::create() {
    block(115, 50, 4.25);
    block(115, 36, 4.25, 0.7);  // and up to the wall, so the feet cannot pass above it
    readable(144, 52, 1.6);
    if (global.chapter == 2) {
        ow::destroy_all("obj_npc_facing");
        ow::destroy_all("obj_npc_room");
    }
}

void obj_ch2_town_diner::create() {
    if (global.chapter != 2) {
        // instance_destroy() does not leave the function, so the return is what keeps the cast
        // from being placed in other chapters.
        instance_destroy();
        return;
    }
    // The followers stay in existence but stop trailing and go unseen while the party is in here.
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
        c.follow = 0;
        c.visible = false;
    });
    townsperson("obj_npc_room", 185, 95, "spr_npc_most_improved_1997_ch2");
    townsperson("obj_npc_room", 200, 95, "spr_npc_brawnel");
    if (eng::Instance* mom = townsperson("obj_npc_room_animated", 36, 74, "spr_npc_dwyla_mom_no1"))
        scr_depth(*mom);
    townsperson("obj_npc_room", 42, 120, "spr_npc_dwyla_dad_diner");
    if (eng::Instance* v = townsperson("obj_npc_room_animated", 240, 152, "spr_npc_vimsy_ukelele"))
        v->depth = 4000;
    eng::Instance* wex = townsperson("obj_npc_room", 240, 175, "spr_wexmoor_lt");
    eng::Instance* ficus = townsperson("obj_npc_room", 55, 160, "spr_npc_ficus");
    // A smaller depth draws nearer the viewer, so the table covers ficus and the seatback covers
    // wex. Both people must be made first; if one is null the depth falls back to 0 - 100 = -100.
    prop(7, 172, "spr_diner_table", (ficus ? ficus->depth : 0) - 100);
    prop(236, 212, "spr_diner_seatback", (wex ? wex->depth : 0) - 100);
}

void obj_ch2_town_pizza::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    if (eng::Instance* pc = townsperson("obj_npc_room", 234, 91, "spr_pibblecoat_sit_phone")) pc->depth = 100;
    prop(212, 118, "spr_pizza_napkins", 90);
    if (eng::Instance* g = townsperson("obj_npc_room", 77, 52, "spr_npc_gelatto_mop")) scr_depth(*g);
    eng::Instance* hound = townsperson("obj_npc_room", 73, 133, "spr_npc_glacihound");
    if (hound) hound->depth = 95000;
    // 94990, just in front of the hound at 95000.
    prop(36, 118, "spr_pizza_table_lower", 95000 - 10);
}

void obj_ch2_town_north::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    readable(920, 60, 1.5);
    ow::destroy_all("obj_doorX");
    if (eng::Instance* sign = townsperson("obj_npc_sign", 1255, 70, "spr_flowershop_sign")) {
        (void)sign->set_field("setdepth", 0.0);
        sign->depth = 98700;
    }
    block(1250, 96, 2, 1.1);
    // The .0 on the coordinates matters: every tuple in the list must deduce to the same type, and
    // a plain int would not compile.
    for (auto [px, py, look] : {std::tuple{1050.0, 190.0, "spr_smallfrog"}, std::tuple{1135.0, 105.0, "spr_npc_bunbun"},
                                std::tuple{1295.0, 105.0, "spr_npc_grumbleeye"}})
        if (eng::Instance* n = townsperson("obj_npc_room", px, py, look)) scr_depth(*n);
}
