/*
 * Counts the room's unopened flying-saucer plates each step, arms them when the count is six, and
 * draws the count over the screen.
 */
#include "game/puzzles/shellgame/saucer_activator.h"

#include <string>

#include "engine/core/world.h"
#include "engine/base/color.h"
#include "engine/render/draw_basic.h"
#include "game/puzzles/shellgame/saucer.h"

VEL_REGISTER(obj_activator_mansion_east_2f_transformed_new) {}

void obj_activator_mansion_east_2f_transformed_new::step() {
    double shut = 0;
    eng::with<obj_saucer>([&](obj_saucer& s) {
        if (s.mode == saucer_mode::ufo && s.con == 0) shut += 1;
    });
    count = shut;
    if (count == 6)
        eng::with<obj_saucer>([](obj_saucer& s) {
            // Nothing here clears the flag, so armed plates stay armed as opening them takes the
            // count to five and below.
            if (s.mode == saucer_mode::ufo) s.activated = true;
        });
}

void obj_activator_mansion_east_2f_transformed_new::draw_gui() {
    // Its own count stands in the screen's corner, in the small font.
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_font(eng::font_find("fnt_small"));
    eng::draw_text(4, 4, "count=" + std::to_string(int(count)));
}
