// The third board and Ulwick's confession, with the spelling bee of his flashback.
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/tweens.h"
#include "game/state/globals.h"
#include "game/story/mansion/darkbulb.h"
#include "game/story/mansion/mansion_kit.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene19c) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene19c_spelling_bee) {}
VEL_REGISTER(obj_ch2_scene19c_ulwick_smart_word) {}

namespace {

// Makes a picture that starts fully transparent, so create() can lay out the whole flashback in
// advance and the queue can later fade each piece in by running image_alpha up from 0. The id is
// returned whether or not inst() finds the instance.
double flash_prop(double x, double y, const char* sprite, double depth) {
    double id = mansion::still(x, y, sprite, depth);
    if (auto* m = inst(id)) m->image_alpha = 0;
    return id;
}

}  // namespace

// ---- The scene ----

void obj_ch2_scene19c::create() {
    con = -1;
    // The return matters as much as the destroy: without it a finished scene would still leave two
    // figures, a wall and a spelling bee in the room with nothing to drive them.
    if (!in_chapter() || global.plot >= 115) {
        instance_destroy();
        return;
    }
    // These spots, (35, 200) and (555, 216), come back in the last two walks of queue_entry() and
    // in the figures_to_actors() call of step(). All three places have to agree, or the pair will
    // jump when actors and figures change places.
    nisezunka = mansion::figure(35, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_right", true);
    niseulwick = mansion::figure(555, 216, "spr_ulwick_walk_left_dw", false);
    inst(nisezunka)->visible = false;
    inst(niseulwick)->visible = false;
    exitcollider = mansion::wall(575, 240, 2, 2);
    // One pixel stretched 999 times each way, starting at -10, covers the view with a margin. The
    // pixel is white so that image_blend can tint it black. The depths then step down from 100 for
    // this sheet to 90 for the outlines, 80 for the crown, 20 for the crowd and 10 for the bee's
    // text.
    blackall = flash_prop(-10, -10, "spr_pixel_white", 100);
    if (auto* b = inst(blackall)) {
        b->image_xscale = 999;
        b->image_yscale = 999;
        b->image_blend = eng::c_black;
    }
    ulwickoutline = flash_prop(323, 190, "spr_cutscene_19c_ulwick_outline", 90);
    ulwick_crown = flash_prop(302, -20, "spr_cutscene_19c_crown", 80);
    ivranaoutline = flash_prop(200, 189, "spr_cutscene_19c_ivrana_outline", 90);
    sb_crowd = flash_prop(0, 0, "spr_cutscene_19c_crowd", 20);
    // A random starting phase, so the crowd's sway does not begin at the same point on each visit.
    sb_crowd_siner = eng::random(400);
    // The bee exists from the start but spells nothing until the queue sets its sb_con to 1.
    spelling_bee = eng::instance_create<obj_ch2_scene19c_spelling_bee>(camerax(), cameray())->id;
}

// con carries the scene: -1 waits for the player object, 1 to 3 play the entry talk, 0 rests with
// the figures standing, 20 starts the confession, 21 waits for the bee to write 25, and 30 waits
// for the queue to run out. The tests are separate ifs in rising order, so one step can pass
// through several states; the first one takes con from -1 to at least 2.
void obj_ch2_scene19c::step() {
    obj_mainchara* p = player();
    if (con == -1 && p) {
        take_control();
        p->visible = false;
        setxy(*p, 28, 195);
        begin_queue();
        // In this half the slots are 0 for Vrell, 1 for Zunka and 2 for Ulwick. The c_sel()
        // numbers in queue_entry() rely on that.
        vr_actor = actor(0, 28, 195, "vrell", "spr_vrelld_dark")->id;
        vr = 0;
        obj_actor* z = actor(1, 100, 170, "zunka", "spr_cutscene_18_zunka_hoxby_carry_walk_right");
        z->auto_walk = 0;
        z->image_speed = 0.25;
        actor(2, 320, 190, "ulwick", "spr_ulwick_walk_down_dw");
        queue_entry();
        con = 1;
    }
    if (con == 1) con = 2;
    if (con == 2 && no_box()) {
        // Added behind the commands of queue_entry(), which ends with slot 1 selected, so Vrell
        // has to be selected again first. He started at 28 and walks 5 pixels for 25 steps, and 28
        // + 125 = 153, so c_setxy() settles him where the walk already ends.
        c_sel(0);
        c_setxy(153, 195);
        c_actortovrell();
        c_terminatekillactors();
        con = 3;
    }
    if (con == 3 && queue_done()) {
        mansion::show_figures(nisezunka, niseulwick);
        con = 0;
    }
    if (con == 20 && no_box()) {
        take_control();
        safe_delete(exitcollider);
        begin_queue();
        // The slots change here: from now on 0 is Zunka and 1 is Ulwick, and there is no Vrell
        // among the actors. Commands copied over from queue_entry() would move the wrong person.
        mansion::figures_to_actors(nisezunka, niseulwick, "spr_cutscene_18_zunka_hoxby_carry_walk_right",
                                   "spr_ulwick_walk_left_dw", 35, 200, 555, 216);
        queue_confession();
        con = 21;
    }
    // The bee may end before or after the queue reaches its wait; either order goes on.
    if (con == 25 && custom_wait()) {
        // The rest is queued while the queue is still held at its custom wait. The con 30 test
        // below runs in this same step, so there must be something left to play by the time the
        // wait is released.
        queue_rest();
        end_custom_wait(true);
        con = 30;
    }
    if (con == 30 && queue_done()) {
        con = 99;
        // 115 is the value create() compares global.plot with. The old sounds are freed before the
        // room's music starts, so that the clearing cannot take the new track with it, and the
        // return skips every_frame() for a scene that is already destroyed.
        hand_back(115, 0);
        snd_free_all();
        mus_initloop("mansion_entrance.ogg");
        instance_destroy();
        return;
    }
    every_frame();
}

// Turns flags into effects. The queue can do no more than write variables, so it raises
// ivrana_lose, the crowd flags and the applause flags on this scene, and this method acts on them
// in the next step it runs. One-shot flags are lowered at once, or the shake and the track would
// start again every step.
void obj_ch2_scene19c::every_frame() {
    mansion::figure_depth(nisezunka);
    if (ivrana_lose) {
        ivrana_lose = false;
        if (auto* o = inst(ivranaoutline)) {
            // Frame 1 stays until queue_rest() puts image_index back to 0 for her later
            // appearances.
            o->image_index = 1;
            scr_shakeobj(*o);
        }
    }
    if (auto* c = inst(sb_crowd)) {
        // sb_crowd_show stays raised after the fade-in, which keeps the crowd swaying for as long
        // as it can be seen. The two divisors give different rhythms, about 25 steps for a
        // sideways swing and about 9 for an up and down one, so the path does not look like a
        // plain circle.
        if (sb_crowd_show || sb_crowd_hide) {
            sb_crowd_siner += 1;
            c->x = 4 * std::sin(sb_crowd_siner / 4);
            c->y = 4 * std::cos(sb_crowd_siner / 1.5);
        }
        if (sb_crowd_hide) {
            // Hiding wins over showing. A fade from full takes about 20 steps, and a show request
            // raised during that time is wiped here, so the queue has to leave a longer gap
            // between hiding the crowd and showing it again; queue_rest() waits 80 steps.
            sb_crowd_show = false;
            c->image_alpha -= 0.05;
            if (c->image_alpha <= 0) {
                c->image_alpha = 0;
                sb_crowd_hide = false;
            }
        } else if (sb_crowd_show) {
            c->image_alpha = std::min(1.0, c->image_alpha + 0.05);
        }
    }
    if (ulwick_applause_start) {
        ulwick_applause_start = false;
        coolsong = snd_init("ulwick_audience.ogg");
        mus_loop(coolsong);
        mus_volume(coolsong, 0.45, 0);
    }
    if (ulwick_applause_stop) {
        ulwick_applause_stop = false;
        // This fades the track over 15 steps without freeing it; the snd_free_all() at the end of
        // the scene does that.
        if (coolsong >= 0) mus_volume(coolsong, 0, 15);
    }
}

// Queues the arrival, Ulwick's attempt and Zunka's hint. Commands go to the actor last picked by
// c_sel(). In a talk only the last box ends in /%, the ones before it in a plain slash, so a box
// added at the end has to take the /% over.
void obj_ch2_scene19c::queue_entry() {
    c_msgside("top");
    c_sel(0);
    c_walk("r", 5, 25);
    c_sel(1);
    c_walk("r", 5, 25);
    // The two walks above do not hold the queue, so both actors move together. They take 25 steps,
    // and 31 leaves a short rest before Ulwick notices them.
    c_wait(31.0);
    c_sel(2);
    c_emote("!", 30);
    c_wait(30.0);
    c_sprite(spr("spr_ulwick_talk_dw"));
    c_speaker("ulwick");
    c_msgsetloc(0, "* Stand back.^1 This board is mine./", "obj_ch2_scene19c_slash_Step_0_gml_1_0");
    c_msgnextloc("* It'll be over in a second./", "obj_ch2_scene19c_slash_Step_0_gml_1_1");
    c_msgnextloc("* Relax in your minds while I work./", "obj_ch2_scene19c_slash_Step_0_gml_1_2");
    c_msgnextloc("* Well.^1 What little mind you have./", "obj_ch2_scene19c_slash_Step_0_gml_1_3");
    c_facenext("ulwick", "2");
    c_msgnextloc("* ... hm./", "obj_ch2_scene19c_slash_Step_0_gml_1_4");
    c_msgnextloc("* Why won't these shapes fit together?/", "obj_ch2_scene19c_slash_Step_0_gml_1_5");
    c_msgnextloc("* There's always a gap somewhere!/%", "obj_ch2_scene19c_slash_Step_0_gml_1_6");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_down"));
    c_halt();
    c_wait(30.0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_speaker("zunka");
    c_msgsetloc(0, "* Hm.^1 The whole square has to be filled,^1 right?/", "obj_ch2_scene19c_slash_Step_0_gml_2_0");
    c_msgnextloc("* And the pieces don't fit each other./", "obj_ch2_scene19c_slash_Step_0_gml_2_1");
    c_msgnextloc("* So why not just.../", "obj_ch2_scene19c_slash_Step_0_gml_2_2");
    c_msgnextloc("\\E2* Pile them into the corners?/", "obj_ch2_scene19c_slash_Step_0_gml_2_3");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Corners!^1 My second favourite part of a room!/", "obj_ch2_scene19c_slash_Step_0_gml_2_4");
    c_facenext("ulwick", "5");
    c_msgnextloc("* That's...^1 that can't possibly.../", "obj_ch2_scene19c_slash_Step_0_gml_2_5");
    c_facenext("zunka", "0");
    c_msgnextloc("* Give it a try,^1 Vrell./%", "obj_ch2_scene19c_slash_Step_0_gml_2_6");
    c_talk_wait();
    c_sel(2);
    // Ulwick's walk does not wait and Zunka's does. Both take 15 steps, so her wait covers his and
    // the figures can appear with both in place.
    c_walkdirect(555, 216, 15);
    c_sel(1);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_left"));
    c_imagespeed(0.25);
    c_walkdirect_wait(35, 200, 15);
    c_halt();
}

// Queues the quarrel and the flashback up to the bee's last word. It ends at a custom wait instead
// of removing the actors, because queue_rest() goes on with the same two.
void obj_ch2_scene19c::queue_confession() {
    const double me = id, bee = spelling_bee;
    c_msgside("top");
    c_wait(30.0);
    c_sel(1);
    c_emote("!", 30);
    c_shakeobj();
    c_wait(60.0);
    c_walkdirect_wait(323, 190, 25);
    c_sprite(spr("spr_ulwick_shocked_dw"));
    c_speaker("ulwick");
    c_msgsetloc(0, "* That...^1 that can't have worked./", "obj_ch2_scene19c_slash_Step_0_gml_3_0");
    c_msgnextloc("* It's a glitch!/", "obj_ch2_scene19c_slash_Step_0_gml_3_1");
    c_msgnextloc("* You're cheating!/%", "obj_ch2_scene19c_slash_Step_0_gml_3_2");
    c_talk_wait();
    c_sel(0);
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walkdirect_wait(220, 165, 15);
    c_halt();
    c_soundplay("snd_zunka_laugh");
    c_sprite(spr("spr_cutscene_19c_zunka_laugh"));
    c_imagespeed(0.25);
    c_sel(1);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Ha!^1 Who's the smart one now?/%", "obj_ch2_scene19c_slash_Step_0_gml_4_0");
    c_talk_wait();
    c_sel(0);
    c_walk_wait("r", 5, 5);
    c_halt();
    c_soundplay("snd_zunka_laugh");
    c_imagespeed(0.25);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* The great Ulwick!/", "obj_ch2_scene19c_slash_Step_0_gml_5_0");
    c_msgnextloc("* Outsmarted by a girl with her hands full!/", "obj_ch2_scene19c_slash_Step_0_gml_5_1");
    c_msgnextloc("* All that bragging,^1 and.../", "obj_ch2_scene19c_slash_Step_0_gml_5_2");
    c_msgnextloc("* You're not a genius at all./", "obj_ch2_scene19c_slash_Step_0_gml_5_3");
    c_msgnextloc("* You're as dumb as the rest of us!/%", "obj_ch2_scene19c_slash_Step_0_gml_5_4");
    c_talk_wait();
    c_sel(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_imageindex(0);
    c_imagespeed(0);
    c_wait(60.0);
    // The music fades over 30 steps and the queue waits 60 before freeing it, so the sound is not
    // cut off in the middle of the fade.
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    c_sel(1);
    c_facing("u");
    c_wait(60.0);
    c_mus("free_all");
    // With auto-walk off he can back away in the slow sprite chosen by hand, at an image speed
    // that suits half a pixel per step: 30 steps move him 15 pixels.
    c_autowalk(0);
    c_sprite(spr("spr_ulwick_walk_slow_dw"));
    c_imagespeed(0.1);
    c_walk_wait("r", 0.5, 30);
    c_halt();
    c_wait(60.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* ... you're right./", "obj_ch2_scene19c_slash_Step_0_gml_6_0");
    c_msgnextloc("* I'm not that smart./", "obj_ch2_scene19c_slash_Step_0_gml_6_1");
    c_msgnextloc("* I never was./", "obj_ch2_scene19c_slash_Step_0_gml_6_2");
    c_msgnextloc("* Not really./", "obj_ch2_scene19c_slash_Step_0_gml_6_3");
    c_msgnextloc("* There.^1 Are you happy now?/", "obj_ch2_scene19c_slash_Step_0_gml_6_4");
    c_msgnextloc("* I.../%", "obj_ch2_scene19c_slash_Step_0_gml_6_5");
    // c_talk() lets the queue run on while the boxes are open, so his sprite can change in the
    // middle of the speech. The boxes count from 0: box 4 is "There. Are you happy now?" and box 5
    // is "I...". A box added before them means raising both numbers.
    c_talk();
    c_wait_box(4);  // he rounds on them
    c_sel(1);
    c_sprite(spr("spr_ulwick_mad_dw"));
    c_shakeobj();
    c_wait_box(5);  // and falters
    c_sel(1);
    c_sprite(spr("spr_ulwick_walk_down_dw_unhappy"));
    c_wait_talk();
    // The flashback.
    c_var_lerp_instance(blackall, "image_alpha", 0.0, 1, 60);
    // The black needs 60 steps to close. The flashback music and Ulwick's outline start halfway
    // through it, so picture and sound overlap instead of following each other.
    c_wait(30.0);
    c_mus2("initloop", eng::Value("ulwick_flashback.ogg"), eng::Value(0.0));
    c_mus2("volume", eng::Value(1.0), eng::Value(30.0));
    // create() left the outline at 323, so it is moved to the start of its slide while it is still
    // transparent. The slide begins 15 steps into the 30-step fade.
    c_var_instance(ulwickoutline, "x", 340.0);
    c_var_lerp_instance(ulwickoutline, "image_alpha", 0.0, 1, 30);
    c_wait(15.0);
    c_var_lerp_instance(ulwickoutline, "x", 340.0, 295, 15);
    c_msgside("bottom");
    c_speaker("ulwick");
    c_msgsetloc(0, "* I used to be a forgettable little bird./", "obj_ch2_scene19c_slash_Step_0_gml_7_0");
    c_msgnextloc("* Nobody even remembered my name./%", "obj_ch2_scene19c_slash_Step_0_gml_7_1");
    c_talk_wait();
    c_var_lerp_instance(ivranaoutline, "image_alpha", 0.0, 1, 30);
    c_var_lerp_instance(ivranaoutline, "x", 225.0, 210, 15);
    c_var_lerp_instance(ulwickoutline, "x", 295.0, 385, 15);
    c_wait(15.0);
    // Wakes the bee, which then runs on its own clock behind the talk. Members are named by
    // strings here, so renaming one means changing these calls by hand; the compiler will not
    // notice.
    c_var_instance(bee, "sb_con", 1.0);
    c_msgsetloc(0, "* Then came the spelling bee.^1 Ivrana and I studied for weeks./", "obj_ch2_scene19c_slash_Step_0_gml_8_0");
    c_msgnextloc("* In the end,^1 it came down to the two of us./%", "obj_ch2_scene19c_slash_Step_0_gml_8_1");
    c_talk_wait();
    // This flag belongs to the bee and makes its next word the last one. The scene has a flag of
    // the same name, which changes Ivrana's picture.
    c_var_instance(bee, "ivrana_lose", true);
    c_msgsetloc(0, "* She got nervous.^1 The words just wouldn't come out./%", "obj_ch2_scene19c_slash_Step_0_gml_9_0");
    c_talk_wait();
    (void)me;
    // The player sets the pace of the talk and the bee that of the spelling, so the queue stops
    // here until step() has seen the bee's con 25.
    c_waitcustom();
}

// Queues everything after the lost word: victory, praise, doubt, the return to the room and the
// exit. Each c_var_lerp_instance() states its own start value, which has to match where the
// previous change left that variable, or the picture jumps. Ulwick's outline, for example, leaves
// 385 here because queue_confession() brought it there.
void obj_ch2_scene19c::queue_rest() {
    const double me = id, bee = spelling_bee;
    c_var_instance(me, "ivrana_lose", true);
    c_soundplay("snd_hurt1");
    c_wait(30.0);
    c_var_lerp_instance(ivranaoutline, "image_alpha", 1.0, 0, 30);
    c_speaker("ulwick");
    c_msgsetloc(0, "* She lost./%", "obj_ch2_scene19c_slash_Step_0_gml_10_0");
    c_talk_wait();
    c_var_lerp_instance(ulwickoutline, "x", 385.0, 295, 15);
    c_wait(20.0);
    // The crown falls from above the view, -20 to 185, while it fades in. Its x of 302 lies 7 to
    // the right of the outline, which has just come to rest at 295.
    c_var_lerp_instance(ulwick_crown, "image_alpha", 0.0, 1, 15);
    c_var_lerp_instance(ulwick_crown, "y", -20.0, 185, 15);
    c_wait(20.0);
    c_var_instance(me, "ulwick_applause_start", true);
    c_var_instance(me, "sb_crowd_show", true);
    c_wait(30.0);
    c_msgsetloc(0, "* And I won./", "obj_ch2_scene19c_slash_Step_0_gml_11_0");
    c_msgnextloc("* The praise.^1 The glory./", "obj_ch2_scene19c_slash_Step_0_gml_11_1");
    c_msgnextloc("* The feeling of being better than everyone./%", "obj_ch2_scene19c_slash_Step_0_gml_11_2");
    c_talk_wait();
    c_var_instance(bee, "ulwick_smart", true);
    c_msgsetloc(0, "* Being smart is addictive,^1 you know./", "obj_ch2_scene19c_slash_Step_0_gml_12_0");
    c_msgnextloc("* I've been top of my class every year since./%", "obj_ch2_scene19c_slash_Step_0_gml_12_1");
    c_talk_wait();
    // Her outline is moved and set back to frame 0 while its alpha is 0, so neither change is
    // seen. It comes back at half strength, which is why the next fade starts from 0.5.
    c_var_instance(ivranaoutline, "x", 63.0);
    c_var_instance(ivranaoutline, "image_index", 0.0);
    c_var_lerp_instance(ivranaoutline, "image_alpha", 0.0, 0.5, 15);
    c_msgsetloc(0, "* But only because Ivrana helps me study./", "obj_ch2_scene19c_slash_Step_0_gml_13_0");
    c_msgnextloc("* She's the smart one./", "obj_ch2_scene19c_slash_Step_0_gml_13_1");
    c_msgnextloc("* And now everyone expects so much of me./", "obj_ch2_scene19c_slash_Step_0_gml_13_2");
    c_msgnextloc("* What am I going to do without her?/%", "obj_ch2_scene19c_slash_Step_0_gml_13_3");
    c_talk_wait();
    c_var_lerp_instance(ivranaoutline, "image_alpha", 0.5, 0, 15);
    c_wait(15.0);
    c_var_instance(me, "ulwick_applause_stop", true);
    // With ulwick_smart down, a pending alarm 3 no longer asks for another word and the chain of
    // words ends. The words already on screen finish their own fades.
    c_var_instance(bee, "ulwick_smart", false);
    c_var_instance(me, "sb_crowd_hide", true);
    c_var_lerp_instance(ulwick_crown, "image_alpha", 1.0, 0, 15);
    c_wait(80.0);
    c_msgsetloc(0, "* That's why I wanted a new world.^1 For the two of us./%", "obj_ch2_scene19c_slash_Step_0_gml_14_0");
    c_talk_wait();
    c_var_instance(ivranaoutline, "x", 256.0);
    c_var_lerp_instance(ivranaoutline, "image_alpha", 0.0, 1, 15);
    c_var_lerp_instance(ulwickoutline, "x", 295.0, 325, 15);
    c_var_lerp_instance(ulwick_crown, "image_alpha", 0.0, 1, 15);
    // The crown keeps its 7 pixels from the outline: 295 to 325 for one and 302 to 332 for the
    // other, both in 15 steps, so they move as one piece.
    c_var_lerp_instance(ulwick_crown, "x", 302.0, 332, 15);
    c_var_instance(bee, "ulwick_smart", true);
    // Needed as well as ulwick_smart. The chain of words keeps itself going through alarm 3 and
    // broke off when ulwick_smart fell, so it has to be given its first push again.
    c_var_instance(bee, "ulwick_show_word", true);
    c_var_instance(me, "sb_crowd_show", true);
    c_var_instance(me, "ulwick_applause_start", true);
    c_msgsetloc(0, "* A world where we'd always be first and second./%", "obj_ch2_scene19c_slash_Step_0_gml_15_0");
    c_talk_wait();
    c_var_instance(bee, "ulwick_smart", false);
    c_var_instance(bee, "ulwick_show_word", false);
    c_var_instance(me, "sb_crowd_hide", true);
    c_var_lerp_instance(ivranaoutline, "image_alpha", 1.0, 0, 30);
    c_var_lerp_instance(ulwickoutline, "image_alpha", 1.0, 0, 30);
    c_var_lerp_instance(ulwick_crown, "image_alpha", 1.0, 0, 30);
    c_wait(15.0);
    c_var_instance(me, "ulwick_applause_stop", true);
    c_wait(15.0);
    c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 30);
    c_wait(60.0);
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    // The boxes stay at the bottom from the flashback on.
    c_speaker("ulwick");
    c_msgsetloc(0, "* I got so caught up in it that the Queen tricked me./", "obj_ch2_scene19c_slash_Step_0_gml_16_0");
    c_msgnextloc("* And now Ivrana will suffer for it./", "obj_ch2_scene19c_slash_Step_0_gml_16_1");
    c_msgnextloc("* Maybe I just liked feeling superior./", "obj_ch2_scene19c_slash_Step_0_gml_16_2");
    c_msgnextloc("* Maybe I really am an idiot./", "obj_ch2_scene19c_slash_Step_0_gml_16_3");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Hey,^1 cheer up!/", "obj_ch2_scene19c_slash_Step_0_gml_16_4");
    c_msgnextloc("* We're ALL idiots here!/%", "obj_ch2_scene19c_slash_Step_0_gml_16_5");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_ulwick_shocked_dw"));
    c_shakeobj();
    c_halt();
    // His own portrait again after Hoxby's words.
    c_speaker("ulwick");
    c_msgsetloc(0, "* ... you don't mind?/", "obj_ch2_scene19c_slash_Step_0_gml_17_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Smart kid or not,^1 we don't care./", "obj_ch2_scene19c_slash_Step_0_gml_17_1");
    c_msgnextloc("* Mess up all you want./", "obj_ch2_scene19c_slash_Step_0_gml_17_2");
    c_msgnextloc("* Everybody does./", "obj_ch2_scene19c_slash_Step_0_gml_17_3");
    c_msgnextloc("* Just don't make a big deal out of it./", "obj_ch2_scene19c_slash_Step_0_gml_17_4");
    c_msgnextloc("\\E2* Besides,^1 you're kind of fun when you're not being a kno-/%", "obj_ch2_scene19c_slash_Step_0_gml_17_5");
    c_talk_wait();
    c_sel(1);
    c_autowalk(1);
    c_walk_wait("l", 10, 3);
    c_speaker("ulwick");
    c_msgsetloc(0, "* So...^1 you'd accept me./", "obj_ch2_scene19c_slash_Step_0_gml_18_0");
    c_msgnextloc("* Even if I'm dumb?/", "obj_ch2_scene19c_slash_Step_0_gml_18_1");
    c_facenext("zunka", "5");
    c_msgnextloc("* ... yes?/%", "obj_ch2_scene19c_slash_Step_0_gml_18_2");
    c_talk_wait();
    c_sel(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_look"));
    c_halt();
    c_speaker("zunka");
    c_msgsetloc(0, "* You're like a cursed party member in a video game./", "obj_ch2_scene19c_slash_Step_0_gml_19_0");
    c_msgnextloc("* Bad stats or not,^1 still in the party./%", "obj_ch2_scene19c_slash_Step_0_gml_19_1");
    c_talk_wait();
    c_wait(30.0);
    c_sel(1);
    c_autowalk(0);
    c_sprite(spr("spr_ulwick_talk_dw"));
    c_imagespeed(0.25);
    c_walk_wait("r", 4, 10);
    c_imagespeed(0);
    c_wait(30.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* A game reference...^1 how moving./", "obj_ch2_scene19c_slash_Step_0_gml_20_0");
    c_msgnextloc("* Zunka.../", "obj_ch2_scene19c_slash_Step_0_gml_20_1");
    c_msgnextloc("* You're kind.^1 A true gamer./", "obj_ch2_scene19c_slash_Step_0_gml_20_2");
    // Zunka's protest pops up beside his praise.
    scr_smallface(0, "zunka", 17, "middle", "bottom",
                  stringsetloc("* H-hey!^1 What's that supposed to mean!?/",
                               "obj_ch2_scene19c_slash_Step_0_gml_20_aside"));
    // The \f0 belongs to small face 0, set up just above. That call is made while the queue is
    // being built, unlike the c_ commands around it, and the two numbers have to stay the same.
    c_msgnextloc("\\f0* I underestimated you./%", "obj_ch2_scene19c_slash_Step_0_gml_20_3");
    c_talk_wait();
    c_sel(1);
    c_autowalk(1);
    c_walk("r", 10, 5);
    c_msgsetloc(0, "* I've decided./", "obj_ch2_scene19c_slash_Step_0_gml_21_0");
    c_msgnextloc("* I'll turn over a new leaf./", "obj_ch2_scene19c_slash_Step_0_gml_21_1");
    c_msgnextloc("* I'll fight for the side of.../", "obj_ch2_scene19c_slash_Step_0_gml_21_2");
    c_msgnextloc("* Ignorance!/", "obj_ch2_scene19c_slash_Step_0_gml_21_3");
    c_facenext("zunka", "K");
    c_msgnextloc("* That is NOT what we meant!/", "obj_ch2_scene19c_slash_Step_0_gml_21_4");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Mistakes are just ALLOWED,^1 buddy!/", "obj_ch2_scene19c_slash_Step_0_gml_21_5");
    c_facenext("ulwick", "0");
    c_msgnextloc("* Then I'll make them gladly!/%", "obj_ch2_scene19c_slash_Step_0_gml_21_6");
    c_talk_wait();
    c_sel(1);
    c_walk("r", 12, 50);
    c_msgsetloc(0, "* Onward!/%", "obj_ch2_scene19c_slash_Step_0_gml_22_0");
    c_talk_wait();
    c_sel(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_down"));
    c_halt();
    c_speaker("zunka");
    c_msgsetloc(0, "* I wish Akwen were here to explain the moral./%", "obj_ch2_scene19c_slash_Step_0_gml_23_0");
    c_talk_wait();
    c_sel(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_imagespeed(0.25);
    c_walk_wait("r", 12, 80);
    c_terminatekillactors();
}

// ---- The spelling bee ----

obj_ch2_scene19c_spelling_bee::obj_ch2_scene19c_spelling_bee() { depth = 10; }

// The result refers to one static string that the next call overwrites, so a caller has to copy it
// before asking for another word. The last entry is the default, which also takes any index
// outside 0 to 5.
const std::string& obj_ch2_scene19c_spelling_bee::word(int i) {
    static std::string w;
    switch (i) {
        case 0: w = stringsetloc("SMART", "obj_ch2_scene19c_spelling_bee_slash_Create_0_gml_1_0"); break;
        case 1: w = stringsetloc("INTELLIGENT", "obj_ch2_scene19c_spelling_bee_slash_Create_0_gml_2_0"); break;
        case 2: w = stringsetloc("CLEVER", "obj_ch2_scene19c_spelling_bee_slash_Create_0_gml_3_0"); break;
        case 3: w = stringsetloc("GENIUS", "obj_ch2_scene19c_spelling_bee_slash_Create_0_gml_4_0"); break;
        case 4: w = stringsetloc("PRODIGY", "obj_ch2_scene19c_spelling_bee_slash_Create_0_gml_5_0"); break;
        default: w = stringsetloc("QUICK", "obj_ch2_scene19c_spelling_bee_slash_Create_0_gml_6_0"); break;
    }
    return w;
}

// Draws again until the word differs from the one given, so the same word does not come up twice
// running. The list has to hold at least two different words, translations included, or the loop
// would not end.
std::string obj_ch2_scene19c_spelling_bee::random_word(const std::string& not_this) const {
    std::string w;
    do {
        w = word(eng::irandom(5));
    } while (w == not_this);
    return w;
}

// Gives the first round in step() a previous word to differ from.
void obj_ch2_scene19c_spelling_bee::create() { sb_word_current = random_word(""); }

// Handles one letter for either speller. The index counts from 1, and wb_word_length is one more
// than the number of letters: SMART gives 6, so calls 1 to 5 add a letter and raise spell_mark,
// and the sixth raises finish. Without a new mark step() does not set the alarm again, and that
// speller stops.
void obj_ch2_scene19c_spelling_bee::spell(double& index, std::string& spelled, bool& spell_mark, bool& finish) {
    index += 1;
    if (index < wb_word_length) {
        spelled += substr(sb_word_current, index, 1);
        spell_mark = true;
    } else {
        finish = true;
    }
}

void obj_ch2_scene19c_spelling_bee::alarm_event(int n) {
    // Alarm 0 is Ivrana's next letter, 1 is Ulwick's, 2 the next word and 3 the next boasting
    // word. The handler does no more than add a letter or raise flags; step() starts the following
    // alarm.
    if (n == 0) spell(ivrana_index, sb_ivrana, ivrana_spell, ivrana_finish);
    else if (n == 1) spell(ulwick_index, sb_ulwick, ulwick_spell, ulwick_finish);
    else if (n == 2) update_word = true;
    else if (n == 3 && ulwick_smart) ulwick_show_word = true;
}

// Runs two things that do not depend on each other: the contest while sb_con is 1, and the
// boasting words while ulwick_smart is up.
void obj_ch2_scene19c_spelling_bee::step() {
    if (sb_con == 1) {
        if (update_word) {
            update_word = false;
            sb_word_previous = sb_word_current;
            // Once Ivrana is to lose, the word is fixed instead of drawn.
            sb_word_current = ivrana_lose ? stringsetloc("DECEMBER", "obj_ch2_scene19c_spelling_bee_slash_Step_0_gml_1_0")
                                          : random_word(sb_word_previous);
            wb_word_length = strlen(sb_word_current) + 1;
            sb_ivrana.clear();
            sb_ulwick.clear();
            ivrana_index = 0;
            ulwick_index = 0;
            text_alpha = 1;
            // For the last word her alarm is left unset, so her side stays empty while Ulwick
            // spells alone.
            if (!ivrana_lose) alarm[0] = 30;
            alarm[1] = 30;
        }
        if (ivrana_spell) {
            ivrana_spell = false;
            // She takes 5 to 10 steps a letter and he takes 10 to 15, so she is at least as quick
            // with each one. On the lost word his pace is an even 15: eight letters end about 30 +
            // 8 * 15 = 150 steps after the word appears.
            alarm[0] = eng::irandom_range(5, 10);
        }
        if (ulwick_spell) {
            ulwick_spell = false;
            alarm[1] = ivrana_lose ? 15 : eng::irandom_range(10, 15);
        }
        // Both have to be done before the word fades, since they finish at different times. The
        // flags come down after the fade, about 20 steps later, and alarm 2 leaves a pause before
        // the next word, a longer one if that word is the last.
        if (ivrana_finish && ulwick_finish) {
            if (text_alpha > 0) {
                text_alpha -= 0.05;
            } else {
                ivrana_finish = false;
                ulwick_finish = false;
                alarm[2] = ivrana_lose ? 60 : 30;
            }
        }
        if (ivrana_lose && ulwick_finish) {
            if (text_alpha > 0) {
                text_alpha -= 0.05;
            } else {
                ulwick_finish = false;
                // 99 switches off the contest in both step() and draw(). Writing 25 into the scene
                // tells it that the spelling is over; it then goes on as soon as its queue stands
                // at the custom wait.
                sb_con = 99;
                eng::with<obj_ch2_scene19c>([](obj_ch2_scene19c& s) { s.con = 25; });
            }
        }
    }
    if (ulwick_smart && ulwick_show_word) {
        ulwick_show_word = false;
        ulwick_word_previous = ulwick_word_current;
        ulwick_word_current = random_word(ulwick_word_previous);
        ulwick_word_count += 1;
        // Odd counts go to the left at 180 and even ones to the right at 400, with a height
        // between 170 and 250. Words on the same side are therefore 30 steps apart, which keeps
        // them from piling up.
        double wx = camerax() + (std::fmod(ulwick_word_count, 2) == 1 ? 180 : 400);
        double wy = cameray() + 150 + eng::choose(20, 60, 80, 100);
        auto* w = eng::instance_create<obj_ch2_scene19c_ulwick_smart_word>(wx, wy);
        w->ulwick_word = ulwick_word_current;
        alarm[3] = 15;
    }
}

// Positions are counted from the camera, so the text stays put on the screen. Alignment and alpha
// are shared drawing state and are set back after use; the IQ letters below rely on the left
// alignment.
void obj_ch2_scene19c_spelling_bee::draw() {
    double vx = camerax(), vy = cameray();
    if (sb_con == 1) {
        eng::draw_set_alpha(text_alpha);
        eng::draw_set_halign(eng::fa_center);
        eng::draw_set_font(scr_trel_get_font("mainbig"));
        eng::draw_set_colour(eng::c_white);
        eng::draw_text(vx + camerawidth() / 2, vy + 80, sb_word_current);
        eng::draw_set_font(scr_trel_get_font("main"));
        eng::draw_set_colour(eng::make_color_rgb(243, 191, 0));
        eng::draw_text(vx + 235, vy + 140, sb_ivrana);
        eng::draw_set_colour(eng::make_color_rgb(50, 206, 255));
        eng::draw_text(vx + 400, vy + 140, sb_ulwick);
        eng::draw_set_alpha(1);
        eng::draw_set_halign(eng::fa_left);
    }
    if (ulwick_smart) {
        // Counted in draw(), so the letters circle as fast as frames are drawn. The four copies
        // are one radian apart on a flat ellipse, 10 pixels to each side and 3 up and down, and a
        // full turn takes about 50 draws.
        ulwick_iq_siner += 1;
        eng::draw_set_font(scr_trel_get_font("mainbig"));
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(0.75);
        std::string iq = stringsetloc("IQ", "obj_ch2_scene19c_spelling_bee_slash_Draw_0_gml_1_0");
        for (int i = 0; i < 4; ++i)
            eng::draw_text(vx + 295 + 10 * std::sin(ulwick_iq_siner / 8 + i),
                           vy + 150 + 3 * std::cos(ulwick_iq_siner / 8 + i), iq);
        eng::draw_set_alpha(1);
    }
}

// ---- A boasting word ----

obj_ch2_scene19c_ulwick_smart_word::obj_ch2_scene19c_ulwick_smart_word() { depth = 10; }

void obj_ch2_scene19c_ulwick_smart_word::step() {
    // text_finish lets the alarm be set once. Without it alpha would stay at full, the alarm would
    // go back to 30 on every step, and the word would not fade.
    if (!text_finish) {
        text_alpha += 0.05;
        if (text_alpha >= 1) {
            text_finish = true;
            alarm[0] = 30;
        }
    }
    if (text_fade) {
        text_alpha -= 0.05;
        if (text_alpha <= 0) instance_destroy();
    }
}

void obj_ch2_scene19c_ulwick_smart_word::alarm_event(int n) {
    if (n == 0) text_fade = true;
}

// Drawn at the room position fixed when the word was made, so unlike the bee's own text it does
// not follow the camera.
void obj_ch2_scene19c_ulwick_smart_word::draw() {
    eng::draw_set_font(scr_trel_get_font("main"));
    eng::draw_set_colour(eng::make_color_rgb(50, 206, 255));
    eng::draw_set_alpha(text_alpha);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_text(x, y, ulwick_word);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}
