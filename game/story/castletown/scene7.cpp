/*
 * Plays one short two-person scene when plot is 16. The first step takes control, puts actors in
 * place of the player and queues the whole script at once; later steps only check whether the
 * queue has run out, then hand control back with 17. con carries the progress: 0 is ready, 2 is
 * running, 3 is finished.
 */
#include "game/story/castletown/scene7.h"

#include "engine/core/world.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_ch2_scene7) { story_scene::fields(f); }

void obj_ch2_scene7::create() {
    con = 0;
    if (!in_chapter() || global.plot != 16) {
        // Matches no test in step, so a step that still ran after the destroy call would start
        // nothing.
        con = -1;
        instance_destroy();
    }
}

void obj_ch2_scene7::step() {
    if (con == 0 && global.plot == 16) {
        take_control();
        con = 2;
        begin_queue();
        obj_mainchara* p = player();
        // Without a player the pair still get a place: 310, 120 puts Vrell at 300, 100 and Zunka
        // at 320, 94.
        const double px = p ? p->x : 310, py = p ? p->y : 120;
        if (p) p->visible = false;
        obj_actor& v = add_actor(0, px - 10, py - 20, "vrell", "d");
        vr = 0;
        vr_actor = v.id;
        obj_actor* z = actor(3, px + 10, py - 26, "zunka", "spr_zunka_walk_down_lw_unhappy");
        zu = 3;
        zu_actor = z->id;
        queue_scene();
        return;
    }
    if (con == 2 && queue_done()) {
        hand_back(17);
        con = 3;
    }
}

void obj_ch2_scene7::queue_scene() {
    c_pannable(1);
    // 1. The project after all.
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E0* Well./", "obj_ch2_scene7_slash_Step_0_gml_5_0");
    c_msgnextloc("\\EB* Guess we're doing the project after all./%", "obj_ch2_scene7_slash_Step_0_gml_5_1");
    c_talk_wait();
    // 2. At least there is Hoxby.
    c_sel(3);
    c_facing("zunka");
    c_facing("l");
    c_msgsetloc(0, "\\E9* At least we've got Hoxby.^1 Right,^1 Hoxby?/%", "obj_ch2_scene7_slash_Step_0_gml_10_0");
    c_talk_wait();
    // 3. He is not there.
    c_wait(30.0);
    const char* looks[6] = {"r", "l", "r", "l", "d", "u"};
    const double pauses[6] = {10, 9, 8, 7, 6, 15};
    for (int k = 0; k < 6; ++k) {
        c_facing(looks[k]);
        c_wait(pauses[k]);
    }
    c_msgsetloc(0, "\\E6* ... Hoxby?/%", "obj_ch2_scene7_slash_Step_0_gml_15_0");
    c_talk_wait();
    // 4. Skipped out.
    c_wait(5.0);
    c_facing("zunkaunhappy");
    c_facing("d");
    c_msgsetloc(0, "\\EK* That little...^1 he skipped out on us./%", "obj_ch2_scene7_slash_Step_0_gml_20_0");
    c_talk_wait();
    // 5. Where to work.
    c_wait(5.0);
    c_sel(0);
    c_walk("d", 1, 30);
    c_sel(3);
    c_walk("d", 2, 30);
    c_msgside("top");
    c_msgsetloc(0, "\\E0* So where do we even do this thing?/%", "obj_ch2_scene7_slash_Step_0_gml_25_0");
    // Opens the box without holding the queue. The 30-step wait then covers both walks, 30 and 60
    // pixels, even if the text is closed early.
    c_talk();
    c_wait(30.0);
    c_waittalk();
    // 6. The library.
    c_sel(3);
    c_facing("zunka");
    c_facing("u");
    c_wait(15.0);
    c_msgside("bottom");
    c_msgsetloc(0, "\\E1* The library?^1 Huh.^1 Yeah,^1 nobody'll bug us there./%", "obj_ch2_scene7_slash_Step_0_gml_30_0");
    c_talk_wait();
    // 7. Agreed.
    c_wait(5.0);
    c_facing("r");
    c_msgsetloc(0, "\\E0* Fine.^1 I'll meet you there./%", "obj_ch2_scene7_slash_Step_0_gml_35_0");
    c_talk_wait();
    // 8. She goes on ahead; Vrell walks again.
    c_wait(5.0);
    // Queued without a wait: 5 pixels for 60 steps is 300, but only 15 steps of waiting follow, so
    // the queue ends while she is still walking.
    c_walk("d", 5, 60);
    c_actortovrell();
    c_panobj(vr_actor, 15);
    c_wait(15.0);
    c_pannable(0);
}
