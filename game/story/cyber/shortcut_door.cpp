/*
 * Runs a doorway that carries the party to another room, and a beam-of-light effect. For the door,
 * create() settles whether it is lit, user_event(0) opens the conversation, and step() either
 * hands control back once the dialogue is gone or, from con 50 upward, plays the trip through to
 * the room change. The effect keeps its whole animation in advance(), shared by draw() and
 * end_step(), so its timers run with or without painting.
 */
#include "game/story/cyber/shortcut_door.h"

#include <algorithm>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_shortcut_door) {}
VEL_REGISTER(obj_fyxel_appear) {}

obj_shortcut_door::obj_shortcut_door() { sprite_index = spr("spr_shortcut_door"); }

void obj_shortcut_door::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    scr_depth(*this);
    door_location = eng::world().room();
    // Until another is chosen, the destination is the room the door stands in.
    door_destination = door_location;
    on = global.plot >= 100 ? 1 : 0;
    if (in_room("room_dw_mansion_entrance") && scr_sideb_get_phase() > 2) on = 0;
    if (on) {
        obj_marker* w = scr_marker_animated(x + 6, y + 96, spr("spr_shortcut_door_light"), 0.125);
        w->depth = 895000;
        weirdlight = w->id;
    } else {
        sprite_index = spr("spr_shortcut_door_off");
    }
}

void obj_shortcut_door::user_event(int n) {
    if (n != 0) return;
    global.interact = interact::scene;
    // The choice's answer is read from the conversation after this one.
    global.msc = 1200;
    scr_text(*this, 1200);
    // A dead door overwrites message 0 of the text just prepared, so this has to come after
    // scr_text().
    if (on == 0)
        msgsetloc(0, "* (It's a lone doorframe^1. You can't see through it.)/%",
                  "obj_shortcut_door_slash_Other_10_gml_6_0");
    myinteract = 3;
    mydialoguer = d_make() ? 1 : -4;
    talked += 1;
}

void obj_shortcut_door::step() {
    if (con == 0) {
        if (myinteract == 3 && !eng::exists<obj_dialoguer>()) {
            global.interact = interact::free;
            myinteract = 0;
            if (obj_mainchara* p = player()) p->onebuffer = 5;
        }
        return;
    }
    // This stage has no return, so 51 runs in the same step and then holds the scene until the
    // dialogue has closed.
    if (con == 50) {
        if (eng::Instance* w = inst(weirdlight)) w->instance_destroy();
        snd_play(snd_find("snd_dooropen"));
        image_index = 1;
        con = 51;
    }
    if (con == 51) {
        global.interact = interact::scene;
        if (!eng::exists<obj_dialoguer>()) {
            con = 52;
            doortimer = 0;
        }
        return;
    }
    if (con == 52 && ++doortimer >= 6) {
        // Clearing the sounds first matters: done afterwards, it would cut off the locker sound
        // too.
        snd_free_all();
        snd_play(snd_find("snd_locker"));
        obj_marker* c = scr_marker(camerax(), cameray(), spr("spr_pxwhite"));
        c->image_blend = eng::c_black;
        c->image_xscale = camerawidth();
        c->image_yscale = cameraheight();
        c->depth = -100;
        con = 53;
        doortimer = 0;
        return;
    }
    if (con == 53 && ++doortimer >= 30) {
        global.facing = 0;
        snd_play(snd_find("snd_dooropen"));
        global.interact = interact::door;
        eng::instance_create<obj_persistentfadein>(0, 0);
        global.entrance = 23;
        eng::world().goto_room(int(door_destination));
        // No stage tests 54, so the room change is asked for once.
        con = 54;
    }
}

// ---- The light column ----

obj_fyxel_appear::obj_fyxel_appear() { sprite_index = spr("spr_fyxel_appear_column"); }

void obj_fyxel_appear::end_step() {
    // Takes the place of draw() while drawing is off, so that a visible column still plays to its
    // end.
    if (drawing_off() && visible) advance(false);
}

void obj_fyxel_appear::draw() { advance(true); }

void obj_fyxel_appear::advance(bool paint) {
    timer += 1;
    if (type == 1) sprite_index = spr("spr_checkers_idle_white");
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    const double w = s ? s->width * 2 : 0, h = s ? s->height * 2 : 0;
    const double cx = x + w / 2, bottom = y + h;
    if (paint && rect_width > 1) {
        // Three nested beams, the widest being the faintest. At rect_width 23.75 the outer one
        // reaches about 41.6 pixels to each side, at alpha 0.24.
        const double widths[3] = {1.75, 1.5, 1.25}, alphas[3] = {0.5, 0.75, 1.0};
        eng::draw_set_colour(eng::c_white);
        for (int i = 0; i < 3; ++i) {
            eng::draw_set_alpha(std::min(1.0, rect_width / 50 * alphas[i]));
            const double hw = rect_width * widths[i];
            eng::draw_rectangle(cx - hw, -200, cx + hw, bottom, false);
        }
        eng::draw_set_alpha(1);
    }
    // Grows from 1 to 7.5, 23.75 and 64.375, then stops because it is past 50. From step 36 on it
    // narrows, and below 2 it drops to 0.
    if (timer <= 15 && rect_width <= 50) rect_width = (rect_width + 2) * 2.5;
    // Reaches 8 after 24 steps, in which the figure sinks 32 pixels to y and its white copy fades
    // out.
    if (timer >= 15) r_index = std::min(8.0, r_index + 0.334);
    if (paint && type == 1 && timer >= 15) {
        eng::draw_sprite_ext(spr("spr_checkers_idle"), 0, x, y - 32 + 4 * r_index, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_checkers_idle_white"), 0, x, y - 32 + 4 * r_index, 2, 2, 0, eng::c_white,
                             1 - r_index / 8);
    }
    if (timer >= 36) rect_width = rect_width >= 2 ? (rect_width - 1) * 0.9 : 0;
}
