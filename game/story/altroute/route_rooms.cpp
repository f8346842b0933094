// Room settings of the alternate route: the side street's hidden exit below the manhole comes
// out in front of the Queen's mansion, and while the route runs the big streets hold the foes
// it must freeze on its way (each takes its encounter and outcome flag from its room and spot).
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/traffic/traffic.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"

namespace {
bool route_alive() {
    return global.flag[velflags::sidebprogress] > 0 && global.flag[velflags::sidebfailed] == 0;
}

void foes_while_route(const char* room, std::initializer_list<std::pair<double, double>> spots) {
    std::vector<std::pair<double, double>> at(spots);
    on_enter(room, [at] {
        if (!route_alive()) return;
        for (auto [x, y] : at) eng::instance_create<obj_chaseenemy>(x, y);
    });
}

// The first crossing's switches stand west of its lanes, for the way into the city. The route
// sends Vrell back west through it before its traffic stops, so while it runs the same switches
// stand on the lanes' east side too.
void switch_at(double x, double y, double group, double type, double time) {
    auto* s = eng::instance_create<obj_traffic_switch>(x, y);
    s->group = group;
    s->type = type;
    s->default_time = time;
}

const bool registered = [] {
    door_to("room_dw_city_clikkit", "door_sewer", "room_dw_city_mansion_front", 24);
    // The two Ufozzles of the crossing street: one patrols its loop, the other chases.
    foes_while_route("room_dw_city_big_1", {{700, 400}, {300, 400}});
    // The second big street holds its Ufozzle and Pobapobaden on every road: they stand in the room.
    // The salesmen's street's Pobapobaden hovers at the foot of the alley south of the street; while
    // the route runs it comes up into the street itself, over the lower half of its lane, where
    // the route's walk must meet it (the Zipcoil stays where it hangs).
    foes_while_route("room_dw_city_big_3", {{420, 320}});
    on_create("room_dw_city_big_3", "foe_virus", [](eng::Instance& v) {
        if (route_alive()) v.instance_destroy();
    });
    on_enter("room_dw_city_traffic_1", [] {
        if (!route_alive() || global.flag[velflags::sidebprogress] >= 1.5) return;
        switch_at(1780, 140, 2, 0, 8);
        switch_at(1780, 380, 2, 0, 8);
        switch_at(980, 140, 0, 0, 5);
    });
    // From 1.5 the route sends him back west through the second crossing too, where every
    // switch stands west of its lanes and the cars run until 1.75: each lane group gets one on
    // its east side, between the top and bottom switches.
    on_enter("room_dw_city_traffic_2", [] {
        const double p = global.flag[velflags::sidebprogress];
        if (!route_alive() || p < 1.5 || p >= 1.75) return;
        switch_at(1440, 260, 4, 0, 8);
        switch_at(1230, 260, 3, 0, 8);
        switch_at(1030, 260, 2, 0, 8);
        switch_at(830, 260, 0, 0, 5);
    });
    return true;
}();
}  // namespace
