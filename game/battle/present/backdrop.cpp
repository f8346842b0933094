#include "game/battle/present/backdrop.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "engine/render/layout.h"
#include "game/battle/enemy/speech.h"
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
#include "game/util/held_picture.h"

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
    const int grid = bgtype == 0 ? bp::spr("spr_battlebg_grid") : -1;
    // Once the black is opaque it hides the room, and the held grids cover every pixel of it.
    HeldShift at;
    const bool held = bgtype == 0 && image_alpha >= 1 && grids_holdable(grid, at);
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(image_alpha);
    // The layout record still learns what the black hides.
    if (!held || eng::layout_recording()) eng::draw_rectangle(-10, -10, rw + 10, rh + 10, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    if (destroy_ == 0 && image_alpha <= 1) image_alpha += 0.1;
    if (bgtype == 0) {
        const double x1 = std::round(-100 + siner), y1 = x1;
        const double x2 = std::round(-200 - siner2), y2 = std::round(-210 - siner2);
        if (held) {
            draw_grids_held(grid, at, x1, y1, x2, y2);
        } else {
            eng::draw_sprite_tiled_ext(grid, 0, x1, y1, 1, 1, image_blend, image_alpha / 2);
            eng::draw_sprite_tiled_ext(grid, 0, x2, y2, 1, 1, image_blend, image_alpha);
        }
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

// Over opaque black, both grids repeat with the tile's own period, so one period of the
// picture is painted into a surface the tile's size and copied over the target: each pixel
// gets the same fragments in the same order as tiling the grids there, at a fraction of the
// draws. Only for a whole-pixel view in the plain draw state that the black covers.
bool obj_battleback::grids_holdable(int grid, HeldShift& at) const {
    const eng::Sprite* s = eng::sprite_get(grid);
    // Straight onto the picture the room is drawn into, not into a surface of someone's own.
    const int target = eng::surface_get_target();
    if (!s || s->frames.empty() || (target >= 0 && target != eng::application_surface())) return false;
    at.tw = s->frames[0].w;
    at.th = s->frames[0].h;
    if (at.tw < 16 || at.th < 16 || at.tw > 1024 || at.th > 1024) return false;
    if (eng::get_blend_mode() != eng::bm_normal || !eng::get_blend_enable() || eng::get_texture_filter() ||
        eng::pal_swap_active())
        return false;
    if (!whole_pixel_shift(at.sx, at.sy)) return false;
    at.w = target < 0 ? eng::screen_get_width() : eng::surface_get_width(target);
    at.h = target < 0 ? eng::screen_get_height() : eng::surface_get_height(target);
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    // The black's pixels are those whose centres lie in [-10, room + 11).
    return at.sx - 10 <= 0 && at.sy - 10 <= 0 && rw + 11 + at.sx >= at.w && rh + 11 + at.sy >= at.h;
}

void obj_battleback::draw_grids_held(int grid, const HeldShift& at, double x1, double y1, double x2,
                                     double y2) {
    if (!eng::surface_exists(tile_surface_) || eng::surface_get_width(tile_surface_) != at.tw ||
        eng::surface_get_height(tile_surface_) != at.th) {
        if (eng::surface_exists(tile_surface_)) eng::surface_free(tile_surface_);
        tile_surface_ = eng::surface_create(at.tw, at.th);
    }
    // The copies at the end replace every pixel of the view: the clear under them goes unseen
    // (dropped before the tile's own clear would write it down).
    eng::target_fill_unseen();
    // Surface pixel (u, v) is target pixel (u + i * tw, v + j * th) for every i, j.
    eng::surface_set_target(tile_surface_);
    eng::draw_clear(eng::c_black);
    eng::draw_sprite_tiled_ext(grid, 0, x1 + at.sx, y1 + at.sy, 1, 1, image_blend, image_alpha / 2);
    eng::draw_sprite_tiled_ext(grid, 0, x2 + at.sx, y2 + at.sy, 1, 1, image_blend, image_alpha);
    // A darkening drawn straight after the backdrop lays one translucent black over the whole
    // view, which holds nothing but copies of the tile by then: laid on the tile, it darkens
    // the same pixels in the same way, once each instead of over every copy.
    auto* shade = dynamic_cast<obj_darkener*>(eng::world().drawn_after(*this));
    if (shade && !eng::layout_recording()) {
        double l, t, r, b;
        obj_darkener::shade_bounds(l, t, r, b);
        if (l + at.sx <= 0 && t + at.sy <= 0 && r + 1 + at.sx >= at.w && b + 1 + at.sy >= at.h) {
            eng::draw_set_colour(eng::c_black);
            eng::draw_set_alpha(shade->next_shade());
            eng::draw_rectangle(-1, -1, at.tw, at.th, false);
            eng::draw_set_alpha(1);
            eng::draw_set_colour(eng::c_white);
            shade->shade_laid();
        }
    }
    eng::surface_reset_target();
    eng::set_blend_enable(false);
    for (int j = 0; j < at.h; j += at.th)
        for (int i = 0; i < at.w; i += at.tw) eng::draw_surface(tile_surface_, i - at.sx, j - at.sy);
    eng::set_blend_enable(true);
}

void obj_battleback::cleanup() {
    if (eng::surface_exists(tile_surface_)) eng::surface_free(tile_surface_);
    tile_surface_ = -1;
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
