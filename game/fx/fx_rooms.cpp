// Set-up of the effects gray-box rooms: what their placed instances cannot say as settings.
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/fx/fx_util.h"
#include "game/fx/powerup.h"
#include "game/fx/screens.h"
#include "game/util/tweens.h"

namespace {
const bool registered = [] {
    eng::register_instance_creation_code("room_fx_graybox", "monitor",
                                         [](eng::Instance& m) { m.set_var("turnon", 1.0); });
    eng::register_instance_creation_code("room_fx_graybox", "statue", [](eng::Instance& s) {
        s.sprite_index = fx::spr("spr_fx_graybox_statue");
        s.image_xscale = s.image_yscale = 2;
        s.depth = 100000 - 10 * (s.y + 80);
        const double id = scr_following_afterimage(s, obj_power_up_fx::static_type());
        if (eng::Instance* g = eng::world().find_active_id(int(id))) {
            g->depth = s.depth - 1;
            g->image_blend = eng::make_color_rgb(255, 220, 120);
        }
    });
    // Scenes fade the rushing backdrop in; this room shows it half through, behind the props
    // and the walkers and in front of the street.
    eng::register_instance_creation_code("room_fx_graybox_2", "streaks", [](eng::Instance& c) {
        c.image_alpha = 0.6;
        c.depth = 1000000;
    });
    // Scenes give the band its sprite and depth: here a coaster strip over the floor.
    eng::register_instance_creation_code("room_fx_graybox_2", "band", [](eng::Instance& b) {
        b.sprite_index = fx::spr("spr_bg_cyber_parallax_coaster");
        b.depth = 990000;
    });
    eng::register_instance_creation_code("room_fx_graybox", "popper",
                                         [](eng::Instance& p) { p.set_direction(90); });
    // Scenery sprites the give-depth layer sorts among the walkers.
    eng::register_room_creation_code("room_fx_graybox", [] {
        const int layer = eng::layer_create(0, "GIVE_DEPTH");
        eng::layer_sprite_create(layer, 220, 380, "spr_fx_graybox_crate");
        eng::layer_sprite_create(layer, 260, 540, "spr_fx_graybox_crate");
        eng::layer_sprite_create(layer, 1180, 500, "spr_fx_graybox_crate");
    });
    return true;
}();
}  // namespace
