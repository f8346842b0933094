// Set-up code of the city's last rooms: the rival's alley's way back, the stall street, the
// three rooms after it and the street before the mansion: their doors (the stall street's west
// one back to the cheese maze) and the settings of their floor switches.
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/room_kit.h"
#include "game/story/city/postbaseball_tile.h"

namespace {
using eng::Instance;

[[maybe_unused]] const bool kCity3Rooms = [] {
    const std::string stall = "room_dw_city_baseball", pb1 = "room_dw_city_postbaseball_1",
                      pb2 = "room_dw_city_postbaseball_2", pb3 = "room_dw_city_postbaseball_3",
                      front = "room_dw_city_mansion_front";
    door_to("room_dw_city_ulwick", "door_back", "room_dw_city_mice2", 24);
    door_to(stall, "door_west", "room_dw_city_cheesemaze", 2);
    door_to(stall, "door_east", pb1, 1);
    door_to(pb1, "door_west", stall, 2);
    door_to(pb1, "door_east", pb2, 1);
    door_to(pb2, "door_west", pb1, 2);
    door_to(pb2, "door_south", pb3, 1);
    door_to(pb3, "door_west", pb2, 2);
    door_to(pb3, "door_east", front, 1);
    door_to(front, "door_west", pb3, 2);
    door_to(front, "door_east", "room_dw_mansion_entrance", 22);
    // Room 1 latches both of its switches; the far one opens the long forcefield.
    for (const char* tile : {"tile_ivrana", "tile_far"})
        before_create(pb1, tile, [tile](Instance& i) {
            auto& t = static_cast<obj_pushtile_room&>(i);
            t.pushType = 1;
            t.image_xscale = t.image_yscale = 2;
            if (std::string(tile) == "tile_far") t.pushVariableName = "switch2con";
        });
    // Room 2's three switches are momentary, one forcefield each.
    for (int k = 1; k <= 3; ++k)
        before_create(pb2, "tile_" + std::to_string(k), [k](Instance& i) {
            auto& t = static_cast<obj_pushtile_room&>(i);
            t.image_xscale = t.image_yscale = 2;
            t.pushVariableName = "switch" + std::to_string(k) + "con";
        });
    before_create(pb3, "tile_first", [](Instance& i) { i.image_xscale = i.image_yscale = 2; });
    return true;
}();
}  // namespace
