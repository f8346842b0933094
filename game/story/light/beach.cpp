/*
 * Runs two beach scenes, each a state machine on con that step moves forward. The lake meeting
 * waits for the player to pass it, takes control, plays its talk and then sets canrest on the
 * shore object, whose own step does nothing until that is true. The shore then counts idle frames,
 * seats the party through a cutscene queue and holds that queue until a button is pressed. In both
 * scenes wait_then is given the number just below the state that follows the delay, so
 * wait_then(3, 50) leads to con 4.
 */
#include "game/story/light/beach.h"

#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/text/dialogue_table.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_kelpo_event) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_beach) { story_scene::fields(f); }

namespace {

bool zunka_here() { return scr_havechar(2) != 0; }


}  // namespace

// ---- The lake creature ----

void obj_kelpo_event::create() {
    if (eng::Instance* b = ow::create_named("obj_kelpobody", 460, 120)) body = b->id;
    else eng::report_not_built("obj_kelpobody");
    con = -1;
    vr = zu = ak = iv = 0;
    // On console a state of 0 is filled in from game_won: a won game gets 1 and plays the meeting,
    // any other stays at 0 and step frees the shore.
    if (global.is_console && global.flag[kelpostate] == 0) global.flag[kelpostate] = global.game_won ? 1 : 0;
}

// Sets the body's "on" field by name, and does nothing when the body is gone or was never built.
void obj_kelpo_event::set_body(double on) {
    if (eng::Instance* b = eng::get<eng::Instance>(int(body))) (void)b->set_field("on", eng::Value(on));
}

// With no meeting to play the shore is free at once; without a beach controller the event
// has nobody to tell and stays, idle.
void obj_kelpo_event::leave_shore_free() {
    obj_ch2_room_beach* beach = eng::find<obj_ch2_room_beach>();
    if (!beach) return;
    beach->canrest = true;
    instance_destroy();
}

void obj_kelpo_event::step() {
    const double state = global.flag[kelpostate];
    // This test comes before every state, so the farewell flag may be raised only in the last one.
    // Raised earlier, it would send the next step down this path before control is given back.
    if (global.flag[kelpofarewell] > 0 || state == 0 || state == 3) {
        leave_shore_free();
        return;
    }
    obj_mainchara* p = eng::find<obj_mainchara>();
    // The position test guards all the states below, not just the first, so the scene advances
    // only while the player is to the right of the event.
    if ((state != 1 && state != 2) || !p || p->x <= x) return;
    if (con == -1) {
        take_control(1);
        set_body(1);
        wait_then(3, 50);
    }
    if (con == 4) {
        global.facing = 1;
        set_body(2);
        // With Zunka the states run 4, 20, 22, 6, as she walks off first. Without her no queue is
        // made and 4 leads straight to 6.
        if (zunka_here()) {
            begin_queue();
            cast_party();
            hide_followers();
            c_sel(zu);
            c_facing("r");
            c_emote("!", 30);
            c_waitcustom();
            wait_then(19, 150);
        } else {
            wait_then(5, 150);
        }
    }
    if (con == 20 && custom_wait()) {
        end_custom_wait();
        c_speaker("no_name");
        c_msgsetloc(0, "\\M0* Blub...^1 blub.^1 Someone is on the sand.../", "obj_kelpo_event_slash_Step_0_gml_20_0");
        c_facenext("zunka", 0);
        c_msgnextloc("* Uh.^1 I'm gonna go stand over there.^1 Way over there./%",
                     "obj_kelpo_event_slash_Step_0_gml_20_1");
        c_talk_wait();
        c_sel(zu);
        c_walk_wait("l", 4, 40);
        c_waitcustom();
        con = 22;
    }
    if (con == 22 && custom_wait()) {
        // The queue stays held while the creature talks; it goes on after Zunka's return.
        customcon = 0;
        con = 6;
    }
    if (con == 6) {
        global.fc = 0;
        global.typer = 5;
        global.msc = 1030;
        scr_text(*this, 1030);
        open_box();
        con = 7;
    }
    if (con == 7 && no_box()) {
        global.interact = interact::scene;
        set_body(4);
        // A queue still held here is the one Zunka left waiting, so state 30 releases it and
        // brings her back. With no queue left, 8 leads to the ending in state 9.
        wait_then(zunka_here() && !queue_done() ? 29 : 8, 150);
    }
    if (con == 30) {
        end_custom_wait();
        c_sel(zu);
        c_actormoveparty(30);
        c_wait(45.0);
        c_speaker("zunka");
        c_msgsetloc(0, "* ... Is it gone?^1 Did it say anything weird?/",
                    "obj_kelpo_event_slash_Step_0_gml_30_0");
        c_msgnextloc("* Actually,^1 don't tell me.^1 Let's just go./%", "obj_kelpo_event_slash_Step_0_gml_30_1");
        c_talk_wait();
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        con = 33;
    }
    if (con == 33 && queue_done()) con = 9;
    if (con == 9) {
        global.flag[kelpofarewell] = 1;
        if (eng::Instance* b = eng::get<eng::Instance>(int(body))) b->instance_destroy();
        global.interact = interact::free;
        global.facing = 0;
        if (obj_ch2_room_beach* beach = eng::find<obj_ch2_room_beach>()) beach->canrest = true;
        instance_destroy();
    }
}

// ---- The shore ----

void obj_ch2_room_beach::create() {
    con = -1;
    vr = zu = ak = iv = 0;
    if (global.flag[kelpostate] == 0 && !ow::create_named("obj_npc_clamguy", 90, 54))
        eng::report_not_built("obj_npc_clamguy");
}

// Starts the waves silent and fades them to half volume while the queue walks the party to its
// seats. It needs the actors from cast_party, because Zunka's part is queued only if her actor
// exists.
void obj_ch2_room_beach::sit_down() {
    oceansong[0] = snd_init("ocean.ogg");
    oceansong[1] = mus_loop(oceansong[0]);
    mus_volume(oceansong[1], 0, 0);
    mus_volume(oceansong[1], 0.5, 150);
    const bool z = eng::get<eng::Instance>(int(zu_actor)) != nullptr;
    if (z) {
        c_sel(zu);
        c_walkdirect(362, 88, 30);
        // The turn comes at frame 31, one after the 30-frame walk, and the wait of 32 below
        // outlasts both.
        c_delayfacing(31, "r");
    }
    c_sel(vr);
    c_walkdirect(364, 122, 30);
    c_delayfacing(31, "r");
    c_pannable(1);
    c_panspeed(1, 0, 40);
    c_wait(32.0);
    c_sel(vr);
    c_autowalk(0);
    c_sprite(eng::sprite_find("spr_vrell_sit_lw"));
    c_imagespeed(0.1);
    c_wait(5.0);
    if (z) {
        c_sel(zu);
        c_autowalk(0);
        c_sprite(eng::sprite_find("spr_zunka_sit_lw"));
        c_imagespeed(0.1);
    }
    c_wait(15.0);
    // Holds the queue with the party seated until stand_up releases it.
    c_waitcustom();
}

// Releases the held queue and adds the way back to it: the camera returns, the songs swap volumes,
// and autowalk, switched off for the sitting sprites, goes on again before the actors are handed
// back.
void obj_ch2_room_beach::stand_up() {
    end_custom_wait();
    c_panobj(vr_actor, 60);
    mus_volume(oceansong[1], 0, 90);
    mus_volume(global.currentsong[1], 1, 90);
    c_wait(65.0);
    const bool z = eng::get<eng::Instance>(int(zu_actor)) != nullptr;
    if (z) {
        c_sel(zu);
        c_autowalk(1);
        c_facing("r");
    }
    c_sel(vr);
    c_autowalk(1);
    c_facing("r");
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    wait_then(4, 30);
}

void obj_ch2_room_beach::step() {
    if (!canrest) return;
    obj_mainchara* p = eng::find<obj_mainchara>();
    const bool input = eng::keyboard_any_pressed() || scr_gamepad_check_any();
    // A single frame with input, or with the player not past x, throws the count away: a press at
    // 299 means another 300 idle frames.
    if (p && p->x > x && !input) timer += 1;
    else timer = 0;
    // A rest never starts over a menu, a talk or a door: those hold control already.
    if (timer >= 300 && con == -1 && global.interact == interact::free) {
        timer = 0;
        con = 1;
    }
    // The states are chained with else, so each step runs one of them and the cast made here is in
    // place when sit_down looks for it.
    if (con == 1) {
        take_control(1);
        begin_queue();
        cast_party();
        mus_volume(global.currentsong[1], 0, 60);
        con = 2;
    } else if (con == 2) {
        sit_down();
        con = 3;
    } else if (con == 3 && custom_wait() && input) {
        stand_up();
    } else if (con == 5 && queue_done()) {
        con = -1;
        // The handles go back to -1 once the song is freed, so no stale one is kept for the next
        // rest.
        snd_free(oceansong[0]);
        oceansong = {-1, -1};
        if (p) p->cutscene = 0;
        global.interact = interact::free;
        global.facing = 0;
    }
}
