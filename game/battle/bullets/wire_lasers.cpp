/*
 * Builds a beam out of separate bullets: obj_zipcoil_bullet_lasercircle swells, drops one
 * obj_zipcoil_bullet_lasersquare per step, then shrinks and removes itself. Motion settings are
 * copied from the emitter to a piece when it is made, so changing the emitter later does not steer
 * pieces already flying. obj_hiddenheart works apart from these two and mirrors the place and
 * sprite frame of obj_heart.
 */
#include "game/battle/bullets/wire_lasers.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/battle/present/heart.h"

VEL_REGISTER(obj_zipcoil_bullet_lasercircle) {}
VEL_REGISTER(obj_zipcoil_bullet_lasersquare) {}
VEL_REGISTER(obj_hiddenheart) {}

namespace {
// The final form paints the wire lasers in its own colours.
bool final_form_present() {
    // Static, so the type is looked up on the first call alone, while the existence test runs on
    // each call.
    static eng::TypeInfo* boss = eng::type_find("obj_jubbert_neo_enemy");
    return boss && eng::world().exists(*boss);
}
}  // namespace

void obj_zipcoil_bullet_lasercircle::create() {
    scr_bullet_init(*this);
    grazepoints = 3;
    destroyonhit = 0;
    image_xscale = image_yscale = 0;
    sprite_index = eng::sprite_find("spr_zipcoil_lasercircle");
    image_speed = 0;
}

void obj_zipcoil_bullet_lasercircle::step() {
    siner += 0.5;
    timer += 1;
    // Three steps of 0.8 bring the scale to 2.4. With my_length 5, timer 4 to 8 then emits five
    // pieces and shrinking starts at 9.
    if (timer <= 3) {
        image_xscale += 0.8;
        image_yscale += 0.8;
    } else if (timer <= my_length + 3) {
        auto* p = eng::world().create<obj_zipcoil_bullet_lasersquare>(x, y);
        scr_bullet_inherit(*this, p->id);
        const double pulse = -0.2 * std::sin(1.3 * timer);
        image_xscale += pulse;
        image_yscale += pulse;
        p->set_direction(my_angle);
        p->image_angle = my_angle;
        p->set_speed(my_speed);
        // Friction takes speed away each step, so the minus sign turns my_accel into a gain.
        p->friction = -my_accel;
        p->image_yscale = 1;
        p->my_angle_change = my_angle_change;
        const bool neo = final_form_present();
        // With the default my_length of 1, the single piece is already the end piece.
        if (timer == my_length + 3) {
            p->sprite_index = eng::sprite_find(neo ? "spr_zipcoil_laserend_neo" : "spr_zipcoil_laserend");
            p->image_index = 1;
        } else if (neo) {
            p->sprite_index = eng::sprite_find("spr_zipcoil_laserpiece_neo");
        }
    } else {
        image_xscale -= 0.2;
        image_yscale -= 0.2;
        if (image_xscale <= 0 && image_yscale <= 0) instance_destroy();
    }
}

void obj_zipcoil_bullet_lasersquare::create() {
    scr_bullet_init(*this);
    grazepoints = 2;
    destroyonhit = 0;
    image_xscale = 2;
    image_yscale = 3;
    image_speed = 0;
    image_index = 0;
    sprite_index = eng::sprite_find("spr_zipcoil_laserpiece");
}

void obj_zipcoil_bullet_lasersquare::step() {
    // Speed 4 gives a scale of 2.2, speed 20 gives 3.
    if (stretch == 1) image_xscale = 2 + speed() / 20;
    if (x <= -100) {
        instance_destroy();
        return;
    }
    set_direction(direction() + my_angle_change);
    image_angle = direction();
}

void obj_hiddenheart::create() {
    image_speed = 0;
    if (obj_heart* h = eng::find<obj_heart>()) {
        sprite_index = h->sprite_index;
        image_index = h->image_index;
        x = h->x;
        y = h->y;
    }
}

// Done in the end step so the copy takes the heart's place after this frame's movement and does
// not trail it.
void obj_hiddenheart::end_step() {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) {
        instance_destroy();
        return;
    }
    x = h->x;
    y = h->y;
    sprite_index = h->sprite_index;
    image_index = h->image_index;
}
