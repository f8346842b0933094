#include "game/story/finale/stairs_guard.h"

#include "engine/core/world.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_ch2_roofstairs_guard) {}

// Gone the frame the Queen's scene sets the story on, so the way up opens in the same visit.
void obj_ch2_roofstairs_guard::step() {
    if (global.plot >= kRoofStairsOpenPlot) instance_destroy();
}

namespace {

const bool registered = [] {
    on_enter("room_dw_mansion_east_4f_d", [] {
        if (global.plot >= kRoofStairsOpenPlot) return;
        // Over the whole doorway (the stair door is 80 wide at the top wall's foot).
        auto* g = eng::instance_create<obj_ch2_roofstairs_guard>(600, 80);
        g->image_xscale = 4;
        g->image_yscale = 2;
    });
    return true;
}();

}  // namespace
