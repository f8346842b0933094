// Set-up code of the roof after the boxing duel: the giant Queen's head and the city behind
// it belong to the duel's scene and are made by name before the hand that lies over them.
#include "engine/base/diag.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/overworld/room_kit.h"

namespace {

void duel_prop(const char* type, double x, double y) {
    if (!eng::instance_create(type, x, y)) eng::report_not_built(type);
}

const bool registered = [] {
    before_create("room_dw_mansion_top_post", "obj_ch2_scene27_queenhand_1", [](eng::Instance&) {
        duel_prop("obj_ch2_scene26_cityscape", 0, 0);
        duel_prop("obj_ch2_scene26_ridodazuz", 320, 464);
    });
    return true;
}();

}  // namespace
