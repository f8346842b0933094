// The shared bullet rules of the final-form battle, the plain bullet, the arm shot and the
// head marker.
#include "game/bosses/finalform/jneo_bullet.h"

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/guards.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_jneo_bulletparent) { f.collision<obj_yheart_shot>(&obj_jneo_bulletparent::on_shot); }
VEL_REGISTER(obj_basicbullet_jneo) {}
VEL_REGISTER(obj_jubbertshot) {}
VEL_REGISTER(obj_jneo_hitdetector) {}

// The current damage is passed as the fallback, so it stays as it is when there is no boss.
// Without a controller the target is left alone too.
void obj_jneo_bulletparent::take_wave_values() {
    damage = jneo::standard_damage(damage);
    if (obj_jneo_bulletcontroller* c = jneo::controller()) target = c->target;
}

void obj_jneo_bulletparent::create() {
    scr_bullet_init(*this);
    element = eng::Value(6.0);
    take_wave_values();
}

// With destroyable 1 the bullet breaks, and only a shot whose big is 0 gets its event 0. With -1
// the bullet stays and the shot gets the event whatever its size. Any other value, such as 0,
// leaves both untouched.
void obj_jneo_bulletparent::shot_hit(obj_yheart_shot& shot) {
    if (destroyable == 1) {
        if (shot.big == 0) shot.user_event(0);
        auto* a = eng::instance_create<obj_yshot_anim>(x, y);
        a->sprite_index = spr("spr_yheart_shot_hit3");
        a->image_xscale = image_xscale;
        a->image_yscale = image_yscale;
        instance_destroy();
    } else if (destroyable == -1) {
        shot.user_event(0);
    }
}

// The default answer hands the touch back to the guard, which picks its reaction by type name.
void obj_jneo_bulletparent::guard_touch(obj_jneo_tiny_akwen& guard) { guard.default_reaction(*this); }

void obj_jneo_bulletparent::cut_down() {
    scr_afterimage_cut(*this);
    snd_play_name_x("snd_jneo_cut", 0.7, 1.1 + eng::random(0.2));
    instance_destroy();
}

// The blend swings between 0 and 0.5, so the colour never passes halfway to the brighter one; at t
// 0 it is a quarter of the way. A full swing takes about 19 units of t.
unsigned obj_jneo_bulletparent::shootable_colour(double t) {
    return eng::merge_colour(eng::make_color_rgb(0, 162, 232), eng::make_color_rgb(0, 255, 255),
                             0.25 + 0.25 * std::sin(t / 3));
}

// ---- the plain bullet ---------------------------------------------------------------------

obj_basicbullet_jneo::obj_basicbullet_jneo() { sprite_index = spr("spr_jneo_basicbullet"); }

void obj_basicbullet_jneo::create() {
    // The shared setup runs first, so the values set below are the ones that stay.
    obj_jneo_bulletparent::create();
    grazepoints = 3;
    destroyable = 0;
}

void obj_basicbullet_jneo::step() {
    const double w = eng::world().room_width(), h = eng::world().room_height();
    // The margin of 100 px lets a bullet start or curve outside the room without being removed at
    // once.
    if (x >= w + 100 || x <= -100 || y >= h + 100 || y <= -100) {
        instance_destroy();
        return;
    }
    // Turning the direction a little each frame bends the path into a curve; an angle_speed of 0
    // flies straight.
    set_direction(direction() + angle_speed);
    image_angle = direction();
}

// ---- the arm shot -------------------------------------------------------------------------

obj_jubbertshot::obj_jubbertshot() { sprite_index = spr("spr_jneo_armshot"); }

void obj_jubbertshot::create() {
    obj_jneo_bulletparent::create();
    grazepoints = 4;
    destroyable = 0;
    siner = 0;
    // A flying heart beaten already has no arm left to shoot with.
    if (eng::Instance* h = find_named("obj_jneo_heartattack")) {
        if (h->field("heart_health").num() < 1) {
            instance_destroy();
            return;
        }
    }
    // Without a heart the shot aims at the middle of the view's width, a quarter of the way down.
    double ax = camerax() + camerawidth() / 2, ay = cameray() + cameraheight() / 4;
    if (obj_heart* heart = eng::find<obj_heart>()) {
        ax = heart->x;
        ay = heart->y;
    }
    // The aim is taken once, here; step never corrects it, so the shot does not home in.
    motion_set(eng::point_direction(x, y, ax, ay), 5);
}

void obj_jubbertshot::step() {
    // Read again each frame, so a shot in flight follows changes to the boss's attack.
    if (jneo::boss()) damage = jneo::standard_damage(damage);
    dontexplode = 1;
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    if (obj_heart* heart = eng::find<obj_heart>()) {
        // The offset from the heart's depth jumps from 2 to 100 once the shot is more than 280 px
        // down the view.
        depth = heart->depth + (y > cameray() + 280 ? 100 : 2);
    } else if (eng::Instance* head = find_named("obj_jneo_lilguy")) {
        depth = head->depth - 1;
    }
    // The sine advances half a radian a frame, so the scale pulses between 0.3 and 0.7 about every
    // 13 frames.
    siner += 2;
    image_xscale = image_yscale = 0.5 + 0.2 * std::sin(siner / 4);
}

// ---- the head marker ----------------------------------------------------------------------

obj_jneo_hitdetector::obj_jneo_hitdetector() {
    sprite_index = spr("spr_jneo_head");
    image_xscale = image_yscale = 2;
    visible = false;
}
