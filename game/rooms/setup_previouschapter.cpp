// Set-up code of the previous chapter's rooms, kept at the end of the room order: the field and
// forest road joined both ways, and the castle tower's spare floors joined to the floor between them.
#include "game/overworld/room_kit.h"

namespace {

const bool registered = [] {
    static const char* const road[] = {
        "room_field_start",
        "room_field1",
        "room_field2",
        "room_field3",
        "room_field_checkers1",
        "room_field_checkers4",
        "room_field_checkers6",
        "room_field_checkersboss",
        "room_forest_area2",
        "room_forest_area5",
        "room_forest_dancers1",
        "room_forest_fightzunka",
        "room_forest_glimtrotter",
        "room_forest_savepoint1",
        "room_forest_savepoint2",
        "room_castle_front",
    };
    // Each room's next door arrives at the following room's marker A, its back door at the
    // room before's marker B.
    for (size_t i = 0; i + 1 < sizeof road / sizeof road[0]; ++i) {
        door_to(road[i], "door_next", road[i + 1], 1);
        door_to(road[i + 1], "door_back", road[i], 2);
    }
    door_to("room_cc_4f", "door_back", "room_cc_5f", 24);
    door_to("room_cc_6f", "door_back", "room_cc_5f", 24);
    door_to("room_cc_6f", "door_next", "room_cc_5f", 24);
    return true;
}();

}  // namespace
