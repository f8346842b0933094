/*
 * Colour, sound and room helpers; a room jump goes through the same name lookup callers can use,
 * so an unknown name is reported rather than passed to the world.
 */
#include "game/frontend/frontend.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/sound.h"

namespace frontend {

// Blends the bytes at bits 0, 8 and 16 separately: 100 towards 200 with t 0.25 gives 125. The
// clamp keeps a t outside 0 to 1 from spilling into the next byte.
eng::Color merge_colour(double a, double b, double t) {
    const auto ca = eng::Color(a), cb = eng::Color(b);
    eng::Color out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double x = double((ca >> shift) & 255), y = double((cb >> shift) & 255);
        const auto v = eng::Color(std::lround(std::clamp(x + (y - x) * t, 0.0, 255.0)));
        out |= v << shift;
    }
    return out;
}

void play(const std::string& name) { snd_play_name(name); }

int room_named(const std::string& room) { return eng::world().rooms().find(room); }

void goto_room_named(const std::string& room) {
    const int r = room_named(room);
    if (r < 0) {
        eng::report_not_built(room.c_str());
        return;
    }
    eng::world().goto_room(r);
}

}  // namespace frontend
