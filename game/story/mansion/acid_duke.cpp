/*
 * Draws the duke and his boat as two instances of one class, with movement and timing driven from
 * draw(). The first instance is the duke and uses the stages of con from -5 to 4: idle, thrown
 * back, petrified, dropped and toppled. The second is the boat's front, which uses 5 and 6 and
 * folds flat once its own fallnow is set.
 */
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/sound.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_fyxel_boat) {}

void obj_ch2_fyxel_boat::create() {
    // Creating the front runs create() again with a count of 2, so this return also stops an
    // endless chain of boats.
    if (eng::count<obj_ch2_fyxel_boat>() != 1) return;  // the front made below
    auto* front = eng::instance_create<obj_ch2_fyxel_boat>(x + boatx, y + boaty);
    // Covers both instances, so the lines that tell the two apart have to come after it.
    eng::with<obj_ch2_fyxel_boat>([](obj_ch2_fyxel_boat& b) {
        b.image_xscale = b.image_yscale = 2;
        b.image_speed = 0;
        b.image_index = 0;
        b.isfyxel = 0;
        b.depth = 830000;
    });
    isfyxel = 1;
    sprite_index = spr("spr_fyxel_idle");
    boatfront = front->id;
    front->sprite_index = spr("spr_boat_origin");
    front->depth = depth - 50;
    front->image_index = 1;
    front->con = 5;
}

void obj_ch2_fyxel_boat::draw() {
    if (con == 0) {
        draw_self();
        if (fallnow == 1) con = -5;
    }
    if (con == -5) {
        friction = 0.2;
        // The height before the hop; the later fall is measured from it.
        remremy = y;
        set_vspeed(-3);
        set_hspeed(-6);
        timer = 0;
        con = -4;
    }
    if (con == -4) {
        draw_self();
        if (++timer >= 30) {
            con = -3;
            timer = 0;
        }
    }
    if (con == -3) {
        timer += 1;
        draw_self();
    }
    if (con == 1) {
        snd_play_name("snd_petrify");
        image_index = 0;
        image_speed = 0.2;
        draw_self();
        timer = 0;
        con = 4;
    }
    if (con == 3) draw_self();
    if (con == 4) {
        draw_self();
        if (image_index >= 8) {
            image_index = 8;
            image_speed = 0;
        }
        timer += 1;
    }
    if (con == 2) {
        draw_self();
        image_index = 8;
        image_speed = 0;
        // Falls faster each frame until 40 pixels below the remembered height, then snaps to 100
        // below. That is past the limit too, so the landed branch runs from then on.
        if (y < remremy + 40) {
            gravity += 1;
        } else {
            // bumped counts the sounds already played: 1 landed, 2 starting to topple, 3 flat.
            // Each one is heard once.
            if (bumped == 0) {
                snd_play_name("snd_impact");
                bumped = 1;
            }
            gravity = 0;
            set_vspeed(0);
            y = remremy + 100;
            timer += 1;
        }
        if (timer >= 60) {
            if (bumped == 1) {
                snd_play_name("snd_wing");
                bumped = 2;
            }
            // The turn speeds up as it goes: 2, 4.7, 8.2, 13 degrees and so on, passing 90 on the
            // tenth frame, where it is clamped.
            image_angle += std::abs(image_angle) / 3 + 2;
            if (image_angle >= 90) {
                image_angle = 90;
                if (bumped == 2) {
                    snd_play_name("snd_impact");
                    bumped = 3;
                }
                con = 3;
            }
        }
    }
    if (con == 5) {
        // Despite its name this is the vertical scale used below: 2 is upright, 0 is flat.
        angle = 2;
        anglespeed = 0;
        angleaccel = 0.015;
        con = 6;
    }
    if (con == 6) {
        if (fallnow == 1) fallnow = 2;
        if (fallnow == 2) {
            angle -= anglespeed;
            // Speed grows from 0 to 0.015, then 0.0315, so the fold starts gently.
            anglespeed += anglespeed / 10 + angleaccel;
            if (angle < 0) angle = 0;
        }
        // Falling flat, the front darkens towards half grey.
        const eng::Color tint = eng::merge_colour(eng::c_white, eng::c_black, (2 - angle) / 4);
        // Five copies, each a pixel lower, give the flat picture some thickness.
        for (int i = 0; i < 5; ++i)
            eng::draw_sprite_ext(sprite_index, image_index, x, y + i, 2, angle, 0, tint, 1);
    }
}
