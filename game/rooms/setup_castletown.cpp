// Set-up code of the castle town's rooms (the empty square's way back to the landing) and
// the school's way out to the street, which the walk to the library takes.
#include "game/overworld/room_kit.h"

namespace {
const bool registered = [] {
    // The empty town has one way out before it fills with light: back down to the landing,
    // where the pillar of light leads home.
    door_to("room_dw_castle_area_2", "door_area_1", "room_dw_castle_area_1", 24);
    door_to("room_town_school", "door_town", "room_town_south", 21);
    door_to("room_town_south", "door_school", "room_town_school", 18);
    return true;
}();
}  // namespace
