/*
 * Plays one scripted scene when the free player reaches this object's x. step() moves through the
 * states in con: 0 waits for the player, 1 casts the actors and fills the queue, 2 waits for the
 * queue to finish, and 3 rests. queue_scene() only lines up the commands, whose waits set the pace
 * later. global.interact stays on the scene value from the trigger until the queue is done, and
 * then control goes back to the player.
 */
#include "game/devtools/cutscene_test.h"

#include "engine/core/world.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/text/msg.h"

VEL_REGISTER(obj_cutscene_test) { story_scene::fields(f); }

void obj_cutscene_test::create() { con = 0; }

void obj_cutscene_test::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // There is no else between the states, so the step() that meets the trigger also casts the
    // actors and fills the queue.
    if (con == 0 && p && p->x >= x && global.interact == interact::free) {
        global.interact = interact::scene;
        con = 1;
    }
    if (con == 1 && p) {
        begin_queue();
        cast_party();
        // The tester room may be entered alone: the scene brings its own Zunka and Akwen then.
        if (zu < 0) {
            // Actors are picked by number in c_sel(), so 3 and 4 here must stay apart from hx and
            // hx2, which default to 5 and 6.
            zu = 3;
            zu_actor = add_actor(zu, p->x + 30, p->y - 30, "zunka", "r").id;
        }
        if (ak < 0) {
            ak = 4;
            ak_actor = add_actor(ak, p->x - 20, p->y - 50, "akwen", "r").id;
        }
        obj_actor& h = add_actor(hx, 1220, 184, "hoxby", "u");
        h.auto_walk = 0;
        obj_actor& h2 = add_actor(hx2, p->x - 500, p->y - 80, "hoxby", "r");
        h2.auto_walk = 0;
        snd_free_all();
        con = 2;
        queue_scene(p->x, p->y);
    }
    // Already tested in the step() that filled the queue, so the end rests on queue_done() alone.
    // No branch matches con 3, so the scene does not start again by itself.
    if (con == 2 && queue_done()) {
        con = 3;
        global.interact = interact::free;
        global.facing = 0;
    }
}

// px and py are the player's place when the queue was filled. They are plain numbers and do not
// follow later movement.
void obj_cutscene_test::queue_scene(double px, double py) {
    // Local doubles give the braced lists below a single element type, which a range-for over such
    // a list needs.
    const double vr = this->vr, zu = this->zu, ak = this->ak;
    // 1. Someone familiar.
    c_wait(15.0);
    // No wait stands between the three, so the emotes are queued to show together. The wait of 30
    // after the loop matches their length.
    for (double who : {vr, zu, ak}) {
        c_sel(who);
        c_emote("!", 30);
    }
    c_wait(30.0);
    c_speaker("zunka");
    // In this scene a text ending in "/" has another message after it, and one ending in "/%" is
    // the last before c_talk_wait().
    c_msgsetloc(0, "* Wait...^1 is that Hoxby!?/%", "obj_cutscene_test_slash_Step_0_gml_10_0");
    c_talk_wait();
    // 2. The camera goes to look while the party lines up.
    c_pannable(1);
    c_panspeed(5, 0, 35);
    // The three walks share one stretch of time, as no wait parts them. Each takes 15, the turn to
    // the right comes at 16, and c_wait(16.0) covers both.
    c_sel(vr);
    c_walkdirect(936, 240, 15);
    c_delayfacing(16, "r");
    c_sel(zu);
    c_walkdirect(976, 186, 15);
    c_delayfacing(16, "r");
    c_sel(ak);
    c_walkdirect(930, 138, 15);
    c_delayfacing(16, "r");
    c_wait(16.0);
    // 3. The greeting, with a little tune.
    c_msgside("bottom");
    c_speaker("zunka");
    c_msgsetloc(0, "* Hoxby!^1 Hey,^1 Hoxby!/%", "obj_cutscene_test_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_sel(hx);
    c_facing("l");
    c_speaker("hoxby");
    c_msgsetloc(0, "* Hm?^1 Did somebody call?/%", "obj_cutscene_test_slash_Step_0_gml_22_0");
    c_talk_wait();
    // A full turn from 0 to 360 leaves the sprite upright again.
    c_var_lerp("image_angle", 0, 360, 30);
    c_soundplay(187.0);
    c_mus2("initloop", "hoxby.ogg", 0.0);
    c_speaker("hoxby");
    c_msgsetloc(0, "* Zunka!^1 What a lovely surprise!/%", "obj_cutscene_test_slash_Step_0_gml_26_0");
    c_talk_wait();
    c_wait(60.0);
    c_mus("free_all");
    c_soundplay(105.0);
    c_speaker("hoxby");
    c_msgsetloc(0, "* ...Wait.^1 Who says I'm Hoxby?/", "obj_cutscene_test_slash_Step_0_gml_30_0");
    // c_facenext() goes before the message it belongs to, which lets two speakers alternate inside
    // one talk.
    c_facenext("zunka", "0");
    c_msgnextloc("* You do!^1 You ARE Hoxby!/", "obj_cutscene_test_slash_Step_0_gml_30_1");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Then who's that over there?/%", "obj_cutscene_test_slash_Step_0_gml_30_2");
    c_talk_wait();
    // 4. A second one.
    c_wait(15.0);
    c_panspeed(-5, 0, 10);
    c_sel(hx2);
    // The walk takes 15 of the 30 waited, so hx2 has stood still for 15 before the others react.
    c_walkdirect(760, 210, 15);
    c_wait(30.0);
    for (double who : {vr, zu, ak}) {
        c_sel(who);
        c_facing("l");
        c_emote("!", 30);
    }
    c_wait(30.0);
    // 5. Which one said it?
    c_speaker("hoxby");
    c_msgsetloc(0, "* Ho ho ho!/", "obj_cutscene_test_slash_Step_0_gml_39_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Are YOU Hoxby?/", "obj_cutscene_test_slash_Step_0_gml_40_0");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Yes!/%", "obj_cutscene_test_slash_Step_0_gml_40_1");
    c_talk_wait();
    c_sel(ak);
    c_sprite(1516.0);
    c_speaker("akwen");
    c_msgsetloc(0, "* Which one of you said that?/%", "obj_cutscene_test_slash_Step_0_gml_43_0");
    c_talk_wait();
    c_sel(hx);
    // This spin runs until c_spin(0) below, while hx2 makes just one turn in 30. The wait of 30
    // lets that turn finish first.
    c_spin(5);
    c_sel(hx2);
    c_var_lerp("image_angle", 0, 360, 30);
    c_wait(30.0);
    c_sel(hx);
    c_spin(0);
    c_facing("l");
    c_speaker("hoxby");
    c_msgsetloc(0, "* That was me,^1 of course!/", "obj_cutscene_test_slash_Step_0_gml_50_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Hmm...^1 I'd better take a closer look./%", "obj_cutscene_test_slash_Step_0_gml_50_1");
    c_talk_wait();
    // 6. Zunka looks them both over.
    c_sel(hx);
    c_facing("l");
    c_sel(ak);
    c_facing("d");
    c_sel(vr);
    c_facing("d");
    c_sel(zu);
    // zu stays selected for all three walks. The first takes 20 of a wait of 80 and the second 30
    // of 90, which leaves 60 at each stop. The third returns to (976, 186), her place from part 2,
    // and she turns only at 31, once the 30 of walking are over.
    c_walkdirect(px + 280, py - 80, 20);
    c_wait(80.0);
    c_walkdirect(826, 190, 30);
    c_wait(90.0);
    c_walkdirect(976, 186, 30);
    c_delayfacing(31, "d");
    c_wait(60.0);
    // 7. Her verdict.
    c_speaker("akwen");
    c_msgsetloc(0, "* Well?^1 What did you find out?/", "obj_cutscene_test_slash_Step_0_gml_60_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Um...^1 Well...^1 I...!/", "obj_cutscene_test_slash_Step_0_gml_60_1");
    c_msgnextloc("* I'll just be friends with BOTH of them!/%", "obj_cutscene_test_slash_Step_0_gml_60_2");
    c_talk_wait();
    c_sel(zu);
    c_sprite(838.0);
    c_sel(ak);
    // Stays off until c_autowalk(1) in part 9, so both sprites given to ak in between are set by
    // hand.
    c_autowalk(0);
    c_sprite(818.0);
    c_imagespeed(0.25);
    c_speaker("akwen");
    c_msgsetloc(0, "* What a generous idea!/", "obj_cutscene_test_slash_Step_0_gml_66_0");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Two friends for the price of one!/%", "obj_cutscene_test_slash_Step_0_gml_66_1");
    c_talk_wait();
    // 8. One of them goes.
    c_sel(hx);
    c_sprite(2282.0);
    c_imagespeed(0.5);
    c_soundplay(189.0);
    c_wait(34.0);
    c_sel(ak);
    c_sprite(1516.0);
    c_sel(zu);
    c_sprite(1003.0);
    c_sel(vr);
    c_facing("r");
    c_sel(hx);
    c_visible(0);
    c_speaker("zunka");
    c_msgsetloc(0, "* Huh!?/%", "obj_cutscene_test_slash_Step_0_gml_72_0");
    c_talk_wait();
    // 9. The fake is found out.
    c_sel(vr);
    c_facing("l");
    c_sel(zu);
    c_facing("l");
    c_sel(ak);
    c_autowalk(1);
    c_facing("l");
    c_speaker("hoxby");
    c_msgsetloc(0, "* Ah,^1 that one was the fake!/", "obj_cutscene_test_slash_Step_0_gml_80_0");
    c_facenext("akwen", "0");
    c_msgnextloc("* Oh!^1 That explains it./%", "obj_cutscene_test_slash_Step_0_gml_80_1");
    c_talk_wait();
    // 10. Everyone back to themselves.
    c_sel(hx2);
    c_walkdirect(450, 205, 15);
    c_wait(30.0);
    // The closing order matters: the actors are handed back first, the camera gets its 10 to
    // return to vr_actor before panning is switched off, and the actors are ended last because the
    // commands above still use them.
    c_actortovrell();
    c_actortocaterpillar();
    c_panobj(vr_actor, 10);
    c_wait(10.0);
    c_pannable(0);
    c_terminatekillactors();
}
