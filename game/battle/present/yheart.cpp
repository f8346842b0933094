/*
 * Moves the yellow heart's shots, ends them on a hit or off screen, and runs the short effects
 * they leave. A shot settles its size, speed and damage in create by looking at the boss, then
 * step handles leaving the view, the face attack, the pull toward the final form and the trail, in
 * that order. Hits go through user_event, which spawns an animation and destroys the shot. The
 * effects time themselves and destroy themselves when done.
 */
#include "game/battle/present/yheart.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/present_util.h"
#include "game/core/find.h"
#include "game/core/view.h"

VEL_REGISTER(obj_yheart_shot) {}
VEL_REGISTER(obj_yheart_shot1) {}
VEL_REGISTER(obj_yshot_anim) {}
VEL_REGISTER(obj_yheart_shot_afterimage) {}
VEL_REGISTER(obj_yheart_jneo_particle) {}
VEL_REGISTER(obj_supercharge_end) {}

namespace {
using bt::num;
// Spawns the picture at the position of `at`. If no heart exists, the depth stays as it was
// created.
obj_yshot_anim* hit_anim(const eng::Instance& at, const char* sprite, double scale) {
    auto* a = eng::instance_create<obj_yshot_anim>(at.x, at.y);
    a->sprite_index = bp::spr(sprite);
    a->image_xscale = a->image_yscale = scale;
    if (auto* h = eng::find<obj_heart>()) a->depth = h->depth - 100;
    return a;
}
}  // namespace

obj_yheart_shot::obj_yheart_shot() { sprite_index = bp::spr("spr_yheart_shot"); }

void obj_yheart_shot::create() {
    f = 2;
    set_hspeed(8 * f);
    big = 0;
    damage = 1;
    makeanim = 1;
    image_speed = 0;
    eng::Instance* boss = find_named("obj_jubbert_neo_enemy");
    // The big shot replaces the small one's speed of 16 with 9, and its negative friction makes it
    // gain speed as it flies.
    if (boss && num(*boss, "upgrade") > 0) {
        big = 1;
        sprite_index = bp::spr("spr_yheart_bigshot");
        set_hspeed(9);
        friction = -0.4;
        image_alpha = 0.5;
        image_xscale = 0.1;
        image_yscale = 2;
        image_index = 0;
        damage = 4;
        boss->set_var("bigshotused", eng::Value(1.0));
    }
}

void obj_yheart_shot::step() {
    if (big == 1) {
        damage = 4;
        image_alpha += 0.1 * f;
        // Opens from 0.1 by 0.2 a step while below 1, so it stops near 1.1 after five steps.
        if (image_xscale < 1) image_xscale += 0.1 * f;
        if (image_yscale > 1) image_yscale -= 0.1 * f;
    }
    const double vx = camerax(), vy = cameray();
    // There is no test for the left edge. Returning at once keeps a destroyed shot from hitting
    // the face or leaving a trail.
    if (x >= vx + 700 || y >= vy + 520 || y <= vy - 40) {
        instance_destroy();
        return;
    }
    // The band is 30 wide, so a small shot moving 16 a step cannot jump over it.
    if (x >= vx + 500 && x < vx + 530) {
        eng::Instance* face = find_named("obj_jneo_faceattack");
        if (face && num(*face, "init") == 1) {
            bp::sfx("snd_bump");
            user_event(0);
            return;
        }
    }
    if (sucked == 1)
        if (eng::Instance* ff = find_named("obj_jneo_final_forme")) {
            // y also creeps 1 a step toward the target height, so the direction has to be worked
            // out again each step.
            y = bp::approach(y, ff->y + 146, 1);
            const double d = eng::point_direction(x, y, ff->x + 122, ff->y + 146);
            set_direction(d);
            gravity_direction = d;
        }
    if (trail == 1) {
        trail_timer += 1;
        // Leaves an afterimage on even counts only, which is every second step.
        if (std::fmod(trail_timer, 2) == 0) {
            auto* t = eng::instance_create<obj_yheart_shot_afterimage>(x - 10, y);
            t->sprite_index = bp::spr("spr_yheart_bigshot_trail");
            t->image_index = image_index;
            t->image_speed = 0;
            t->image_xscale = 0.8;
            t->image_yscale = 0.5;
            t->depth = depth;
        }
    }
}

void obj_yheart_shot::user_event(int n) {
    if (n == 0) {
        if (makeanim == 1) hit_anim(*this, "spr_yheart_shot_hit", big == 1 ? 3 : 1);
        instance_destroy();
    } else if (n == 1) {
        hit_anim(*this, "spr_yheart_shot_hit_noeffect", 1);
        instance_destroy();
    } else if (n == 2 && sucked == 0) {
        // The sucked test lets the pull start once; a repeated event 2 would otherwise reset the
        // speed to 3.5.
        sucked = 1;
        if (eng::Instance* ff = find_named("obj_jneo_final_forme")) {
            const double d = eng::point_direction(x, y, ff->x + 122, ff->y + 146);
            set_hspeed(0);
            motion_set(d, 3.5);
            // Cancels the big shot's -0.4, leaving gravity alone to speed it up.
            friction = 0;
            gravity = 0.3;
            gravity_direction = d;
        }
    }
}

void obj_yshot_anim::step() {
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    // Ends before the animation would wrap. With 4 frames at speed 0.5 it goes at index 3.5; a
    // missing sprite counts as one frame.
    if (image_index + image_speed >= (s ? s->frame_count : 1)) instance_destroy();
}

void obj_yheart_shot_afterimage::step() {
    image_alpha -= 0.1;
    if (image_alpha < 0) instance_destroy();
}

obj_yheart_jneo_particle::obj_yheart_jneo_particle() {
    sprite_index = bp::spr("spr_yheart_jneo_particle");
}

void obj_yheart_jneo_particle::create() {
    image_xscale = eng::random_range(1, 3);
    image_yscale = eng::random_range(1, 3);
}

void obj_yheart_jneo_particle::step() {
    timer += 1;
    // The share removed grows with timer: half of what is left at 10, all of it at 20, when the
    // particle is destroyed.
    image_xscale += (0 - image_xscale) * (timer / 20);
    image_yscale += (0 - image_yscale) * (timer / 20);
    if (timer >= 20) instance_destroy();
}

obj_supercharge_end::obj_supercharge_end() { sprite_index = bp::spr("spr_supercharge_end"); }

void obj_supercharge_end::create() {
    image_speed = 0.5;
    image_xscale = image_yscale = 1.5;
}

void obj_supercharge_end::draw() {
    timer += 1;
    draw_self();
    // Tested after draw_self, so the sixteenth draw still appears.
    if (timer >= 16) instance_destroy();
}
