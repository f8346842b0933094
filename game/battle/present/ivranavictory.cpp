/*
 * Draws a victory pose inside a pulsing orb by composing both on an offscreen surface and copying
 * that to the screen. The surface is made at creation, made again in draw if it has gone, and
 * freed in cleanup. One counter, siner, drives both the glow's strength and the drift of the orb
 * layers, and the object destroys itself once global.fighting is 0.
 */
#include "game/battle/present/ivranavictory.h"

#include <cmath>

#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "game/battle/present/present_util.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_ivranavictory_example) {}

obj_ivranavictory_example::obj_ivranavictory_example() {
    sprite_index = bp::spr("spr_ivranab_victory_orb");
}

void obj_ivranavictory_example::create() {
    image_speed = 0.2;
    orbsurface = eng::surface_create(120, 136);
}

void obj_ivranavictory_example::cleanup() {
    if (eng::surface_exists(int(orbsurface))) eng::surface_free(int(orbsurface));
    orbsurface = -1;
}

void obj_ivranavictory_example::draw() {
    // The glow follows a half wave: it peaks near siner 38, and at 81 the sine is about -0.23, so
    // the decrement below cancels each increment and holds it there.
    afactor = std::sin(siner / 24);
    siner += 1;
    // Once the glow has died away it stays down.
    if (afactor < -0.2 && siner >= 8) siner -= 1;
    if (global.fighting == 0) {
        instance_destroy();
        return;
    }
    if (!eng::surface_exists(int(orbsurface))) orbsurface = eng::surface_create(120, 136);
    const int orb = bp::spr("spr_ivranab_orb");
    // The drift s is taken after siner is settled, so the layers stop with the glow. At siner 40,
    // s is 20: the two copies sit 20 pixels out on opposite diagonals and both have angle 0.
    const double ox = nxoff - xoff, oy = nyoff - yoff, s = siner / 2;
    eng::surface_set_target(int(orbsurface));
    eng::draw_clear(eng::c_black);
    eng::draw_sprite_ext(orb, 0, ox, oy, 2, 2, 0, eng::c_white, 0.6 * afactor);
    eng::draw_sprite_ext(orb, 2, ox + s, oy + s, 2, 2, -20 + s, eng::c_white, 0.5 * afactor);
    eng::draw_sprite_ext(orb, 2, ox - s, oy - s, 2, 2, 20 - s, eng::c_white, 0.5 * afactor);
    eng::draw_sprite_ext(sprite_index, image_index, nxoff, nyoff, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(orb, 1, ox, oy, 2, 2, 0, eng::c_blue, 0.2 * afactor);
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(orb, 1, ox, oy, 2, 2, 0, eng::c_blue, 0.6 * afactor);
    eng::set_blend_mode(eng::bm_subtract);
    eng::draw_sprite_ext(orb, 3, ox, oy, 2, 2, 0, eng::c_white, 1);
    // Blending must be normal again before the surface is drawn, or the subtraction would apply to
    // the screen as well.
    eng::set_blend_mode(eng::bm_normal);
    eng::surface_reset_target();
    // Shifting by the default nxoff and nyoff puts the pose exactly at x, y.
    eng::draw_surface(int(orbsurface), x - 35, y - 6);
}
