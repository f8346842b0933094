// Set-up code of the developer test rooms, the light-world rooms and the first castle-town
// rooms: door settings before each door's creation, selectors and removals after it.
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/core/instance.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"

namespace {
using eng::Instance;
using eng::Value;

// Builds the callback that gives a door its preset. The returned lambda holds its own copies of
// both numbers, since it runs long after this call has returned. A facing of -1 means "not given"
// and leaves doorFacing untouched, whereas 0 is a real value: preset(1) writes doorPreset alone,
// preset(2, 0) writes doorPreset 2 and doorFacing 0.
auto preset(double p, double facing = -1) {
    return [p, facing](Instance& d) {
        d.set_var("doorPreset", p);
        if (facing != -1) d.set_var("doorFacing", facing);
    };
}

// Runs during static initialisation and only files callbacks under room and instance names. Game
// state such as global.plot or global.chapter must be read inside the callbacks, as here, because
// the order in which different source files initialise their globals is not fixed.
const bool registered = [] {
    eng::register_room_creation_code("room_title_placeholder", [] { ow::sound("snd_txtwibb"); });
    eng::register_room_creation_code("room_battletest", [] {});
    before_create("room_cutscene_tester", "door_1", [](Instance& d) {
        // The room's name is turned into an index when the door is made, not while the callbacks
        // are being registered.
        d.set_var("doorRoom", Value(ow::room_index_by_name("room_vrellhallway")));
        // An entrance may be text, as here, or a number, as the 22 and 24 further down.
        d.set_var("doorEntrance", "A");
        d.set_var("doorFacing", 2);
        d.set_var("doorSound", "snd_dooropen");
        d.set_var("doorSound2", "snd_doorclose");
        d.set_var("doorDelay", 30);
    });
    before_create("room_cutscene_tester", "forcefield", [](Instance& f) { f.set_var("canttalk", true); });
    const double belts[4][2] = {{-2, 0}, {0, 4}, {0, -2}, {2, 0}};
    for (int k = 0; k < 4; ++k) {
        // Copied into locals so the lambda can capture them by value; the belts array is gone once
        // registration ends. Names count from 1 and the array from 0, so conveyor_2 takes
        // belts[1], that is xspeed 0 and yspeed 4.
        double xs = belts[k][0], ys = belts[k][1];
        before_create("room_cutscene_tester", "conveyor_" + std::to_string(k + 1), [xs, ys](Instance& b) {
            b.set_var("xspeed", xs);
            b.set_var("yspeed", ys);
        });
    }
    // The demo rides climb far: their backdrop is blown up to stay behind the whole climb.
    auto teacup_backdrop = [] {
        const int bg = eng::layer_get_id("Background");
        eng::layer_background_stretch(bg, false);
        eng::layer_background_xscale(bg, 25);
        eng::layer_background_yscale(bg, 25);
    };
    eng::register_room_creation_code("room_teacup_demoauto", teacup_backdrop);
    eng::register_room_creation_code("room_teacup_demobullets", teacup_backdrop);
    before_create("room_teacup_demoauto", "teacup", [](Instance& t) { t.set_var("endY", 1000); });
    // Unlike the other demo ride, this one also sets mode; there the field keeps whatever the ride
    // gives itself.
    before_create("room_teacup_demobullets", "teacup", [](Instance& t) {
        t.set_var("endY", 240);
        t.set_var("mode", 1);
    });
    before_create("room_brisko_puzzle", "bulb",
         [](Instance& i) { i.sprite_index = eng::sprite_find("spr_darkbulb_puzzle0"); });

    before_create("room_vrellhallway", "door_1", preset(1));
    before_create("room_vrellhallway", "door_2", preset(2, 0));
    before_create("room_ylvhouse", "door_1", preset(2, 0));
    before_create("room_ylvhouse", "door_2", preset(1, 3));
    before_create("room_ylvhouse", "door_3", preset(1, 0));
    before_create("room_ylvbathroom", "door_1", [](Instance& d) {
        d.set_var("doorDelay", 12);
        d.set_var("doorPostDelay", 5);
        d.set_var("doorSound", "snd_dooropen");
        d.set_var("doorSound2", "snd_doorclose");
        d.set_var("doorFacing", 1);
    });
    before_create("room_town_vrellyard", "door_1", [](Instance& d) {
        d.set_var("doorDelay", -1);
        d.set_var("doorPostDelay", 5);
        d.set_var("doorFacing", 3);
    });
    before_create("room_town_mid", "door_1", preset(1));
    before_create("room_town_mid", "door_2", preset(1));
    before_create("room_town_mid", "door_3", [](Instance& d) {
        d.set_var("doorPreset", 1);
        d.set_var("doorFadeMusic", 1);
    });
    before_create("room_town_south", "door_1", preset(1));
    before_create("room_town_south", "door_2", preset(1));
    before_create("room_town_south", "door_3", preset(1));
    // The condition is evaluated once, at set-up.
    auto school = [](Instance& d) {
        d.set_var("doorEntrance", 24);
        // Read as the door is created, so the door keeps the result while its room lasts: plot 199
        // gives 1, plot 200 gives 0. A later change of plot shows only on a door created
        // afterwards.
        d.set_var("doorFadeMusic", global.plot < 200 ? 1 : 0);
    };
    before_create("room_town_school", "door_1", school);
    before_create("room_hospital_lobby", "door_1", preset(1));
    before_create("room_hospital_hallway", "door_1", preset(1));
    before_create("room_hospital_hallway", "door_2", preset(1));
    // The first visit's Gubbo belongs to the previous chapter; in this one the patient lies
    // in the bed instead, so the visit and the plain Gubbo it may have left go at once.
    eng::register_room_creation_code("room_hospital_gubbo", [] {
        // In other chapters the room stays as placed, and the bed's own callback below removes the
        // bed instead.
        if (global.chapter != 2) return;
        // The list is taken before the loop starts, so it may still hold an instance destroyed
        // since; is_alive() skips those.
        for (Instance* g : eng::world().snapshot(eng::type_find("obj_gubbo")))
            if (g->is_alive()) g->instance_destroy();
        const eng::TypeInfo* plain = eng::type_find("obj_npc_room");
        // Only the exact type goes. Comparing type_info() spares figures whose type merely derives
        // from obj_npc_room.
        for (Instance* n : eng::world().snapshot(plain))
            if (n->is_alive() && &n->type_info() == plain) n->instance_destroy();
    });
    eng::register_instance_creation_code("room_hospital_gubbo", "gubbo_bed", [](Instance& i) {
        if (global.chapter != 2) i.instance_destroy();
    });
    before_create("room_library", "door_1", preset(2));
    before_create("room_lw_police", "door_1", [](Instance& d) {
        d.set_var("doorRoom", Value(ow::room_index_by_name("room_town_south")));
        d.set_var("doorEntrance", 22);
    });
    before_create("room_ylvaneclass", "door_1", preset(1, 0));
    before_create("room_schoollobby", "door_1", preset(1, 0));
    before_create("room_schoollobby", "door_2", preset(1, 0));
    // Shares the callback of the town's school door, so both use entrance 24 and the same music
    // rule.
    before_create("room_schoollobby", "door_3", school);

    // Castle town.
    for (int seat = 1; seat <= 3; ++seat)
        before_create("room_dw_castle_cafe", "npc_cafe_" + std::to_string(seat),
             [seat](Instance& n) { n.set_var("seat", seat); });
    before_create("room_dw_akwen_castle_1f", "door_dungeon", preset(2));
    before_create("room_dw_akwen_castle_1f", "door_front", preset(2));
    before_create("room_dw_akwen_castle_2f", "door_vrell", preset(1));
    before_create("room_dw_akwen_castle_2f", "door_zunka", preset(1));
    before_create("room_dw_akwen_castle_2f", "door_hoxby",
         [](Instance& d) { d.set_var("doorSound", "snd_splat"); });
    before_create("room_dw_akwen_castle_2f", "door_down", preset(2));
    return true;
}();
}  // namespace
