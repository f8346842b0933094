// Set-up code of the mansion's first rooms: the guest hallway's nameplates and door pictures,
// the shape-puzzle boards and their icons, the dining room's statue at the table, and the
// entrance hall's secret passages and props.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/fx/mansion_props.h"
#include "game/overworld/doors.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/room_kit.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/queen_screens.h"
#include "game/puzzles/shapes/shapepuzzle.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
using eng::Instance;

void shape_room(const char* room, const char* board_sprite, int first_icon, int icons) {
    before_create(room, "board", [s = std::string(board_sprite)](Instance& b) { b.sprite_index = spr(s); });
    for (int i = 0; i < icons; ++i)
        before_create(room, "button_" + std::to_string(i + 1), [n = first_icon + i](Instance& b) {
            static_cast<obj_shapepuzzlebutton&>(b).puzzle_icon = spr("spr_darkbulb_icon_" + std::to_string(n));
        });
}

const bool registered = [] {
    // The guest hallway: whose room is whose, and the thirteenth door left open.
    const char* hall = "room_dw_mansion_sunborn_hallway";
    const char* owners[4] = {"ulwick", "vimsy", "wexmoor", "caspen"};
    for (int i = 0; i < 4; ++i)
        before_create(hall, "nameplate_" + std::to_string(i + 1),
                      [o = std::string(owners[i])](Instance& r) { r.set_var("sunborn_door", eng::Value(o)); });
    for (int i = 1; i <= 21; ++i)
        before_create(hall, "door_picture_" + std::to_string(i), [i](Instance& d) {
            static_cast<obj_mansion_door&>(d).door_type = i == 13 ? 1 : 2;
        });

    shape_room("room_dw_mansion_darkbulb_1", "spr_darkbulb_puzzle0", 1, 3);
    // Past the puzzles the way on skips the other two rooms, so the first one shows all
    // three boards side by side, solved.
    on_enter("room_dw_mansion_darkbulb_1", [] {
        if (global.plot < 120) return;
        eng::with<obj_shapepuzzle>([](obj_shapepuzzle& b) { b.x = 120; });
        const char* sprites[2] = {"spr_darkbulb_puzzle1", "spr_darkbulb_puzzle2"};
        for (int i = 0; i < 2; ++i) {
            auto* b = eng::instance_create<obj_shapepuzzle>(260 + 140 * i, 280);
            b->sprite_index = spr(sprites[i]);
            b->image_xscale = 2;
            b->image_yscale = 2;
            b->depth = 100000;
        }
    });
    shape_room("room_dw_mansion_darkbulb_2", "spr_darkbulb_puzzle1", 4, 4);
    shape_room("room_dw_mansion_darkbulb_3", "spr_darkbulb_puzzle2", 8, 5);

    // Once Hoxby has been pushed to the table, he sits there with a bib and a plate.
    on_enter("room_dw_mansion_dining_a", [] {
        if (flag(velflags::hoxby_statue) != 1) return;
        auto* plate = eng::instance_create<obj_soliddark>(1004, 294);
        plate->visible = true;
        plate->sprite_index = spr("spr_plate");
        plate->image_xscale = 2;
        plate->image_yscale = 2;
        scr_depth(*plate);
        auto* h = eng::instance_create<obj_npc_room>(1036, 258);
        h->sprite_index = spr("spr_cutscene_20_hoxby_stone_bib");
        h->image_index = 0;
        h->image_speed = 0;
        h->image_xscale = 2;
        h->image_yscale = 2;
    });
    // The plates corridor: fourteen flying-saucer plates; its zone only while bullets fly. A plate
    // here is lifted only from below, so its foot is kept short enough for a player stopped by it
    // to reach the lid with his search.
    for (int i = 1; i <= 14; ++i)
        on_create("room_dw_mansion_east_2f_c_a", "plate_" + std::to_string(i), [](Instance& s) {
            auto& plate = static_cast<obj_saucer&>(s);
            plate.mode = saucer_mode::ufo;
            if (Instance* foot = eng::get<Instance>(int(plate.collider))) foot->image_yscale = 2.5;
        });
    before_create("room_dw_mansion_east_2f_c_a", "bulletarea", [](Instance& z) {
        auto& a = static_cast<obj_overworld_bulletarea&>(z);
        a.onlyActiveIfBulletsExist = 1;
        a.keepHidden = 1;
    });
    // The dining hall: empty lids; the first three are laid once the hall's event is over.
    for (int i = 1; i <= 23; ++i)
        on_create("room_dw_mansion_dininghall", "plate_" + std::to_string(i), [i](Instance& s) {
            if (i <= 3 && flag(velflags::dininghalldone) != 1) {
                s.instance_destroy();
                return;
            }
            auto& p = static_cast<obj_saucer&>(s);
            p.mode = saucer_mode::peek;
            p.content = 0;
            scr_depth(p);
        });
    on_create("room_dw_mansion_dining3", "locked_door",
                  [](Instance& r) { r.set_var("extflag", eng::Value(std::string("event"))); });
    // The entrance hall's back ornament, and two more of the alternate route once it has come
    // this far without failing.
    on_enter("room_dw_mansion_entrance", [] {
        prop(404, 40, "spr_dw_mansion_entrance_back", 500000);
        if (flag(velflags::sidebfailed) != 0 || flag(velflags::sidebprogress) < 6) return;
        prop(360, 520, "spr_dw_mansion_entrance_sideb", 5000);
        prop(520, 520, "spr_dw_mansion_entrance_sideb", 5000);
    });
    // The east wing's watching screen, until the virus gate is done.
    on_enter("room_dw_mansion_east_1f_d", [] {
        if (flag(velflags::virusgate_done) == 1) return;
        // The screen with the zinkat in it hangs low enough for a spear aimed at the party to
        // break it, which ends the corridor's trap.
        auto* q = eng::instance_create<obj_queenscreen>(880, 260);
        q->image_index = 9;
        q->set_var("extflag", eng::Value(999.0));
    });
    return true;
}();
}  // namespace
