// The city rival's side of the wire enemies' talk, until the rival's battle is built: it says
// so once and ends the talk as the rival would, so the wave still comes.
#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/present/heart.h"
#include "game/enemies/city/wire_talk.h"
#include "game/state/globals.h"

namespace {

void rival_hears_wires_done(obj_zipcoil_enemy&) {
    eng::report_not_built("obj_ulwickb2_enemy");
    global.mnfight = 2;
    open_bullet_box();
    if (!eng::exists<obj_moveheart>()) scr_moveheart();
}

[[maybe_unused]] const bool filled = [] {
    wire_talk_calls().rival_hears_wires_done = &rival_hears_wires_done;
    return true;
}();

}  // namespace
