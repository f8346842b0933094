// The third mouse room's towers and its scared Ivrana are the city story's; the turning of
// ring tiles and her platform leaps are this area's. Here the two are joined before main runs.
#include <string>

#include "engine/core/world.h"
#include "game/puzzles/mice/ivrana_scared.h"
#include "game/puzzles/mice/rotation.h"
#include "game/story/city/mice3_puzzle.h"
#include "game/story/city/mice3_towers.h"
#include "game/util/names.h"

namespace {

void join_ring(eng::Instance& tile, const std::vector<std::array<double, 2>>& ring, int slot) {
    scr_mouse_tile_rotation_init(tile);
    mouse_tile_set_ring(tile, ring);
    tile.set_var("__currentposition", double(slot));
}

void ring_step(eng::Instance& tile, double move, bool set_move) {
    if (set_move) tile.set_var("__move", move);
    scr_mouse_tile_rotation_step(tile);
}

// The platform she leaps to: the one waiting ahead, or after a fall the one now current.
eng::Instance* platform_for(bool ahead) {
    auto* pc = eng::find<obj_masterPlatformController>();
    if (!pc) return nullptr;
    return ahead ? pc->next() : pc->current();
}

void report(const std::string& what) {
    if (auto* c = eng::find<obj_controller_city_mice3>()) c->exttrig = eng::Value(what);
}

void landed() {
    if (auto* pc = eng::find<obj_masterPlatformController>()) pc->makenewplatform = 1;
}

eng::Instance* make_tower(double x, double y) {
    auto* t = eng::instance_create<obj_tower_o_mice>(x, y);
    if (auto* iv = eng::find<obj_ivrana_scared>()) t->rider = iv->id;
    return t;
}

const bool g_mice3_joined = [] {
    mice3_ring_calls().join = &join_ring;
    mice3_ring_calls().step = &ring_step;
    IvranaPlatformHooks& h = ivrana_platform_hooks();
    h.platform = &platform_for;
    h.report = &report;
    h.landed = &landed;
    h.make_tower = &make_tower;
    return true;
}();

}  // namespace
