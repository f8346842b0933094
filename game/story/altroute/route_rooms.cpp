// Room settings of the alternate route's own doors: the side street's hidden exit below the
// manhole comes out in front of the Queen's mansion.
#include "game/overworld/room_kit.h"

namespace {
const bool registered = [] {
    door_to("room_dw_city_clikkit", "door_sewer", "room_dw_city_mansion_front", 24);
    return true;
}();
}  // namespace
