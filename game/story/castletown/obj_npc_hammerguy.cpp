/*
 * Runs the hammering character: a plain talk, a healing show and a fusion show. step() drives all
 * three through con, where 0 is idle or plain talk, 10 to 18 go to heal() and 70 to 78 to
 * fusion_show(). Both shows use hammering() to change his pose, while step() times the hammer
 * sound and draw() adds the items being fused. global.interact is held at scene until the last box
 * closes.
 */
#include "game/story/castletown/obj_npc_hammerguy.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_npc_hammerguy) {}

namespace {
bool box_open() { return eng::exists<obj_dialoguer>(); }

// Acts on the song in slot 1 of currentsong: heal() pauses it, and hammering(false) resumes it.
void song(bool resume) {
    if (resume) snd_resume(global.currentsong[1]);
    else snd_pause(global.currentsong[1]);
}

// Slot 1 maps to follower 0. Slot 0 is the protagonist and must not be passed; the result can be
// null.
obj_caterpillarchara* follower_in_slot(int slot) {
    // Followers stand in the order of the party's slots after the protagonist.
    return eng::find<obj_caterpillarchara>(slot - 1);
}
}  // namespace

void obj_npc_hammerguy::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    sprite_index = spr("spr_hammerguy");
    image_speed = 0.05;
    scr_depth(*this);
}

// Prepares the text before opening the box on it, and sets myinteract to 3, the value step() looks
// for when it ends a plain talk.
void obj_npc_hammerguy::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.interact = interact::scene;
    image_speed = 0.2;
    global.flag[writercue] = 0;
    global.msc = 1101;
    scr_text(*this, 1101);
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    talked += 1;
}

// Both poses restart at frame 0, so a swing begins from its first frame.
void obj_npc_hammerguy::hammering(bool on) {
    hitmode = on ? 1 : 0;
    image_index = 0;
    if (on) {
        sprite_index = spr("spr_hammerguy_hit");
        image_speed = 0.5;
    } else {
        sprite_index = spr("spr_hammerguy");
        image_speed = 0.05;
        song(true);
    }
}

// The plain-talk ending requires con to be 0, because the shows have stretches with no box on
// screen and would otherwise be cut short there.
void obj_npc_hammerguy::step() {
    // A plain talk ends when its box is gone.
    if (myinteract == 3 && con == 0 && !box_open()) {
        sprite_index = spr("spr_hammerguy");
        image_speed = 0.1;
        global.interact = interact::free;
        myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
    if (hitmode == 1) {
        // The sound is played on the step that leads into frame 4. At speed 0.5, an index of 3.5
        // gives 3 before and 4 after, so it plays; at 4.0 the frame is already 4, so each swing
        // sounds once.
        const int before = int(image_index);
        if (image_index >= 10) image_index = 0;
        if (before != 4 && int(image_index + image_speed) == 4) snd_play(snd_find("snd_hammer"));
    }
    if (con >= 10 && con <= 18) heal();
    if (con >= 70 && con <= 78) fusion_show();
}

// Hides the real member in slot charcycle and puts a posed marker in their place for 36 frames.
// heal() removes the marker and restores visibility when the time is up.
void obj_npc_hammerguy::pose_member() {
    const int slot = int(charcycle);
    chartype = global.char_[slot];
    obj_marker* m = nullptr;
    if (slot == 0) {
        if (obj_mainchara* p = player()) p->visible = false;
        m = scr_dark_marker(x + 105, y + 30, spr("spr_vrelld_dark"));
    } else {
        if (obj_caterpillarchara* c = follower_in_slot(slot)) c->visible = false;
        if (chartype == 2) m = scr_dark_marker(x + 85, y + 15, spr("spr_zunka_massage"));
        if (chartype == 3) m = scr_dark_marker(x + 90, y + 35, spr("spr_akwen_massage"));
    }
    if (m) m->depth = 400000;
    // noone when no marker was made, so the later lookup finds nothing to destroy.
    char_ = m ? m->id : eng::noone;
    waitcount = 36;
    con = 13;
}

// Waits for the talk to close, powers up for 30 frames, hammers the members one by one, then
// restores HP and reports it.
void obj_npc_hammerguy::heal() {
    global.interact = interact::scene;
    if (con == 10 && !box_open()) {
        song(false);
        sprite_index = spr("spr_hammerguy_powerup");
        image_index = 0;
        image_speed = 0.5;
        snd_play(snd_find("snd_boost"));
        waitcount = 30;
        con = 11;
        charamt = 0;
        // Finds the last occupied slot, from which the show counts down to the protagonist. With
        // three members it runs 2, 1, 0, and the step to -1 ends it after 108 frames.
        for (int k = 0; k < 3; ++k)
            if (global.char_[k] != 0) charamt = k;
        charcycle = charamt;
        return;
    }
    if (con == 11 && --waitcount <= 0) con = 12;
    if (con == 12) {
        hammering(true);
        pose_member();
        return;
    }
    if (con == 13 && --waitcount <= 0) con = 15;
    if (con == 15) {
        if (eng::Instance* m = eng::get<eng::Instance>(int(char_))) m->instance_destroy();
        if (obj_mainchara* p = player()) p->visible = true;
        // Shows all followers again; pose_member() then hides just the next one.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
        charcycle -= 1;
        if (charcycle >= 0) pose_member();
        else con = 16;
        return;
    }
    if (con == 16) {
        hammering(false);
        con = 17;
        return;
    }
    if (con == 17) {
        // Runs over character ids, not party slots, so members outside the party are healed as
        // well.
        for (int id = 1; id <= 4; ++id) global.hp[id] = global.maxhp[id];
        global.typer = 6;
        global.fc = 0;
        snd_play(snd_find("snd_power"));
        scr_speaker("no_name");
        msgsetloc(0, "* (Everyone's HP was restored.)/", "obj_npc_hammerguy_slash_Step_0_gml_40_0");
        msgnextloc("* There!^1 Good as new,^1 with a little dent for character./%",
                   "obj_npc_hammerguy_slash_Step_0_gml_40_1");
        mydialoguer = ow_open_dialogue();
        con = 18;
        return;
    }
    if (con == 18 && !box_open()) {
        myinteract = 0;
        global.interact = interact::free;
        if (obj_mainchara* p = player()) p->onebuffer = 10;
        con = 0;
    }
}

// Starts once the fusion menu is gone, then announces, hammers, names the result and frees the
// player.
void obj_npc_hammerguy::fusion_show() {
    if (con == 70) {
        if (ow::type_has_instances("obj_fusionmenu")) return;
        global.interact = interact::scene;
        times_fused += 1;
        scr_speaker("no_name");
        if (times_fused == 1)
            msgsetloc(0, "* Alright!^1 Let's see what these two make together!/%",
                      "obj_npc_hammerguy_slash_Step_0_gml_60_0");
        else
            msgsetloc(0, "* Another one?^1 Coming right up!/%", "obj_npc_hammerguy_slash_Step_0_gml_60_1");
        mydialoguer = ow_open_dialogue();
        con = 71;
        return;
    }
    global.interact = interact::scene;
    if (con == 71 && !box_open()) con = 72;
    if (con == 72) {
        hammering(true);
        con = 73;
        return;
    }
    if (con == 73) {
        // The first fusion plays the long version, later ones a short one.
        waitcount = times_fused == 1 ? 50 : 18;
        con = 75;
        return;
    }
    if (con == 75) {
        timer += 1;
        if (--waitcount <= 0) con = 76;
        return;
    }
    if (con == 76) {
        hammering(false);
        con = 77;
        return;
    }
    if (con == 77) {
        snd_play(snd_find("snd_item"));
        scr_speaker("no_name");
        msgsetsubloc(0, "* (You got ~1!)/%", fusionResultName, "obj_npc_hammerguy_slash_Step_0_gml_70_0");
        mydialoguer = ow_open_dialogue();
        con = 78;
        return;
    }
    if (con == 78 && !box_open()) {
        con = 0;
        // draw() picks its picture from timer, so the next fusion must start from 0 to show the
        // ingredients first.
        timer = 0;
        global.interact = interact::free;
        myinteract = 0;
    }
}

void obj_npc_hammerguy::draw() {
    if (con >= 71 && con <= 78) {
        const int bag = spr("spr_itemBag");
        // The short version stops timer at 18 and never reaches 47, so con 78 reveals the result
        // there; the long one reveals it at 47, before the hammering ends at 50.
        if (con == 78 || (con >= 75 && timer >= 47)) {
            eng::draw_sprite_ext(bag, item3, 466, 174, 2, 2, 0, eng::c_white, 1);
        } else {
            // Both ingredients show until timer reaches 8, then both places share frame 4, frame 5
            // from 27 and frame 6 from 45.
            const double f1 = timer < 8 ? item1 : timer < 27 ? 4 : timer < 45 ? 5 : 6;
            const double f2 = timer < 8 ? item2 : f1;
            eng::draw_sprite_ext(bag, f1, 448, 174, 2, 2, 0, eng::c_white, 1);
            eng::draw_sprite_ext(bag, f2, 484, 174, 2, 2, 0, eng::c_white, 1);
        }
    }
    // Drawn last, so he appears over the items.
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}
