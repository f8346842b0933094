/*
 * Runs the room's scene as a chain on con, moving one wall and two followers by hand. create()
 * clears a menu lock that is still set and walls off the way when the player enters on the left.
 * step() drops the props, waits for the player to head left, pushes the wall after him and parks
 * it near the end, while stage tracks each follower separately. The blocks run in order within one
 * step, so a new con value can act at once.
 */
#include "game/minigames/rhythm/post_slide.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_controller_dw_cyber_post_music_boss_slide) {}

namespace {

obj_solidblock* wall_at(double x, double y) {
    auto* b = eng::instance_create<obj_solidblock>(x, y);
    b->visible = false;
    b->image_xscale = 2;
    b->image_yscale = 8;
    return b;
}


}  // namespace

void obj_controller_dw_cyber_post_music_boss_slide::create() {
    const double rw = eng::world().room_width();
    plx = rw;
    zunkax = rw;
    if (flag(velflags::menulock) == 1) set_flag(velflags::menulock, 0);
    // Coming in from the left: nothing leads back up the slide.
    if (charaX() < 640) wall_at(520, 2600);
}

void obj_controller_dw_cyber_post_music_boss_slide::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // The flag is set as the scene starts, so while it stays set con remains 0 and neither the
    // wall nor the carrying further down comes into play.
    if (con == 0 && p && p->y > 700 && p->x > 1900 && flag(velflags::musicslidepast) == 0) {
        set_flag(velflags::musicslidepast, 1);
        con = 1;
    }
    if (con == 1) {
        const double top = cameray();
        struct Fall {
            const char* sprite;
            double x, y;
        };
        const Fall falls[3] = {{"spr_qq_button_press", 3074, top - 146},
                               {"spr_hatguy_idle", 3072, top - 214},
                               {"spr_ruzer_dance", 3100, top - 96}};
        auto drop = [](const char* sprite, double x, double y) {
            obj_marker* m = scr_marker(x, y, spr(sprite));
            scr_depth(*m);
            m->set_vspeed(18);
            m->image_speed = 0.25;
            m->image_xscale = m->image_yscale = 2;
            return m->id;
        };
        for (int k = 0; k < 3; ++k) prop[size_t(k)] = drop(falls[k].sprite, falls[k].x, falls[k].y);
        prop[3] = drop("spr_cutscene_cyber01_dj_table_side", 3100 - 40, top - 96 + 64);
        con = 2;
    }
    if (con == 2 && charaX() < 2680) {
        set_flag(velflags::menulock, 1);
        block = wall_at(2720, 2600)->id;
        con = 3;
    }
    if (con == 3) {
        if (obj_caterpillarchara* z = caterpillar_named("zunka")) zunkax = z->x;
        // The wall aims for two pixels past the player's right side, and min() lets it move only
        // left. It then creeps 2 pixels a step while right of zunka. From 2720 with plx at 2650 it
        // goes to 2650, then to 2648.
        if (p) plx = p->x + p->sprite_width() + 2;
        if (auto* b = eng::get<obj_solidblock>(int(block))) {
            // It closes in behind the player and never opens the way back.
            b->x = std::min(double(b->x), plx);
            if (b->x > zunkax) b->x -= 2;
            b->x = std::max(double(b->x), 560.0);
        }
        if (charaX() <= 480) {
            set_flag(velflags::menulock, 0);
            con = 4;
        }
    }
    if (con == 4)
        if (auto* b = eng::get<obj_solidblock>(int(block))) b->x = 560;
    const double bottom = eng::world().room_height();
    // Each obj_marker in the room is tested, not just the four props, so another marker that drops
    // below the room's bottom edge is removed too.
    eng::with<obj_marker>([&](obj_marker& m) {
        if (m.y > bottom) m.instance_destroy();
    });
    if (con >= 3) {
        struct Carry {
            const char* name;
            const char* sprite;
            double from;
        };
        const Carry carries[2] = {{"zunka", "spr_zunka_walk_up_dw", 2440}, {"akwen", "spr_akwen_walk_up", 2480}};
        for (int k = 0; k < 2; ++k) {
            obj_caterpillarchara* c = caterpillar_named(carries[k].name);
            if (!c) continue;
            double& s = stage[size_t(k)];
            // stage goes 0, 1, 2 for each follower: still following, carried left at 4 pixels a
            // step with follow off, then handed back left of 540. The steps never run backwards,
            // so a follower is taken over once.
            if (s == 0 && c->x < carries[k].from) {
                c->fun = 1;
                c->sprite_index = spr(carries[k].sprite);
                c->image_index = 0;
                c->image_speed = 0;
                c->set_hspeed(-4);
                c->follow = 0;
                s = 1;
            }
            if (s == 1 && c->x < 540) {
                c->fun = 0;
                c->set_hspeed(0);
                c->follow = 1;
                scr_caterpillar_interpolate(*c);
                s = 2;
            }
        }
    }
}
