/*
 * Drives the objects a search window produces: gun, flail, dog, confetti and picture. The four
 * results first play a loading countdown, then act, and they pause while the buffering check holds
 * them. The gun and the flails count loading down in draw() and wait for it in step(), so both
 * calls are needed to get them going; the dog and the picture count it in step(). Gun and flails
 * also act on each other: a flail touching a gun calls smash(), which stalls the flails, and the
 * smashed gun later breaks them loose. parentwindow is the id used to close the window behind a
 * result.
 */
#include "game/bosses/queen/attacks/weapons.h"

#include <cmath>
#include <string>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/present/heart.h"
#include "game/bosses/queen/attacks/buffer.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/bosses/queen/attacks/search.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/easing.h"
#include "game/util/geometry.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_queen_search_gun) {}
VEL_REGISTER(obj_queen_search_flail) {}
VEL_REGISTER(obj_queen_search_bdog) {}
VEL_REGISTER(obj_confetti) {}
VEL_REGISTER(obj_queen_search_image) {}

namespace {

// Tint of a result while it loads; gun and flail blend from it to white over the first ten ticks
// of timer.
constexpr eng::Color search_green = 9034033;

void small_shake() {
    // Reuses a shake that is already running, so repeated impacts do not stack several shakers.
    obj_shake* s = eng::find<obj_shake>();
    if (!s) s = eng::world().create<obj_shake>(0, 0);
    s->shakex = 2;
    s->shakey = 2;
}


// (dx, dy) turned by `angle` degrees, counterclockwise on screen.
void turned(double dx, double dy, double angle, double& ox, double& oy) {
    // Screen y grows downward, hence the signs: (64, -20) turned by 90 becomes (-20, -64), a point
    // that was to the right and is now above.
    ox = dx * eng::dcos(angle) + dy * eng::dsin(angle);
    oy = -dx * eng::dsin(angle) + dy * eng::dcos(angle);
}

}  // namespace

void queen_close_window(double window) {
    // The lookup by id gives null when the window is gone, and then nothing happens.
    if (auto* w = eng::get<obj_queen_search_window>(int(window))) w->state = 5;
}

// ---- the gun -----------------------------------------------------------------------------------

void obj_queen_search_gun::create() {
    sprite_index = spr("spr_queen_search_gun");
    image_speed = 0;
    image_index = 3;
    image_blend = search_green;
    double bx, by;
    queen_link::box_centre(bx, by);
    // A gun right of the box centre is mirrored so that it faces the box. step() has to allow for
    // the mirroring wherever it turns an angle into a direction.
    flip = x > bx ? -1 : 1;
    image_xscale = flip;
}

void obj_queen_search_gun::close_window() {
    queen_close_window(parentwindow);
    instance_destroy();
}

// Works once per gun; a flail resting on it calls this again on later steps. timer is reused as
// the delay counted in step(), and the hitstun of 999 far outlasts that delay, so the flails hang
// still until the gun releases them.
void obj_queen_search_gun::smash() {
    if (smashed == 1) return;
    smashed = 1;
    timer = 0;
    eng::with<obj_queen_search_flail>([](obj_queen_search_flail& f) { f.hitstun = 999; });
}

void obj_queen_search_gun::volley() {
    // One random offset for the whole volley, so the spacing of the three beams stays exact: 5
    // below, on, and 5 above the base angle. Their angle changes are -1.6, 0 and 1.6, with signs
    // that match those offsets.
    const double base = shotdir + eng::random_range(-2, 2);
    for (int i = 0; i < 3; ++i) {
        auto* e = eng::world().create<obj_zipcoil_bullet_lasercircle>(muzzlex, muzzley);
        e->damage = damage;
        e->target = target;
        e->depth = depth - 1;
        e->my_angle = base - 5 + 5 * i;
        e->my_angle_change = (i - 1) * 1.6;
        e->my_speed = 4;
        e->my_accel = 0.4;
        e->my_length = 4;
    }
}

void obj_queen_search_gun::step() {
    // The aim is fixed on the first step, before loading ends, so a heart that moves afterwards is
    // not followed. With no heart found, the target stays at the point 24 below the gun.
    if (started == 0) {
        started = 1;
        double hx = x, hy = y + 24;
        if (queen_link::heart_at(hx, hy)) {
            hx += 8;
            hy += 8;
        }
        double a = eng::point_direction(x, y - 24, hx, hy);
        if (eng::exists<obj_queen_buffercontroller>()) {
            // While a buffer controller exists the shot is forced onto a diagonal. An angle of 60
            // rounds to 45 and stays; 100 rounds to 90, a multiple of 90, and becomes 45 or 135 at
            // random.
            a = std::round(a / 45) * 45;
            if (std::fmod(a, 90) == 0) a += eng::irandom(1) ? 45 : -45;
        }
        a = std::fmod(a, 360);
        // A mirrored sprite at angle 0 already points left, so the aim is stored relative to 180.
        // A target at 170 gives -10, and adding 180 when firing gives 170 back.
        if (flip == -1) {
            a = std::fmod(a - 180, 360);
            if (a > 180) a -= 360;
        }
        aim = a;
    }
    if (loading > 0) return;
    // Comes before the freeze check, so buffering does not hold up the last spade.
    if (smashed == 1) {
        timer += 1;
        if (timer >= 30) {
            double ox, oy;
            turned(64 * flip, -20, image_angle, ox, oy);
            auto* s = eng::world().create<obj_regularbullet>(x + ox, y + oy);
            s->sprite_index = spr("spr_spadebullet");
            s->damage = damage;
            s->target = target;
            const double d = image_angle + (flip == -1 ? 180 : 0);
            s->set_direction(d);
            s->image_angle = d;
            s->set_speed(12);
            // Moves only unbroken flails to state 1, so one already launched is not launched
            // again.
            eng::with<obj_queen_search_flail>([](obj_queen_search_flail& f) {
                if (f.broken == 0) f.broken = 1;
            });
            instance_destroy();  // its window stays open
        }
        return;
    }
    // While this returns true the step ends here, and the aiming and firing timers keep their
    // values.
    if (queen_buffer_freeze(*this, bufferstate)) return;
    if (timer < targetTime) {
        timer += 1;
        image_angle = aim * scr_ease_inout(timer / targetTime, -1);
        // Muzzle and shot direction are taken once, from the final angle, and serve all three
        // volleys.
        if (timer >= targetTime) {
            double ox, oy;
            turned(64 * flip, -20, image_angle, ox, oy);
            muzzlex = x + ox;
            muzzley = y + oy;
            shotdir = image_angle + (flip == -1 ? 180 : 0);
            // With the default m of 2, firing and the wait after it take 31 steps, which fits in
            // the 40 asked for here. With less of the turn left the gun closes without firing.
            shootcon = global.turntimer >= 40 ? 1 : 3;
        }
        return;
    }
    if (shootcon == 1) {
        // The decrement below runs in the firing step too, so a value of 5 gives a volley on steps
        // 1, 6 and 11. The third one switches to the closing wait of 20.
        if (shoottimer <= 0) {
            volley();
            shootcount += 1;
            shoottimer = 10 / m;
            if (shootcount >= 3) {
                shootcon = 2;
                shoottimer = 20;
            }
        }
        shoottimer -= 1;
    } else if (shootcon == 2) {
        if (shoottimer <= 0) close_window();
        shoottimer -= 1;
    } else if (shootcon == 3) {
        close_window();
    }
}

void obj_queen_search_gun::draw() {
    if (loading > 0) {
        // Loading from 9 down to 2 shows frames 3, 4, 5 and 6 for two draws each; the last draw
        // goes straight to the finished frame 0.
        image_index = 3 + std::floor((9 - loading) / 2);
        loading -= 1;
        if (loading <= 0) image_index = 0;
    } else if (bufferstate != 1) {
        // smash() sets timer back to 0, so a smashed gun turns green again and whitens once more.
        image_blend = eng::merge_colour(search_green, eng::c_white, std::min(1.0, timer / 10));
    }
    draw_self();
    if (bufferstate == 1) draw_buffer_wheel(x, y);
}

// ---- a flail -----------------------------------------------------------------------------------

void obj_queen_search_flail::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_search_flail");
    image_speed = 0;
    destroyonhit = 0;
    image_blend = search_green;
    image_xscale = image_yscale = 0.75;
    double bx, by;
    queen_link::box_centre(bx, by);
    // The direction from the box centre outward is kept as the starting angle of the swing; step()
    // reads it back with direction().
    set_direction(eng::point_direction(bx, by, x, y));
}

void obj_queen_search_flail::step() {
    // Runs once, then broken becomes 2 and step() stops writing x and y, which leaves the flail to
    // its speed and gravity. The speed 18 and gravity 0.75 are also arguments of the launch
    // helper, so they must be changed together.
    if (broken == 1) {
        set_speed(18);
        gravity = 0.75;
        gravity_direction = 270;
        set_direction(scr_getlaunchdirection(18, 636 - x, 0.75, 1));
        const double out = eng::point_direction(xstart, ystart, x, y);
        // The four chain links, at 0, 1/4, 1/2 and 3/4 of the way from the anchor, fly off
        // sideways as loose pieces.
        for (int i = 0; i < 4; ++i) {
            const double lx = eng::lerp(xstart, x, i / 4.0), ly = eng::lerp(ystart, y, i / 4.0);
            auto* piece = eng::world().create<obj_afterimage>(lx, ly);
            piece->sprite_index = sprite_index;
            piece->image_index = 1;
            piece->image_speed = 0;
            piece->image_blend = image_blend;
            piece->set_direction(out - 90 + eng::random_range(-15, 15));
            piece->set_speed(eng::random_range(2, 15));
            piece->gravity = 0.75;
        }
        broken = 2;
    }
    if (broken > 0) return;
    if (hitstun > 0) {
        hitstun -= 1;
        return;
    }
    if (queen_buffer_freeze(*this, bufferstate)) return;
    if (loading > 0) return;
    chainlength = std::min(40.0, chainlength + 1);
    const double c = std::min(30.0, chainlength);
    // The timer climbs by 2 to 140, then lengthstate latches and it falls by 1 a step. The radius
    // is twice that plus up to 30, capped at 180: it is full on step 38 and back down to 50 on
    // step 200, the last one that moves.
    if (lengthstate == 0 && lengthtimer < maxchainlength - 40) {
        lengthtimer += 2;
    } else {
        lengthstate = 1;
        lengthtimer -= 1;
    }
    if (timer < 400) {
        const double r = std::min(2 * lengthtimer + c, maxchainlength);
        // rotateposition grows by 0.5 a step, so the flail turns 4 degrees a step and goes round
        // in 90.
        const double a = 8 * rotateposition + direction();
        x = xstart + eng::lengthdir_x(r, a);
        y = ystart + eng::lengthdir_y(r, a);
    }
    // Tested after the move, at the new position. The hitstun this sets takes effect from the next
    // step.
    if (auto* g = eng::instance_place<obj_queen_search_gun>(*this, x, y)) g->smash();
    if (timer >= 400) {
        queen_close_window(parentwindow);
        instance_destroy();
        return;
    }
    timer += 2;
    rotateposition += 0.5;
}

void obj_queen_search_flail::draw() {
    if (loading > 0) {
        // Three draws each of frames 2, 3 and 4 as loading runs from 9 to 1.
        image_index = loading > 6 ? 2 : loading > 3 ? 3 : 4;
        loading -= 1;
        if (loading <= 0) image_index = 0;
        draw_self();
        return;
    }
    if (bufferstate != 1) image_blend = eng::merge_colour(search_green, eng::c_white, std::min(1.0, timer / 10));
    if (broken == 0) {
        // Far-off defaults keep the chain fully opaque when there is no heart.
        double hx = -9999, hy = -9999;
        if (queen_link::heart_at(hx, hy)) {
            hx += 8;
            hy += 8;
        }
        for (int i = 0; i < 4; ++i) {
            const double lx = eng::lerp(xstart, x, i / 4.0), ly = eng::lerp(ystart, y, i / 4.0);
            const double d = eng::point_distance(lx, ly, hx, hy);
            // Links fade out near the heart: invisible within 45 pixels, half visible at 122.5,
            // solid from 200.
            eng::draw_sprite_ext(sprite_index, 1, lx, ly, 0.75, 0.75, 0, search_green,
                                 eng::clamp((d - 45) / 155, 0, 1));
        }
        if (bufferstate != 1) {
            auto* t = eng::world().create<obj_buffer_afterimage>(x, y);
            t->sprite_index = sprite_index;
            t->image_index = 5;
            t->image_speed = 0;
            t->image_xscale = t->image_yscale = 0.75;
            t->image_blend = search_green;
            t->image_alpha = 0.5;
            t->depth = depth + 1;
        }
    }
    draw_self();
    if (bufferstate == 1) draw_buffer_wheel(x, y);
}

// ---- the birthday dog --------------------------------------------------------------------------

void obj_queen_search_bdog::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_search_bdog");
    image_speed = 0;
    destroyonhit = 0;
    double bx, by;
    queen_link::box_centre(bx, by);
    side = x < bx ? -1 : 1;
    set_direction(eng::point_direction(bx, by, x, y));
    for (int i = 0; i < 36; ++i) {
        auto* c = eng::world().create<obj_confetti>(x, y);
        // One piece in each 10 degree slice, so the burst is even yet not regular. The random
        // depth puts some pieces in front of the dog and some behind.
        c->set_direction(10 * i + eng::random(10));
        c->depth = depth + (eng::irandom(1) ? 1 : -1);
    }
}

void obj_queen_search_bdog::step() {
    // impactframe takes the value of timer before its increment, so the message comes on the step
    // after the impact. errorshown keeps it to a single time.
    if (impactframe >= 0 && errorshown == 0 && timer > impactframe) {
        errorshown = 1;
        std::string text;
        for (int i = 0; i < 12; ++i) text += "BIRTHDAY OVERFLOW ";
        eng::platform_show_error(text);
    }
    if (queen_buffer_freeze(*this, bufferstate)) return;
    if (loading > 0) {
        loading -= 1;
        return;
    }
    if (timer < 162) {
        // The spiral widens by 1.9 and turns by 10 degrees a step, mirrored by side. The radius is
        // 305.9 at tick 161, then the impact branch puts it at 340 at once.
        const double r = std::min(1.9 * timer, 340.0);
        const double a = 10 * side * timer + direction();
        x = xstart + eng::lengthdir_x(r, a);
        y = ystart + eng::lengthdir_y(r, a);
    } else if (timer == 162) {
        const double a = 10 * side * 162 + direction();
        x = xstart + eng::lengthdir_x(340, a);
        y = ystart + eng::lengthdir_y(340, a);
        small_shake();
        snd_play(snd_find("snd_impact"));
        auto* boom = eng::world().create<obj_animation>(x, y);
        boom->sprite_index = spr("spr_realisticexplosion");
        boom->image_index = 3;
        boom->depth = depth - 4;
        impactframe = timer;
    }
    timer += 1;
}

void obj_queen_search_bdog::draw() {
    // The two frames alternate every 4 ticks, and every 2 once timer passes 80.
    const double every = timer > 80 ? 2 : 4;
    image_index = std::fmod(std::floor(timer / every), 2);
    for (int i = 0; i < 4; ++i)
        eng::draw_sprite_ext(sprite_index, 2, eng::lerp(xstart, x, i / 4.0), eng::lerp(ystart, y, i / 4.0), 1, 1, 0,
                             image_blend, image_alpha);
    // The amount added grows with timer, so the spin speeds up. It advances in draw() and stops
    // while buffering.
    if (timer > 0 && bufferstate != 1) spin += timer / 6;
    image_angle = spin;
    draw_self();
    eng::draw_sprite_ext(sprite_index, 3, x, y - 12, 1, 1, image_angle, image_blend, image_alpha);
    if (loading <= 0 && bufferstate != 1) {
        auto* t = eng::world().create<obj_buffer_afterimage>(x, y);
        t->sprite_index = sprite_index;
        t->image_index = image_index;
        t->image_speed = 0;
        t->image_angle = image_angle;
        t->image_alpha = 0.5;
        t->depth = depth + 1;
    }
}

// ---- confetti ----------------------------------------------------------------------------------

void obj_confetti::create() {
    sprite_index = spr("spr_confetti");
    set_speed(eng::random_range(10, 30));
    friction = 2;
    // 30 pi is one full period of the sway sin(k / 15), so the pieces start at random points of
    // it.
    k = eng::random(30 * eng::pi);
    static constexpr eng::Color colours[] = {16733525, 5635925, 5592575, 16776960, 4235519};
    image_blend = colours[eng::irandom(4)];
}

void obj_confetti::step() {
    // The burst brakes hard, then eases below speed 5. Below 2 the fall builds up to 2 pixels a
    // step; the sway is scaled by fall, so it starts with it.
    if (speed() < 5) friction = 0.4;
    if (speed() < 2) fall = scr_movetowards(fall, 2, 0.1);
    k += 1;
    y += fall;
    x += std::sin(k / 15) * fall / 2;
    image_speed = 1 + speed() / 15;
}

// ---- the picture -------------------------------------------------------------------------------

void obj_queen_search_image::step() {
    // Fills in the sprite only when none is set, so one chosen by the creator is kept.
    if (sprite_index < 0) sprite_index = spr("spr_queen_search_image");
    image_speed = 0;
    if (loading > 0) {
        loading -= 1;
        image_index = loading < 3 ? 4 : loading < 6 ? 3 : 2;
        if (loading <= 0) image_index = 0;
        return;
    }
    if (scr_queen_buffercheck()) return;
    // Cycles through 0 to 7, four steps for each of the two frames.
    animtimer = std::fmod(animtimer + 1, 8);
    image_index = animtimer < 4 ? 0 : 1;
}
