#include "game/story/finale/stairs_guard.h"

#include "engine/core/world.h"
#include "game/core/sideb.h"
#include "game/overworld/doors.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_ch2_roofstairs_guard) {}

namespace {

// The stair door's place in the fourth floor's file, under the top wall's doorway.
constexpr double kStairDoorX = 600, kStairDoorY = 80;
// Far above the room: nothing walks there.
constexpr double kOutOfReachY = -10000;

}  // namespace

// Opens the same visit the Queen's scene sets the story on.
void obj_ch2_roofstairs_guard::step() {
    if (global.plot < kRoofStairsOpenPlot) return;
    if (eng::Instance* d = eng::get<obj_doorparent>(int(door))) d->y = door_y;
    instance_destroy();
}

namespace {

const bool registered = [] {
    on_enter("room_dw_mansion_east_4f_d", [] {
        // The alternate route has no Queen's battle here to open them: its stairs stay open.
        if (global.plot >= kRoofStairsOpenPlot || scr_sideb_get_phase() >= 3) return;
        obj_doorparent* stairs = nullptr;
        eng::with<obj_doorparent>([&](obj_doorparent& d) {
            if (d.x == kStairDoorX && d.y == kStairDoorY) stairs = &d;
        });
        if (!stairs) return;
        auto* g = eng::instance_create<obj_ch2_roofstairs_guard>(0, 0);
        g->door = stairs->id;
        g->door_y = stairs->y;
        stairs->y = kOutOfReachY;
    });
    return true;
}();

}  // namespace
