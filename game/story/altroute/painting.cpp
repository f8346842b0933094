/*
 * Swaps the Queen's portraits in a room for the salesman's paintings: the portraits' places are
 * recorded first, then each is given a new painting and destroyed. The painting picks its own
 * picture at random when created.
 */
#include "game/story/altroute/painting.h"

#include <vector>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/hazards/mansion/queen_paintings.h"
#include "game/overworld/camera.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jubbertpainting) {}
VEL_REGISTER(obj_flowerking) {}

obj_jubbertpainting::obj_jubbertpainting() { sprite_index = spr("spr_jubbertpainting"); }

void obj_jubbertpainting::create() {
    image_speed = 0;
    image_index = 0;
    if (eng::irandom(10) == 7) image_index = eng::choose(1, 2, 3);
    // Rolled after the first chance, so picture 4 wins when both hit.
    if (eng::irandom(70) == 69) image_index = 4;
    scr_depth(*this);
}

obj_flowerking::obj_flowerking() { sprite_index = spr("spr_flowerking"); }

void obj_flowerking::create() { scr_depth(*this); }

namespace {
struct Hung {
    int id;
    double x, y, depth;
};

void replace(const std::vector<Hung>& where) {
    for (const Hung& h : where) {
        auto* p = eng::instance_create<obj_jubbertpainting>(h.x, h.y);
        // Set after creation because `create` calls `scr_depth`; the old portrait's depth has to
        // come last to hold.
        p->depth = h.depth;
        scr_darksize(*p);
        if (eng::Instance* old = eng::get<eng::Instance>(h.id)) old->instance_destroy();
    }
}
}  // namespace

void altroute::hang_salesman_paintings() {
    // Added before the walk so that it is replaced along with the others.
    eng::instance_create<obj_queenart_red>(860, 760);
    std::vector<Hung> reds, monas;
    eng::with<obj_queenart_red>([&](obj_queenart_red& r) {
        // Shifts left by half the width, so a portrait 80 wide at x 860 gives 820; the monas keep
        // their x.
        reds.push_back({r.id, r.x - r.sprite_width() / 2, r.y, r.depth});
    });
    eng::with<obj_queenart_mona>([&](obj_queenart_mona& m) { monas.push_back({m.id, m.x, m.y, m.depth}); });
    replace(reds);
    replace(monas);
}
