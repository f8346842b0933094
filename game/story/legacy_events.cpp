/*
 * Two scripted events run as step-driven state machines: a chase that starts when the player walks
 * far enough right, and a slide that starts at once. In both, step acts on the counter con, and
 * alarm 4 or a closed text box moves it on. Actors are held as marker ids and looked up again at
 * each use, so a vanished marker is skipped. The slide adds a second counter, cameracon, which
 * takes over once the player is moving. Two functions at the end open rooms by name.
 */
#include "game/story/legacy_events.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/field_bullets.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_hoxbychaseevent) {}
VEL_REGISTER(obj_hoxbyslideevent) {}
VEL_REGISTER(obj_wobblything_slide) {}

using namespace velflags;

namespace {

// The cast is unchecked, so pass only ids that came from scr_dark_marker. Callers must test the
// result for null.
obj_marker* mark(double id) { return static_cast<obj_marker*>(inst(id)); }

void look(double id, const char* sprite) {
    if (obj_marker* m = mark(id)) m->sprite_index = spr(sprite);
}

void zunka_says(const char* text, const char* key, double expression, double side = -1) {
    scr_speaker("zunka");
    scr_zunface(0, eng::Value(expression));
    msgsetloc(1, text, key);
    open_box(side);
}

// A room name that isn't found leaves both the current room and darkzone as they were.
void goto_named(const char* room) {
    const int r = eng::world().rooms().find(room);
    if (r < 0) return;
    global.darkzone = 1;
    eng::world().goto_room(r);
}

}  // namespace

// ---- The chase ----

void obj_hoxbychaseevent::later(int frames) {
    // Moves con to a waiting value now, and alarm 4 moves it on again after the delay. Called at
    // con 5 with 40, it gives 6 at once and 7 when the alarm fires. Call it once per state: a
    // repeated call would skip a value and restart the wait.
    con += 1;
    alarm[4] = frames;
}

void obj_hoxbychaseevent::alarm_event(int n) {
    if (n == 4) con += 1;
    // Ends the short run begun at con 9: hspeed 16 for 5 frames carries the marker about 80 pixels
    // right. No step branch handles con 10, so this alarm is what gets the scene past it.
    if (n == 5) {
        if (obj_marker* z = mark(zunka)) z->set_speed(0);
        later(30);
    }
}

void obj_hoxbychaseevent::create() {
    // The return matters as well as the destroy, since the rest of create would otherwise still
    // place the marker and hide the layers.
    if (global.plot >= 15) {
        instance_destroy();
        return;
    }
    if (obj_marker* z = scr_dark_marker(1200, 760, spr("spr_zunka_walk_up_dw"))) {
        z->depth = 500000;
        zunka = z->id;
    }
    for (auto& l : eng::world().room_state().layers)
        if (l.depth == 99999 && !l.tiles.empty()) l.alpha = 0;
}

void obj_hoxbychaseevent::step() {
    obj_mainchara* p = player();
    if (!p) return;
    // Tested ahead of the state chain, so trails begin on the step after con 7 sets aftercon, and
    // they go on through the later states for as long as the ids still resolve.
    if (aftercon == 1)
        for (double id : b)
            if (eng::Instance* s = inst(id)) {
                auto* a = eng::instance_create<obj_afterimage>(s->x, s->y);
                a->sprite_index = s->sprite_index;
                a->image_xscale = s->image_xscale;
                a->image_yscale = s->image_yscale;
                a->image_angle = s->image_angle;
                a->image_alpha = 0.6;
            }
    // Requiring free interact keeps the event from cutting into another scene. The else-if chain
    // runs at most one state per step.
    if (con == 0 && p->x >= 1060 && global.interact == interact::free) {
        global.flag[menulock] = 1;
        p->cutscene = 1;
        global.interact = interact::scene;
        panner = scr_pan(this, 4, 0, 20);
        later(30);
    } else if (con == 2) {
        global.facing = 1;
        look(zunka, "spr_zunka_walk_left_dw");
        // Built by hand rather than through zunka_says, which opens the box after a single line;
        // here a second line has to be queued first.
        scr_speaker("zunka");
        scr_zunface(0, eng::Value(0.0));
        msgsetloc(1, "* Hey^1, look up there./", "obj_hoxbychaseevent_slash_Step_0_gml_1_0");
        msgnextloc("* Someone's waving at us from the cliff!/%",
                   "obj_hoxbychaseevent_slash_Step_0_gml_2_0");
        open_box(0);
        con = 3;
    } else if (con == 3 && no_box()) {
        if (obj_marker* h = scr_dark_marker(1150, 370, spr("spr_darkhoxby"))) {
            // Animation is stopped because the frame is picked by hand: 1 while the projectiles
            // are raised at con 5, 0 when they are launched at con 7.
            h->image_speed = 0;
            hoxby = h->id;
        }
        global.facing = 2;
        look(zunka, "spr_zunka_walk_up_dw");
        panner = scr_pan(this, 0, -8, 40);
        con = 4;
        alarm[4] = 70;
    } else if (con == 5) {
        eng::Instance* h = inst(hoxby);
        eng::Instance* z = inst(zunka);
        if (h) h->image_index = 1;
        snd_play(snd_find("snd_spearrise"));
        const double offs[2] = {120, -160};
        for (size_t i = 0; i < 2; ++i) {
            obj_marker* s = scr_dark_marker((h ? h->x : 1150) + offs[i], (h ? h->y : 370) - 20,
                                            spr("spr_spadebullet"));
            if (!s) continue;
            s->image_xscale = s->image_yscale = 4;
            s->image_alpha = 0;
            // The aim is stored so that the launch at con 7 follows the same line. With both
            // actors where they were created, the first projectile starts at (1270, 350) and aims
            // at (1220, 790).
            bdir[i] =
                eng::point_direction(s->x, s->y, (z ? z->x : 1200) + 20, (z ? z->y : 760) + 30);
            s->image_angle = bdir[i];
            // Negative speed backs the projectile away from its target while it faces it. Friction
            // 0.12 uses up a speed of 4 in about 34 frames, inside the 40-frame wait.
            s->motion_set(bdir[i], -4);
            s->friction = 0.12;
            b[i] = s->id;
        }
        later(40);
    } else if (con == 6) {
        // Runs on each step of the wait: 0.04 a step reaches full opacity in 25 steps, and min
        // holds it at 1.
        for (double id : b)
            if (eng::Instance* s = inst(id)) s->image_alpha = std::min(1.0, s->image_alpha + 0.04);
    } else if (con == 7) {
        if (eng::Instance* h = inst(hoxby)) h->image_index = 0;
        snd_play(snd_find("snd_spearrise"));
        for (size_t i = 0; i < 2; ++i)
            if (eng::Instance* s = inst(b[i])) {
                s->image_alpha = 1;
                s->motion_set(bdir[i], 22);
                // Negative friction adds speed, so the shot gains 1 per frame on top of its
                // initial 22.
                s->friction = -1;
            }
        aftercon = 1;
        panner = scr_pan(this, 0, 31, 10);
        later(10);
    } else if (con == 8) {
        // Applied on each step of the wait while the downward pan runs, so the view can't pass the
        // bottom of the room. A room 1000 high would stop it at 520.
        const double most = eng::world().room_state().height - 480;
        if (cameray() > most) cameray_set(most);
    } else if (con == 9) {
        look(zunka, "spr_zunka_shocked");
        if (obj_marker* z = mark(zunka)) z->set_hspeed(16);
        con = 10;
        alarm[5] = 5;
    } else if (con == 11) {
        look(zunka, "spr_zunka_walk_left_dw_unhappy");
        panner = scr_pan_to_obj(this, *p, 5);
        later(4);
    } else if (con == 13) {
        if (eng::Instance* pn = inst(panner)) pn->instance_destroy();
        p->cutscene = 0;
        later(10);
    } else if (con == 15) {
        zunka_says("* VRELL^1! RUN!!!/%", "obj_hoxbychaseevent_slash_Step_0_gml_3_0", 2);
        con = 16;
    } else if (con == 16 && no_box()) {
        if (obj_marker* z = mark(zunka)) {
            z->sprite_index = spr("spr_zunka_walk_right_dw");
            z->image_speed = 0.5;
            z->set_hspeed(14);
        }
        global.interact = interact::free;
        p->autorun = 1;
        // Slot 0 keeps the loaded song and slot 1 the playing one; slide() fades the sound held in
        // slot 1.
        global.currentsong[0] = snd_init("creepychase.ogg");
        global.currentsong[1] = mus_loop(global.currentsong[0]);
        eng::instance_create<obj_overworld_spademaker>(0, 0);
        con = 17;
    }
}

// ---- The slide ----

void obj_hoxbyslideevent::later(int frames) {
    con += 1;
    alarm[4] = frames;
}

void obj_hoxbyslideevent::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_hoxbyslideevent::create() {
    global.interact = interact::scene;
    // Read once here, so a change to the flag during the slide has no effect on it.
    seiz = global.flag[simplifyvfx];
}

void obj_hoxbyslideevent::step() {
    obj_mainchara* p = player();
    if (!p) return;
    if (con == 0) {
        // A marker plays the player's part until con 7. At hspeed 12 it walks about 264 pixels in
        // the 22-frame wait.
        p->visible = false;
        if (obj_marker* m = scr_dark_marker(0, p->y, spr("spr_vrellr_dark"))) {
            m->image_speed = 0.334;
            m->set_hspeed(12);
            k = m->id;
        }
        if (obj_marker* z = scr_dark_marker(340, p->y - 10, spr("spr_zunka_walk_down_dw")))
            s = z->id;
        later(22);
    } else if (con == 2) {
        if (obj_marker* m = mark(k)) {
            m->set_speed(0);
            m->image_speed = 0;
            m->image_index = 0;
        }
        look(s, "spr_zunka_walk_left_dw_unhappy");
        zunka_says("* Come on^1, slowpoke^1! Down here!/%",
                   "obj_hoxbyslideevent_slash_Step_0_gml_1_0", 1);
        con = 3;
    } else if (con == 3 && no_box()) {
        snd_play(snd_find("snd_jump"));
        look(s, "spr_zunka_walk_down_dw");
        if (obj_marker* z = mark(s)) z->set_vspeed(20);
        look(k, "spr_vrelld_dark");
        later(30);
    } else if (con == 5) {
        if (obj_marker* m = mark(k)) {
            m->set_vspeed(4);
            m->image_speed = 0.2;
        }
        later(10);
    } else if (con == 7) {
        snd_play(snd_find("snd_jump"));
        if (obj_marker* m = mark(k)) {
            // The player takes over the marker's position before the marker is destroyed, so the
            // swap happens in place. Clearing k afterwards leaves no stale id behind.
            p->x = m->x;
            p->y = m->y;
            m->instance_destroy();
        }
        k = eng::noone;
        p->visible = true;
        p->cutscene = 1;
        p->set_vspeed(slide_speed());
        p->fun = 1;
        p->sprite_index = spr("spr_vrelld_slide");
        p->autorun = 2;
        slidesfx = snd_loop(snd_find("snd_paper_surf"));
        // From here cameracon drives the slide. No branch handles con 8, so the first state
        // machine rests there.
        cameracon = 1;
        con = 8;
    }
    if (cameracon >= 1) {
        // Dust appears on every fourth step, both while the camera descends and during the slide
        // proper.
        if (++dusttimer >= 4) {
            dusttimer = 0;
            if (eng::Instance* d = ow::create_named("obj_slidedust", p->x + 20, p->y + 30)) {
                d->set_vspeed(-6);
                d->set_hspeed(eng::random_range(-1, 1));
            }
        }
    }
    if (cameracon == 1) {
        // Camera and player descend at the same speed, so the player holds its height on screen
        // until the camera is capped at 880.
        cameray_set(std::min(880.0, cameray() + slide_speed()));
        if (cameray() >= 880) {
            p->set_vspeed(0);
            global.interact = interact::free;
            eng::instance_create<obj_overworld_spademaker>(0, 0);
            // Invisible walls at y 920 and 1320 bound the player above and below, now that the
            // camera has stopped. The first id goes to block1 and the second to block2, which
            // relies on block1 starting negative.
            for (double yy : {cameray() + 40, cameray() + 440}) {
                if (eng::Instance* wall = ow::create_named("obj_soliddark", 0, yy)) {
                    wall->image_xscale = 40;
                    wall->visible = false;
                    (block1 < 0 ? block1 : block2) = wall->id;
                }
            }
            // All four start below the view, whose bottom edge is at 880 + 480 = 1360.
            const double spots[4][2] = {{70, 2280}, {550, 1560}, {70, 1800}, {550, 2040}};
            for (size_t i = 0; i < 4; ++i) {
                auto* o = eng::instance_create<obj_wobblything_slide>(spots[i][0], spots[i][1]);
                if (seiz == 1) o->set_vspeed(-10);
                w[i] = o->id;
            }
            cameracon = 2;
        }
    } else if (cameracon == 2) {
        slide();
    }
}

void obj_hoxbyslideevent::slide() {
    slidetimer += 1;
    // The slope scrolls without end.
    shifted -= slide_speed();
    // Adding 480 instead of resetting to 0 keeps the overshoot, so the scroll doesn't jerk: -485
    // becomes -5.
    if (shifted <= -480) shifted += 480;
    for (auto& l : eng::world().room_state().layers)
        if (l.depth == 1000000) l.y = shifted;
    // Each hit before the fade keeps the player sliding ten frames longer.
    if (slidetimer <= 390 && global.inv == 1) slidetimer -= 10;
    // The timer climbs by one and is no longer set back once past 390, so this runs exactly once.
    // A set-back landing on 390 gives 380 and delays it. The 150 steps left before 540 leave room
    // for the fades of 120.
    if (slidetimer == 390) {
        mus_fade(global.currentsong[1], 120);
        snd_volume(slidesfx, 0, 120);
        eng::with<obj_overworld_spademaker>(
            [](obj_overworld_spademaker& m) { m.instance_destroy(); });
        // Bullets already in flight are switched off rather than destroyed, and drift away under
        // negative gravity during the fade.
        eng::with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) {
            b.active = 0;
            b.gravity = -0.4;
        });
        auto* f = eng::instance_create<obj_fadeout>(0, 0);
        f->fadespeed = 0.01;
        f->image_blend = eng::c_white;
    }
    if (slidetimer == 540) {
        snd_stop(slidesfx);
        ow::snd_free(-1);
        // Held as a door holds it, so the next room's player takes control back on arrival:
        // nothing there would ever let a plain scene hold go.
        global.interact = interact::door;
        // The destination is the next room in room order, not a named one; a negative result means
        // there is none to enter.
        const int next = eng::world().rooms().next(eng::world().room());
        if (next >= 0) eng::world().goto_room(next);
    }
}

void obj_wobblything_slide::create() {
    sprite_index = spr("spr_wobblything_slide");
    image_xscale = image_yscale = 2;
    image_speed = 0.1;
    // Larger depths draw further back, so this sits in front of the scrolling slope at 1000000 and
    // behind the markers.
    depth = 900000;
}

void legacy_forced_slide_open() { goto_named("room_field2"); }

// The previous chapter's rooms begin at its first field; its doors lead through the rest.
void legacy_spare_rooms_open() { goto_named("room_field_start"); }
