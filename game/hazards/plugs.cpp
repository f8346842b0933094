/*
 * Runs the electric field hazards: a plug that lunges at the player and is reeled back, and a
 * hanging plug whose sparks fall and split into floor waves. Each step() moves through small
 * states held in con, with timers counted in steps. The hanging plug creates a spark, and the
 * spark creates two waves where it lands and then destroys itself. Charge times and glints draw
 * from separate random streams, not from the shared one.
 */
#include "game/hazards/plugs.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/hazards/solids.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_wallplug) {}
VEL_REGISTER(obj_hangplug) {}
VEL_REGISTER(obj_hangplug_spark) {}
VEL_REGISTER(obj_hangplug_sparkwave) {}

namespace {

bool in_east_4f_c() { return eng::world().room() == ow::room_index_by_name("room_dw_mansion_east_4f_c"); }
// Only sideways movement counts; walking straight up or down reads as standing still. A missing
// player is accepted.
bool walked(const obj_mainchara* p) { return p && p->x != p->xprevious; }

// The sparks' glints are looks alone, from a stream of their own.
eng::RandomStream glints{0x6117E5ull};

// A sound that a group of hazards plays once: silent while it already plays.
void sound_once(const char* name, double gain, double pitch) {
    if (eng::sound_is_playing(int(snd_find(name)))) return;
    ow::sound_x(name, gain, pitch);
}

}  // namespace

// ---- Wall plug ----

void obj_wallplug::create() {
    // The anchor that the plug returns to and that its cable is drawn from.
    basex = x;
    basey = y;
    target = 3;
    damage = 20;
    active = 1;
    destroyoffscreen = 0;
    tolerance = 0;
    sprite_index = eng::sprite_find("spr_ch2_gimmick_wallplug");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = 5000;
}

// Starts a lunge from rest, or straight from the end of a return. It resets the state that step()
// counts with, so callers need only give the aim and the animation speed.
void obj_wallplug::lunge(double tx, double ty, double anim) {
    con = 1;
    sprite_index = eng::sprite_find("spr_ch2_gimmick_wallplug_attack");
    obj_mainchara* p = player();
    // image_angle turns the sprite toward the aim, so a target on the left needs a vertical flip
    // to stay upright.
    image_yscale = p && p->x < x ? -2 : 2;
    image_speed = anim;
    eggtimer = eggcon = 0;
    image_index = 0;
    const double d = eng::point_direction(x, y, tx, ty);
    image_angle = d;
    motion_set(d, 4);
    timer = 0;
    lerped = 0;
}

void obj_wallplug::step() {
    obj_mainchara* p = player();
    if (!p) return;
    if (con == 0) {
        const double vx = camerax();
        // The idle count runs while the plug is in view and the player isn't moving sideways.
        // Walking pauses it without clearing it; a lunge clears it.
        if (x >= vx + 40 && x <= vx + 600 && !walked(p) && eggcon == 0) {
            eggtimer += 1;
            if (eggtimer >= 600) eggtimer = 0, eggcon = 1;
        }
        // image_speed is 0 at rest, so the frame is advanced by hand, a tenth a step, until it
        // passes 10.
        if (eggcon == 1 && image_index <= 10) image_index += 0.1;
        // Height is ignored: with the plug at x 400, a player anywhere from x 240 to 540 sets it
        // off.
        if (p->x + 10 >= x - 150 && p->x + 10 <= x + 150) lunge(p->x + 10, p->y + 20, 0.2);
    } else if (con == 1) {
        timer += 1;
        if (timer == 1) ow::sound("snd_wallplug_lunge");
        // Speed climbs from 4 to 28 over twelve steps, a reach of about 200 px.
        if (timer >= 1 && timer <= 12) set_speed(speed() + 2);
        if (timer >= 13) {
            set_speed(0);
            // Taken anew on each step, even during the return. Each blend below therefore starts
            // from the current place, and the gap left shrinks by the factor 1 - k.
            curx = x;
            cury = y;
        }
        if (timer >= 16) {
            // Runs 0.02, 0.042, 0.0662 and so on, reaching 1 on the 19th step: a slow start and
            // then a snap home.
            lerped = lerped + lerped / 10 + 0.02;
            const double k = std::min(lerped, 1.0);
            x = curx + (basex - curx) * k;
            y = cury + (basey - cury) * k;
            if (lerped >= 1) {
                x = basex;
                y = basey;
                image_index = 0;
                image_speed = 0;
                con = 0;
                image_yscale = 2;
                eggtimer = eggcon = 0;
                // A player still in range is attacked again without a rest. This must come after
                // the resets above, because lunge() sets con back to 1.
                if (p->x + 10 >= x - 150 && p->x + 10 <= x + 150)
                    lunge(p->x + 20, p->y + 35, 0.5);
                else
                    sprite_index = eng::sprite_find("spr_ch2_gimmick_wallplug");
            }
        }
    }
}

void obj_wallplug::draw() {
    if (con == 0) {
        // The angle of the last lunge is still in image_angle, so the resting plug is drawn with 0
        // instead.
        eng::draw_sprite_ext(sprite_index, image_index, x, y, 2, 2, 0, image_blend, image_alpha);
        return;
    }
    const int bead = eng::sprite_find("spr_ch2_gimmick_wallplug_ball");
    // Beads sit at tenths of the way from the anchor, 0 to 9; the plug itself forms the end.
    for (int i = 0; i < 10; ++i)
        eng::draw_sprite_ext(bead, 0, basex + (x - basex) * i / 10, basey + (y - basey) * i / 10, 2, 2, 0,
                             image_blend, image_alpha);
    draw_self();
}

// ---- Hanging plug ----

void obj_hangplug::create() {
    basex = x;
    basey = y;
    charge_ = placed_stream(*this, 0x4A960000ull);
    const bool fast = in_east_4f_c();
    chargetime = fast ? 100 : 150;
    timerbtarget = fast ? 8 : 15;
    // A random phase keeps neighbouring plugs from bobbing together. Both values come from one
    // stream, so swapping the two draws would change each plug's pattern.
    siner = charge_.random_range(0, 460);
    // Starts at 130 to 150 against a target of 150, or 80 to 100 against 100 in the fast room, so
    // the first discharge is at most about 20 steps off.
    timer = 130 + charge_.random_range(0, 20) - (fast ? 50 : 0);
    sprite_index = eng::sprite_find("spr_ch2_gimmick_hangplug");
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

void obj_hangplug::step() {
    siner += 1;
    depth = 9000;
    // Sways 3 px either side of basey, one cycle in about 440 steps.
    y = basey + 3 * std::sin(siner / 70);
    obj_mainchara* p = player();
    active = p && p->x >= x - 300 && p->x <= x + 300 ? 1 : 0;
    // Out of range, the picture resets but con and both timers are kept, so the charge resumes
    // where it stopped.
    if (active == 0) {
        image_index = 0;
        image_speed = 0;
        return;
    }
    if (decorative == 1) return;
    if (con == 0) {
        timer += 1;
        // Walking sideways doubles the charge rate: 150 counts take 75 steps instead of 150.
        if (walked(p)) timer += 1;
        const double vx = camerax();
        // The plug must also be fully within the view's width. Until it is, timer runs on past the
        // target and the charge starts as soon as it fits.
        if (timer >= chargetime && x >= vx && x <= vx + 640 - sprite_width()) {
            con = 1;
            image_speed = 0.25;
            timerb = 0;
        }
    } else if (con == 1) {
        timerb += 1;
        if (timerb == timerbtarget) {
            sound_once("snd_hangplug_discharge", 0.6, 1);
            image_index = 0;
            image_speed = 0;
            timerb = 0;
            con = 0;
            // Restarts between -30 and 45, or -30 and 20 in the fast room. The next charge is thus
            // 105 to 180 steps away, or 80 to 130, for a player standing still.
            timer = charge_.random_range(0, chargetime / 2) - 30;
            // Placed from basey rather than y, so the bob doesn't shift where the spark falls.
            auto* s = eng::instance_create<obj_hangplug_spark>(basex + 22, basey + 190);
            s->depth = depth - 1;
        }
    }
}

void obj_hangplug::draw() {
    draw_self();
    const int ext = eng::sprite_find("spr_ch2_gimmick_hangplug_extension");
    // Stacks the cord upward in 40 px pieces, the last one 760 px above the plug.
    for (int i = 0; i < 20; ++i)
        eng::draw_sprite_ext(ext, image_index, x, y - 40 * i, 2, 2, 0, image_blend, image_alpha);
}

// ---- Spark ----

void obj_hangplug_spark::create() {
    basey = y;
    target = 3;
    damage = 18;
    active = 1;
    destroyoffscreen = 1;
    tolerance = 80;
    sprite_index = eng::sprite_find("spr_ch2_gimmick_hangplug_spark");
    image_xscale = image_yscale = 2;
    scr_depth(*this);
}

void obj_hangplug_spark::step() {
    scr_depth_alt(*this);
    timer += 1;
    // Blinks in place for 15 steps as a warning before it falls.
    if (timer <= 15) {
        flashtimer += 1;
        image_alpha = std::fabs(std::cos(flashtimer / 2));
    }
    if (timer == 15) {
        image_alpha = 1;
        // The fall multiplies the speed, so it needs a start above zero.
        set_vspeed(0.1);
        sound_once("snd_spark_fall", 0.6, 2);
        con = 1;
    }
    if (con == 1) {
        const bool fast = in_east_4f_c();
        // The cap applies before the factor, so the top speed is 14 * 1.5 = 21, or 18 * 1.6 = 28.8
        // in the fast room.
        set_vspeed(std::min(speed(), fast ? 18.0 : 14.0) * (fast ? 1.6 : 1.5));
        if (y >= basey + fallAmount) {
            // A fast step can overshoot the floor, so the spark is put back on the landing line
            // before the waves take its position.
            y = basey + fallAmount;
            con = 2;
        }
    }
    if (con == 2) {
        const double h = sprite_height() / 2;
        auto* a = eng::instance_create<obj_hangplug_sparkwave>(x, y - h);
        a->dir = "left";
        auto* b = eng::instance_create<obj_hangplug_sparkwave>(x, y - h);
        b->dir = "right";
        ow::sound_x("snd_spark_land", 0.3, 1.5);
        instance_destroy();
    }
}

void obj_hangplug_spark::draw() {
    // Grows as the spark nears the floor, making the ellipse wider and less transparent. With
    // basey at 300 it goes from 300/490, about 0.61, to 460/490, about 0.94.
    const double a = y / (basey + 190);
    const double hw = sprite_width() / 2;
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(a / 4);
    eng::draw_ellipse(x - a * hw, basey + 140 - 6 * a, x + a * hw, basey + 120 + 6 * a, false);
    eng::draw_set_alpha(1);
    // Closes a quarter of the gap to full size on each draw: 0.25, 0.4375, 0.578.
    scaler += (1 - scaler) * 0.25;
    const int glow = eng::sprite_find("spr_ch2_gimmick_hangplug_spark_clean");
    for (int k = 0; k < 5; ++k)
        eng::draw_sprite_ext(glow, glints.irandom_range(0, 3), x, y - 40, 2 * scaler, 2 * scaler,
                             33 * glints.irandom_range(0, 8), eng::c_white, 0.4);
    auto* g = eng::instance_create<obj_afterimage_grow>(x, y - 40);
    g->sprite_index = glow;
    g->image_xscale = g->image_yscale = 2;
    g->xrate = g->yrate = -0.2;
    g->image_angle = 33 * glints.irandom_range(0, 8);
    g->image_alpha = 0.8;
    g->depth = depth + 1;
}

// ---- Floor wave ----

void obj_hangplug_sparkwave::create() {
    target = 3;
    damage = 18;
    active = 1;
    destroyoffscreen = 1;
    tolerance = 80;
    sprite_index = eng::sprite_find("spr_ch2_gimmick_hangplug_sparkwave");
    image_yscale = 0.1;
}

void obj_hangplug_sparkwave::step() {
    scr_depth_alt(*this);
    // dir is assigned after create() has run, so everything that depends on it waits for the first
    // step.
    if (init == 0) {
        init = 1;
        deshspeed = dir == "left" ? -12 : 12;
        // A small start, because the speed grows by half each step; it reaches 12 after twelve
        // steps and the clamp trims the excess.
        set_hspeed(deshspeed < 0 ? -0.1 : 0.1);
        image_xscale = deshspeed < 0 ? 2 : -2;
        image_alpha = 0;
    }
    auto* trail = eng::instance_create<obj_afterimage>(x + deshspeed, y);
    trail->sprite_index = sprite_index;
    trail->image_index = image_index;
    trail->image_xscale = image_xscale;
    trail->image_yscale = image_yscale;
    trail->image_alpha = image_alpha / 2;
    trail->fadeSpeed = 0.15;
    trail->depth = depth + 10;
    if (std::fabs(hspeed()) < std::fabs(deshspeed)) set_hspeed(hspeed() * 1.5);
    set_hspeed(std::clamp(hspeed(), -12.0, 12.0));
    if (con == 0) {
        image_alpha = image_yscale / 2;
        // Rises from 0.1 to full height in twelve steps, with the opacity following the height.
        image_yscale *= 1.3;
        if (image_yscale >= 2) image_yscale = 2, con = 1;
    }
    const double w = image_xscale < 0 ? -sprite_width() : sprite_width();  // negative while mirrored
    const double rw = eng::world().room_width();
    // Ends at a solid, or once it is a full sprite width beyond either side of the room. fadeaway
    // stays set, so passing the solid doesn't bring the wave back.
    if (eng::place_meeting<obj_solidenemy>(*this, x, y) || x > rw + w || x < -w) {
        active = 0;
        fadeaway = 1;
    }
    if (fadeaway == 1) {
        // At full height the fade takes about nine steps, during which the wave is seen but no
        // longer active.
        image_alpha *= 0.6;
        active = 0;
        if (image_alpha <= 0.01) instance_destroy();
    }
}
