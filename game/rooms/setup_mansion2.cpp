// Set-up code of the mansion's rooms of the second part: the doors named by their extflag;
// the bridge rooms: which bridge tiles start solid, the switches
// swapped at once for the door the party came through, the lottery's bridges and builders
// by their flags, and the hands room's bridge once the lever has been pulled.
#include <initializer_list>
#include <string>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/hazards/solids.h"
#include "game/minigames/teacup.h"
#include "game/overworld/room_kit.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

namespace {
void swap_sets(std::initializer_list<const char*> groups) {
    for (const char* g : groups) {
        const std::string first = std::string(g) + "_1";
        eng::with<obj_bridgeSwapper>([&](obj_bridgeSwapper& s) {
            if (s.bridgetarget == first) s.alarm[0] = 1;
        });
    }
}

void solid_from_start(std::initializer_list<const char*> sets, eng::Color blend) {
    for (const char* s : sets) bridges_make_solid(s, blend);
}

// A named door's extflag, given after its create (which clears it).
void door_flag(const char* room, const char* flag_text) {
    on_create(room, std::string("door_") + flag_text,
              [v = std::string(flag_text)](eng::Instance& d) { d.set_var("extflag", v); });
}

const bool registered = [] {
    // The west teacup shaft rises to the dinner-party hall's west door, and back down.
    door_to("room_dw_mansion_east_teacup", "door_top", "room_dw_mansion_east_2f_a", 23);
    door_to("room_dw_mansion_east_2f_a", "door_teacup", "room_dw_mansion_east_teacup", 23);
    // The door to the acid tunnel's puzzle entrance comes with that room.
    for (const char* f : {"back", "funny", "next", "hands"}) door_flag("room_dw_mansion_bridges", f);
    for (const char* f : {"topleft", "topright"}) door_flag("room_dw_mansion_east_2f_transformed_new", f);
    for (const char* f : {"top", "bottom"}) door_flag("room_dw_mansion_dining3", f);
    // A butler sweeps each dining room once its event is over: the platter search and the ride
    // through the hall are played without one chasing the party.
    on_create("room_dw_mansion_dining3", "butler", [](eng::Instance& b) {
        if (flag(dining3done) == 0) b.instance_destroy();
    });
    on_create("room_dw_mansion_dininghall", "butler", [](eng::Instance& b) {
        if (flag(dininghalldone) == 0) b.instance_destroy();
    });
    // The second rolling vase swings half a cycle behind the first, so the two cross.
    on_create("room_dw_mansion_east_2f_c", "vase_2", [](eng::Instance& v) { v.set_var("t", eng::Value(180.0)); });
    door_flag("room_dw_mansion_b_west_1f", "gotoroom_dw_mansion_b_west_2f");
    // The basement's screw comes up its shaft to wait at the top for a trip down, with nothing
    // to dodge on the way; after a game over here it starts where the ride's own set-up put it.
    on_create("room_dw_mansion_b_west_2f", "teacup", [](eng::Instance& i) {
        auto& t = static_cast<obj_teacup&>(i);
        if (global.tempflag[tempflags::teacupgameovers].num() <= 0) t.y = t.endY + t.startOffset;
        t.reverse = true;
        t.remove_bullets();
    });
    // The traffic hall: its blockers stand until the mice have cleared it, the jam's lines after.
    for (const char* b : {"blocker", "blocker_wall"})
        on_create("room_dw_mansion_traffic", b, [](eng::Instance& i) {
            i.set_var("extflag", eng::Value(std::string("blocker")));
            if (flag(mansiontrafficdone) == 1) i.instance_destroy();
        });
    for (const char* j : {"jam_0", "jam_1", "jam_2"})
        on_create("room_dw_mansion_traffic", j, [](eng::Instance& i) {
            i.set_var("extflag", eng::Value(std::string("trafficjam")));
            if (flag(mansiontrafficdone) != 1) i.instance_destroy();
        });
    on_enter("room_dw_mansion_bridges", [] {
        solid_from_start({"a_2", "b_2", "c_2", "d_2", "e_2", "f_2", "h_2"}, bridge_blue);
        if (flag(handslever) == 0)
            solid_from_start({"shortcut"}, bridge_red);
        else
            eng::with<obj_bridgeSwappable>([](obj_bridgeSwappable& t) {
                if (t.bridgetarget == "shortcut") t.image_blend = bridge_red;
            });
        if (global.entrance == 22) swap_sets({"a", "e", "f", "h"});
        if (global.entrance == 23) swap_sets({"a", "b"});
    });
    on_enter("room_dw_mansion_bridges_funny", [] { solid_from_start({"a_2", "b_2"}, bridge_blue); });
    on_enter("room_dw_mansion_mouseLottery", [] {
        solid_from_start({"a_2", "b_2", "c_2", "d_2"}, bridge_red);
        if (flag(lotterybridge2) == 0) solid_from_start({"bridge1"}, bridge_red);
        if (flag(lotterybridge1) == 0) solid_from_start({"bridge2"}, bridge_blue);
        eng::with<obj_bridgeSwappable>([](obj_bridgeSwappable& t) {
            if (t.bridgetarget == "bridge1") t.image_blend = bridge_red;
        });
        eng::with<obj_lottery_bridgeBuilder1>([](obj_lottery_bridgeBuilder1& b) {
            b.built = flag(b.bridgetarget == "bridge1" ? lotterybridge2 : lotterybridge1) == 1 ? 1 : 0;
        });
        // The exit blocks have no picture of their own; the mice need their outline.
        eng::with<obj_solidenemy>([](obj_solidenemy& e) {
            e.sprite_index = spr("spr_solidblock");
            e.image_xscale = e.image_yscale = 2;
        });
    });
    on_enter("room_dw_mansion_hands", [] {
        solid_from_start({"a_2"}, bridge_blue);
        eng::with<obj_npc_sign>([](obj_npc_sign& lever) {
            lever.sprite_index = spr("spr_dw_mansion_lever");
            lever.visible = true;
            lever.image_speed = 0;
            if (flag(handslever) == 1) lever.image_index = 2;
            scr_depth(lever);
        });
        if (flag(handslever) == 1)
            eng::with<obj_bridgeSwapper>([](obj_bridgeSwapper& s) { s.alarm[0] = 1; });
    });
    // The skyline behind the wheel drifts left on its own.
    on_enter("room_dw_mansion_ferris_wheel", [] {
        if (const int l = eng::layer_get_id("BG_Ferris_Wheel_Loop"); l >= 0) eng::layer_hspeed(l, -0.3);
    });
    return true;
}();
}  // namespace
