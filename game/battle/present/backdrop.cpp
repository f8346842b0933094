#include "game/battle/present/backdrop.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/present/present_util.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"

VEL_REGISTER(obj_battleback) {}
VEL_REGISTER(obj_endbattle) {}
VEL_REGISTER(obj_battle_cleanup) {}

namespace {
bool in_dojo() {
    const eng::RoomData* rd = eng::world().room_data();
    return rd && rd->name == "room_dw_castle_dojo";
}
}  // namespace

obj_battleback::obj_battleback() { image_alpha = 0; }

void obj_battleback::create() {
    // Behind every battle object, in front of the field.
    depth = 1000;
    image_alpha = 0;
    image_speed = 0;
}

void obj_battleback::draw() {
    siner += 0.5;
    siner2 += 1;
    if (in_dojo()) bgtype = 1;
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(image_alpha);
    eng::draw_rectangle(-10, -10, rw + 10, rh + 10, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    if (destroy_ == 0 && image_alpha <= 1) image_alpha += 0.1;
    if (bgtype == 0) {
        const int grid = bp::spr("spr_battlebg_grid");
        eng::draw_sprite_tiled_ext(grid, 0, std::round(-100 + siner), std::round(-100 + siner), 1, 1,
                                   image_blend, image_alpha / 2);
        eng::draw_sprite_tiled_ext(grid, 0, std::round(-200 - siner2), std::round(-210 - siner2), 1,
                                   1, image_blend, image_alpha);
    } else {
        eng::draw_sprite_ext(bp::spr("spr_dojo_battlebg"), 0, camerax() + camerawidth() / 2,
                             cameray() + 340, 2 + 0.008 * std::sin(siner / 2),
                             2 + 0.008 * std::cos(siner / 2), 0, image_blend, image_alpha);
    }
    if (siner >= 100) siner -= 100;
    if (siner2 >= 100) siner2 -= 100;
    if (destroy_ == 1) {
        image_alpha -= 0.1;
        if (image_alpha <= 0) instance_destroy();
    }
}

void obj_endbattle::create() {
    eng::with<obj_battleback>([](obj_battleback& b) { b.destroy_ = 1; });
    global.tension = 0;
    alarm[0] = 15;
    const double sb = global.specialbattle;
    if (sb == 0 || sb == 3) {
        auto* mc = eng::find<obj_mainchara>();
        const double targets[3] = {double(mc ? mc->id : eng::noone), global.cinstance[0],
                                   global.cinstance[1]};
        for (size_t i = 0; i < 3; ++i) {
            eng::Instance* who = eng::world().find_active_id(int(targets[i]));
            if (!who) continue;
            int spr = -1;
            if (i == 0) spr = bp::spr("spr_vrellr_dark");
            else {
                eng::Value r = who->field("rsprite");
                spr = r.is_number() ? eng::to_int(r.num()) : who->sprite_index;
            }
            obj_marker* m = scr_dark_marker(global.heromakex[i], global.heromakey[i], spr);
            m->depth = 200 - 20 * double(i);
            m->motion_set(eng::point_direction(m->x, m->y, who->x, who->y),
                          eng::point_distance(m->x, m->y, who->x, who->y) / 10);
            c[i] = m->id;
            if (i > 0) count += 1;
        }
        alarm[0] = 10;
    }
    if (global.flag[velflags::battlemusic] == 1) mus_volume(global.batmusic[1], 0, alarm[0]);
}

void obj_endbattle::step() {}

void obj_endbattle::alarm_event(int n) {
    if (n != 0) return;
    const double sb = global.specialbattle;
    if (auto* mc = eng::find<obj_mainchara>()) {
        mc->visible = true;
        if (sb != 3) mc->cutscene = 0;
    }
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = true; });
    if (sb == 0 || sb == 3)
        for (double& id : c) {
            if (auto* m = eng::world().find_active_id(int(id))) m->instance_destroy();
            id = eng::noone;
        }
    if (sb == 0 || sb == 2) global.interact = interact::free;
    if (global.flag[velflags::battlemusic] == 1) {
        snd_free(global.batmusic[0]);
        mus_volume(global.currentsong[1], 0, 0);
        snd_resume(global.currentsong[1]);
        mus_volume(global.currentsong[1], 1, 20);
    }
    instance_destroy();
}

void obj_battle_cleanup::step() {
    timer += 1;
    if (!eng::exists<obj_afterimage>() || timer >= 30) {
        if (custom_box_sprite != 0 && eng::sprite_exists(int(custom_box_sprite)))
            eng::sprite_delete(int(custom_box_sprite));
        custom_box_sprite = 0;
        instance_destroy();
    }
}
