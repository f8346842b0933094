/*
 * Runs each leap as a small state machine in con: 0 idle, 1 requested, 2 in the air, 4 settling,
 * then 0 again. A mouse contact only arms alarm 0; the alarm picks the landing spot and sets con
 * to 1, and step carries the leap through. With jumppuzzle at 1 the spot comes from hooks instead,
 * and after landing end_step moves her along with the platform. Dropping below the room starts a
 * second sequence, kept in fallen, which ends by arming the same alarm.
 */
#include "game/puzzles/mice/ivrana_scared.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/sound.h"
#include "game/cutscene/motion.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/markers.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ivrana_scared) { f.template collision<obj_holemouse>(&obj_ivrana_scared::touch_mouse); }

obj_ivrana_scared::obj_ivrana_scared() { sprite_index = spr("spr_ivrana_shocked_dw"); }

void obj_ivrana_scared::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    depth = -1;
    targetx = x + 160;
    targety = y;  // a leap nobody aimed lands level with her
    if (auto* c = eng::find<obj_controller_dw_city_mice>()) c->ivranaScared = 1;
}

void obj_ivrana_scared::aim(double tx, double ty) {
    targetx = tx;
    targety = ty;
    targetset = true;
}

// One shared object, returned by reference, so hooks assigned here are the ones she calls. Each is
// tested first, because calling an empty std::function throws.
IvranaPlatformHooks& ivrana_platform_hooks() {
    static IvranaPlatformHooks h;
    return h;
}

void obj_ivrana_scared::platform_leap() {
    auto& h = ivrana_platform_hooks();
    // Sent before the checks below, so the report goes out even when no leap follows.
    if (h.report) h.report(fallen == 0 ? "success" : "fell");
    ow::sound("snd_ivrana_yelp");
    if (con != 0 || !h.platform) return;
    eng::Instance* p = h.platform(fallen == 0);
    if (!p) return;
    jumpy = 20;
    aim(p->x + 120, p->field("patidealy").num());
    con = 1;
}

// fallen passes from 0 through 1 to 2 in one step, then waits 60 steps. It stays nonzero until she
// lands, which is how platform_leap knows to report "fell" and ask for the platform with false.
void obj_ivrana_scared::fall() {
    auto& h = ivrana_platform_hooks();
    if (fallen == 0 && y > eng::world().room_height()) fallen = 1;
    if (fallen == 1) {
        x = 114;
        y = eng::world().room_height() + 20;
        if (h.make_tower)
            if (eng::Instance* t = h.make_tower(x, y)) tower = t->id;
        scr_move_to_point_over_time(*this, 115, 285, 60);
        fallen = 2;
        timer = 0;
    } else if (fallen == 2) {
        timer += 1;
        if (timer >= 60) {
            alarm[0] = 1;
            if (eng::Instance* t = inst(tower)) t->set_var("con", t->field("con").num() + 1);
            fallen = 3;
        }
    }
}

void obj_ivrana_scared::alarm_event(int n) {
    if (n == 0 && jumppuzzle == 1) {
        platform_leap();
        return;
    }
    if (n != 0 || jumppuzzle != 0 || con != 0) return;
    ow::sound("snd_ivrana_yelp");
    jumpy = 20;
    if (auto* c = eng::find<obj_controller_city_mice2>()) {
        // Later aims overwrite earlier ones: the victory spot replaces this one, and "mice1Scare"
        // replaces either with her own position.
        aim(370, 166);
        if (c->victory == 1 && c->con != -2) aim(860, 238);
    }
    if (extflag.is_string() && extflag.string_ref() == "mice1Scare") aim(x, y);
    if (!targetset) aim(x, y);  // nobody said where: she leaps in place
    con = 1;
}

void obj_ivrana_scared::touch_mouse(obj_holemouse& m) {
    if (m.nointeract || con != 0 || graceperiod > 0 || m.con != 1) return;
    alarm[0] = 1;
}

void obj_ivrana_scared::step() {
    graceperiod -= 1;
    // A platform leap requested during the grace period waits here at con 1 until the count drops
    // below 0.
    if (con == 1 && graceperiod < 0) {
        // Lets go of the platform at takeoff; otherwise end_step would add its movement to the
        // leap.
        if (jumppuzzle == 1) hastarget = 0;
        sprite_index = spr("spr_ivranab_battleintro_l");
        image_index = 3;
        jumping = 1;
        jumpyspeed = -20;
        timer = 0;
        con = 2;
    }
    if (con == 2) {
        timer += 1;
        image_index += 0.5;
        if (image_index >= 5) image_index = 3;
        x += (targetx - x) * 0.2;
        y += (targety - y) * 0.2;
        jumpyspeed += 2;
        jumpy += jumpyspeed;
        // From 20, jumpy runs 2, -14, -28, peaks at -70 and is back at 20 on step 19, where the
        // speed is 18 and the test passes. The first two steps would pass it too (2 against -18),
        // hence the minimum timer.
        if (jumpy >= jumpyspeed && timer >= 4) {
            image_index = 2;
            // Easing by a fifth per step still leaves about 1.4% of the distance after 19 steps,
            // so she is snapped onto the target.
            x = targetx;
            y = targety;
            jumping = 0;
            jumpy = 0;
            jumpyspeed = 0;
            timer = 0;
            con = 4;
        }
    }
    if (con == 4) {
        if (jumppuzzle == 1 && ivrana_platform_hooks().platform) {
            if (eng::Instance* p = ivrana_platform_hooks().platform(fallen == 0)) {
                hastarget = 1;
                target = p->id;
            }
        }
        image_index -= 0.5;
        if (image_index <= 0.5) {
            image_index = 0;
            con = 0;
            graceperiod = 30;
            if (jumppuzzle == 1) {
                // Must read fallen before it is cleared below: a return from a fall requests no
                // new platform.
                if (fallen == 0 && ivrana_platform_hooks().landed) ivrana_platform_hooks().landed();
                fallen = 0;
            }
        }
    }
    if (jumppuzzle == 1) fall();
    if (con == 0 && extflag.is_string() && extflag.string_ref() == "mice1Scare") {
        mice_stand_ivrana(x, y, nullptr)->sprite_index = int(sprite_index);
        instance_destroy();
        return;
    }
    jostletimer = con == 0 ? jostletimer + 1 : 0;
    scr_depth(*this);
}

void obj_ivrana_scared::end_step() {
    if (hastarget != 1) return;
    if (eng::Instance* t = inst(target)) {
        x += t->x - t->xprevious;
        y += t->y - t->yprevious;
    }
}

void obj_ivrana_scared::draw() {
    if (drawing_off()) return;
    const bool puzzle_room = in_room("room_dw_city_mice") || in_room("room_dw_city_mice2");
    if (!i_ex(shadow)) {
        obj_marker* s = scr_marker(x, y, spr("spr_ivranaShadow"));
        s->image_alpha = 0;
        s->image_xscale = s->image_yscale = 2;
        if (puzzle_room) s->depth = 800000;
        shadow = s->id;
    }
    if (eng::Instance* s = inst(shadow)) {
        s->image_alpha = 0;
        s->x = bbox_left() + 3;
        s->y = bbox_bottom() + 2;
        if (jumping == 1) {
            // On the ground this gives 0.5; it reaches 1 once she is 25 pixels up.
            const double a = std::clamp(-jumpy / 50 + 0.5, 0.0, 1.0);
            if (puzzle_room) {
                s->image_alpha = a;
            } else {
                eng::draw_set_colour(eng::c_black);
                eng::draw_set_alpha(a);
                eng::draw_ellipse(bbox_left(), bbox_bottom() - 6, bbox_right(), bbox_bottom() + 4, false);
                eng::draw_set_alpha(1);
            }
        }
    }
    // jumpy shifts only the drawn sprite, so x and y stay on the ground path.
    eng::draw_sprite_ext(sprite_index, image_index, x, y + jumpy, image_xscale, image_yscale, image_angle,
                         image_blend, image_alpha);
}

void obj_ivrana_scared::destroy() { safe_delete(shadow); }
