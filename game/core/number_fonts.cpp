/*
 * Turns three digit sprites into fonts held in globals, each with its own character string.
 */
#include "game/core/number_fonts.h"

#include "engine/assets/sprite_index.h"
#include "game/state/globals.h"
#include "engine/render/draw.h"

void scr_number_fonts() {
    global.damagefont =
        eng::font_add_sprite(eng::sprite_find("spr_numbersfontbig"), "0123456789", true, 0);
    global.damagefontgold =
        eng::font_add_sprite(eng::sprite_find("spr_numbersfontbig_gold"), "0123456789+-%", true, 0);
    // Here "-" comes before "+", the reverse of the gold font, so the two strings are not
    // interchangeable.
    global.hpfont =
        eng::font_add_sprite(eng::sprite_find("spr_numbersfontsmall"), "0123456789-+", false, 2);
}
