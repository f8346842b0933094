/*
 * Drives a search window, a gun and the laser it fires, a spiralling flail, breakable junk, a
 * bouncing card and a blinking head. The gun creates the laser and hands over its damage and
 * target, which the laser copies on to two hidden helper bullets. Flail and junk share
 * throw_spades, and junk reaches back into the flails by setting their hitstun. The gun, laser and
 * flail test for a buffer freeze before they advance, so their timers hold during it. The window
 * and the head advance in draw, not in step, so extra or skipped draw calls change their timing.
 */
#include "game/bosses/queen/attacks/older.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/bosses/queen/attacks/buffer.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/mansion/nibbet_bullets.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/util/easing.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_queen_search_window_old) {}
VEL_REGISTER(obj_queen_search_gun_old) {}
VEL_REGISTER(obj_queen_search_laser) {}
VEL_REGISTER(obj_queen_search_flail_old) {}
VEL_REGISTER(obj_queen_search_junk) {}
VEL_REGISTER(obj_queen_solitaire) {}
VEL_REGISTER(obj_queen_blowinghead) {}
VEL_REGISTER(obj_wireframe_test) {}

namespace {

// Reuses a shake that is already running, so strikes close together do not stack several obj_shake
// instances.
void small_shake() {
    obj_shake* s = eng::find<obj_shake>();
    if (!s) s = eng::world().create<obj_shake>(0, 0);
    s->shakex = 2;
    s->shakey = 2;
}

// Four spades thrown up and to the side `s`, as a strike or a smashed piece of junk throws them.
void throw_spades(double x, double y, double s, double speed, double damage, double target) {
    for (int i = 0; i < 4; ++i) {
        auto* b = eng::world().create<obj_regularbullet>(x, y);
        b->sprite_index = spr("spr_spadebullet");
        b->updateimageangle = 1;
        b->gravity = 0.75;
        // irandom includes its upper bound: with s = 1 the first spade leaves at 65 to 75 degrees
        // and the last at 95 to 105, and s = -1 mirrors that about 90.
        b->set_direction(90 + s * (-25 + 10 * i + eng::irandom(10)));
        b->set_speed(speed);
        b->image_angle = b->direction();
        // A negative damage or target leaves the spade with the value it was created with.
        if (damage >= 0) b->damage = damage;
        if (target >= 0) b->target = target;
    }
}


}  // namespace

// ---- the first window --------------------------------------------------------------------------

void obj_queen_search_window_old::create() {
    state = 0;
    image_xscale = image_yscale = 0;
}

// State 0 is handled here and returns before the base's draw, whose own state 0 would stretch the
// window from other proportions. Growth takes five draws of 0.2.
void obj_queen_search_window_old::draw() {
    if (state == 0) {
        sprite_index = spr("spr_queen_search_window");
        image_xscale = std::min(1.0, image_xscale + 0.2);
        image_yscale = image_xscale;
        if (image_xscale >= 1 - 1e-9) {
            image_xscale = image_yscale = 1;
            image_index = 1;
            // State 1 is the base's typing stage. From -10 the text stays empty for a while, as
            // the base clamps a negative letter count to 0.
            timer = -10;
            state = 1;
        }
        draw_self();
        return;
    }
    if (state == 2 && (search == 1 || search == 2 || search == 3)) {
        if (search == 1) {
            auto* g = static_cast<obj_queen_search_gun*>(
                scr_bullet_create(*this, x, y + 12, obj_queen_search_gun::static_type()));
            g->parentwindow = id;
        } else if (search == 2) {
            auto* f = static_cast<obj_queen_search_flail*>(
                scr_bullet_create(*this, x, y, obj_queen_search_flail::static_type()));
            f->parentwindow = id;
        } else {
            auto* im = eng::world().create<obj_queen_search_image>(x, y);
            im->parentwindow = id;
        }
        state = 3;
    }
    obj_queen_search_window_bday::draw();
}

// ---- the older gun -----------------------------------------------------------------------------

void obj_queen_search_gun_old::create() {
    // The base's create must run first, since the lines after it overrule some of its settings.
    // Aiming here gives step an angle for its first turn.
    obj_queen_search_gun::create();
    targetTime = 45;
    image_blend = eng::c_white;
    started = 1;  // it takes its own aim
    take_aim();
}

// Picks the next angle and restarts the turn. One time in three it aims at the heart, if there is
// one, and otherwise at a point up to 50 px from the box centre on each axis.
void obj_queen_search_gun_old::take_aim() {
    double bx, by;
    queen_link::box_centre(bx, by);
    double tx = bx + eng::random_range(-50, 50), ty = by + eng::random_range(-50, 50);
    double hx, hy;
    if (eng::irandom(2) == 0 && queen_link::heart_at(hx, hy)) {
        tx = hx;
        ty = hy;
    }
    const double step = eng::exists<obj_queen_buffercontroller>() ? 45 : 15;
    // Snaps to the nearest step: with a step of 15, 52 degrees becomes 45. Multiples of 90 are
    // then pushed one step off, because a level or upright beam would bounce back along its own
    // path.
    double a = std::round(eng::point_direction(x, y - 24, tx, ty) / step) * step;
    if (std::fmod(a, 90) == 0) a += eng::irandom(1) ? step : -step;
    a = std::fmod(a, 360);
    // The added turn makes the gun spin before it settles. With flip = -1 the muzzle is on the
    // left, so the aim is half a turn off: a = 135 gives -405, and step adds 180 to reach -225,
    // which wraps to 135 again.
    aim = flip == 1 ? a + 360 : a - 540;
    timer = 0;
}

// Turns for targetTime steps, fires on the last one, waits 15 and aims again, so a targetTime of
// 45 means a shot every 60 steps. Loading and the freeze return before the timers and only delay
// the cycle.
void obj_queen_search_gun_old::step() {
    if (loading > 0) return;
    if (smashed == 1) {
        obj_queen_search_gun::step();
        return;
    }
    if (queen_buffer_freeze(*this, bufferstate)) return;
    if (timer < targetTime) {
        timer += 1;
        image_angle = aim * scr_ease_inout(timer / targetTime, -1);
        if (timer >= targetTime) {
            // Rotates the muzzle offset with the sprite, y pointing down. With flip = 1, angle 0
            // gives (x + 64, y - 20) and angle 90 gives (x - 20, y - 64).
            const double ox = 64 * flip, oy = -20;
            muzzlex = x + ox * eng::dcos(image_angle) + oy * eng::dsin(image_angle);
            muzzley = y - ox * eng::dsin(image_angle) + oy * eng::dcos(image_angle);
            shotdir = image_angle + (flip == -1 ? 180 : 0);
            auto* l = eng::world().create<obj_queen_search_laser>(muzzlex, muzzley);
            l->set_direction(eng::wrap_angle(shotdir));
            if (damage >= 0) l->damage = damage;
            if (target >= 0) l->target = target;
            waittimer = 15;
        }
        return;
    }
    waittimer -= 1;
    if (waittimer <= 0) take_aim();
}

// ---- the bouncing laser ------------------------------------------------------------------------

void obj_queen_search_laser::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_thrash_laser_hitbox");
    image_yscale = 0.25;
    image_xscale = 0;
    destroyonhit = 0;
    // A bent beam needs up to three collision shapes: the laser itself covers the leg at the head,
    // and these invisible bullets cover the two behind it.
    for (double& h : hitbox) {
        auto* b = eng::world().create<obj_regularbullet>(0, 0);
        b->sprite_index = sprite_index;
        b->visible = false;
        b->destroyonhit = 0;
        b->wall_destroy = 0;
        b->image_xscale = 0;
        b->image_yscale = 0.25;
        h = b->id;
    }
}

// The helpers are separate instances and would outlive the laser. Looking them up by id skips one
// that has already gone.
void obj_queen_search_laser::destroy() {
    for (double h : hitbox)
        if (auto* b = eng::get<eng::Instance>(int(h))) b->instance_destroy();
}

// Takes the walls once, 8 px inside the box: a box 150 wide at x = 320 gives 253 and 387. Later
// changes to the box do not move them.
void obj_queen_search_laser::start() {
    started = 1;
    if (const obj_growtangle* b = eng::find<obj_growtangle>()) {
        left = b->x - b->sprite_width() / 2 + 8;
        right = b->x + b->sprite_width() / 2 - 8;
        top = b->y - b->sprite_height() / 2 + 8;
        bottom = b->y + b->sprite_height() / 2 - 8;
    } else {
        left = camerax() + 250;
        right = camerax() + 390;
        top = cameray() + 100;
        bottom = cameray() + 240;
    }
    // With all bends at the starting point the beam has no length, so it grows out of the muzzle
    // as the head moves away.
    bx.fill(x);
    by.fill(y);
}

void obj_queen_search_laser::step() {
    if (started == 0) start();
    if (scr_queen_buffercheck()) return;
    double d = direction();
    double nx = x + eng::lengthdir_x(10, d), ny = y + eng::lengthdir_y(10, d);
    auto bounce_at = [&](double px, double py) {
        // Index 0 is the newest bend, and the oldest drops off the end.
        bx = {px, bx[0], bx[1]};
        by = {py, by[0], by[1]};
        bounces += 1;
    };
    if (bounces < bouncecap) {
        const double dx = nx - x, dy = ny - y;
        // The heading is tested as well as the position, so a laser fired from left of the box can
        // cross this wall on its way in.
        if (nx <= left && std::fabs(eng::angle_difference(d, 0)) > 90) {
            // A level beam would retrace its path, so it leaves at a random slope of 1/2, 1 or 2,
            // up or down, and the distance it overshot is spent along the new heading.
            if (d == 180) {
                const double over = left - nx;
                static constexpr double as[] = {1, 2}, bs[] = {-2, -1, 1, 2};
                d = eng::point_direction(0, 0, as[eng::irandom(1)], bs[eng::irandom(3)]);
                bounce_at(left, y);
                nx = left + eng::lengthdir_x(over, d);
                ny = y + eng::lengthdir_y(over, d);
            } else {
                // t is the share of the step made before the wall. With left = 253, x = 256 and a
                // move of (-8, 6), t is 0.375, the bend lies 2.25 px below y and the mirrored head
                // lands at 258.
                const double t = dx != 0 ? (left - x) / dx : 0;
                bounce_at(left, y + t * dy);
                d = eng::wrap_angle(180 - d);
                nx = 2 * left - nx;
            }
        } else if (nx >= right && std::fabs(eng::angle_difference(d, 0)) < 90) {
            if (d == 0) {
                const double over = nx - right;
                static constexpr double as[] = {-1, -2}, bs[] = {-2, -1, 1, 2};
                d = eng::point_direction(0, 0, as[eng::irandom(1)], bs[eng::irandom(3)]);
                bounce_at(right, y);
                nx = right + eng::lengthdir_x(over, d);
                ny = y + eng::lengthdir_y(over, d);
            } else {
                const double t = dx != 0 ? (right - x) / dx : 0;
                bounce_at(right, y + t * dy);
                d = eng::wrap_angle(180 - d);
                nx = 2 * right - nx;
            }
        }
        // A step into a corner can bounce off two walls, and the looser limit lets the second
        // through: with a cap of 4, bounces can go from 3 to 5 in one step.
        if (bounces < bouncecap + 1 && (ny <= top || ny >= bottom)) {
            const double edge = ny <= top ? top : bottom;
            const double t = ny != y ? (edge - y) / (ny - y) : 0;
            bounce_at(x + t * (nx - x), edge);
            d = eng::wrap_angle(360 - d);
            ny = 2 * edge - ny;
        }
    }
    set_direction(d);
    x = nx;
    y = ny;
    image_angle = eng::point_direction(x, y, bx[0], by[0]);
    place_hitboxes();
    const double ox = bx[2], oy = by[2];
    if (ox < camerax() - 80 || ox > camerax() + 760 || oy < cameray() - 80 || oy > cameray() + 580) instance_destroy();
}

// Walks back from the head through the bends, handing out 100 px in all. With the head 30 px past
// the newest bend and the next bend 50 px further back, the legs get 30, 50 and, if the path is
// long enough, 20.
void obj_queen_search_laser::place_hitboxes() {
    double px = x, py = y, left_len = 100;
    for (int k = 0; k < 3; ++k) {
        const double qx = bx[size_t(k)], qy = by[size_t(k)];
        const double len = std::min(eng::point_distance(px, py, qx, qy), left_len);
        left_len -= len;
        eng::Instance* box = k == 0 ? static_cast<eng::Instance*>(this) : eng::get<eng::Instance>(int(hitbox[size_t(k - 1)]));
        if (box) {
            if (len > 0) {
                if (k > 0) {
                    box->x = px;
                    box->y = py;
                }
                box->image_xscale = len / 10;
                box->image_angle = eng::point_direction(px, py, qx, qy);
                if (k > 0) {
                    auto* hb = static_cast<obj_collidebullet*>(box);
                    // Copied each time because the gun sets the laser's damage and target after
                    // create has already made the helpers.
                    hb->damage = damage;
                    hb->target = target;
                }
            } else if (k > 0) {
                box->image_xscale = 0;
                box->x = box->y = 0;
            }
        }
        px = qx;
        py = qy;
    }
}

// Follows the same legs as place_hitboxes, so picture and collision agree. The circles' radius is
// half the line width, which rounds the ends and bends.
void obj_queen_search_laser::draw() {
    eng::draw_set_colour(image_blend);
    eng::draw_circle(x, y, 4, false);
    double px = x, py = y, left_len = 100;
    for (int k = 0; k < 3 && left_len > 0; ++k) {
        const double qx = bx[size_t(k)], qy = by[size_t(k)];
        const double dist = eng::point_distance(px, py, qx, qy);
        if (dist <= 0) break;
        const double len = std::min(dist, left_len);
        const double ex = px + (qx - px) * len / dist, ey = py + (qy - py) * len / dist;
        eng::draw_line_width(px, py, ex, ey, 8);
        eng::draw_circle(ex, ey, 4, false);
        left_len -= len;
        px = qx;
        py = qy;
    }
    eng::draw_set_colour(eng::c_white);
}

// ---- the older flail ---------------------------------------------------------------------------

void obj_queen_search_flail_old::create() {
    obj_queen_search_flail::create();
    // A start at 10 puts the flail 20 px out on its first moving step instead of on its anchor.
    timer = 10;
    image_blend = eng::c_white;
    double bxx, byy;
    queen_link::box_centre(bxx, byy);
    side = x < bxx ? -1 : 1;
}

// Spirals out by 2 px and 10 degrees a step, a full turn every 36 steps, and strikes when timer
// reaches 165.
void obj_queen_search_flail_old::step() {
    if (broken > 0 || hitstun > 0) {
        obj_queen_search_flail::step();  // breaking and hitstun as the flail
        return;
    }
    if (queen_buffer_freeze(*this, bufferstate)) return;
    if (loading > 0) return;
    // Tested before struck, so a flail that has finished its strike still smashes a gun it
    // touches.
    if (auto* g = eng::instance_place<obj_queen_search_gun>(*this, x, y)) g->smash();
    if (struck == 1) return;
    auto place = [&](double t) {
        const double r = std::min(2 * t, 340.0);
        const double a = 10 * side * t + direction();
        x = xstart + eng::lengthdir_x(r, a);
        y = ystart + eng::lengthdir_y(r, a);
    };
    if (timer >= 165) {
        place(164.6);
        small_shake();
        snd_play(snd_find("snd_impact"));
        throw_spades(x, y, side, 20, -1, -1);
        struck = 1;
        return;
    }
    place(timer);
    timer += 1;
}

void obj_queen_search_flail_old::draw() {
    // step waits for this countdown, which runs in draw. From 9, frame 2 shows for three draws,
    // frame 3 for three and frame 4 for two, and the last draw already shows frame 0.
    if (loading > 0) {
        image_index = loading > 6 ? 2 : loading > 3 ? 3 : 4;
        loading -= 1;
        if (loading <= 0) image_index = 0;
        draw_self();
        return;
    }
    if (broken == 0) {
        for (int i = 0; i < 4; ++i)
            eng::draw_sprite_ext(sprite_index, 1, eng::lerp(xstart, x, i / 4.0), eng::lerp(ystart, y, i / 4.0), 0.75,
                                 0.75, 0, image_blend, 1);
        if (bufferstate != 1) {
            auto* t = eng::world().create<obj_buffer_afterimage>(x, y);
            t->sprite_index = sprite_index;
            t->image_index = image_index;
            t->image_speed = 0;
            t->image_xscale = t->image_yscale = 0.75;
            t->image_blend = image_blend;
            t->image_alpha = 0.5;
        }
    }
    draw_self();
}

// ---- junk --------------------------------------------------------------------------------------

void obj_queen_search_junk::create() {
    sprite_index = spr("spr_queen_search_junk");
    image_speed = 0;
}

void obj_queen_search_junk::step() {
    if (!eng::instance_place<obj_queen_search_flail>(*this, x, y)) return;
    throw_spades(x, y, 1, 10, damage, target);
    // Reaches all flails through eng::with, not just the one that touched the junk.
    eng::with<obj_queen_search_flail>([](obj_queen_search_flail& f) { f.hitstun = 1; });
    instance_destroy();
}

// ---- the bouncing card -------------------------------------------------------------------------

void obj_queen_solitaire::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_queen_solitaire");
    image_speed = 0;
    destroyonhit = 0;
    double bxx, byy;
    queen_link::box_centre(bxx, byy);
    set_hspeed(eng::random_range(2, 4) * (bxx >= x ? 1 : -1));
    gravity = 0.4;
    gravity_direction = 270;
}

void obj_queen_solitaire::step() {
    if (stopped == 0) {
        double bxx, byy;
        queen_link::box_centre(bxx, byy);
        // Looks ahead to where the next move would end. A fall of 10 becomes a rise of 6, with y
        // set 36 below the box centre. bounced allows this once, after which the card falls out of
        // view.
        if (bounced == 0 && y + vspeed() + gravity > byy + 60) {
            bounced = 1;
            set_vspeed(vspeed() * -0.6);
            y = byy + 30 - vspeed();
        }
        // These bullets make the path hurt as the card does; draw paints its copies from the
        // stored positions instead.
        auto* t = eng::world().create<obj_nibbet_cursor_trail>(x, y);
        t->sprite_index = sprite_index;
        t->image_index = image_index;
        t->damage = damage;
        t->target = target;
        t->destroyonhit = 0;
        t->lifetime = 19;
        trailx[size_t(head)] = x;
        traily[size_t(head)] = y;
        head = std::fmod(head + 1, 20);
        kept = std::min(20.0, kept + 1);
        if (y > cameray() + 580) {
            stopped = 1;
            gravity = 0;
            set_speed(0);
        }
    } else {
        // The trail now shortens from its oldest end, one copy a step, and the instance goes when
        // none is left.
        kept -= 1;
        if (kept <= 0) instance_destroy();
    }
}

void obj_queen_solitaire::draw() {
    for (int k = 0; k < int(kept); ++k) {
        // head is the slot written next, so k = 0 reads the newest copy. Adding 40 keeps the value
        // from going negative: head = 3 and k = 4 give 38, which is slot 18.
        const size_t at = size_t(std::fmod(head - 1 - k + 40, 20));
        eng::draw_sprite_ext(sprite_index, image_index, trailx[at], traily[at], image_xscale, image_yscale, 0,
                             image_blend, image_alpha);
    }
    if (stopped == 0) draw_self();
}

// ---- the blinking head -------------------------------------------------------------------------

void obj_queen_blowinghead::create() {
    sprite_index = spr("spr_queen_wireframe");
    image_xscale = image_yscale = 0;
    image_speed = 0;
}

// Growing, freeze, blowing and recovery each return before the blink clock is reached, so it
// stands still during them. As draw_self comes first, a change shows from the next call.
void obj_queen_blowinghead::draw() {
    draw_self();
    if (scale < 1) {
        scale = std::min(1.0, scale + 0.1);
        image_xscale = image_yscale = scale;
        image_angle = scale * 360;
        if (auto* a = eng::get<obj_afterimage>(int(scr_afterimage(*this)))) a->image_alpha = 0.5;
        return;
    }
    if (scr_queen_buffercheck()) {
        // From the second frozen draw on, image_speed is already 0, and saving it would wipe out
        // the held speed.
        if (image_speed != 0) heldspeed = image_speed;
        image_speed = 0;
        return;
    }
    if (heldspeed != 0) {
        image_speed = heldspeed;
        heldspeed = 0;
    }
    if (blowing != 0) {
        if (wasblowing == 0) blowtimer = 0;
        wasblowing = 1;
        sprite_index = spr("spr_queen_wireframe");
        image_speed = 0;
        // The counter restarts on the first draw of a blow, so frame 1 is set for five draws and
        // frame 2 for the rest.
        image_index = blowtimer >= 5 ? 2 : 1;
        blowtimer += 1;
        return;
    }
    // Runs once when blowing ends: the plain face returns and the next blink starts ten draws
    // later.
    if (wasblowing != 0) {
        wasblowing = 0;
        sprite_index = spr("spr_queen_wireframe");
        image_index = 0;
        image_speed = 0;
        clock = 10;
        return;
    }
    clock -= 1;
    if (clock == 0) {
        sprite_index = spr("spr_queen_wireframe_blink");
        image_index = 0;
        image_speed = 1;
    }
    // clock runs on below zero during a blink. Both tests must hold, so frame 3 ends the blink
    // only after 12 draws have been counted.
    if (sprite_index == spr("spr_queen_wireframe_blink") && std::floor(image_index) == 3 && clock <= -12) {
        sprite_index = spr("spr_queen_wireframe");
        image_index = 0;
        image_speed = 0;
        clock = 100;
    }
}

// ---- the wireframe test ------------------------------------------------------------------------

void obj_wireframe_test::create() {
    // The bits of p choose the signs of a cube's corners: p = 5, binary 101, gives (1, -1, 1).
    for (int p = 0; p < 8; ++p)
        for (int a = 0; a < 3; ++a) points[size_t(p * 3 + a)] = (p >> a & 1) ? 1 : -1;
}
