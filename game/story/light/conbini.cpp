/*
 * Runs the shop counter: an invisible solid that answers when talked to, and a scene that plays
 * once, in which Vrell's parents meet at the till. Create places the visible counter and clerk as
 * markers and reads the visit flag to decide whether the scene can still happen. Step frees the
 * player after a talk, watches the player's position for the trigger, and follows the scene
 * through con. When it triggers, start_scene makes the actors and queue_scene fills the cutscene
 * queue, whose end step takes as the end of the scene.
 */
#include "game/story/light/conbini.h"
#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/scene_frame.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_npc_conbini) {}


void obj_npc_conbini::create() {
    obj_interactablesolid::create();
    if (sprite_index < 0) sprite_index = spr("spr_conbini_counter");
    // The solid itself isn't drawn; the marker made below shows the counter.
    visible = false;
    obj_mainchara* p = eng::find<obj_mainchara>();
    obj_marker* c = scr_marker(318, 54, spr("spr_conbini_counter"));
    c->depth = (p ? p->depth : 0) + 10000;
    counter = c->id;
    obj_marker* w = scr_marker(340, 50, spr("spr_wibb_d"));
    w->depth = c->depth + 10;
    clerk = w->id;
    talked = 0;
    interacting = false;
    // At -1 the scene waits for its trigger. No state in step handles 99, so after the first visit
    // the counter just talks.
    con = global.flag[velflags::conbinivisit] == 0 ? -1 : 99;
}

void obj_npc_conbini::alarm_event(int n) {
    if (n == 0) con += 1;
}

// Opens the clerk's talk and takes control. The interacting flag tells step that this box is its
// own to clean up after, so boxes opened by others don't free the player here.
void obj_npc_conbini::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.typer = 5;
    global.fc = 0;
    global.msc = 0;
    interacting = true;
    global.msc = 1153;
    scr_text(*this, 1153);
    talked += 1;
    myinteract = 3;
    global.interact = interact::scene;
    mydialoguer = ow_open_dialogue();
}

void obj_npc_conbini::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    const bool box = eng::exists<obj_dialoguer>();
    // Comes before the trigger below, so control is already free when that test is made in the
    // same step.
    if (interacting && !box) {
        interacting = false;
        myinteract = 0;
        global.interact = interact::free;
    }
    // The player must first be left of 130 and then go right of 140. Coming in at 100 arms the
    // scene at once and reaching 141 starts it, while someone who stays at 135 sets off nothing.
    if (con == -1 && p && p->x < 130) con = 0;
    if (con == 0 && p && p->x > 140 && global.interact == interact::free && !box) start_scene();
    // start_scene sets con to 1, so the queue is filled in the same step. The master it made
    // already exists by then, which keeps the test for the end below from passing too soon.
    if (con == 1) {
        queue_scene();
        con = 2;
    }
    if (con == 2 && !eng::exists<obj_cutscene_master>()) {
        con = 3;
        // The clerk's actor went with the queue, so the marker hidden by start_scene is shown
        // again.
        if (eng::Instance* w = inst(clerk)) w->visible = true;
        global.interact = interact::free;
        global.facing = 0;
        // The flag is written at the end, so the scene counts as seen only when it has played
        // through.
        global.flag[velflags::conbinivisit] = 1;
    }
}

// Takes control, makes the cutscene master and places three actors. Their slots are the numbers
// queue_scene selects by: 0 for Ylvane, 2 for Ogmund and 3 for Wibb.
void obj_npc_conbini::start_scene() {
    global.interact = interact::scene;
    scr_cutscene_make(*this);
    obj_mainchara* p = eng::find<obj_mainchara>();
    // Noted now, while the player stands where the scene was set off: a y of 160 adds Zunka's
    // remark at the end, and exactly 150 does not.
    zunkatalk = p && p->y > 150 ? 1 : 0;
    mom = actor(0, 365, 250, "ylvane", "spr_ylvane_u")->id;
    obj_actor* d = actor(2, 360, 250, "ogmund", "spr_ogmundu");
    // The sprites are given in the order up, right, down, left.
    walk_set(*d, "spr_ogmundu", "spr_ogmund_walk_right", "spr_ogmund_walk_down", "spr_ogmund_walk_left");
    dad = d->id;
    eng::Instance* w = inst(clerk);
    eng::Instance* c = inst(counter);
    obj_actor* k = actor(3, w ? w->x : 340, w ? w->y : 50, "wibb", "spr_wibb_d");
    walk_set(*k, "spr_wibb_u", "spr_wibb_r", "spr_wibb_d", "spr_wibb_l");
    // Automatic depth is turned off so that the depth set next holds. It is the same ten above the
    // counter's that the marker has, so the clerk keeps his place when the two are swapped.
    k->auto_depth = 0;
    k->depth = (c ? c->depth : 0) + 10;
    wibb = k->id;
    if (w) w->visible = false;
    con = 1;
}

// Queues the whole meeting in order; it plays after this returns. Both parents come up from y 250,
// speak and go back down the same way, and the camera goes over to them and returns.
void obj_npc_conbini::queue_scene() {
    c_pannable(1);
    // The pan covers 8 pixels for 25 frames, 200 in all, and runs while Ylvane walks, as no wait
    // stands between them. The -8 near the end takes back the same 200.
    c_panspeed(8, 0, 25);
    c_sel(0);
    // Ylvane climbs 4 pixels for 40 frames, from y 250 to 90. Ogmund's 36 frames later bring him
    // to 106, a little below her.
    c_walk("u", 4, 40);
    c_wait(40.0);
    c_facing("u");
    c_speaker("wibb");
    c_msgsetloc(0, "* Oh!^1 Welcome back!/", "obj_npc_conbini_slash_Step_0_gml_10_0");
    c_facenext("ylvane", 0);
    c_msgnextloc("* I forgot the eggs.^1 Can you believe it?/", "obj_npc_conbini_slash_Step_0_gml_10_1");
    c_facenext("wibb", 0);
    c_msgnextloc("* Eggs-cellent.^1 I mean,^1 of course./", "obj_npc_conbini_slash_Step_0_gml_10_2");
    c_facenext("ylvane", 0);
    c_msgnextloc("* Was that a pun?/", "obj_npc_conbini_slash_Step_0_gml_10_3");
    c_facenext("wibb", 0);
    c_msgnextloc("* Only if you liked it./", "obj_npc_conbini_slash_Step_0_gml_10_4");
    c_facenext("ylvane", 0);
    c_msgnextloc("* Then I suppose I'll shell out for a dozen./", "obj_npc_conbini_slash_Step_0_gml_10_5");
    c_facenext("wibb", 0);
    c_msgnextloc("* Ha!^1 You crack me up./", "obj_npc_conbini_slash_Step_0_gml_10_6");
    c_facenext("ylvane", 0);
    c_msgnextloc("* Don't egg me on./", "obj_npc_conbini_slash_Step_0_gml_10_7");
    c_facenext("wibb", 0);
    c_msgnextloc("* The yolk's on me,^1 I guess!/%", "obj_npc_conbini_slash_Step_0_gml_10_8");
    c_talk_wait();
    c_sel(2);
    c_walk("u", 4, 36);
    c_wait(36.0);
    c_sel(0);
    c_facing("l");
    c_sel(2);
    c_facing("r");
    c_speaker("ogmund");
    c_msgsetloc(0, "* ... oh.^1 Hello./", "obj_npc_conbini_slash_Step_0_gml_20_0");
    c_facenext("ylvane", 0);
    c_msgnextloc("* Hello./%", "obj_npc_conbini_slash_Step_0_gml_20_1");
    c_talk_wait();
    c_speaker("ogmund");
    c_msgsetloc(0, "* Picking up groceries?/", "obj_npc_conbini_slash_Step_0_gml_21_0");
    c_facenext("ylvane", 0);
    c_msgnextloc("* Eggs./", "obj_npc_conbini_slash_Step_0_gml_21_1");
    c_facenext("ogmund", 0);
    c_msgnextloc("* Eggs.^1 Right.^1 Good./%", "obj_npc_conbini_slash_Step_0_gml_21_2");
    c_talk_wait();
    c_speaker("ylvane");
    c_msgsetloc(0, "* Vrell is doing well at school,^1 in case you wondered./", "obj_npc_conbini_slash_Step_0_gml_22_0");
    c_facenext("ogmund", 0);
    c_msgnextloc("* I did.^1 I always do./%", "obj_npc_conbini_slash_Step_0_gml_22_1");
    c_talk_wait();
    c_speaker("ylvane");
    c_msgsetloc(0, "* Well.^1 Have a good evening./", "obj_npc_conbini_slash_Step_0_gml_23_0");
    c_facenext("ogmund", 0);
    c_msgnextloc("* You too./%", "obj_npc_conbini_slash_Step_0_gml_23_1");
    c_talk_wait();
    c_sel(0);
    // Leaving is faster than coming: 6 pixels for 40 frames is 240, which puts her at y 330, below
    // where she started.
    c_walk("d", 6, 40);
    c_wait(40.0);
    c_sel(2);
    c_facing("u");
    c_speaker("wibb");
    c_msgsetloc(0, "* Evening,^1 chief!/", "obj_npc_conbini_slash_Step_0_gml_30_0");
    c_facenext("ogmund", 0);
    c_msgnextloc("* I'm not the chief any more,^1 Wibb./", "obj_npc_conbini_slash_Step_0_gml_30_1");
    c_facenext("wibb", 0);
    c_msgnextloc("* Once a chief,^1 always a chief./", "obj_npc_conbini_slash_Step_0_gml_30_2");
    c_facenext("ogmund", 0);
    c_msgnextloc("* I'll just take a jar of pickles./", "obj_npc_conbini_slash_Step_0_gml_30_3");
    c_facenext("wibb", 0);
    c_msgnextloc("* On the house!/", "obj_npc_conbini_slash_Step_0_gml_30_4");
    c_facenext("ogmund", 0);
    c_msgnextloc("* I can pay./", "obj_npc_conbini_slash_Step_0_gml_30_5");
    c_facenext("wibb", 0);
    c_msgnextloc("* I know.^1 But these pickles are special./", "obj_npc_conbini_slash_Step_0_gml_30_6");
    c_facenext("ogmund", 0);
    c_msgnextloc("* Special how?/", "obj_npc_conbini_slash_Step_0_gml_30_7");
    c_facenext("wibb", 0);
    c_msgnextloc("* They're out of date./", "obj_npc_conbini_slash_Step_0_gml_30_8");
    c_facenext("ogmund", 0);
    c_msgnextloc("* .../", "obj_npc_conbini_slash_Step_0_gml_30_9");
    c_facenext("wibb", 0);
    c_msgnextloc("* Kidding!^1 They're dill-icious./", "obj_npc_conbini_slash_Step_0_gml_30_10");
    c_facenext("ogmund", 0);
    c_msgnextloc("* I see./", "obj_npc_conbini_slash_Step_0_gml_30_11");
    c_facenext("wibb", 0);
    c_msgnextloc("* And free,^1 because you look like a man who needs a dill./", "obj_npc_conbini_slash_Step_0_gml_30_12");
    c_facenext("ogmund", 0);
    c_msgnextloc("* A deal?/", "obj_npc_conbini_slash_Step_0_gml_30_13");
    c_facenext("wibb", 0);
    c_msgnextloc("* A dill./", "obj_npc_conbini_slash_Step_0_gml_30_14");
    c_facenext("ogmund", 0);
    c_msgnextloc("* ... thank you,^1 Wibb./", "obj_npc_conbini_slash_Step_0_gml_30_15");
    c_facenext("wibb", 0);
    c_msgnextloc("* Any time.^1 Say hi to the flowers for me./", "obj_npc_conbini_slash_Step_0_gml_30_16");
    c_facenext("ogmund", 0);
    c_msgnextloc("* I will./", "obj_npc_conbini_slash_Step_0_gml_30_17");
    c_facenext("wibb", 0);
    c_msgnextloc("* They never say hi back!/%", "obj_npc_conbini_slash_Step_0_gml_30_18");
    c_talk_wait();
    c_sel(2);
    c_walk("d", 6, 40);
    c_wait(40.0);
    c_panspeed(-8, 0, 25);
    c_wait(25.0);
    // Decided as the queue is filled, so without the remark the queue goes straight from the
    // camera's return to its end.
    if (zunkatalk == 1) {
        c_msgside("top");
        c_speaker("zunka");
        c_msgsetloc(0, "* ... your parents are really polite to each other./", "obj_npc_conbini_slash_Step_0_gml_40_0");
        c_msgnextloc("* Like,^1 weirdly polite./", "obj_npc_conbini_slash_Step_0_gml_40_1");
        c_msgnextloc("* Whatever.^1 Come on./%", "obj_npc_conbini_slash_Step_0_gml_40_2");
        c_talk_wait();
    }
    // Panning is given up after the camera is back, and the last command ends the queue and
    // removes the actors.
    c_pannable(0);
    c_terminatekillactors();
}
