/*
 * Stalls the fight as if it were a video loading. The controller counts down to one stall, holds
 * it for a set time and stutters the music meanwhile; its `buffering` runs from 0 (waiting) to 1
 * (stalled) to 2 (over). The other objects here poll scr_queen_buffercheck() each step and freeze
 * or resume themselves, so no list of frozen objects is kept.
 */
#include "game/bosses/queen/attacks/buffer.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/color.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/heal.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_buffercontroller) {}
VEL_REGISTER(obj_queen_bufferbullet) {}
VEL_REGISTER(obj_queen_bananabullet) {}
VEL_REGISTER(obj_buffer_afterimage) {}
VEL_REGISTER(obj_buffer_tempeffect) {}

// False without a controller, so removing it in mid-stall releases everything.
bool scr_queen_buffercheck() {
    const auto* b = eng::find<obj_queen_buffercontroller>();
    return b && b->buffering == 1;
}

// For objects that keep their own state: true tells the caller to hold still this step. Colour
// changes only on entering and leaving, and leaving sets white, not the earlier blend. The state
// ends at 2, and a new stall can still take it back to 1.
bool queen_buffer_freeze(eng::Instance& i, double& bufferstate) {
    if (scr_queen_buffercheck()) {
        if (bufferstate != 1) {
            bufferstate = 1;
            i.image_blend = eng::Color(queen_grey);
        }
        return true;
    }
    if (bufferstate == 1) {
        bufferstate = 2;
        i.image_blend = eng::c_white;
    }
    return false;
}

// All wheels read the controller's count, so they turn in step.
double queen_buffer_wheel_frame() {
    const auto* b = eng::find<obj_queen_buffercontroller>();
    return b ? std::fmod(b->bufferbar, 8) : 0;
}

void draw_buffer_wheel(double x, double y) {
    eng::draw_sprite_ext(spr("spr_queen_buffering"), queen_buffer_wheel_frame(), x, y, 1, 1, 0, eng::c_white, 1);
}

void obj_queen_buffercontroller::step() {
    const int song = int(global.batmusic[1]);
    if (buffering == 0) {
        bufferbar += 1;
        // Saved 15 steps before the stall, and each rewind below comes 15 steps apart, so the same
        // last stretch of song repeats. With a delay of 60 the position is taken at 45; a duration
        // of 45 then rewinds at counts 0, 15 and 30.
        if (bufferbar == bufferdelay - 15) songtime = eng::sound_get_position(song);
        if (bufferbar == bufferdelay) {
            bufferbar = 0;
            buffering = 1;
        }
    } else if (buffering == 1) {
        if (std::fmod(bufferbar, 15) == 0) eng::sound_set_position(song, songtime);
        bufferbar += 1;
        if (bufferbar == bufferduration) buffering = 2;
    }
}

void obj_queen_buffercontroller::draw() {
    if (buffering != 1) return;
    double bx, by;
    queen_link::box_centre(bx, by);
    eng::draw_set_colour(eng::Color(queen_grey));
    eng::draw_rectangle(bx - 65, by - 100, bx + 65, by - 90, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_text(bx - 65, by - 160, "Buffering...");
    // Right end of the fill, measured from the centre: 30 of 60 steps gives 0, a half-full bar. A
    // duration of 0 draws it full instead of dividing by zero.
    const double r = -65 + 130 * (bufferduration > 0 ? bufferbar / bufferduration : 1);
    eng::draw_rectangle(bx - 65, by - 100, bx + r, by - 90, false);
}

void obj_queen_bufferbullet::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_jpegbullet");
    destroyonhit = 1;
    image_xscale = image_yscale = 0.5;
    damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    grazepoints = 3;
    if (scr_queen_buffercheck()) destroyonhit = 0;  // made frozen: it waits like the rest
}

void obj_queen_bufferbullet::step() {
    const bool stall = scr_queen_buffercheck();
    if (bufferstate == 0 && stall) {
        image_blend = eng::Color(queen_grey);
        bufferstate = 1;
        // The speed is saved here and not in create(), so one assigned after creation is kept even
        // for a bullet made during a stall.
        originalspeed = speed();
        set_speed(0);
        destroyonhit = 0;
    } else if (bufferstate == 1 && !stall) {
        image_blend = eng::c_white;
        set_speed(originalspeed);
        bufferstate = 0;
        sprite_index = spr("spr_queen_jpegbullet");
        destroyonhit = 1;
    }
    // The age keeps counting through a stall, so a frozen bullet can reach its fade.
    timer += 1;
    if (fadeaway == 1 && timer >= 60) {
        image_alpha -= 0.1;
        if (image_alpha < 0) {
            instance_destroy();
            return;
        }
    }
    if (slowdown == 1 && speed() > 3) set_speed(speed() - 0.35);
}

void obj_queen_bufferbullet::draw() {
    draw_self();
    if (bufferstate == 1) draw_buffer_wheel(x, y);
}

void obj_queen_bananabullet::step() {
    const bool stall = scr_queen_buffercheck();
    if (bufferstate == 0 && stall) {
        image_blend = eng::Color(queen_grey);
        bufferstate = 1;
        originalspeed = speed();
        set_speed(0);
        image_speed = 0;
    } else if (bufferstate == 1 && !stall) {
        image_blend = eng::c_white;
        set_speed(originalspeed);
        bufferstate = 0;
        sprite_index = spr("spr_queen_jpegbullet");
        image_speed = 1;
        // Picked up during the stall: the heal held back by user_event is paid now.
        if (active == 0) {
            scr_bullet_heal(*this, damage);
            instance_destroy();
            return;
        }
    }
    timer += 1;
    if (fadeaway == 1 && timer >= 90) {
        image_alpha -= 0.1;
        if (image_alpha < 0) {
            instance_destroy();
            return;
        }
    }
    if (slowdown == 1 && speed() > 2) set_speed(speed() - 0.2);
}

void obj_queen_bananabullet::user_event(int n) {
    // `active` drops to 0 on a pickup during a stall, so touching the frozen item again cannot
    // heal twice.
    if (n != 5 || active != 1) return;
    if (scr_queen_buffercheck()) {
        active = 0;
        return;
    }
    scr_bullet_heal(*this, damage);
    instance_destroy();
}

void obj_buffer_afterimage::step() {
    if (scr_queen_buffercheck()) return;
    image_alpha -= 0.04;
    if (image_alpha < 0) instance_destroy();
}

void obj_buffer_tempeffect::step() {
    if (scr_queen_buffercheck()) {
        image_speed = 0;
        return;
    }
    image_speed = 1;
    init = 1;
    // The hold counts only steps outside a stall, and only after the animation has ended.
    if (animdone == 1) {
        timer += 1;
        if (timer >= endtime) instance_destroy();
    }
}

// The end of the burst sets the count to removal going; with no hold time it goes at once.
void obj_buffer_tempeffect::animation_end() {
    animdone = 1;
    image_speed = 0;
    image_index = image_number() - 1;
    if (endtime <= 0) instance_destroy();
}
