// Set-up code of the developer test rooms, the light-world rooms and the first castle-town
// rooms: door settings before each door's creation, selectors and removals after it.
#include "engine/core/instance.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/core/globals.h"
#include "game/overworld/ow_bridge.h"

namespace {
using eng::Instance;
using eng::Value;

void door(const char* room, const char* inst, std::function<void(Instance&)> fn) {
    eng::register_instance_precreate_code(room, inst, std::move(fn));
}
auto preset(double p, double facing = -1) {
    return [p, facing](Instance& d) {
        d.set_field("doorPreset", p);
        if (facing != -1) d.set_field("doorFacing", facing);
    };
}

const bool registered = [] {
    eng::register_room_creation_code("room_title_placeholder", [] { ow::sound("snd_txtwibb"); });
    eng::register_room_creation_code("room_battletest", [] {});
    door("room_cutscene_tester", "door_1", [](Instance& d) {
        d.set_field("doorRoom", Value(ow::room_index_by_name("room_vrellhallway")));
        d.set_field("doorEntrance", "A");
        d.set_field("doorFacing", 2);
        d.set_field("doorSound", "snd_dooropen");
        d.set_field("doorSound2", "snd_doorclose");
        d.set_field("doorDelay", 30);
    });
    door("room_cutscene_tester", "forcefield", [](Instance& f) { f.set_field("canttalk", true); });

    door("room_vrellhallway", "door_1", preset(1));
    door("room_vrellhallway", "door_2", preset(2, 0));
    door("room_ylvhouse", "door_1", preset(2, 0));
    door("room_ylvhouse", "door_2", preset(1, 3));
    door("room_ylvhouse", "door_3", preset(1, 0));
    door("room_ylvbathroom", "door_1", [](Instance& d) {
        d.set_field("doorDelay", 12);
        d.set_field("doorPostDelay", 5);
        d.set_field("doorSound", "snd_dooropen");
        d.set_field("doorSound2", "snd_doorclose");
        d.set_field("doorFacing", 1);
    });
    door("room_town_vrellyard", "door_1", [](Instance& d) {
        d.set_field("doorDelay", -1);
        d.set_field("doorPostDelay", 5);
        d.set_field("doorFacing", 3);
    });
    door("room_town_mid", "door_1", preset(1));
    door("room_town_mid", "door_2", preset(1));
    door("room_town_mid", "door_3", [](Instance& d) {
        d.set_field("doorPreset", 1);
        d.set_field("doorFadeMusic", 1);
    });
    door("room_town_south", "door_1", preset(1));
    door("room_town_south", "door_2", preset(1));
    door("room_town_south", "door_3", preset(1));
    // The condition is evaluated once, at set-up.
    auto school = [](Instance& d) {
        d.set_field("doorEntrance", 24);
        d.set_field("doorFadeMusic", global.plot < 200 ? 1 : 0);
    };
    door("room_town_school", "door_1", school);
    door("room_hospital_lobby", "door_1", preset(1));
    door("room_hospital_hallway", "door_1", preset(1));
    door("room_hospital_hallway", "door_2", preset(1));
    eng::register_instance_creation_code("room_hospital_gubbo", "gubbo",
                                         [](Instance& i) { i.instance_destroy(); });
    door("room_library", "door_1", preset(2));
    door("room_lw_police", "door_1", [](Instance& d) {
        d.set_field("doorRoom", Value(ow::room_index_by_name("room_town_south")));
        d.set_field("doorEntrance", 22);
    });
    door("room_ylvaneclass", "door_1", preset(1, 0));
    door("room_schoollobby", "door_1", preset(1, 0));
    door("room_schoollobby", "door_2", preset(1, 0));
    door("room_schoollobby", "door_3", school);

    // Routed doors of the town get their selectors after creation.
    return true;
}();
}  // namespace
