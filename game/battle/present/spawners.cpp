/*
 * Runs the objects that form on screen, aim at the heart and launch bullets, plus two simple
 * bullets that move by themselves. The makers go through the stages of active: 0 forms, 1 fires, 2
 * fades out and destroys the maker. Their timing sits in draw, so it advances once per draw, while
 * the chain emitter counts in step. The two makers send bullets out through fire, which hands on
 * their damage settings; the chain emitter uses scr_childbullet. Most of them remove themselves at
 * once if there is no heart to aim at.
 */
#include "game/battle/present/spawners.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/present_util.h"
#include "game/core/sound.h"
#include "game/core/view.h"

VEL_REGISTER(obj_dbullet_maker) {}
VEL_REGISTER(obj_ch2_dojo_puzzlebullet_maker) {}
VEL_REGISTER(obj_dbullet_vert) {}
VEL_REGISTER(obj_chainbullet) {}
VEL_REGISTER(bullettemplate) {}
VEL_REGISTER(obj_hoxbySPIN) {}

namespace {
// The heart's centre as the spawners aim at it.
// The fade-in by tenths, landing exactly on 1 on its tenth step.
double grow(double a) { return a + 0.1 >= 0.9999 ? 1.0 : a + 0.1; }
// Works for any spawner that has damage, target and grazepoints. They are read at the moment of
// the shot, so values the controller sets after creation still reach the bullet. The caller may
// adjust the returned bullet further.
template <class S>
obj_regularbullet* fire(S& from, int sprite, double dir, double speed) {
    auto* b = eng::instance_create<obj_regularbullet>(from.x, from.y);
    b->sprite_index = sprite;
    b->set_direction(dir);
    b->set_speed(speed);
    b->image_angle = dir;
    b->damage = from.damage;
    b->target = from.target;
    b->grazepoints = from.grazepoints;
    return b;
}
}  // namespace

// ---- the diamond maker ----

obj_dbullet_maker::obj_dbullet_maker() { sprite_index = bp::spr("spr_diamondbullet"); }

void obj_dbullet_maker::create() {
    image_alpha = 0;
    image_speed = 0;
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_dbullet_maker::draw() {
    // The controller sets the fields after creation; the first draw only waits for them.
    if (dont == 1) {
        dont = 0;
        return;
    }
    double hx = 0, hy = 0;
    const bool heart = heart_centre(hx, hy);
    if (active == 0) {
        // The aim follows the heart while the diamond forms and is fixed when active becomes 1, so
        // every shot of the volley flies the same way. Without a heart the last angle stays.
        if (heart) futuredir = eng::point_direction(x, y, hx, hy);
        const double a = image_alpha;
        // Two images cross-fade: this one shrinks from scale 3 to 1 while fading out, and the one
        // below shrinks from 2 to 1 while fading in. At alpha 0.5 this one has scale 2.
        eng::draw_sprite_ext(bp::spr("spr_diamondbullet_form"), 0, x, y, 3 - 2 * a, 3 - 2 * a,
                             futuredir, eng::c_white, 1 - a);
        image_alpha = grow(image_alpha);
        if (image_alpha >= 1) {
            if (heart) futuredir = eng::point_direction(x, y, hx, hy);
            active = 1;
        }
    }
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2 - image_alpha, 2 - image_alpha, futuredir,
                         eng::c_white, image_alpha);
    if (active == 1) {
        // Counting starts in the same draw that completes the form, so the first shot leaves on
        // the fifth draw. With difficulty 3, three shots leave five draws apart, and five draws
        // later the fade begins.
        activetimer += 1;
        if (activetimer >= 5) {
            if (times < difficulty) {
                fire(*this, bp::spr("spr_diamondbullet"), futuredir, 6);
                times += 1;
                activetimer = 0;
            } else {
                active = 2;
            }
        }
    }
    if (active == 2) {
        image_alpha -= 0.2;
        if (image_alpha <= 0) instance_destroy();
    }
}

// ---- the puzzle-piece maker of the dojo's graze trial ----

obj_ch2_dojo_puzzlebullet_maker::obj_ch2_dojo_puzzlebullet_maker() {
    sprite_index = bp::spr("spr_ch2_dojo_puzzlebullet");
}

void obj_ch2_dojo_puzzlebullet_maker::create() {
    image_alpha = 0;
    image_speed = 0;
    // The upper bound is the last frame; the max keeps it from going negative when the sprite
    // reports no frames.
    image_index = eng::irandom(std::max(0, int(std::lround(image_number())) - 1));
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_ch2_dojo_puzzlebullet_maker::draw() {
    double hx = 0, hy = 0;
    // Unlike the diamond maker, this one aims anew on every draw, so the shots of one volley can
    // fly in different directions.
    if (heart_centre(hx, hy)) futuredir = eng::point_direction(x, y, hx, hy);
    if (active == 0) {
        const double a = image_alpha;
        eng::draw_sprite_ext(sprite_index, image_index, x, y, 3 - 2 * a, 3 - 2 * a, futuredir,
                             eng::c_white, 1 - a);
        if (image_alpha >= 1) {
            active = 1;
            // Starting one short makes the first shot leave in this same draw: with timetarg 10
            // the timer is set to 9, and the increment below brings it to 10.
            activetimer = timetarg - 1;
        } else {
            image_alpha = grow(image_alpha);
        }
    }
    eng::draw_sprite_ext(sprite_index, image_index, x, y, 2 - image_alpha, 2 - image_alpha,
                         futuredir, eng::c_white, image_alpha);
    if (active == 1) {
        activetimer += 1;
        if (activetimer == timetarg) {
            // The bell rises with each shot: with times 5 the pitches are 1, 1.1, 1.2, 1.3 and
            // 1.4. The max avoids dividing by zero.
            snd_play_pitch(snd_find("snd_bell"), 1 + timesfired / std::max(1.0, times) / 2);
            auto* b = fire(*this, bp::spr("spr_ch2_dojo_puzzlebullet_solid"), futuredir, bulletspeed);
            // The bullet keeps the randomly chosen frame, so the piece that formed is the piece
            // that flies; speed 0 stops it from animating on to another.
            b->image_index = image_index;
            b->image_speed = 0;
            b->spin = 1;
            b->spinspeed = 12;
            b->depth = depth;
            b->bottomfade = 246;
            timesfired += 1;
            activetimer = 0;
            if (timesfired >= times) active = 2;
        }
    } else if (active == 2) {
        // Shrinking by a factor takes 13 draws to get from 1 to 0.01 or less. A test against zero
        // would wait far longer.
        image_alpha *= 0.7;
        if (image_alpha <= 0.01) instance_destroy();
    }
}

// ---- the vertical diamond ----

obj_dbullet_vert::obj_dbullet_vert() { sprite_index = bp::spr("spr_diamondbullet_vert"); }

void obj_dbullet_vert::create() {
    scr_bullet_init(*this);
    grazepoints = 5;
    timepoints = 5;
    active = 0;
    image_alpha = 0;
    image_speed = 0;
    // Keeps the starting point well inside the band that draw later tests, so a bullet placed off
    // screen is not destroyed before it has formed.
    y = std::clamp(y.get(), cameray() + 20, cameray() + 460);
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_dbullet_vert::draw() {
    // The first draw only marks itself as done, which leaves time for fields such as type to be
    // set after creation.
    if (drawn == 0) {
        drawn = 1;
        return;
    }
    if (picked == 0) {
        const double a = image_alpha;
        eng::draw_sprite_ext(sprite_index, 0, x, y, 3 - 2 * a, 3 - 2 * a, 0, eng::c_white, a);
        image_alpha = grow(image_alpha);
        if (image_alpha >= 1) {
            picked = 1;
            double hx = 0, hy = 0;
            heart_centre(hx, hy);
            // Type 0 backs away before it rushes. With the heart above, vspeed starts at 1
            // downwards and gravity takes off 0.2 a step, so it stands still after about five
            // steps and then climbs. With the heart below, it hops up at 2 and falls. Other types
            // move at a steady speed of 1.
            if (type == 0) {
                gravity_direction = 270;
                if (hy < y) {
                    set_vspeed(1);
                    gravity = -0.2;
                } else {
                    set_vspeed(-2);
                    gravity = 1;
                }
            } else {
                set_vspeed(hy < y ? -1 : 1);
            }
            active = 1;
        }
    }
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2 - image_alpha, 2 - image_alpha, 0, eng::c_white,
                         image_alpha);
    // Gravity would go on accelerating the bullet; speed is a magnitude, so this caps both
    // directions.
    if (type == 0 && speed() > 8) set_speed(8);
    if (y > cameray() + 500 || y < cameray() - 20) instance_destroy();
}

// ---- the chain emitter ----

void obj_chainbullet::create() {
    scr_bullet_init(*this);
    visible = false;
    childBullet = obj_regularbullet::static_type().id;
    timer = firingSpeed;
}

void obj_chainbullet::step() {
    if (!eng::exists<obj_heart>()) {
        instance_destroy();
        return;
    }
    // The settings are read on the first step, not in create, so that the controller can set them
    // after making the emitter. Names without a numeric value leave the default in place.
    if (init == 0) {
        init = 1;
        // The pattern controller names the chain's settings in short: child speed, firing
        // rate and the children's sprite.
        auto given = [&](const char* name, double& into) {
            const eng::Value v = field(name);
            if (v.is_number()) into = v.num();
        };
        given("childspeed", childSpeed);
        given("childrate", firingSpeed);
        double sprite = sprite_index;
        given("childsprite", sprite);
        sprite_index = int(sprite);
        // One short of the rate, so the first bullet leaves on the next step. With rate 3 the
        // timer goes from 2 to 3 and fires, then fires again every third step.
        timer = firingSpeed - 1;
        return;
    }
    timer += 1;
    if (timer >= firingSpeed) {
        timer = 0;
        eng::TypeInfo* t = eng::type_by_id(int(childBullet));
        // An unknown type id falls back to the regular bullet.
        if (!t) t = &obj_regularbullet::static_type();
        if (eng::Instance* c = scr_childbullet(*this, x, y, *t)) {
            c->sprite_index = sprite_index;
            c->set_direction(direction());
            c->set_speed(childSpeed);
            c->gravity = childgravity;
            c->gravity_direction = direction();
            // Turning after the child has its direction keeps the first shot on the original line:
            // from 0 with shotRotation 10, the shots go to 0, 10 and 20.
            set_direction(direction() + shotRotation);
            c->image_angle = direction();
        }
        // Counted even if no child was made, so the emitter still comes to an end.
        bulletsSpawned += 1;
        if (bulletsSpawned >= totalBullets) instance_destroy();
    }
}

// ---- template bullets nothing in this chapter makes ----

void bullettemplate::create() { scr_bullet_init(*this); }

void bullettemplate::step() {
    image_angle = direction();
    const double vx = camerax(), vy = cameray();
    // Allows 100 pixels beyond each side of a 640 by 480 view.
    if (x < vx - 100 || x > vx + 740 || y < vy - 100 || y > vy + 580) instance_destroy();
}

void obj_hoxbySPIN::create() {
    scr_bullet_init(*this);
    image_speed = 0;
}

void obj_hoxbySPIN::step() {
    timer += 1;
    // Changes facing every 20 steps and wraps 3 back to 0, so a full turn takes 80 steps.
    if (std::fmod(timer, 20) == 0) facing = std::fmod(facing + 1, 4);
    image_index = facing;
    angle += 4;
    double hx = 0, hy = 0;
    if (heart_centre(hx, hy)) {
        // At 4 degrees a step, one circle of radius 60 takes 90 steps. Without a heart the
        // position stays as it was.
        x = hx + eng::lengthdir_x(60, angle);
        y = hy + eng::lengthdir_y(60, angle);
    }
}
