// Creation code of the talkables placed in the home town's rooms: the looks, depths and
// story windows that the rooms' own set-up gives them once their creation has run.
#include <functional>
#include <string>

#include "engine/core/room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"

namespace {
using eng::Instance;

// The look a creator gives, with the depth from y.
std::function<void(Instance&)> look(const char* sprite) {
    return [sprite](Instance& i) {
        i.sprite_index = npc::spr(sprite);
        scr_depth(i);
    };
}
// The parked traffic of the south street stands only while the jam lasts.
std::function<void(Instance&)> jam(const char* sprite) {
    return [sprite](Instance& i) {
        if (global.plot < 15 || global.plot >= 200) return i.instance_destroy();
        i.sprite_index = npc::spr(sprite);
        scr_depth(i);
    };
}
const bool registered = [] {
    on_create("room_town_mid", "snailcar", look("spr_npc_snailcar"));
    on_create("room_town_mid", "donutcar", look("spr_npc_donutcar"));
    on_create("room_town_mid", "scarflady", look("spr_npc_scarflady"));
    on_create("room_town_south", "azkara", jam("spr_azkara_benchpress"));
    on_create("room_town_south", "snailcar", jam("spr_npc_snailcar"));
    on_create("room_town_south", "donutcar", jam("spr_npc_donutcar"));
    on_create("room_town_south", "car_1", jam("spr_lw_car_gray_down"));
    on_create("room_lw_library_upstairs", "reader", [](Instance& i) {
        i.sprite_index = npc::spr("spr_normalnpc");
        i.image_xscale = -1;
    });
    return true;
}();
}  // namespace
