/*
 * Combines three parts into one barrier: an instance that can be talked to, a separate solid block
 * that stops the player, and segments painted at an alpha set by distance. create handles barriers
 * the story has already removed and the per-room variants, an alarm then adds the block, and
 * destroy takes it away. solid1 and sold tie the block to its barrier.
 */
#include "game/fx/forcefield.h"

#include <algorithm>

#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/fx/cyber_props.h"
#include "game/fx/fx_util.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_forcefield) {}

obj_forcefield::obj_forcefield() { sprite_index = fx::spr("spr_forcefield_mask"); }

void obj_forcefield::create() {
    obj_interactablesolid::create();
    image_speed = 0;
    stayVisible = 0;
    // Raised to at least 2 before the sizes are read below.
    image_xscale = std::max(image_xscale.get(), 2.0);
    image_yscale = std::max(image_yscale.get(), 2.0);
    // The block waits for the alarm, so it copies the position and scale the barrier has by then,
    // including changes made after create.
    alarm[3] = 1;
    const bool mice2 = fx::in_room("room_dw_city_mice2");
    depth = mice2 ? 5000 : 900000;
    if ((disableflag > 0 && fx::flag(int(disableflag)) == 1) ||
        (disableplot > 0 && global.plot >= disableplot)) {
        instance_destroy();
        return;
    }
    if (fx::in_room("room_dw_cyber_musical_door")) {
        visible = false;
        eng::instance_create<obj_beatbullet_wall>(x + sprite_width() / 2, y)->bottom = y + sprite_height();
    } else if (mice2) {
        stayVisible = 1;
        if (fx::flag(mice2solved) == 1) instance_destroy();
    } else if (fx::in_room("room_dw_mansion_b_central")) {
        stayVisible = 1;
    }
}

void obj_forcefield::alarm_event(int n) {
    if (n != 3) return;
    auto* b = eng::instance_create<obj_solidblock>(x, y);
    b->image_xscale = image_xscale;
    b->image_yscale = image_yscale;
    solid1 = b->id;
    sold = 1;
}

void obj_forcefield::step() {
    if (!canttalk) release_when_box_gone();
}

void obj_forcefield::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (skip != 0 || canttalk || global.interact != interact::free) return;
    scr_talk_reset("* (A forcefield hums across the way.)/%",
                   "obj_forcefield_slash_Other_10_line_1_0");
    global.typer = 5;
    scr_talk_open(*this);
}

// Half the box distance is clamped to 10..40 and mapped to 1..0: 20 pixels or less gives 1, 50
// gives 1 - 15 / 30 = 0.5, and 80 or more gives 0.
double obj_forcefield::shown_alpha() const {
    double a = image_alpha;
    if (ignorealpha == 1) return a;
    if (eng::Instance* p = fx::player()) {
        const double c = std::clamp(fx::box_distance(*this, *p) / 2, 10.0, 40.0);
        a = 1 - (c - 10) / 30;
    }
    if (stayVisible == 1) a = 1;
    return a;
}

void obj_forcefield::draw() {
    const double w = sprite_width(), h = sprite_height();
    if (black_override == 1) {
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(x, y, x + w, y + h, false);
        eng::draw_set_colour(eng::c_white);
        return;
    }
    // Overwritten on each normal draw, so an alpha set from outside holds only with ignorealpha at
    // 1.
    if (ignorealpha != 1) image_alpha = shown_alpha();
    const double a = image_alpha;
    forcefield_segments(*this, siner / 3, f, a);
    siner += fx::flag(simplifyvfx) == 1 ? 0.25 : 1;
}

void forcefield_segments(const eng::Instance& self, double fr, double f, double a) {
    const double x = self.x, y = self.y;
    const int top = fx::spr("spr_forcefield_top"), mid = fx::spr("spr_forcefield_middle");
    const int right = fx::spr("spr_forcefield_right"),
              rmid = fx::spr("spr_forcefield_right_middle");
    if (self.image_yscale > 2) {
        // A segment covers 40 pixels, or 2 units of scale. Scale 6 gives n = 3: a cap at y, a
        // middle at y + 40 and a flipped cap anchored at y + 120. Scale 2 draws nothing on this
        // axis.
        const double n = self.image_yscale / 2;
        for (int i = 0; i < n; ++i) {
            if (i == 0)
                eng::draw_sprite_ext(top, fr, x, y, f, f, 0, eng::c_white, a);
            else if (i + 1 >= n)
                eng::draw_sprite_ext(top, fr, x, y + 40 * i + 40, f, -f, 0, eng::c_white, a);
            else
                eng::draw_sprite_ext(mid, fr, x, y + 40 * i, f, f, 0, eng::c_white, a);
        }
    }
    if (self.image_xscale > 2) {
        const double m = self.image_xscale / 2;
        for (int j = 0; j < m; ++j) {
            if (j == 0)
                eng::draw_sprite_ext(right, fr, x, y, f, f, 0, eng::c_white, a);
            else if (j + 1 >= m)
                eng::draw_sprite_ext(right, fr, x + 40 * j + 40, y, -f, f, 0, eng::c_white, a);
            else
                eng::draw_sprite_ext(rmid, fr, x + 40 * j + 40, y, -f, f, 0, eng::c_white, a);
        }
    }
}

void obj_forcefield::destroy() {
    // sold is still 0 when the barrier goes before its alarm, and then there is no block to
    // delete.
    if (sold == 1) safe_delete(solid1);
}
