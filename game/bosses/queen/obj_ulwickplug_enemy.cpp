/*
 * Moves and draws the hostage as a small state machine on con, with restx and resty as the point
 * its poses are measured from. The moves share one timer and blend over ten steps, so whoever sets
 * a new con must start it with timer at 0. While the intro slide runs, step leaves early and
 * neither the hover nor the fades advance. Mercy earned by a throw waits in ulwickmercy until
 * alarm 0 pays it to the queen. The little plugs below drop, hang and retract on a con and timer
 * of their own.
 */
#include "game/bosses/queen/obj_ulwickplug_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/dmgwriter.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ulwickplug_enemy) {}
VEL_REGISTER(obj_queen_battle_plug) {}

void obj_ulwickplug_enemy::create() {
    image_xscale = image_yscale = 2;
    sprite_index = spr("spr_ulwick_plug_queen_boss");
    image_speed = 0;
    // Only this room starts the slide-in; -1 makes step skip the intro branch.
    introtimer = in_room("room_dw_mansion_east_4f_d") ? 0 : -1;
    introx = x;
    introy = y;
    restx = x;
    resty = y;
    savey = y;
}

double obj_ulwickplug_enemy::hover_y() const { return resty + 3 * std::sin(siner / 6); }

void obj_ulwickplug_enemy::step() {
    if (introtimer >= 0 && introtimer < 10) {
        introtimer += 1;
        // Slides from the created position to the fixed point 1112, 44: with introx 1000, step 5
        // puts x at 1056. The last step makes that point the new rest, or the hover would snap
        // back to where he was created.
        x = introx + (1112 - introx) * introtimer / 10;
        y = introy + (44 - introy) * introtimer / 10;
        if (introtimer >= 10) {
            restx = xstart = x;
            resty = y;
        }
        return;
    }
    resty += gravity;
    if (con == 0) {
        siner += 0.4;
        y = hover_y();
    } else if (con == 1) {
        timer += 1;
        const double t = std::min(timer / 10, 1.0);
        // siner stands still outside con 0, so hover_y keeps its phase and the way back in con 2
        // ends where the hover goes on.
        y = hover_y() + (resty - 200 - hover_y()) * t;
        if (timer >= 10) {
            timer = 0;
            con = 99;
        }
    } else if (con == 99) {
        y = resty - 200;
    } else if (con == 2) {
        timer += 1;
        const double t = std::min(timer / 10, 1.0);
        y = resty - 200 + (hover_y() - (resty - 200)) * t;
        if (timer >= 10) {
            timer = 0;
            con = 0;
        }
    } else if (con == 3) {
        timer += 1;
        const double t = std::min(timer / 10, 1.0);
        // xx and yy must hold the starting point before con is set to 3.
        x = xx + (restx - xx) * t;
        y = yy + (hover_y() - yy) * t;
        if (timer >= 10) {
            timer = 0;
            con = 0;
        }
    }
    if (alphacon == 1) {
        image_alpha = std::max(0.0, image_alpha - 0.05);
        // The way back starts from whatever alpha was reached; from full, the fade needs 20 steps
        // to hide him.
        if (global.turntimer < 3) alphacon = 2;
    } else if (alphacon == 2) {
        image_alpha = std::min(1.0, image_alpha + 0.05);
        if (image_alpha >= 1) alphacon = 0;
    }
}

void obj_ulwickplug_enemy::user_event(int n) {
    if (n != 0) return;
    shake = 10;
    bt::sound_x("snd_damage", 0.4, 1);
}

void obj_ulwickplug_enemy::alarm_event(int n) {
    if (n != 0) return;
    obj_queen_enemy* q = the_queen();
    if (!q) return;
    // The tiny subtraction keeps rounding error from adding a point: 12.0000000001 gives 12, while
    // 12.2 gives 13. With the queen at 97, a gain of 5 is then cut to 3.
    double gain = std::ceil(ulwickmercy - 1e-9);
    if (q->ulwickmercy + gain > 100) gain = std::ceil(100 - q->ulwickmercy);
    gain = std::max(gain, 0.0);
    if (gain != 0) bt::number_at(x, y, gain, 5);
    q->ulwickmercy += gain;
    eng::with<obj_dmgwriter>([&](obj_dmgwriter& d) {
        d.x = x;
        d.y = y + 20;
        d.depth = q->depth - 1;
    });
    ulwickmercy = 0;
}

void obj_ulwickplug_enemy::draw() {
    // The shakes run down per draw: the 10 set by event 0 lasts 20 draws, and the white overlay at
    // the end shows while more than 4 is left, for 11 of them.
    if (shake > 0) shake -= 0.5;
    if (shake2 > 0) shake2 -= 0.5;
    const double z = eng::random_range(-shake, shake), a = eng::random_range(-shake2, shake2);
    const int grab = spr("spr_cutscene_25_ulwick_grab_plug");
    const eng::Color blend = image_blend;
    if (int(sprite_index) == grab) {
        eng::draw_sprite_ext(grab, image_index, x + a, y + a, image_xscale, image_yscale, image_angle, blend, image_alpha);
    } else {
        const int sheet = spr("spr_ulwick_plug_queen_boss");
        eng::draw_sprite_ext(sheet, 1, x + a, y + a, image_xscale, image_yscale, image_angle, blend, image_alpha);
        eng::draw_sprite_ext(sheet, 0, x + z, y + z, image_xscale, image_yscale, image_angle, blend, image_alpha);
    }
    fsiner += 1;
    // The flash swings between 0.2 and 1 and is scaled by image_alpha, so it fades along with him.
    if (flash == 1)
        draw_sprite_ext_flash(int(sprite_index), image_index, x, y, image_xscale, image_yscale, image_angle,
                              eng::c_white, (0.6 - 0.4 * std::cos(fsiner / 5)) * image_alpha);
    if (shake > 4)
        draw_sprite_ext_flash(spr("spr_ulwick_plug_queen_boss_white"), 0, x + z, y + z, image_xscale, image_yscale,
                              image_angle, eng::c_white, image_alpha);
}

// ---- the plugs of her last speech --------------------------------------------------------

void obj_queen_battle_plug::create() {
    image_xscale = image_yscale = 2;
    sprite_index = spr("spr_queen_battle_plug");
    image_speed = 0;
}

void obj_queen_battle_plug::step() {
    timer += 1;
    if (con == 0) {
        y = ystart + 140 * std::min(timer / 14, 1.0);
        if (timer >= 14) con = 1;
    } else if (con == 1) {
        // Holding timer at 0 while the plug hangs lets the way up start from the bottom, 20 pixels
        // a step, once con is set to 2.
        timer = 0;
    } else if (con == 2) {
        y = ystart + 140 - 140 * std::min(timer / 7, 1.0);
        if (timer >= 7) instance_destroy();
    }
}
