// Set-up code of Hoxby's castle room and of the old and spare layouts nothing leads into: the
// watching screens of the old fight and battle rooms and of the old virus maze, the old teacup
// rides, the old bridges with their zipcoil, the old streets of cars, and the salesmen of the
// old big street. None of them is on the story's road; they hold together should one be entered.
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/traffic/traffic.h"
#include "game/minigames/teacup.h"
#include "game/overworld/room_kit.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
using eng::Instance;

obj_teacup& ride(Instance& i) { return static_cast<obj_teacup&>(i); }

// The old rooms name their rides by the number they were placed as; a landing spot names its
// ride the same way, so the spots find theirs whatever order the file lists the rides in.
double& ride_id(const std::string& room, const std::string& cup) {
    static std::unordered_map<std::string, double> ids;
    return ids[room + "/" + cup];
}
void named_ride(const std::string& room, const std::string& cup, SetupCode settings) {
    before_create(room, "teacup_" + cup, [room, cup, settings](Instance& t) {
        settings(t);
        ride_id(room, cup) = t.id;
    });
}
// The spots are named spot_<ride>_<start|end>_<member> in the file.
void ride_spots(const std::string& room, const std::string& cup, std::initializer_list<double> members,
                bool end) {
    for (double m : members) {
        const std::string name = "spot_" + cup + (end ? "_end_" : "_start_") + std::to_string(int(m));
        before_create(room, name, [room, cup, end, m](Instance& s) {
            auto& ls = static_cast<obj_teacup_landingspot&>(s);
            ls.rideEnd = end;
            ls.partyMember = m;
            ls.teacupTarget = ride_id(room, cup);
        });
    }
}

void swap_on_arrival(double entrance, std::initializer_list<const char*> groups) {
    if (global.entrance != entrance) return;
    for (const char* g : groups) {
        const std::string first = std::string(g) + "_1";
        eng::with<obj_bridgeSwapper>([&](obj_bridgeSwapper& s) {
            if (s.bridgetarget == first) s.alarm[0] = 1;
        });
    }
}

void selector(const char* room, const char* screen, double value) {
    on_create(room, screen, [value](Instance& s) { s.set_var("extflag", value); });
}

const bool registered = [] {
    // Hoxby's room chomps when its door is touched.
    before_create("room_cc_hoxby", "door_hall", [](Instance& d) { d.set_var("doorSound", 254.0); });
    const char* fight = "room_dw_cyber_pobapobaden_fight";
    selector(fight, "screen_1", 7);
    selector(fight, "screen_2", 7);
    selector(fight, "screen_4", 7);
    // The big screen: one creation code per instance, so both settings go together.
    on_create(fight, "screen_3", [](Instance& s) {
        s.set_var("extflag", 5.0);
        s.image_xscale = s.image_yscale = 4;
    });
    door_to(fight, "door_next", "room_dw_cyber_musical_door", 2);
    selector("room_dw_cyber_zinkat_battle_og", "screen_1", 2);
    selector("room_dw_cyber_zinkat_battle_og", "screen_2", 1);
    // The cars are laid out downwards first, then turn.
    on_create("room_dw_city_sidewayscars", "gen_right",
              [](Instance& g) { g.set_var("cartype", std::string("right")); });
    on_create("room_dw_city_sidewayscars", "gen_left",
              [](Instance& g) { g.set_var("cartype", std::string("left")); });

    // The old virus maze: two screens go dark on their story flags.
    const char* pm = "room_dw_cyber_pobamaze2";
    const double pm_sel[10] = {7, 6, 6, 6, 11, 6, 6, 6, 6, 10};
    for (int k = 0; k < 10; ++k) {
        const int gate = k == 4 ? velflags::virusring_done : k == 9 ? velflags::chest_virusring : -1;
        on_create(pm, "screen_" + std::to_string(k + 1), [sel = pm_sel[k], gate](Instance& s) {
            const bool dark = gate >= 0 && flag(gate) == 1;
            s.set_var("extflag", dark ? 0.0 : sel);
            if (dark) s.image_index = 26;
        });
    }

    // The old first ride.
    named_ride("room_dw_cyber_teacup_1", "1", [](Instance& i) {
        obj_teacup& t = ride(i);
        t.endY = 180;
        t.camFollow = true;
        t.camFollowAfter = 0;
        t.mode = 1;
    });
    ride_spots("room_dw_cyber_teacup_1", "1", {0, 1, 2}, false);
    ride_spots("room_dw_cyber_teacup_1", "1", {0, 1, 2}, true);

    // The old second maze: three scored rides, one of them reversible.
    const char* m2 = "room_dw_cyber_battle_maze_2_old";
    struct Scored {
        const char* cup;
        double endY, pattern, goal;
    };
    for (Scored c : {Scored{"102123", 400, 7, 16}, Scored{"102131", 920, 8, 6}, Scored{"102132", 400, 6, 10}})
        named_ride(m2, c.cup, [c](Instance& i) {
            obj_teacup& t = ride(i);
            t.endY = c.endY;
            t.centerY = true;
            t.uniqueBulletPattern = c.pattern;
            t.riseSpeedReverse = 25;
            t.scoreboardExists = true;
            t.scoreboardGoal = c.goal;
            t.camTargetHeightReverse = 140;
        });
    ride_spots(m2, "102123", {2, 0, 1}, false);
    ride_spots(m2, "102123", {2, 0, 1}, true);
    ride_spots(m2, "102131", {2, 0, 1}, false);
    ride_spots(m2, "102132", {2, 0, 1}, false);
    ride_spots(m2, "102132", {2, 0, 1}, true);
    ride_spots(m2, "102131", {2, 0, 1}, true);
    before_create(m2, "reverser", [m2](Instance& r) {
        static_cast<obj_teacup_reverser&>(r).specificTeacup = ride_id(m2, "102123");
    });
    on_create(m2, "gate_a", [](Instance& g) { g.set_var("flag", 2.0); });
    on_create(m2, "gate_b", [](Instance& g) {
        g.set_var("flag", 1.0);
        if (flag(velflags::mazeswitch2) == 1) g.instance_destroy();
    });

    // The old east ride: slow up, quick back, and home at the end.
    named_ride("room_dw_mansion_east_teacup_4_old", "1", [](Instance& i) {
        obj_teacup& t = ride(i);
        t.endY = 1920;
        t.riseSpeedReverse = 15;
        t.riseSpeed = 8;
        t.centerY = true;
        t.fadeOutOthers = true;
        t.regenerateBullets = false;
        t.returnOnFinish = true;
    });
    ride_spots("room_dw_mansion_east_teacup_4_old", "1", {0, 2, 1}, false);
    ride_spots("room_dw_mansion_east_teacup_4_old", "1", {1, 2}, true);

    on_create("room_dw_mansion_dining_storage_old", "crate_hidden", [](Instance& c) { c.visible = false; });

    // The old bridges: the second pieces start solid, and the door the party came by decides
    // which pairs stand swapped already. A zipcoil hangs over the way.
    const char* bo = "room_dw_mansion_bridgesold";
    on_enter(bo, [] {
        for (const char* set : {"a_2", "b_2", "c_2", "d_2", "e_2", "f_2", "h_2"})
            bridges_make_solid(set, bridge_blue);
        swap_on_arrival(22, {"a", "e", "f", "h"});
        swap_on_arrival(23, {"a", "b"});
    });
    on_create(bo, "zipcoil", [](Instance& i) {
        auto& z = static_cast<obj_chaseenemy&>(i);
        z.myencounter = 53;
        z.sprite_index = z.touchsprite = spr("spr_zipcoil_hang_overworld");
        z.radius = 200;
        z.pacetype = 14;
        z.chasetype = 4;
        z.alertskip = 0;
        z.ignoresolid = 1;
        z.rotation = 0;
        z.distance = 50;
        z.spd = 4;
    });
    for (const char* f : {"funny", "back", "next"})
        on_create(bo, std::string("sel_") + f, [v = std::string(f)](Instance& m) { m.set_var("extflag", v); });

    // The old big street: two salesmen in their colours over two bridges of small cars.
    const char* b3 = "room_dw_city_big_3_backup_2exits";
    on_create(b3, "pitchel_blue", [](Instance& n) { n.sprite_index = spr("spr_npc_pitchel_blue"); });
    on_create(b3, "pitchel_orange", [](Instance& n) { n.sprite_index = spr("spr_npc_pitchel_orange"); });

    // The switches that clear the queued cars; a switch's create clears the setting.
    for (const char* street : {"room_dw_city_traffic_3_2Entrances", "room_dw_city_traffic_3_backup"})
        for (const char* sw : {"switch_0b", "switch_2b"})
            on_create(street, sw, [](Instance& s) { static_cast<obj_traffic_switch&>(s).deleteCars = 1; });
    on_create("room_dw_mansion_traffic_original", "switch_1",
              [](Instance& s) { static_cast<obj_traffic_switch&>(s).deleteCars = 1; });
    on_create("room_dw_city_traffic_3_2Entrances", "prop_front", [](Instance& p) { p.depth = 10000; });
    return true;
}();

}  // namespace
