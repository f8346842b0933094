// Set-up code of the city's middle stretch: the cheese maze's cheeses all react to touch,
// whatever side of the maze they lie on.
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/room_kit.h"
#include "game/puzzles/cheese/mazecheese.h"

namespace {
const bool registered = [] {
    for (int k = 0; k < 36; ++k)
        on_create("room_dw_city_cheesemaze", "cheese_" + std::to_string(k),
                  [](eng::Instance& i) { static_cast<obj_mazecheese&>(i).type = 2; });
    return true;
}();
}  // namespace
