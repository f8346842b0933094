/*
 * Each class here runs its own countdown in step() and destroys itself when it is done. Confetti
 * keeps its floor position in x and y and its altitude in height, so it can fall on screen while
 * its depth and shadow follow the floor. The popper and the pacify ring paint nothing; they create
 * other instances and set them up after create() has run.
 */
#include "game/fx/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/render/draw_sprite.h"
#include "game/screen/afterimages.h"
#include "game/fx/fx_util.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_particle_effect) {}
void obj_particle_effect::step() {
    if (started == 0) {
        started = 1;
        if (random_image) {
            image_speed = 0;
            // The upper bound is inclusive, hence the minus one; max() covers a sprite without
            // frames.
            image_index = eng::irandom(std::max(0, image_number() - 1));
        }
    }
    if (rotation != 0) image_angle += rotation;
    const double vx = fx::view_x(), vy = fx::view_y();
    if (destroyoffscreen && (x < vx - 50 || x > vx + 680 || y < vy - 50 || y > vy + 510)) {
        instance_destroy();
        return;
    }
    // A lifetime of zero means no countdown. Fading covers the last nine steps, from alpha 0.9 to
    // 0.1.
    if (lifetime > 0) {
        lifetime -= 1;
        if (lifetime <= 0)
            instance_destroy();
        else if (fadeondeath && lifetime < 10)
            image_alpha = lifetime / 10;
    }
}

VEL_REGISTER(obj_confetti_overworld) {}
void obj_confetti_overworld::create() {
    sprite_index = fx::spr("spr_confetti");
    set_speed(eng::random_range(10, 30));
    friction = 2;
    fallspeed = -eng::random_range(20, 30);
    // The sway uses siner / 15, so this range starts a piece anywhere in one full turn.
    siner = eng::random(30 * M_PI);
    image_blend = eng::choose<eng::Color>(16733525, 5635925, 5592575, 16776960, 4235519);
    image_xscale = image_yscale = 2;
}

void obj_confetti_overworld::remove() {
    safe_delete(shadow);
    instance_destroy();
}

void obj_confetti_overworld::step() {
    const double vx = fx::view_x(), vy = fx::view_y();
    // Airborne pieces above the view are kept, because they will fall back into it.
    if (y - height > vy + 500 || x < vx - 100 || x > vx + 740 || (!airborne && y < vy - 100)) {
        remove();
        return;
    }
    eng::Instance* sh = eng::world().find_active_id(int(shadow));
    if (started == 0) {
        started = 1;
        if (sh) sh->depth = maxDepth;
    }
    falltime += 1;
    if (!airborne) {
        if (!destroyOnLand) return;
        // siner now serves as the fade clock: from 3 it lasts about thirty steps, opaque until it
        // drops below 1.
        siner -= 0.1;
        image_alpha = std::min(siner, 1.0);
        if (siner <= 0) remove();
        return;
    }
    if (fallspeed < 0) fallspeed += fallFriction;
    if (fallspeed > -5) fallFriction = 0.4;
    if (speed() < 5) friction = 0.4;
    if (fallspeed < 2) fallspeed = std::min(2.0, fallspeed + 0.1);
    height -= fallspeed;
    // Pieces at or below maxy never land; they keep sinking until the view test removes them.
    if (height <= 0 && y < maxy) {
        safe_delete(shadow);
        shadow = eng::noone;
        fallspeed = 0;
        height = 0;
        airborne = false;
        image_index = image_index < 4 ? 3 : 7;
        set_speed(0);
        image_speed = 0;
        x += std::sin(siner / 15);
        // Later landings get a smaller depth and so lie on top of earlier ones.
        depth = maxDepth - falltime;
        siner = 3;
        return;
    }
    x += std::sin(siner / 15) * fallspeed / 2;
    siner += 1;
    image_speed = 1 + speed() / 15;
    scr_depth(*this);
    if (sh) {
        sh->image_alpha = y > maxy ? 0 : 1;
        sh->image_index = image_index;
        // The shadow shrinks with altitude: scale 2 on the floor, 1 at height 40, 0 from height
        // 80.
        const double s = std::clamp((40 - height / 2) / 20, 0.0, 2.0);
        sh->image_xscale = sh->image_yscale = s;
        sh->x = x + sprite_width() / 2 - sh->sprite_width() / 2;
        sh->y = y + sprite_height() / 2 - sh->sprite_height() / 2;
    }
}

void obj_confetti_overworld::draw() {
    eng::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale,
                         image_angle, image_blend, image_alpha);
}

VEL_REGISTER(obj_confetti_popper) {}
void obj_confetti_popper::step() {
    for (int i = 0; i < 15; ++i) {
        auto* c = eng::instance_create<obj_confetti_overworld>(x, y);
        c->set_direction(direction() + eng::random_range(-20, 20));
        c->height = height;
    }
    instance_destroy();
}

VEL_REGISTER(obj_visualEffect_pacify) {}
void obj_visualEffect_pacify::step() {
    timer -= 1;
    if (timer <= 0) {
        auto* z = eng::instance_create<obj_afterimage_grow>(x, y);
        z->sprite_index = fx::spr("spr_spare_z");
        z->set_speed(12);
        // Nine letters, 40 degrees apart, close the circle; one leaves every second step.
        z->set_direction(zcounter * 40);
        z->friction = 1;
        timer = 2;
        zcounter += 1;
    }
    if (zcounter >= 9) instance_destroy();
}
