/*
 * Runs one roaming enemy from creation to contact. create() remembers the starting point and
 * applies the room table; the first step() then looks up the stored battle outcome and may remove
 * the enemy or leave a statue. After that step() drives the states: pace() moves it while pacecon
 * is 0, spot() raises alertcon to 1, alarm 4 or alertskip makes it 2, and chase() takes over.
 * end_step() undoes moves into walls and tests for touch, and draw() stores the midpoint that one
 * chase type reads back.
 */
#include "game/hazards/chase_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/cutscene/scene_fx.h"
#include "game/hazards/solids.h"
#include "game/overworld/interact.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/draw_sprites.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_chaseenemy) {}

bool control_free() { return global.interact == interact::free || global.interact == interact::sword; }

namespace {


bool meets_wall(eng::Instance& self, double x, double y) {
    return eng::place_meeting<obj_solidblock>(self, x, y) || eng::place_meeting<obj_solidenemy>(self, x, y);
}

// Rectangle test with the corners in either order.
bool in_rect(double px, double py, double x1, double y1, double x2, double y2) {
    // The corners do swap in use: with radius 1 and an 80-pixel sprite, spot() passes x + 79 first
    // and x + 1 second, which would match nothing without min and max.
    return px >= std::min(x1, x2) && px <= std::max(x1, x2) && py >= std::min(y1, y2) && py <= std::max(y1, y2);
}

}  // namespace

// extflag starts as the number 0.0, so its type is checked before its text is read.
bool obj_chaseenemy::tagged(const char* tag) const { return extflag.is_string() && extflag.str() == tag; }

void obj_chaseenemy::create() {
    obj_overworldenemy_parent::create();
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_diamond_knight_overworld");
    touchsprite = sprite_index;
    // Saved before the table runs, because the table can move the enemy and several pace types
    // swing around this point.
    xx = x;
    yy = y;
    scr_chaseenemy_roomtable(*this);
    // The table destroys some enemies whose battle is done, so the instance may be gone by now.
    if (is_alive()) scr_depth(*this);
}

void obj_chaseenemy::alarm_event(int n) {
    if (n == 4) alertcon += 1;
}

// Swaps the enemy for a statue. A nonzero frozensprite wins over touchsprite, and the hanging
// Zipcoil overrides both. If no statue can be created, the enemy is destroyed all the same.
void obj_chaseenemy::make_statue() {
    int spr = int(frozensprite != 0 ? frozensprite : touchsprite);
    if (sprite_index == eng::sprite_find("spr_zipcoil_hang_overworld")) spr = eng::sprite_find("spr_zipcoil_hurt");
    eng::Instance* s = eng::instance_create("obj_frozennpc", x, y);
    if (s) {
        s->sprite_index = spr;
        s->image_xscale = s->image_yscale = 2;
        s->set_var("fresh", 1);
        // Comes after the defaults so a room can replace them, and before the destroy because it
        // reads the enemy's tag, flag and position.
        scr_chaseenemy_statue_place(*this, *s);
    }
    instance_destroy();
}

void obj_chaseenemy::home(double v) {
    motion_set(eng::point_direction(x, y, targetx, targety), v);
}

// Some types set a speed and let the engine move the enemy; others write x and y from a sine
// around xx/yy. pacetimer counts only unfrozen steps, so a pause resumes mid-pattern.
void obj_chaseenemy::pace() {
    double& p = pacetimer;
    p += 1;
    const double sx = x;
    const double pt = pacetype;
    if (pt == 1) {
        // Speed 2 holds from count 10 to 34, which is 24 steps or 48 pixels right, and the same
        // back from 50 to 74, so the walk closes on itself.
        if (p == 10) set_hspeed(2);
        if (p == 34) set_hspeed(0);
        if (p == 50) set_hspeed(-2);
        if (p == 74) set_hspeed(0);
        if (p >= 80) p = 0;
    } else if (pt == 2) {
        set_hspeed(4 * std::sin(p / 24));
        set_vspeed(4 * std::cos(p / 24));
    } else if (pt == 5) {
        if (p == 1) set_vspeed(6);
        if (p == 25) set_vspeed(-6);
        if (y < ystart) p = 0;
    } else if (pt == 7 || pt == 7.1) {
        // The speed, not the position, is the sine, so the swing lies to one side of the start: 10
        // x 30 x 2 = 600 pixels left and back.
        set_hspeed(-10 * std::sin(p / 30));
    } else if (pt == 7.5) {
        set_hspeed(10 * std::sin(p / 30));
    } else if (pt == 8) {
        set_vspeed(-12.5 * std::sin(p / 25));
    } else if (pt == 9) {
        // float_ is a height in pixels here but a divisor in types 9.5, 15 and 20, where the zero
        // test also prevents a division by zero.
        if (float_ != 0) y = yy - float_ * std::sin(p / 5);
        set_hspeed(std::sin(p / (pacespeed * 30)) * moveradius / 20);
        pacespeed = 0.8;
    } else if (pt == 9.5) {
        if (float_ != 0) y = yy - std::sin(p / float_);
        set_hspeed(2 * std::sin(p / 24) * moveradius / 20);
    } else if (pt == 10) {
        if (pacecon2 == 0) {
            if (vspeed() > 0) set_vspeed(vspeed() * 0.9);
            if (vspeed() <= 0.5) pacecon2 = 1;
        }
        if (pacecon2 == 1)
            if (obj_mainchara* pl = eng::find<obj_mainchara>())
                motion_set(eng::point_direction(x, y, pl->x, pl->y), 4);
    } else if (pt == 11) {
        image_speed = 0.25;
        pathSpeed = 6;
        const double d = direction();
        if (d >= 136 && d <= 225) facing = 0;
        if (d >= 306 || d <= 45) facing = 1;
    } else if (pt == 12) {
        set_hspeed(-10 * std::sin(p / 30));
        set_vspeed(-1.25 * std::sin(p / 12));
    } else if (pt == 13) {
        t = std::fmod(t + increment, 360.0);
        y = yy + amplitude * eng::dsin(t);
    } else if (pt == 14) {
        const double r = rotation;
        x = xx + distance * (eng::dcos(r) + eng::dsin(r));
        y = yy + distance * (eng::dcos(r) - eng::dsin(r));
        rotation += spd;
        if (rotation > 359) rotation -= 360;
        if (in_room("room_dw_cyber_maze_pobaden")) facing = rotation > 180 ? 1 : 0;
    } else if (pt == 15) {
        if (float_ != 0) y = yy - std::sin(p / float_);
        t = std::fmod(t + increment, 360.0);
        x = xx + amplitude * eng::dsin(t);
        set_vspeed(-1.25 * std::sin(p / 12));
    } else if (pt == 16) {
        double h = hspeed();
        if (pacecon2 == 0) {
            // Growth by a factor needs a starting speed, since zero would stay zero. From 1 it
            // reaches 12 in 14 steps; braking by 0.7 then takes 9 steps to fall below 0.5, where a
            // fresh 1 sends it the other way.
            h = std::clamp(h * 1.2, -12.0, 12.0);
            if (x <= 240) pacecon2 = 0.1;
        } else if (pacecon2 == 0.1) {
            h *= 0.7;
            if (std::fabs(h) < 0.5) h = 1, pacecon2 = 1;
        } else if (pacecon2 == 1) {
            h = std::clamp(h * 1.2, -12.0, 12.0);
            if (x >= 860) pacecon2 = 1.1;
        } else if (pacecon2 == 1.1) {
            h *= 0.7;
            if (std::fabs(h) < 0.5) h = -1, pacecon2 = 0;
        }
        set_hspeed(h);
    } else if (pt == 17) {
        y = yy - std::sin(p / 5);
        x = xx - 10 * std::sin(p / 20);
    } else if (pt == 18) {
        y = yy - std::sin(p / 5);
    } else if (pt == 19) {
        x = xx - 20 * std::sin(p / 20);
    } else if (pt == 20) {
        if (float_ != 0) y = yy - std::sin(p / float_);
        image_speed = 0.25;
        if (pacecon2 == 0) {
            x += pacespeed;
            if (x >= xstart + moveradius) x = xstart + moveradius, pacecon2 = 1;
        } else {
            x -= pacespeed;
            if (x <= xstart - moveradius) x = xstart - moveradius, pacecon2 = 0;
        }
    } else if (pt == 21 || pt == 22) {
        if (paceinit == 0) {
            paceinit = 1;
            auto blocked = [&](double dx) {
                return meets_wall(*this, x + dx, y) || eng::place_meeting<obj_solidenemy_2>(*this, x + dx, y);
            };
            leftbound = 480;
            for (int d = 0; d <= 480; ++d)
                if (blocked(-d)) {
                    leftbound = d;
                    break;
                }
            rightbound = 480;
            for (int d = 0; d <= 480; ++d)
                if (blocked(d)) {
                    rightbound = d;
                    break;
                }
            // The nearer wall limits both sides, less 8 pixels of clearance: walls at 120 and 200
            // give 112. Any moveradius set earlier is replaced.
            moveradius = (leftbound < rightbound ? leftbound : rightbound) - 8;
            siner = 0;
            // Makes the fastest point of the sine pacespeed x 3 pixels a step whatever the reach:
            // with pacespeed 1, 112 / 3 is about 37.3, and 112 / 37.3 is 3.
            pacesinspeed = moveradius / (pacespeed * 3);
        }
        siner += 1;
        // No room to sweep (or no speed): it stands.
        if (pacesinspeed != 0 && std::isfinite(pacesinspeed))
            x = pt == 21 ? xx - moveradius * std::sin(siner / pacesinspeed)
                         : xx + moveradius * std::sin(siner / pacesinspeed);
    } else if (pt == 23) {
        y = yy - std::sin(p / 5);
        x = xx - moveradius * std::sin(p / 20);
    } else if (pt == 24) {
        pacespeed = 25;
        y = yy + 10 * std::sin(p / 20);
        x = xx - moveradius * std::sin(p / 25);
    }
    // These types write x without going through hspeed, so the turn test in step() would miss
    // them.
    if (pt == 17 || pt == 19 || pt == 20 || pt == 21 || pt == 22 || pt == 23 || pt == 24) facing = x > sx ? 1 : 0;
    if (pt == 6 || pt == 11 || pt == 20) cancelwalk = 1;
}

// alerted is 0 while unaware, 1 only within this call and 2 afterwards, so the alert does not
// repeat while the line of sight stays open.
void obj_chaseenemy::spot() {
    obj_mainchara* pl = eng::find<obj_mainchara>();
    if (!pl) return;
    const double vx = (bbox_left() + bbox_right()) / 2 + detectpointxoffset;
    const double vy = bbox_bottom() + detectpointyoffset;
    viewblocked = 0;
    if (canAlertThroughWalls == 0) {
        const double fx = (pl->bbox_left() + pl->bbox_right()) / 2, fy = pl->bbox_bottom();
        if (eng::collision_line(vx, vy, fx, fy, obj_solidblock::static_type(), true, true, this) ||
            eng::collision_line(vx, vy, fx, fy, obj_interactablesolid::static_type(), false, true, this) ||
            eng::collision_line(vx, vy, fx, fy, obj_solidenemy::static_type(), false, true, this))
            viewblocked = 1;
    }
    if (alerted == 0 && viewblocked == 0) {
        if (alerttype == 0) {
            if (blind == 0 && eng::point_distance(vx, vy, pl->x + 20, pl->y + 48) <= radius) alerted = 1;
        } else if (alerttype == 1) {
            const double px = pl->x + 20, py = pl->y + 35;
            const double W = sprite_width(), H = sprite_height(), r = radius, d = direction();
            bool seen = false;
            // Each box lies ahead of the heading, and an exact diagonal counts for both
            // neighbours. With W = H = 80 and r = 150, heading right covers x + 40 to x + 230 and
            // y - 70 to y + 150.
            if (d >= 45 && d <= 135) seen |= in_rect(px, py, x + W - r, y + H / 2, x + r, y + H / 2 - 3 * r / 4);
            if (d >= 225 && d <= 315) seen |= in_rect(px, py, x + W - r, y + H / 2, x + r, y + H / 2 + 3 * r / 4);
            if (d >= 315 || d <= 45) seen |= in_rect(px, py, x + W / 2, y + H - r, x + W + r, y + r);
            if (d >= 135 && d <= 225) seen |= in_rect(px, py, x - r, y + H - r, x + W / 2, y + r);
            if (seen) alerted = 1;
        }
    }
    // Losing sight clears alerted but not alertcon or pacecon, so a running chase goes on; seeing
    // the player again stops the enemy and repeats the alert.
    if (viewblocked == 1) alerted = 0;
    if (alerted == 1) {
        set_speed(0);
        pacecon = 1;
        alerttimer = 0;
        alertcon = 1;
        if (pacetype == 11) eng::path_end(*this);
        if (alertskip == 0) {
            if (noAlertSound == 0) ow::sound("snd_b");
            // One number times both the mark's alarm and the enemy's own, so the chase begins as
            // the mark's alarm runs out.
            const int life = chasetype == 8 ? 8 : 20;
            auto* b = eng::instance_create<obj_excblcon>(x + sprite_width() / 2, y - 20);
            b->alarm[0] = life;
            excl = b->id;
            alarm[4] = life;
        } else {
            alertcon = 2;
        }
        alerted = 2;
    }
}

void obj_chaseenemy::chase() {
    const double ct = chasetype;
    double s = speed();
    if (ct == -1) {
        // Gives up at once and returns to pacing; alerted stays 2, so the same unbroken sighting
        // does not trigger again.
        alertcon = 0;
        pacecon = 0;
    } else if (ct == 0) {
        // spot() stopped the enemy, so the floor of 4 makes the first speed 4.5, and the climb
        // reaches 7 on the sixth step.
        s = std::max(s, 4.0);
        if (s < 7) s += 0.5;
        home(s);
    } else if (ct == 1 || ct == 2) {
        // Lunges in a 28-step cycle. The heading is fixed at count 0, speed 10 holds for 19 steps,
        // decays for five, then drops to zero; an unobstructed lunge covers about 213 pixels.
        if (alerttimer == 0) {
            double tx = targetx, ty = targety;
            if (ct == 2) {
                if (right_h()) tx += 132;
                if (left_h()) tx -= 132;
                if (down_h()) ty += 132;
                if (up_h()) ty -= 132;
            }
            motion_set(eng::point_direction(x, y, tx, ty), 10);
        }
        alerttimer += 1;
        if (alerttimer >= 20) set_speed(speed() * 0.75);
        if (alerttimer >= 25) set_speed(0);
        if (alerttimer > 27) alerttimer = 0;
    } else if (ct == 3) {
        s = std::max(s, 2.0);
        if (s < 4) s += 0.5;
        home(s);
    } else if (ct == 4) {
        s = std::max(s, 6.0);
        if (s < 14) s += 0.5;
        home(s);
    } else if (ct == 5) {
        // home() replaces the heading, so this pull survives only in the speed: it adds when the
        // enemy already heads for the target and subtracts when the target is behind it.
        motion_add(eng::point_direction(x, y, targetx, targety), 0.5);
        s = std::max(speed(), 4.0);
        if (s < 7) s += 0.5;
        home(std::min(s, 7.0));
    } else if (ct == 5.5) {
        motion_add(eng::point_direction(x, y, targetx, targety), 0.5);
        s = std::max(speed(), startchasespeed);
        // From a standstill, the default settings give 4 + (8 - 4) x 0.1 = 4.4 on the first step.
        if (s != topchasespeed) s += (topchasespeed - s) * chaseaccel;
        home(s);
    } else if (ct == 6) {
        home(8);
    } else if (ct == 7) {
        if (s == 0) s = 6;
        if (s < 10) s *= 1.1;
        image_speed = 0.25;
        home(s);
    } else if (ct == 8) {
        if (obj_mainchara* pl = eng::find<obj_mainchara>()) {
            const double hx = pl->x + 20, hy = pl->y + 48;
            if (eng::point_distance(mymidx, mymidy, hx, hy) > 50)
                motion_set(eng::point_direction(hx, hy, mymidx, mymidy), 6);
        }
    } else if (ct == 9) {
        motion_add(eng::point_direction(x, y, targetx, targety), 0.5);
        home(std::clamp(speed(), minspeed, maxspeed));
    }
}

void obj_chaseenemy::step() {
    // Done here rather than in create(), so that the table has already chosen encounterflag. With
    // no flag (0) the lookup is skipped.
    if (init == 0) {
        init = 1;
        if (encounterflag > 0) {
            const double outcome = global.flag[size_t(encounterflag)];
            if (outcome == 1) {
                instance_destroy();
                return;
            }
            if (outcome == 6) {
                make_statue();
                return;
            }
        }
    }
    scr_depth_alt(*this);
    if (obj_mainchara* pl = eng::find<obj_mainchara>()) {
        const eng::Sprite* sp = eng::sprite_get(sprite_index);
        // Where the enemy would stand centred on the player with feet level. A player's bottom
        // edge at 300 and an enemy 80 tall with origin 0 give a targety of 220.
        targetx = pl->x + pl->sprite_width() / 2 - sprite_width() / 2;
        targety = pl->bbox_bottom() - sprite_height() + (sp ? sp->yorigin : 0) * 2;
    }
    frozen = ((hz_outside_view(*this, 200) && offscreen_frozen == 1) || !control_free()) ? 1 : 0;
    // Speed is saved only on the step the freeze begins; saving again later would store 0. On
    // thawing it returns only if nothing has set a new speed meanwhile.
    if (frozen == 1 && hadfrozen == 0 && ignorefreeze == 0) {
        remspeed = speed();
        set_speed(0);
    }
    if (frozen == 0 && hadfrozen == 1 && speed() == 0) set_speed(remspeed);
    hadfrozen = frozen;
    if (frozen == 0) {
        if (pacecon == 0) pace();
        spot();
        if (alertcon == 2) chase();
        facetimer += 1;
        // Ten steps between turns and a dead band of 0.2 stop the sprite flickering when
        // horizontal speed hovers around zero.
        if (facetimer >= 10) {
            if (hspeed() <= -0.2 && facing == 1) facing = 0, facetimer = 0;
            else if (hspeed() >= 0.2 && facing == 0) facing = 1, facetimer = 0;
        }
        if (cancelwalk == 0) {
            walk_index += speed() / 20;
            if (speed() == 0) walk_index = 0;
        } else {
            walk_index = image_index;
        }
        if (test_release_bullet == 1) {
            test_release_bullet_timer += 1;
            if (test_release_bullet_timer > 20) {
                auto* b = eng::instance_create<obj_encounter_bullet>(x, y);
                b->creator = id;
                if (obj_mainchara* pl = eng::find<obj_mainchara>())
                    b->motion_set(eng::point_direction(x, y, pl->x + 20, pl->y + 20), 4);
                test_release_bullet_timer = 0;
            }
        }
    }
    if (sprite_index == eng::sprite_find("spr_zipcoil_hang_overworld")) {
        detectpointyoffset = -88;
        customhitbox = 1;
        hitx1 = -2, hity1 = 42, hitx2 = 66, hity2 = 130;
    } else if (sprite_index == eng::sprite_find("spr_pobapobaden_idle")) {
        detectpointyoffset = -50;
    }
}

void obj_chaseenemy::end_step() {
    // Walls matter only once the enemy is alerted; a pacing enemy passes through them, so its
    // pattern must fit the room.
    if (alertcon >= 1 && frozen == 0 && ignoresolid == 0) {
        if (slide == 1) {
            if (meets_wall(*this, x, y)) {
                // Undoes x alone, then y alone, then both, so an enemy pressed diagonally against
                // a wall slides along it.
                if (!meets_wall(*this, xprevious, y)) x = xprevious;
                else if (!meets_wall(*this, x, yprevious)) y = yprevious;
                else x = xprevious, y = yprevious;
            }
        } else if (meets_wall(*this, x, y)) {
            x = xprevious;
            y = yprevious;
            set_speed(0);
        }
    }
    if (pacetype == 11 && path_index >= 0) {
        if (global.interact == interact::free) {
            if (path_speed == 0) path_speed = pathSpeed;
        } else {
            path_speed = 0;
        }
    }
    obj_mainchara* pl = eng::find<obj_mainchara>();
    if (!pl || !control_free()) return;
    bool touch;
    if (customhitbox == 1)
        touch = eng::collision_rectangle(x + hitx1, y + hity1, x + hitx2, y + hity2, obj_mainchara::static_type(),
                                         true, false, nullptr) != nullptr;
    else
        touch = eng::instances_overlap(*this, *pl);
    if (touch) {
        // Stores the flag's index, not an outcome, and before contact(), so it is in place when
        // the touch is handled.
        if (encounterflag > 0) global.flag[encounterflagno] = encounterflag;
        contact();
    }
}

void obj_chaseenemy::draw() {
    const double W = sprite_width(), H = sprite_height();
    if (drawoffscreen != 1) {
        const double m = W + H;
        const double l = camerax(), tp = cameray();
        if (x + W < l - m || x > l + camerawidth() + m || y + H < tp - m || y > tp + cameraheight() + m) return;
    }
    int spr = sprite_index;
    bool mirror = facing == 1;
    if (specialspritecase.is_string() && specialspritecase.str() == "zinkat") {
        spr = eng::sprite_find(facing == 1 ? "spr_zinkat_idle_flipped" : "spr_zinkat_idle");
        mirror = false;
    }
    const double s = mirror ? -1 : 1;
    // A negative scale draws leftward, so the anchor moves to the right edge to keep the picture
    // between x and x + W.
    const double bx = mirror ? x + W : x;
    drawsiner += 0.25;
    const double fr = walk_index;
    const double k = std::min(80 / H, 1.0);
    eng::set_blend_mode(eng::bm_add);
    for (int i = 0; i < 5; ++i) {
        // Five ghosts sit 9 apart and creep forward 0.75 a draw. Each wraps to where its neighbour
        // started, so the glow flows without a seam, and alpha falls from half at a = 0 to nothing
        // near 45.
        const double a = 9 * i + std::fmod(3 * drawsiner, 9.0);
        const double ax = 0.75 * a + 4 * std::sin(a / 4);
        const double ay = 45 * (1 - std::cos(a / 45 * M_PI / 2));
        eng::draw_sprite_ext(spr, fr, bx - ax / 180 * s * W, y - ay / 82 * H * k, (2 + ax / 36) * s,
                             2 + ay / 36 * k, 0, eng::c_red, 0.5 * (1 - ay / 45) * image_alpha);
    }
    eng::set_blend_mode(eng::bm_normal);
    const double mx = std::min(280 / W, 4.0), my = std::min(400 / H, 5.0), ms = std::min(16 / H, 0.2);
    const double dx = mirror ? -2 * W : 0, dsx = mirror ? -4 : 0;
    const double sn = std::sin(drawsiner / 5), cs = std::cos(drawsiner / 5);
    draw_sprite_ext_centerscale(*this, spr, fr, bx + dx + sn * mx, y + cs * my, 2 + dsx, 2 + sn * ms, 0, eng::c_red,
                                0.2 * image_alpha);
    draw_sprite_ext_centerscale(*this, spr, fr, bx + dx - sn * mx, y - cs * my, 2 + dsx, 2 - sn * ms, 0, eng::c_red,
                                0.2 * image_alpha);
    scr_draw_outline_ext(spr, fr, bx, y, 2 * s, 2, 0, eng::c_red, 0.3 * image_alpha, 2);
    eng::draw_sprite_ext(spr, fr, bx, y, 2 * s, 2, 0, image_blend, image_alpha);
    // chase() reads this for chasetype 8. It is refreshed only when draw() gets past its
    // off-screen return, so it can be out of date.
    mymidx = x + W / 2;
    mymidy = y + (bbox_bottom() - y) / 2;
}
