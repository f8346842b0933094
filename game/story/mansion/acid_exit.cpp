/*
 * Plays two linked scenes that share the flags ivrana_branch and ivrana_skip. The first gathers
 * Vrell and Akwen for a talk, then either fades out and leaves for another room with skip at 0, or
 * sets branch to 2 and skip to 1 and creates the second scene on the spot. The second waits until
 * the first is gone, drops Zunka in and rebuilds the party of three. Skip tells it whether to set
 * up the room from black or to carry on from where everyone stands. Both move along by con, with
 * the cutscene queue filled in one go and waited on through queue_done().
 */
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/gamestart.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/text/msg.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/story/mansion/mansion_kit.h"

VEL_REGISTER(obj_ch2_scene23a) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene24e) { story_scene::fields(f); }

using namespace velflags;

void obj_ch2_scene23a::create() {
    double recruits = 0;
    for (int f = 630; f <= 636; ++f) recruits += flag(f);
    // Seven flags are added up, so with each at 1 the sum is 7 and the figure stays away. This
    // comes before the checks below, so it is placed even when the scene itself is not played.
    if (flag(violentkills) == 0 && recruits < 7) {
        auto* r = eng::instance_create<obj_npc_room_animated>(1210, 310);
        r->sprite_index = spr("spr_npc_rezeru");
        scr_depth(*r);
    }
    if (!in_chapter() || flag(ivrana_branch) > 0 || global.plot >= 160) {
        instance_destroy();
        return;
    }
    con = -1;
    global.interact = interact::free;
    // Starts fully clear; stage 10 brings it up to black.
    cover = mansion::black_cover(0);
}

void obj_ch2_scene23a::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->x > 240) {
        con = 3;
        // Stage 3 has no branch: step() idles there until con becomes 10, 20 or 30.
        take_control(1);
        begin_queue();
        cast_party();
        const obj_actor* va = eng::get<obj_actor>(int(vr_actor));
        const obj_actor* aa = eng::get<obj_actor>(int(ak_actor));
        // The positions are read now, so the queued walks go to fixed points even though the
        // actors move later. The player stands in if no actor was cast.
        const double vx = va ? va->x : p->x, vy = va ? va->y : p->y;
        // Lower in the room the two step up together; higher, Akwen comes to Vrell's side.
        if ((va && va->y > 780) || (aa && aa->y > 780)) {
            // Akwen's walk does not hold the queue but Vrell's does, so they move side by side.
            // With Vrell at (300, 800), Akwen goes to (370, 750) and Vrell to (300, 760).
            c_sel(ak);
            c_walkdirect(vx + 70, vy - 50, 20);
            c_delayfacing(21, "l");
            c_sel(vr);
            c_walkdirect_wait(vx, vy - 40, 20);
            c_facing("r");
        } else {
            // Vrell only turns here. With him at (300, 700), Akwen walks to (370, 690).
            c_sel(ak);
            c_walkdirect_wait(vx + 70, vy - 10, 20);
            c_facing("l");
            c_sel(vr);
            c_facing("r");
        }
        c_msgside("top");
        c_msc(1061);
        c_talk_wait();
    }
    if (con == 10) {
        con = 11;
        // Picture and music both take 60 frames, and the wait matches them, so the sound is freed
        // once it is silent and the screen is black.
        c_var_lerp_instance(cover, "image_alpha", 0.0, 1, 60);
        c_mus2("volume", eng::Value(0.0), eng::Value(60.0));
        c_wait(60.0);
        c_mus("free_all");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 11 && queue_done()) {
        con = 12;
        // Tells the next scene that the party went through the other room, so it has to start from
        // black.
        set_flag(ivrana_skip, 0);
        leave_to("room_dw_mansion_ivrana_room");
    }
    if (con == 20) {
        con = 21;
        c_msgside("top");
        c_msc(1063);
        c_talk_wait();
    }
    if (con == 30 && no_box()) {
        con = 31;
        alarm[0] = 30;
        // Both flags must be set before the second scene is created, as its create() deletes it
        // while branch is below 2.
        set_flag(ivrana_branch, 2);
        set_flag(ivrana_skip, 1);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 32 && queue_done()) {
        con = 99;
        eng::instance_create<obj_ch2_scene24e>(0, 0);
        instance_destroy();
    }
}

void obj_ch2_scene24e::create() {
    // Once plot is 160 the scene is over for good, and all that is left to do on entry is to put
    // the savepoint back.
    if (!in_chapter() || flag(ivrana_branch) < 2 || global.plot >= 160) {
        if (in_chapter() && global.plot >= 160) {
            auto* s = eng::instance_create<obj_savepoint>(460, 720);
            scr_depth(*s);
        }
        instance_destroy();
        return;
    }
    con = -1;
}

void obj_ch2_scene24e::step() {
    // The first scene may still be in the room. Waiting until it is gone keeps two scenes from
    // steering the same party.
    if (con == -1 && !find_named("obj_ch2_scene23a")) {
        con = 1;
        global.interact = interact::scene;
        if (flag(ivrana_skip) == 0) blackall = mansion::black_cover(1);
    }
    if (con == 1) {
        con = 2;
        // True when the party comes back from the other room, false when the first scene handed
        // over directly.
        const bool followed = flag(ivrana_skip) == 0;
        obj_mainchara* p = player();
        if (followed) {
            snd_free_all();
            global.currentsong[0] = snd_init("wind_highplace.ogg");
            global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
            if (p) {
                p->x = 245;
                p->y = 750;
                p->visible = false;
            }
            // Emptying the party first fixes the order, 2 then 3, whatever it was before. This has
            // to be done before cast_party(), which picks the actors.
            scr_losechar();
            scr_getchar(2);
            scr_getchar(3);
            const double px = p ? p->x : 245, py = p ? p->y : 750;
            // Hidden, like the player above, because actors play their parts in the scene.
            if (auto* z = scr_makecaterpillar(px + 50, py - 6, 2, 0)) z->visible = false;
            if (auto* a = scr_makecaterpillar(px + 120, py - 6, 3, 1)) a->visible = false;
        } else {
            scr_getchar(2);
            // Akwen and Vrell are here already, so just Zunka is added, 100 pixels left of the
            // view.
            scr_makecaterpillar(camerax() - 100, (p ? p->y : 750) - 6, 2, 1);
        }
        begin_queue();
        cast_party();
        obj_actor* vr_a = eng::get<obj_actor>(int(vr_actor));
        obj_actor* ak_a = eng::get<obj_actor>(int(ak_actor));
        obj_actor* zu_a = eng::get<obj_actor>(int(zu_actor));
        if (followed && ak_a) {
            ak_a->x = 315;
            ak_a->y = 743;
            scr_actor_facing(*ak_a, "l");
        }
        if (followed && vr_a) scr_actor_facing(*vr_a, "r");
        if (zu_a) {
            zu_a->sprite_index = spr("spr_zunka_dw_fall_d");
            zu_a->image_speed = 0.25;
            zu_a->x = 290;
            // Above the top of the view, ready for the fall at x 290.
            zu_a->y = cameray() - 100;
        }
        // Fixed at this moment; the queued moves below are worked out from these numbers, not from
        // where the actors are when a command plays.
        const double vy = vr_a ? vr_a->y : 750, vx = vr_a ? vr_a->x : 245;
        const double ay = ak_a ? ak_a->y : vy - 6;
        (void)vx;
        c_msgside("top");
        global.facing = 0;
        if (followed) {
            c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 30);
            c_wait(30.0);
            queue_line("akwen", "\\E3* Huh? I feel like I understand something.../%",
                       "obj_ch2_scene24e_slash_Step_0_gml_understand");
        }
        queue_line("zunka", "\\EK* Heads up!!/%", "obj_ch2_scene24e_slash_Step_0_gml_headsup");
        c_soundplay("snd_fall");
        c_sel(zu);
        c_depth(0);
        // Autowalk is off for the fall and the poses and switched on again before Zunka walks;
        // Akwen gets the same treatment further down.
        c_autowalk(0);
        c_walkdirect_wait(290, ay - 2, 15);
        c_sprite(double(spr("spr_zunka_dw_landed")));
        c_imagespeed(0.25);
        c_sel(ak);
        c_autodepth(0);
        c_autowalk(0);
        c_sprite(double(spr("spr_akwen_knocked_down")));
        // Put at the landing point, to the left of and below the old place, as the fall ends.
        c_setxy(282, ay + 52);
        c_soundplay("snd_impact");
        c_wait(10.0);
        c_sel(zu);
        c_sprite(double(spr("spr_zunka_pose")));
        c_imagespeed(0);
        c_wait(30.0);
        c_sel(zu);
        c_autowalk(1);
        c_walk_wait("l", 3, 5);
        c_autowalk(0);
        c_sprite(double(spr("spr_zunka_pose_a")));
        c_flip("x");
        queue_line("zunka", "\\E2* Did you miss me?/%", "obj_ch2_scene24e_slash_Step_0_gml_miss");
        c_sel(ak);
        c_sprite(double(spr("spr_akwen_hurt_overworld")));
        queue_line("akwen", "\\E1* Not at all./%", "obj_ch2_scene24e_slash_Step_0_gml_sarcasm");
        c_sprite(double(spr("spr_akwen_surprised")));
        queue_line("akwen", "\\E2* ...That was sarcasm./%", "obj_ch2_scene24e_slash_Step_0_gml_sarcasm_2");
        c_sel(zu);
        c_autowalk(1);
        // Undoes the flip made for the pose, so the facing after it is not mirrored.
        c_flip("x");
        c_facing("d");
        queue_line("zunka", "\\E0* Work on your delivery./%", "obj_ch2_scene24e_slash_Step_0_gml_delivery");
        c_soundplay("snd_jump");
        c_sel(zu);
        c_autodepth(1);
        // Zunka goes round Vrell on the side with room. At vy 800 the jump ends at (325, 745) and
        // the walk passes above him; at 750 it ends at (235, 775), below him. Both finish at x
        // 176, 15 pixels above vy.
        if (vy > 770) {
            c_jump_sprite(325, vy - 55, 12, 17, spr("spr_zunka_dw_fall_d"), spr("spr_zunka_land"));
            c_wait(25.0);
            c_walkdirect_wait(176, vy - 55, 30);
        } else {
            c_jump_sprite(235, vy + 25, 12, 17, spr("spr_zunka_dw_fall_d"), spr("spr_zunka_land"));
            c_wait(25.0);
        }
        c_walkdirect(176, vy - 15, 17);
        c_delayfacing(18, "r");
        c_sel(vr);
        c_facing("d");
        c_delayfacing(5, "l");
        c_sel(ak);
        c_autowalk(1);
        c_autodepth(1);
        c_facing("l");
        c_setxy(314, vy + 5);
        // Akwen takes the same side. From (314, 755) at vy 750 it is 24 pixels down and 198 left,
        // to (116, 779), then a short straight walk to (120, 743). At vy 800 the first step is 36
        // pixels up instead.
        if (vy > 770)
            c_walk_wait("u", 6, 6);
        else
            c_walk_wait("d", 6, 4);
        c_walk_wait("l", 6, 33);
        c_walkdirect_wait(120, vy - 7, 8);
        c_facing("r");
        c_wait(10.0);
        queue_line("zunka", "\\E0* Come on^1, let's get going./%", "obj_ch2_scene24e_slash_Step_0_gml_going");
        c_sel(ak);
        c_facing("l");
        c_sel(zu);
        c_facing("l");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        // The party is whole again: Vrell, Zunka, Akwen, following from where they end up.
        con = 10;
        // This runs in the same step that fills the queue, so the new followers are hidden while
        // the actors are still playing.
        scr_losechar();
        drop_followers();
        scr_getchar(2);
        scr_getchar(3);
        if (auto* z = scr_makecaterpillar(zu_a ? zu_a->x : 176, (zu_a ? zu_a->y : vy) - 6, 2, 0)) z->visible = false;
        if (auto* a = scr_makecaterpillar(ak_a ? ak_a->x : 120, (ak_a ? ak_a->y : vy) - 6, 3, 1)) a->visible = false;
        // Stage 12 is needed as well as an empty queue, so the ending cannot run in this same
        // step.
        con = 11;
        alarm[0] = 30;
    }
    if (con == 12 && queue_done()) {
        con = 99;
        hand_back(160, 0);
        // Saved after control is handed back, so the checkpoint holds the state with the scene
        // behind it. The savepoint is made here as well because create() only adds it on a later
        // entry.
        scr_tempsave();
        auto* s = eng::instance_create<obj_savepoint>(460, 720);
        scr_depth(*s);
        instance_destroy();
    }
}
