/*
 * Furnishes two mansion rooms as they are created, placing butlers through one shared helper and,
 * in the projection room, a spot to examine.
 */
#include "game/story/mansion/projection.h"

#include "engine/core/world.h"
#include "game/content/npc/mansion_objects.h"
#include "game/overworld/room_kit.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_room_mansion_dining) {}
VEL_REGISTER(obj_ch2_room_mansion_projection) {}

namespace {
obj_npc_butler* butler(double x, double y, double pal, const char* sprite = nullptr) {
    auto* b = eng::instance_create<obj_npc_butler>(x, y);
    // A pal of 0 or a null sprite leaves whatever the butler was created with, so both overrides
    // have to follow instance_create.
    if (pal > 0) b->current_pal = pal;
    if (sprite) b->sprite_index = spr(sprite);
    scr_depth(*b);
    return b;
}
}  // namespace

void obj_ch2_room_mansion_dining::create() {
    butler(470, 205, 0);
    butler(750, 205, 3);
}

void obj_ch2_room_mansion_projection::create() {
    butler(135, 285, 3, "spr_npc_tuxlet_up");
    butler(265, 255, 0, "spr_npc_tuxlet_up");
    butler(395, 285, 4, "spr_npc_tuxlet_up");
    if (eng::Instance* screen = readable(240, 180, 8)) screen->image_yscale = 1.5;
}
