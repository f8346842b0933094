/*
 * Turns five walls of seven cells round one drum and settles what a shot does to a cell. The
 * controller holds the shared speed and axis: its step places caps and walls, its alarm reverses
 * the drum and later sends it forward again. In its own step a cell looks the controller up, adds
 * that speed to its angle and derives position, shade, depth and harm from it. Shots are tested
 * after the move and go through shot_hit, which the caps replace.
 */
#include "game/bosses/finalform/attacks/drum.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_wall_controller) {}
VEL_REGISTER(obj_jneo_wallbullet) {}
VEL_REGISTER(obj_jneo_staticwall) {}

namespace {
obj_jneo_wall_controller* drum() { return eng::find<obj_jneo_wall_controller>(); }
}  // namespace

// ---- the drum ----

void obj_jneo_wall_controller::create() {
    difficulty = ffa::difficulty();
    global.turntimer += 33;
    alarm[0] = 172;
    axis = ffa::box().x;
}

// The alarm at 172 eases the drum into reverse and the next, 98 steps later, sends it forward. One
// that finds timer below 3 sets nothing, which ends the chain.
void obj_jneo_wall_controller::alarm_event(int n) {
    if (n != 0 || timer < 3) return;
    turnaroundcon += 1;
    if (turnaroundcon == 1) {
        sinetargetspeed = -1.1;
        alarm[0] = 98;
    } else if (turnaroundcon == 2) {
        sinetargetspeed = 1.2;
    }
}

void obj_jneo_wall_controller::make_wall(double phase) {
    const double vy = ffa::vy();
    // breakspotpreviouscon runs 0, 2, 0, 2 (4 falls back to 0), so walls one, three and five slide
    // and the other two keep their height.
    const bool sliding = breakspotpreviouscon == 0;
    bool breakable[7] = {};
    if (sliding) {
        // c of 2 opens cells 1, 2, 4 and 5, leaving a solid one between two breakable pairs.
        const int c = 2 + eng::irandom(1);
        for (int i : {c - 1, c, c + 2, c + 3}) breakable[i] = true;
    } else {
        const int a = eng::irandom(1);
        for (int i : {1 + a, 2 + a, 3 + a}) breakable[i] = true;
    }
    breakspotpreviouscon += 2;
    if (breakspotpreviouscon > 3) breakspotpreviouscon = 0;
    for (int i = 0; i < 7; ++i) {
        auto* c = eng::world().create<obj_jneo_wallbullet>(axis + 150, vy + 80 + 30 * i);
        c->siner = phase;
        c->loop = 1;
        c->falsevspeed = sliding ? -1.5 : 0;
        if (breakable[i]) {
            c->destroyable = 1;
            c->sprite_index = spr("spr_jneo_crew_ez_hitbox");
            c->image_speed = 0.5;
            c->image_xscale = c->image_yscale = 1;
        }
    }
    made += 1;
}

void obj_jneo_wall_controller::step() {
    if (introtimer < 24) {
        introtimer += 1;
    } else {
        timer += sinespeed;
        sinespeed += std::clamp(sinetargetspeed - sinespeed, -0.05, 0.05);
    }
    if (sinetargetspeed < 0) return;
    if (made == 0 && !eng::exists<obj_jneo_staticwall>()) {
        for (int j = 0; j < 5; ++j)
            for (double cy : {70.0, 270.0}) {
                auto* c = eng::world().create<obj_jneo_staticwall>(axis + 150, ffa::vy() + cy);
                c->siner = waittime * j;
            }
    }
    // timer starts equal to waittime, so all five walls come on the first step. waittime is 8 pi,
    // which siner / 20 turns into 72 degrees between walls, a full circle for five. The
    // subtractions leave timer near -100.5, and it has to climb past 3 before the alarm acts.
    if (timer >= waittime && made < spawncount) {
        for (int j = 0; j < 5; ++j) {
            make_wall(waittime * j);
            timer -= waittime;
        }
    }
}

// ---- a cell ----

void obj_jneo_wallbullet::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_mail");
    image_xscale = 1;
    image_yscale = 1.5;
    image_speed = 0;
    grazepoints = 2;
    destroyable = 0;
    image_alpha = 0;
}

bool obj_jneo_wallbullet::in_reach() const {
    const double vy = ffa::vy();
    return y >= vy + 110 && y <= vy + 233 && image_alpha >= 0.5;
}

void obj_jneo_wallbullet::step() {
    image_alpha = std::min(1.0, image_alpha + 0.04);
    if (ffa_outside_room(*this)) {
        instance_destroy();
        return;
    }
    obj_jneo_wall_controller* d = drum();
    const double speed = d ? d->sinespeed : 0, axis = d ? d->axis : ffa::box().x;
    eng::Color pulse = eng::c_white;
    if (destroyable == 1) {
        flashsiner += 1;
        pulse = eng::merge_colour(15245824, 16776960, 0.25 + 0.25 * std::sin(flashsiner / 3));
    }
    siner += speed;
    // Angle 0 lies xdist right of the axis; at siner 10 pi the cell is on the axis with depth_d 1,
    // mid-sweep in front.
    x = axis + std::cos(-siner / 20) * xdist;
    const double depth_d = std::sin(siner / 20);
    active = depth_d >= 0 ? 1 : 0;
    const double b = std::clamp(depth_d + 0.5, 0.0, 1.0);
    if (destroyable == 1)
        image_blend = eng::merge_colour(eng::merge_colour(pulse, eng::c_black, 0.5), pulse, b);
    else
        image_blend = eng::merge_colour(8421504, eng::c_white, b);
    depth = -depth_d * 10 - (cap == 1 ? 3 : 0);
    if (active == 1 && destroyable == 1)
        if (obj_heart* h = ffa::heart()) depth = h->depth - 1;
    if (destroyable == 1) {
        const double vy = ffa::vy();
        // Breakable cells shrink over 20 pixels beyond the in_reach band: at vy + 100 or vy + 243
        // ramp is 0.5.
        double ramp = 1;
        if (y < vy + 110) ramp = (y - vy - 90) / 20;
        if (y > vy + 233) ramp = (20 - (y - vy - 233)) / 20;
        ramp = std::clamp(ramp, 0.0, 1.0);
        image_xscale = image_yscale = ramp;
        if (d && d->introtimer >= 24) image_alpha = ramp;
    }
    if (loop == 1) {
        // The range of 210 is seven cells of 30, so wrapping keeps the spacing: 58 becomes 268.
        if (y < 60) y = 270 - (60 - y);
        if (y > 270) y = 60 + (y - 270);
    }
    // Tied to the drum's speed, the slide rests during the intro and runs backwards in reverse.
    y += falsevspeed * speed;
    eng::with<obj_yheart_shot>([&](obj_yheart_shot& s) {
        if (is_alive() && s.is_alive() && s.x >= bbox_left() && s.x <= bbox_right() && s.y >= bbox_top() &&
            s.y <= bbox_bottom())
            shot_hit(s);
    });
}

void obj_jneo_wallbullet::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || !in_reach() || active != 1) return;
    if (destroyable == 1) {
        if (!ffa::is_big(s)) ffa::spend(s);
        snd_play_name_x("snd_break2", 1, eng::random_range(1.1, 1.3));
        ffa::cut_away(*this, false);
        ffa::hit_anim(*this);
        instance_destroy();
    } else {
        ffa::spend(s);
        snd_play_name("snd_clikkit_block");
    }
}

void obj_jneo_wallbullet::user_event(int n) {
    // Only the front face hurts.
    if (n == 5 && active != 1) return;
    obj_jneo_attackbullet::user_event(n);
}

void obj_jneo_staticwall::create() {
    obj_jneo_wallbullet::create();
    sprite_index = spr("spr_jneo_bullet_box");
    image_xscale = 1.25;
    image_yscale = 1.6;
    cap = 1;
}

// Caps stand at vy + 70 and vy + 270, outside the in_reach band, so the parent's test would ignore
// every shot. This one also works on the back face.
void obj_jneo_staticwall::shot_hit(obj_yheart_shot& s) {
    if (s.is_alive() && !ffa::is_big(s)) ffa::spend(s);
}
