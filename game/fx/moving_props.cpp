/*
 * Pushes the player along belts, turns a wheel of cars and animates a hanging figure in a plain
 * swaying form and a scripted one. The belt moves the player in step, after an alarm has picked
 * its sprite from the speeds. The wheel and the plain figure advance their motion inside draw, so
 * they move once per draw call. The scripted figure is a state machine on con, floatcon and
 * tornadocon; step and draw both read con, and the values past 2 have to be set from outside these
 * methods.
 */
#include "game/fx/moving_props.h"

#include <algorithm>
#include <cmath>

#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/render/draw.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/fx/fx_util.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/tweens.h"

// ---- Conveyor belt ----

VEL_REGISTER(obj_conveyorbelt) {}
obj_conveyorbelt::obj_conveyorbelt() {
    hsprite = fx::spr("spr_conveyorbelt_h");
    vsprite = fx::spr("spr_conveyorbelt_v");
    sprite_index = int(hsprite);
}
void obj_conveyorbelt::create() {
    depth = 900000;
    image_speed = 0;
    // The room's creation code sets the speeds after this; the sprite is picked a frame later.
    alarm[0] = 1;
}
// With both speeds set, the vertical sprite wins because it is assigned last; with both zero, the
// constructor's horizontal sprite stays.
void obj_conveyorbelt::alarm_event(int n) {
    if (n != 0) return;
    if (xspeed != 0) sprite_index = int(hsprite);
    if (yspeed != 0) sprite_index = int(vsprite);
}
void obj_conveyorbelt::step() {
    if (global.interact != interact::free) return;
    auto* p = eng::find<obj_mainchara>();
    if (!p) return;
    const double w = sprite_width(), h = sprite_height();
    // The zone is inset by 20 pixels at the sides and bottom and 5 at the top, so touching the
    // belt's edge does not push.
    if (!eng::collision_rectangle<obj_mainchara>(x + 20, y + 5, x + w - 20, y + h - 20, false,
                                                 false))
        return;
    // Both axes are tested as one move, so a diagonal push blocked on either axis is dropped
    // entirely.
    if (eng::place_meeting<obj_solidblock>(*p, p->x + xspeed, p->y + yspeed)) return;
    p->x += xspeed;
    p->y += yspeed;
}
void obj_conveyorbelt::draw() {
    // The animation follows the belt at no more than one frame per step: a speed of -2 gives -1,
    // which plays backwards.
    if (xspeed != 0) image_speed = std::clamp(xspeed, -1.0, 1.0);
    if (yspeed != 0) image_speed = std::clamp(yspeed, -1.0, 1.0);
    // Tiles sit 40 pixels apart, two scale units each, rounded up: an image_xscale of 5 gives
    // ceil(2.5) = 3 columns.
    const int cols = int(std::ceil(image_xscale / 2)), rows = int(std::ceil(image_yscale / 2));
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
            eng::draw_sprite_ext(sprite_index, image_index, x + 40 * i, y + 40 * j, 2, 2, 0,
                                 eng::c_white, image_alpha);
}

// ---- Ferris wheel ----

VEL_REGISTER(obj_ferriswheel) {}
void obj_ferriswheel::draw() {
    wheel_base_angle -= rotate_speed;
    eng::draw_sprite_ext(fx::spr("spr_dw_mansion_ferris_wheel_base"), 0, x, y, 1, 1,
                         wheel_base_angle, eng::c_white, image_alpha);
    car_angle -= rotate_speed;
    // The cars circle this point, not the wheel's own origin, and are drawn at angle 0 so they
    // stay upright.
    const double cx = x - 10, cy = y - 15;
    const int special = fx::spr("spr_dw_mansion_ferris_wheel_car_sn"),
              car = fx::spr("spr_dw_mansion_ferris_wheel_car");
    eng::draw_sprite_ext(special, 0, cx + car_orbit * eng::dcos(car_angle),
                         cy - car_orbit * eng::dsin(car_angle), 1, 1, 0, eng::c_white, image_alpha);
    // Sixteen cars share the circle, 360 / 16 = 22.5 degrees apart; the special one above fills
    // slot 0.
    for (int k = 1; k <= 15; ++k) {
        const double a = car_angle - 22.5 * k;
        eng::draw_sprite_ext(car, 0, cx + car_orbit * eng::dcos(a), cy - car_orbit * eng::dsin(a),
                             1, 1, 0, eng::c_white, image_alpha);
    }
}

// ---- The rival on the wire ----

VEL_REGISTER(obj_ulwick_wire) {}
obj_ulwick_wire::obj_ulwick_wire() { sprite_index = fx::spr("spr_cutscene_25_ulwick_hang"); }
void obj_ulwick_wire::draw() {
    // The sway is only an offset at draw time, so x and y keep the resting position.
    siner1 += siner_add1;
    const double s = siner_amplitude1 * std::cos(siner1);
    sinerx = eng::lengthdir_x(s, siner_direction1);
    sinery = eng::lengthdir_y(s, siner_direction1);
    eng::draw_sprite_ext(sprite_index, image_index, x + sinerx, y + sinery, 2, 2, 0, eng::c_white,
                         image_alpha);
}

VEL_REGISTER(obj_ulwick_wire_release_example_2) {}
obj_ulwick_wire_release_example_2::obj_ulwick_wire_release_example_2() {
    sprite_index = fx::spr("spr_cutscene_25_ulwick_hang");
}

// Snaps back to the remembered spot, which undoes the drift since the last burst, then returns to
// floating and starts a three-draw flash.
void obj_ulwick_wire_release_example_2::burst() {
    x = remx;
    y = remy;
    floatcon = 1;
    flash = 3;
    snd_play(snd_find("snd_ulwick_whirl"));
    for (int k = 0; k < 12; ++k) {
        auto* p = eng::instance_create<obj_marker>(x + 30, y + 60);
        p->sprite_index = fx::spr("spr_tornado_puff");
        p->gravity = 0.5 + eng::random(0.2);
        p->gravity_direction = 90;
        p->friction = 0.2;
        p->image_speed = 0.25;
        p->image_xscale = eng::choose(-2.0, 2.0);
        p->image_yscale = 2;
        p->set_hspeed(eng::random_range(-5, 5));
        p->depth = depth - 10;
        scr_doom(*p, 60);
    }
}

void obj_ulwick_wire_release_example_2::step() {
    // Runs on the first step, so it overrides any depth or scale given between creation and then.
    if (started == 0) {
        started = 1;
        depth = 100000;
        image_xscale = image_yscale = 2;
        timer = 0;
    }
    if (floatcon == 1) {
        siner += 1;
        // The sine is added as a speed, so from siner 0 the figure sinks about 12 pixels and
        // returns in about 75 steps.
        y += std::sin(siner / 12) / 2;
    }
    // The anchor is stored once before shaking starts; without it the random offsets would add up
    // and the figure would wander.
    if (floatcon == 2) {
        remx = x;
        remy = y;
        floatcon = 3;
    }
    if (floatcon == 3) {
        x = remx + eng::random_range(-shakeamount, shakeamount);
        y = remy + eng::random_range(-shakeamount, shakeamount);
    }
    if (tornadocon == 1) {
        if (timer == 0) {
            remx = x;
            remy = y;
            floatcon = 2;
        }
        timer += 1;
        // The timer has already been raised, so the bursts fall on the 5th, 15th and 25th steps of
        // the sequence.
        if (timer == 5 || timer == 15 || timer == 25) burst();
        if (timer >= 60) {
            tornadocon = 0;
            timer = 0;
        }
    }
    // Setting con to 2 at the end makes this a one-time action, and floatcon 0 stops both floating
    // and shaking.
    if (con == 1) {
        floatcon = 0;
        eng::instance_create<obj_shake>(0, 0);
        snd_play(snd_find("snd_ulwick_grab"));
        sprite_index = fx::spr("spr_cutscene_25_ulwick_grab_plug_old");
        con = 2;
    }
    if (con == 5 || con == 10) {
        sprite_index = fx::spr("spr_cutscene_25_ulwick_grab_electrocute_bluearm");
        image_speed = 0.5;
        // Only raised from below 2, so a shake already running keeps its anchor.
        if (floatcon < 2) floatcon = 2;
        if (image_index == 0) {
            auto* s = eng::instance_create<obj_afterimage>(x + 30, y + 20);
            s->sprite_index = fx::spr("spr_cakesmoke");
            s->image_speed = 0.25;
            s->gravity = 0.3 + eng::random(0.2);
            s->gravity_direction = 90;
            s->friction = 0.3;
            s->set_hspeed(eng::random_range(-5, 5));
            s->depth = depth - 10;
            scr_doom(*s, 60);
        }
    }
    if (con == 15 || con == 20) {
        auto* s = eng::instance_create<obj_afterimage>(x + 30, y + 20);
        s->sprite_index = fx::spr("spr_ch2_gimmick_hangplug_spark");
        s->image_xscale = s->image_yscale = 0.5;
        s->image_speed = 0.25;
        s->gravity = 1;
        s->friction = 0.1;
        s->set_vspeed(-10 - eng::random(4));
        s->set_hspeed(eng::random_range(-4, 4));
        s->depth = depth - 10;
        scr_doom(*s, 60);
    }
}

void obj_ulwick_wire_release_example_2::draw() {
    const int plug = fx::spr("spr_cutscene_25_ulwick_plug");
    if (sprite_index != plug) {
        // A figure mirrored with scale -2 extends the other way from its origin, so the plug moves
        // 30 pixels to stay aligned.
        const double d = image_xscale == -2 ? 30 : 0;
        eng::draw_sprite_part_ext(plug, 0, 0, 0, 20, 100, x - 20 + d, y - 210, 2, 2, eng::c_white,
                                  1);
    }
    draw_self();
    if (flash > 0) {
        // Fog turns the second copy solid white; it must be switched off again or later drawing
        // would be white too. Alpha runs 1, 2/3, 1/3.
        eng::set_fog(true, eng::c_white);
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale,
                             image_angle, eng::c_white, flash / 3);
        eng::set_fog(false);
        flash -= 1;
    }
    if (con == 5 || con == 10) {
        // Counts during con 5 as well, so the yellow arm may join part way through its pulse at
        // con 10.
        elecsiner += 1;
        if (con == 10)
            eng::draw_sprite_ext(fx::spr("spr_cutscene_25_ulwick_grab_electrocute_yellowarm"),
                                 image_index + 2, x, y, image_xscale, image_yscale, image_angle,
                                 eng::c_white, std::fabs(std::sin(elecsiner / 10)));
    }
    if (con == 20) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_circle(x, y, circlesize, false);
        circlesize += 10;
    }
}
