/*
 * Plays a one-time scene in the hallway as a chain of con states. create() sets up the shut door,
 * then drops the object if there is nothing to play. step() waits for the player, swaps the party
 * for actors, has queue_scene() write the whole scene into the cutscene queue, and idles until
 * that queue runs out. Queued commands reach back into live objects by id: they toggle the door,
 * fade Akwen's double and set msg_step, which wakes follow_the_talk(). The door, the double and
 * the actors must therefore exist before the queue is built.
 */
#include "game/story/altroute/bedroom_door.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene_sideb_ivranaroom) { story_scene::fields(f); }

using namespace velflags;

// Door and scene are decided separately: phase alone brings the door, while the scene also needs
// its progress flag below 9. Both door pieces are instances of their own, so they can stay when
// this object destroys itself a few lines later.
void obj_ch2_scene_sideb_ivranaroom::create() {
    const double phase = scr_sideb_get_phase();
    // The door stays shut from here on, whether the scene still has to play or not.
    if (phase >= 3) {
        obj_marker* d = scr_dark_marker(altroute::kBedroomDoorX, altroute::kBedroomDoorY, spr("spr_dw_mansion_door_ivrana"));
        // Larger depths lie further back, so the party draws over the door.
        d->depth = 500000;
        door = d->id;
        eng::Instance* s = block(540, 240, 3, 1);
        // Keeps noone when block() gives nothing back, so the field holds either a real id or the
        // engine's null id.
        doorsolid = s ? s->id : eng::noone;
    }
    // step() writes 9 when the scene ends, so a later visit stops here and leaves just the door.
    if (phase < 3 || flag(sidebprogress) >= 9 || !in_chapter()) {
        instance_destroy();
        return;
    }
    con = 0;
}

// These are plain ifs rather than an else chain, so the step that triggers the scene runs con 0,
// 1, 2 and 3 in one go and the queue is filled before the step ends.
void obj_ch2_scene_sideb_ivranaroom::step() {
    obj_mainchara* p = player();
    // Position is tested again on each step, so if something else holds interact as the player
    // walks past, the scene starts once it is free again.
    if (con == 0 && p && p->x > x - 6 && global.interact == interact::free) {
        global.interact = interact::scene;
        con = 1;
    }
    if (con == 1) {
        // The real player and followers are hidden because the actors from cast_party() take their
        // places; left visible, the party would show twice.
        if (p) p->visible = false;
        hide_followers();
        begin_queue();
        cast_party();
        // kDancingOdds is 20, so the draw is made with 19 and just a 0 picks the second dance
        // sprite.
        dancing = eng::irandom(altroute::kDancingOdds - 1) == 0;
        // The double waits off to the side at alpha 0. It has to be made before con 2, because
        // queue_scene() puts its id into the queued commands.
        obj_marker* a = scr_dark_marker(-200, -200, spr(dancing ? "spr_akwen_dance2" : "spr_akwen_dance"));
        a->image_alpha = 0;
        a->image_speed = 0.1;
        akwen_double = a->id;
        con = 2;
    }
    if (con == 2) {
        queue_scene();
        con = 3;
    }
    if (con == 3) {
        follow_the_talk();
        if (queue_done()) {
            global.interact = interact::free;
            // Marks the scene as seen only once the queue has finished, so leaving it half played
            // does not count.
            global.flag[sidebprogress] = 9;
            con = 4;
            global.facing = 0;
            instance_destroy();
        }
    }
}

// The ten-line exchange runs without waits; the two turn as it goes.
void obj_ch2_scene_sideb_ivranaroom::follow_the_talk() {
    // msg_step 0 means asleep. The queue sets it to 1 just before the last exchange, which keeps
    // message numbers of earlier talks from turning anyone.
    if (msg_step == 0 || !eng::exists<obj_writer>()) return;
    const double n = scr_getmsgno();
    obj_actor* ak_a = eng::get<obj_actor>(ak_actor);
    obj_actor* zu_a = eng::get<obj_actor>(zu_actor);
    // The tests use >= and follow one another, so skipped lines lose no turn: if n is already 8
    // while msg_step is 1, all three stages run in this one call and msg_step ends at 0.
    if (msg_step == 1 && n >= 4) {
        if (ak_a) {
            scr_actor_facing(*ak_a, "r");
            ak_a->image_speed = 0.5;
        }
        msg_step = 2;
    }
    if (msg_step == 2 && n >= 6) {
        if (zu_a) scr_actor_facing(*zu_a, "l");
        msg_step = 3;
    }
    if (msg_step == 3 && n >= 8) {
        if (ak_a) {
            ak_a->image_speed = 0;
            ak_a->image_index = 0;
        }
        msg_step = 0;
    }
}

// Fills the queue in one call; the c_ commands play out over later steps. Values read here
// directly, such as the actors' y, are those at the moment of building.
void obj_ch2_scene_sideb_ivranaroom::queue_scene() {
    obj_actor* v = eng::get<obj_actor>(vr_actor);
    obj_actor* z = eng::get<obj_actor>(zu_actor);
    obj_actor* a = eng::get<obj_actor>(ak_actor);
    // Keeps Vrell's row at 270 or lower on the screen: a y of 250 becomes 270, while 290 stays.
    if (v) v->y = std::max(double(v->y), 270.0);
    const double vy = v ? v->y : 270;
    // Both rows are stored because they are needed again later: Zunka walks back to hers, and the
    // double is placed on Akwen's. A missing actor falls back to Vrell's row.
    zunka_y = z ? z->y : vy;
    akwen_y = a ? a->y : vy;

    c_pannable(1);
    c_sel(vr);
    c_walkdirect(630, vy, 15);
    if (zu >= 0) {
        c_sel(zu);
        c_walkdirect(555, zunka_y, 15);
    }
    if (ak >= 0) {
        c_sel(ak);
        c_walkdirect(495, akwen_y, 15);
    }
    // The walks above are given 15 and this wait 16, so everyone has arrived before Zunka reacts.
    c_wait(16);

    c_sel(zu);
    c_facing("u");
    c_emote("!", 30);
    c_wait(30);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* Huh?/%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_1_0");
    c_talk_wait();
    c_sel(vr);
    c_facing("u");
    c_sel(ak);
    c_facing("u");
    c_sel(zu);
    c_walkdirect(555, 205, 15);
    c_wait(45);
    c_facing("d");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E7* Hey^1, this door says it's Ivrana's room./", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_2_0");
    c_msgnextloc("\\E9* We should go in and save her^1, right?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_2_1");
    c_msgnextloc("\\EA* And teach her not to get in our way again./%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_2_2");
    c_talk_wait();

    c_wait(30);
    c_emote("...", 30);
    c_wait(30);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* ... Vrell?/%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_3_0");
    c_talk_wait();
    c_facing("u");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* Fine^1. I'll do it myself./%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_3_1");
    c_talk_wait();

    // Hiding the door marker is what opens it. Zunka steps from 205 to 185, then the marker comes
    // back and she is hidden, so she seems to be behind it.
    c_var_instance(door, "visible", 0.0);
    c_soundplay(eng::Value("snd_dooropen"));
    c_wait(5);
    c_walkdirect(555, 185, 5);
    c_wait(5);
    c_soundplay(eng::Value("snd_doorclose"));
    c_var_instance(door, "visible", 1.0);
    c_visible(0);
    c_shake();
    c_wait(120);

    c_sel(ak);
    c_facing("r");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E0* So^1, uh.../", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_5_0");
    c_msgnextloc("\\E2* Do you ever wonder how those two are getting along?/%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_5_1");
    c_talk_wait();
    c_facing("u");
    c_wait(90);
    c_facing("r");
    c_speaker("akwen");
    c_msgsetloc(0, "\\EQ* Do you think they're getting along?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_5_2");
    c_msgnextloc("\\EI* Like^1, really getting along?/%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_5_3");
    c_talk_wait();
    c_facing("u");
    c_wait(90);
    c_facing("r");
    c_speaker("akwen");
    c_msgsetloc(0, "\\EQ* ... Right^1, it's only been thirty seconds^1. I'll give it a minute./%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_5_4");
    c_talk_wait();
    c_facing("u");
    c_wait(90);

    // Crossfade: the actor fades out while the double fades in on the same spot, x 495 being where
    // Akwen's walk ended. The fades take 60 of the 150 waited, which leaves 90 for the dance. The
    // swap back afterwards is a hard cut.
    c_var_lerp_instance(ak_actor, "image_alpha", 1.0, 0, 60);
    c_var_instance(akwen_double, "x", 495.0);
    c_var_instance(akwen_double, "y", akwen_y);
    c_var_lerp_instance(akwen_double, "image_alpha", 0.0, 1, 60);
    c_wait(150);
    c_var_instance(akwen_double, "image_alpha", 0.0);
    c_sel(ak);
    c_var_instance(ak_actor, "image_alpha", 1.0);
    c_autowalk(0);
    c_sprite(spr("spr_akwen_startled"));
    c_imageindex(1);
    c_shakeobj();

    c_sel(zu);
    c_facing("d");
    c_var_instance(door, "visible", 0.0);
    c_visible(1);
    c_soundplay(eng::Value("snd_dooropen"));
    c_wait(5);
    // The walk takes 10 but the door shuts after 5, while she is still on her way; the second wait
    // of 5 covers the rest.
    c_walkdirect(555, zunka_y, 10);
    c_wait(5);
    c_soundplay(eng::Value("snd_doorclose"));
    c_var_instance(door, "visible", 1.0);
    c_shake();
    c_wait(5);
    c_sel(vr);
    c_facing("l");
    c_sel(zu);
    c_facing("r");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E7* OK^1, we can go./%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_7_0");
    c_talk_wait();

    c_sel(ak);
    c_shakeobj();
    // Queued rather than assigned, so follow_the_talk() wakes when this point plays and not while
    // the queue is being built.
    c_var_instance(id, "msg_step", 1.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\E6* W-wait^1! What happened in there?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_0");
    c_msgnextloc("\\E6* What happened with Ivrana!?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_1");
    c_facenext("zunka", 2);
    c_msgnextloc("* Nothing./", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_2");
    c_msgnextloc("* I just told her everything is a dream./", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_3");
    c_msgnextloc("\\E0* And now she feels better./", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_4");
    c_facenext("akwen", 2);
    c_msgnextloc("* ... That's it?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_5");
    c_msgnextloc("* Nothing else happened?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_6");
    c_facenext("zunka", 0);
    c_msgnextloc("* Nope./", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_7");
    c_msgnextloc("* Nothing at all./", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_8");
    c_msgnextloc("\\E7* Let's go./%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_8_9");
    c_talk_wait();

    c_sel(zu);
    c_facing("r");
    // Fills small face 0, which the \f0 at the end of Zunka's line refers to; the two numbers must
    // match.
    scr_smallface(0, "akwen", 6, "right", "bottom",
                  stringsetloc("* What?/", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_9_0"));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E3* (Psst^1, Vrell^1. I'll tell you later.)\\f0/%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_9_1");
    c_talk_wait();
    c_speaker("akwen");
    c_msgsetloc(0, "\\EQ* (... Well^1, if Zunka's happy^1, it's fine.)/%", "obj_ch2_scene_sideb_ivranaroom_slash_Step_0_gml_9_2");
    c_talk_wait();

    // The camera pans back to Vrell and the wait matches the pan's 15 before panning is switched
    // off. Killing the actors comes last, after their places have been handed back to the party.
    c_panobj(vr_actor, 15);
    c_wait(15);
    c_pannable(0);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}
