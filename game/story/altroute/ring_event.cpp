/*
 * Plays the salesman's scene as a chain of stages kept in con. step() starts it when the player
 * stands in a trigger volume with the route at 2, queue_pitch() queues the walk-up and the first
 * lines, and the queue hands back by setting con to 3. After the choice text the scene resumes at
 * 6, where Ivrana ends up with the ring, or at 72, where she refuses. Con rests at -1 while the
 * queue or the choice is running, since no branch answers to that value.
 */
#include "game/story/altroute/ring_event.h"

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/names.h"

VEL_REGISTER(obj_weirdEvent_pitchel_city_big_2) { story_scene::fields(f); }

using namespace velflags;

void obj_weirdEvent_pitchel_city_big_2::create() {
    if (!in_chapter()) instance_destroy();
}

void obj_weirdEvent_pitchel_city_big_2::queue_pitch() {
    take_control();
    begin_queue();
    cast_party();
    // Fades the room's song to nothing over 45 frames. The refusal brings it back to 0.8 and the
    // other ending frees all sound, so a new way out of the scene has to deal with the silence
    // too.
    ow::mus_volume(global.currentsong[1], 0, 45);
    c_speaker("no_name");
    c_msgsetloc(0, "* If you're something else, a pair of dating shoes might not suit you./", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_1_0");
    c_msgnextloc("* How about a FreezeRing?/%", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_1_1");
    c_talk_wait();
    // The marks suit a deeper street than some rooms give: both are raised until Vrell's box
    // clears the walls, or he would be left standing inside one, unable to walk out.
    double lift = 0;
    // Tries heights 2 pixels apart and stops at 160 even if the spot is still blocked; with no
    // player the lift stays 0. Both marks use the same lift, so the pair keeps its spacing: a lift
    // of 40 gives 324 and 306.
    if (obj_mainchara* p = player())
        while (lift < 160 && eng::place_meeting<obj_solidblock>(*p, 1140, 364 - lift)) lift += 2;
    c_sel(vr);
    c_walkdirect(1140, 364 - lift, 12);
    if (iv >= 0) {
        c_sel(iv);
        c_walkdirect_wait(1082, 346 - lift, 12);
        c_facing("u");
    }
    c_sel(vr);
    c_facing("u");
    c_wait(1);
    c_pannable(1);
    c_panobj(vr_actor, 8);
    c_wait(8);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* A ring...?/", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_2_0");
    c_msgnextloc("\\E8* Um, no thank you./", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_2_1");
    c_facenext("no_name", 0);
    c_msgnextloc("* You can't get any stronger without good equipment!/", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_2_2");
    c_facenext("ivrana", 1);
    c_msgnextloc("\\E1* I... I suppose that is how it works here./%", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_2_3");
    c_talk_wait();
    // Comes after the talk wait, so step() opens the choice only when these lines have been read.
    c_var_instance(id, "con", 3.0);
    c_actortovrell();
    c_actortocaterpillar();
    c_pannable(0);
    c_terminatekillactors();
}

void obj_weirdEvent_pitchel_city_big_2::step() {
    // A reference into the flags: the 3 written further down is stored in the route's progress at
    // once, and the test for exactly 2 then keeps the pitch from starting again.
    double& progress = global.flag[sidebprogress];
    if (con == 0 && progress == 2 && global.flag[sidebfailed] == 0 && global.flag[sidebreply] == 1) {
        if (obj_mainchara* p = player(); p && eng::place_meeting<obj_triggervolume>(*p, p->x, p->y)) con = 1;
    }
    if (con == 1) {
        con = 2;
    } else if (con == 2) {
        con = -1;
        queue_pitch();
    } else if (con == 3 && no_box()) {
        global.interact = interact::scene;
        global.msc = 1208;
        scr_text(*this, 1208);
        open_box();
        timer = 0;
        con = -1;
    } else if (con == 6 && no_box()) {
        // Counts only frames without a box. The fade of 30 starts at 15, which leaves the screen
        // dark from about 45, so the figures removed at 75 vanish unseen.
        timer += 1;
        if (timer == 15) fade = scr_fadeout(30)->id;
        if (timer == 75) {
            ow::destroy_all("obj_npc_room");
            ow::sound("snd_item");
        }
        if (timer == 135) {
            scr_speaker("no_name");
            msgsetloc(0, "* (You got the FreezeRing.)/%", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_3_0");
            open_box();
            timer = 0;
            con = 7;
        }
    } else if (con == 7 && no_box()) {
        // The timer was set back to 0 with the last box, so 15 and 60 count from the moment that
        // box closes.
        timer += 1;
        if (timer == 15) {
            ow::destroy_all("obj_fadeout");
            scr_fadein(30);
        }
        if (timer == 60) {
            scr_speaker("ivrana");
            msgsetloc(0, "\\EB* (What... just happened?)/", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_4_0");
            msgnextloc("\\EB* (He must have given it to us. Yes, that's it.)/", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_4_1");
            msgnextloc("\\E3* (Getting stronger is a good thing...)/", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_4_2");
            msgnextloc("\\Ee* (Right...?)/", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_4_3");
            msgnextloc("\\Ed* Th-thank you, Vrell./", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_4_4");
            msgnextloc("\\E4* ...I'll treasure it./%", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_4_5");
            open_box();
            con = 8;
        }
    } else if (con == 8 && no_box()) {
        scr_weaponget(*this, altroute::kFreezeRing);
        snd_free_all();
        progress = 3;
        global.interact = interact::free;
        con = 9;
        eng::with<obj_event_manager>([](obj_event_manager& m) { m.trigger_event(0, 27); });
    } else if (con == 72 && no_box()) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\EQ* (If I ever got a ring... I'd want it to be from Zunka.)/%", "obj_weirdEvent_pitchel_city_big_2_slash_Step_0_gml_5_0");
        open_box();
        con = 73;
    } else if (con == 73 && no_box()) {
        // A route that has not begun has nothing to fail. No branch answers to 74, so the scene
        // stays finished.
        if (progress > 0) scr_sideb_fail();
        ow::mus_volume(global.currentsong[1], 0.8, 16);
        global.interact = interact::free;
        con = 74;
    }
}
