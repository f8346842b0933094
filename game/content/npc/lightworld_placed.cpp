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

const bool registered = [] {
    on_create("room_lw_library_upstairs", "reader", [](Instance& i) {
        i.sprite_index = npc::spr("spr_normalnpc");
        i.image_xscale = -1;
    });
    return true;
}();
}  // namespace
