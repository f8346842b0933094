/*
 * Steps a capsule through the states held in con: 0 is closed and humming, 1 is opening, and later
 * values are open with a pulsing glow. Scenes choose the state by writing con, and only the change
 * from 1 to 2 happens here. Both draw and end_step go through advance, which moves timers and
 * sounds and paints only when asked.
 */
#include "game/story/cyber/capsule.h"

#include <cmath>

#include "engine/render/draw_sprite.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/tweens.h"
#include "game/util/names.h"
#include "engine/core/world.h"

VEL_REGISTER(obj_ch2_capsule) {}

obj_ch2_capsule::obj_ch2_capsule() { sprite_index = spr("spr_cutscene_09_capsule"); }

void obj_ch2_capsule::create() {
    image_speed = 0.25;
    image_xscale = image_yscale = 2;
    // Several capsules flying together sound once: only the first one made is heard.
    main = eng::find<obj_ch2_capsule>() == this ? 1 : 0;
}

// Keeps timers and sounds going while drawing is off. The visible test matches draw, which a
// hidden instance does not get either.
void obj_ch2_capsule::end_step() {
    if (drawing_off() && visible) advance(false);
}

void obj_ch2_capsule::draw() { advance(true); }

void obj_ch2_capsule::advance(bool paint) {
    if (con == 0) {
        if (paint)
            eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                 eng::Color(image_blend), image_alpha);
        repeattimer -= 1;
        if (repeattimer <= 0) {
            repeattimer = 8;
            if (main) noise = ow::sound("snd_capsule_hum");
        }
        return;
    }
    if (con == 1) {
        if (extendtimer == 0 && main) ow::sound("snd_capsule_open");
        // A quarter frame per step: after 15 steps the timer is 3.75 and frame 3 shows; the 16th
        // makes it 4 and falls through to the open state in the same call.
        extendtimer += 0.25;
        if (extendtimer >= 4) {
            con = 2;
            if (main) ow::sound("snd_impact");
        } else {
            if (paint)
                eng::draw_sprite_ext(spr("spr_cutscene_09_capsule_extend"), std::floor(extendtimer), x, y,
                                 image_yscale, image_yscale, image_angle, eng::Color(image_blend), image_alpha);
            return;
        }
    }
    sprite_index = spr("spr_cutscene_09_capsule_extended");
    image_index = 0;
    image_speed = 0;
    imagetimer += 1;
    if (imagetimer >= 2) {
        scr_afterimage(*this);
        imagetimer = 0;
    }
    siner += 1;
    if (!paint) return;
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_yscale, image_yscale, image_angle, eng::Color(image_blend), 1);
    eng::draw_sprite_ext(sprite_index, 1, x, y, image_yscale, image_yscale, image_angle, eng::Color(image_blend),
                         0.1 + 0.1 * std::sin(siner / 2));
}
