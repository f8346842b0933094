/*
 * Draws a strip of tiled lights whose width is set at creation and can be changed afterwards,
 * while the two end pieces only choose a sprite.
 */
#include "game/fx/cyber_wall_lights.h"
#include "engine/render/sprite_query.h"
#include "game/fx/fx_util.h"

VEL_REGISTER(obj_cyber_wall_lights) {}
VEL_REGISTER(obj_cyber_wall_lights_left) {}
VEL_REGISTER(obj_cyber_wall_lights_right) {}

obj_cyber_wall_lights::obj_cyber_wall_lights() { sprite_index = fx::spr("spr_cyber_wall_lights"); }
obj_cyber_wall_lights_left::obj_cyber_wall_lights_left() { sprite_index = fx::spr("spr_cyber_wall_lights_left"); }
obj_cyber_wall_lights_right::obj_cyber_wall_lights_right() { sprite_index = fx::spr("spr_cyber_wall_lights_right"); }

void obj_cyber_wall_lights::create() { total_width = eng::sprite_get_width(sprite_index) * image_xscale; }

void obj_cyber_wall_lights::draw() {
    // The counter moves once per draw and the frame once in 16. The far edges are inclusive: a
    // strip of width 80 at x 100 ends at 179.
    animsiner += 1;
    const double h = eng::sprite_get_height(sprite_index) * image_yscale;
    // The strip's lights pulse along it, tile by tile from its left end.
    fx::tiled(sprite_index, animsiner / 16, x, y, x, y, x + total_width - 1, y + h - 1, image_xscale,
              image_yscale, eng::c_white, image_alpha);
}
