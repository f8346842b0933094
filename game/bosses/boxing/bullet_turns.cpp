/*
 * Runs two bullet attacks: a launcher that fires volleys of homing missiles, and a nozzle that
 * feeds a swinging line of flames. A controller does its frame in update(), called from draw(), or
 * from end_step() when drawing is off, and hands its damage and target to the bullets it creates.
 * Missiles then steer themselves towards the heart, while flames look up their nozzle by id and
 * take place and angle from it. A turn timer under 3 ends controllers and missiles, and the flames
 * go once their nozzle is gone.
 */
#include "game/bosses/boxing/bullet_turns.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/heart.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_bqueen_missle_controller) {}
VEL_REGISTER(obj_bqueen_missle_homing) {}
VEL_REGISTER(obj_bqueen_breath_controller) {}
VEL_REGISTER(obj_bqueen_breath) {}

namespace {

// This limit lies below the 4 tested in the missile's destroy(), so missiles removed at the turn's
// end make no burst.
bool turn_over() { return global.turntimer < 3; }

// A puff that grows and fades where it is made.
void puff(double x, double y, const char* sprite, double depth) {
    auto* p = eng::instance_create<obj_afterimage_grow>(x, y);
    p->sprite_index = spr(sprite);
    p->depth = depth;
}

}  // namespace

// ---- missiles ----

void obj_bqueen_missle_controller::create() {
    sprite_index = spr("spr_bqueen_missle_launcher");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    anchorx = x;
    anchory = y;
    start_depth = depth;
}

void obj_bqueen_missle_controller::end_step() {
    if (drawing_off()) update();
}

void obj_bqueen_missle_controller::draw() {
    update();
    if (is_alive()) eng::draw_sprite_ext(sprite_index, image_index, x - 2, y + 135, 2, 2, 0, eng::c_white, 1);
}

void obj_bqueen_missle_controller::update() {
    if (turn_over()) {
        instance_destroy();
        return;
    }
    introtimer += 1;
    if (introtimer == 15) image_speed = 0.4;
    if (image_index >= 2 && opened == 0) {
        opened = 1;
        image_index = 2;
        image_speed = 0;
        snd_play(snd_find("snd_bqueen_chamber_open"));
    }
    // A rattle that dies down over five frames: within 4 pixels of the anchor at t = 1, within 2
    // at t = 2. The early return holds back the firing clock until it is over.
    if (opened == 1 && openmisslechambertimer < 5) {
        openmisslechambertimer += 1;
        const double t = openmisslechambertimer;
        x = anchorx + 4 / t - eng::irandom(int(std::floor(8 / t)));
        y = anchory + 4 / t - eng::irandom(int(std::floor(8 / t)));
        return;
    }
    if (opened == 1) {
        x = anchorx;
        y = anchory;
        misslewaittimer += 1;
    }
    if (misslewaittimer < 1) return;
    if (con == 0) {
        timer += 1;
        if (timer >= 20) con = 1, timer = 0;
    }
    if (con != 1) return;
    timer -= 1;
    // The volley limit is 4 at the default difficulty of 1; after that the launcher just waits for
    // the turn to end.
    if (timer > 0 || shotcount >= 3 + difficulty) return;
    volleytimer -= 1;
    if (volleytimer > 0) return;
    volleycount += 1;
    volleytimer = 5;
    // Slots pass 5 frames apart. With volleytotal 6 the count uses slots 0 to 5, and the sixth
    // step past slot 0 ends the volley and starts a 15-frame pause.
    if (volleycount >= volleytotal) {
        timer = 15;
        volleycount = -1;
        shotcount += 1;
        return;
    }
    const int slot = eng::to_int(volleycount);
    if (slot == 3) return;  // the left place of the lower row stays empty
    const double mx = x + missilex[size_t(slot)], my = y + 16 + (slot >= 4 ? 20 : 0);
    const double snd = snd_find("snd_bqueen_missile_launch");
    snd_stop(snd);
    snd_play(snd);
    auto* m = eng::instance_create<obj_bqueen_missle_homing>(mx, my);
    static const double hs[] = {2, -2, 4, -4};
    m->set_vspeed(-6);
    m->set_hspeed(hs[eng::irandom(3)]);
    m->image_angle = m->direction();
    m->depth = start_depth;
    m->damage = damage;
    m->target = target;
    puff(mx, my, "spr_bqueen_smoke", start_depth - 1);
}

void obj_bqueen_missle_homing::create() {
    sprite_index = spr("spr_bqueen_missile");
    image_speed = 0;
    grazepoints = 3;
}

// Adds a pull towards the heart to the present velocity, so the missile curves instead of turning
// at once. The pull climbs by 0.2 a frame towards 2 for 12 frames, then sinks to 0.3: a sharp
// early turn, then a nearly straight flight that is easier to sidestep.
void obj_bqueen_missle_homing::step() {
    timer += 1;
    image_angle = direction();
    obj_heart* h = eng::find<obj_heart>();
    if (!h) {
        instance_destroy();
        return;
    }
    const double aim = eng::point_direction(x, y, h->x + 10, h->y + 10);
    double vx = hspeed() + eng::lengthdir_x(pull, aim), vy = vspeed() + eng::lengthdir_y(pull, aim);
    const double sp = std::hypot(vx, vy);
    // Both parts shrink by one factor, so the heading is kept: (12, 9) has length 15 and becomes
    // (8, 6).
    if (sp > 10) vx *= 10 / sp, vy *= 10 / sp;
    set_hspeed(vx);
    set_vspeed(vy);
    const double limit = timer <= 12 ? 2 : 0.3;
    pull = pull < limit ? std::min(pull + 0.2, limit) : std::max(pull - 0.2, limit);
    if (timer >= 60 || turn_over()) instance_destroy();
}

void obj_bqueen_missle_homing::destroy() {
    if (global.turntimer <= 4) return;  // the turn's end takes it quietly
    puff(x, y, "spr_bqueen_missile_burst", depth - 1);
    snd_play(snd_find("snd_bqueen_missile_blast"));
}

// ---- the breath ----

void obj_bqueen_breath_controller::create() {
    sprite_index = spr("spr_bqueen_breath_nozzle");
    image_speed = 0;
}

void obj_bqueen_breath_controller::end_step() {
    if (drawing_off()) update();
}

void obj_bqueen_breath_controller::draw() {
    update();
    if (is_alive()) eng::draw_sprite_ext(sprite_index, 0, x, y + 133, 2, 2, 0, eng::c_white, 1);
}

void obj_bqueen_breath_controller::sway() {
    siner += 0.28 * amplitude + 0.2;
    amplitude = amplitude < maxamplitude ? std::min(amplitude + 0.03, maxamplitude) : amplitude;
}

void obj_bqueen_breath_controller::update() {
    if (turn_over()) {
        instance_destroy();
        return;
    }
    if (introtimer == 0) {
        // Winds the swing forward 34 steps in the first frame, so it starts at full width. With
        // the defaults siner ends near 12 and place1 at about 306 degrees; that angle then holds
        // for 36 frames, until introtimer has passed 70.
        for (int i = 0; i < 34; ++i) sway();
        introtimer = 35;
    } else {
        if (introtimer < 35 || introtimer > 70) sway();
        if (introtimer <= 70) introtimer += 1;
    }
    place1 = 270 + 40 * amplitude * std::sin(siner / 6);
    timer += 1;
    if (timer > 9) {
        bulletcount += 1;
        // The last beat of a group fires nothing: a bulletcountmax of 4 gives three flames 5
        // frames apart, then 12 frames until the next group's first.
        if (bulletcount == bulletcountmax) {
            timer = 3;
            bulletcount = 0;
            static const double next[] = {2, 3, 4};
            bulletcountmax = next[eng::irandom(2)];
        } else {
            timer = 5;
            auto* b = eng::instance_create<obj_bqueen_breath>(x, y);
            b->nozzle = id;
            b->damage = damage;
            b->target = target;
            b->image_angle = place1;
            puff(x, y, "spr_bqueen_flame", depth - 1);
            snd_play_pitch(snd_find("snd_bqueen_breath_launch"), eng::random_range(0.5, 1.5));
        }
    }
}

void obj_bqueen_breath::create() {
    sprite_index = spr("spr_bqueen_flame");
    image_speed = 0;
    image_xscale = 0.25;
    image_yscale = 0.5;
    grazepoints = 3;
}

// Flames of one nozzle share its present angle and differ in dist, so the whole line swings
// stiffly instead of each flame keeping its launch direction.
void obj_bqueen_breath::step() {
    auto* n = eng::get<obj_bqueen_breath_controller>(int(nozzle));
    if (!n) {
        instance_destroy();
        return;
    }
    dist += 6;
    x = n->x + eng::lengthdir_x(dist, n->place1);
    y = n->y + eng::lengthdir_y(dist, n->place1);
    image_angle = n->place1;
    image_xscale = image_xscale + 0.02;
    image_yscale = image_yscale + 0.02;
    const int sp = sprite_index;
    const double fr = image_index, xs = image_xscale, ys = image_yscale, ang = image_angle, a = image_alpha / 3;
    eng::world().create<obj_afterimage>(x, y, [&](obj_afterimage& t) {
        t.sprite_index = sp;
        t.image_index = fr;
        t.image_xscale = xs;
        t.image_yscale = ys;
        t.image_angle = ang;
        t.image_alpha = a;
        t.fadeSpeed = 0.1;
    });
    if (y >= cameray() + 300) {
        image_alpha -= 0.1;
        if (image_alpha <= 0) instance_destroy();
    }
}
