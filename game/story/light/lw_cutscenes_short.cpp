/*
 * Plays the light world's school-day scenes: create() picks one from the room and global.plot, and
 * step() sends each frame to that scene's method. The position within a scene is kept in con: 1
 * means ready to start, 2 means the queued commands are playing, 3 means finished, and 50 and up
 * belong to the lobby talk of the two adults. The first three scenes cast their actors, put the
 * whole script into the command queue in one step, then wait for queue_done() before changing the
 * plot and leaving. The lobby talk has no queue; it opens its boxes directly and loops. Actors and
 * markers are kept as ids and looked up again when needed, so a vanished one reads as null.
 */
#include "game/story/light/lw_cutscenes_short.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_lw_cutscenes_short) { story_scene::fields(f); }

// When no pair of room and plot matches, con stays 0 and no branch reached from step() reacts to
// it, so the object simply idles. The two lobby scenes share a room and are told apart by plot 5
// or 9 here, and by the size of con afterwards.
void obj_ch2_lw_cutscenes_short::create() {
    con = 0;
    customcon = 0;
    if (!in_chapter()) {
        destroyme = 1;
        instance_destroy();
        return;
    }
    // The yard takes any plot below 2, and drive() raises plot to 2 at its end, so coming back to
    // the yard later doesn't start the drive again.
    if (in_room("room_town_vrellyard") && global.plot < 2) {
        con = 1;
        global.facing = 0;
        // Nobody leaves the yard on foot this morning.
        eng::with<obj_doorparent>([](obj_doorparent& d) { d.instance_destroy(); });
        eng::with<obj_npc_sign>([](obj_npc_sign& s) { s.instance_destroy(); });
    } else if (in_room("room_schoollobby") && global.plot == 5) {
        con = 1;
        // Control is taken on arrival already; greeting() takes it once more in its first step.
        // Without this the player would be left free between entering the lobby and that step.
        take_control(0);
    } else if (in_room("room_schooldoor") && global.plot == 6) {
        con = 1;
        take_control(2);
        // This choice decides two things later: whether queue_closet() queues the lunchbox part,
        // and whether closet() hands over the item. A flag of 2 or more gives 1 everywhere. On a
        // console a lower flag falls back on global.game_won, so a flag of 1 there still gives 1
        // if the game was won, and 0 otherwise.
        ivrana_chalk = global.flag[ivrana_townchat] >= 2 ? 1 : 0;
        if (ivrana_chalk == 0 && global.is_console) ivrana_chalk = global.game_won ? 1 : 0;
    } else if (in_room("room_schoollobby") && global.plot == 9) {
        // parents() reads this cue on each waiting step to pick the mother's sprite, so it is
        // cleared before she is placed; a 1 left from earlier would show her with the phone at
        // once.
        global.flag[writercue] = 0;
        // 50 is the waiting state of parents(), and also the threshold by which step() chooses
        // parents() over greeting(). States for the greeting therefore have to stay below 50.
        con = 50;
        obj_marker* t = scr_marker(469, 222, spr("spr_ovkin_walk_right"));
        scr_depth(*t);
        teacher = t->id;
        obj_marker* m = scr_marker(551, 201, spr("spr_ylvane_walk_left"));
        scr_depth(*m);
        mother = m->id;
    }
}

void obj_ch2_lw_cutscenes_short::step() {
    if (in_room("room_town_vrellyard")) drive();
    else if (in_room("room_schooldoor")) closet();
    else if (in_room("room_schoollobby")) {
        if (con >= 50) parents();
        else greeting();
    }
}

// ---- The drive to school ----

void obj_ch2_lw_cutscenes_short::drive() {
    // This block runs for a single step. The c_ calls only line up commands that play over the
    // following frames, so plain statements among them, such as the actor's placement, take effect
    // before the first command does.
    if (con == 1) {
        take_control(0);
        begin_queue();
        cast_party();
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) {
            v->x = 160;
            v->y = 164;
            scr_actor_facing(*v, "d");
        }
        // The slots given here, 1 for ylvane and 2 for the car, are the numbers that c_sel() uses
        // below; 0 is the player's actor. Changing a slot means changing each c_sel() that refers
        // to it.
        ylvane_actor = add_actor(1, 192, 238, "ylvane", "l").id;
        car_actor = add_actor(2, 130, 240, "car", "d").id;

        c_wait(30.0);
        c_sel(1);
        c_facing("u");
        c_msgside("top");
        c_speaker("ylvane");
        c_msgsetloc(0, "\\E0* All set?^1 Let's get you to school./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_12_0");
        c_talk_wait();
        c_pannable(1);
        c_panspeed(0, 2, 25);
        c_sel(0);
        c_walkdirect_wait(115, 249, 40);
        c_walk("r", 2, 20);
        // Both walks are queued without a wait between them, so the two move towards each other at
        // the same time. The wait of 15 is shorter than the walks' 20, so each is hidden while
        // still moving rather than after coming to a halt.
        c_sel(1);
        c_walk("l", 2, 20);
        c_wait(15.0);
        c_sel(0);
        c_visible(0);
        c_sel(1);
        c_visible(0);
        c_sel(2);
        c_walk("d", 5, 99);
        c_panspeed(0, 1, 99);
        // The car's drive and the pan are given 99 and the fade 50, while the queue ends after a
        // wait of 70. The screen is therefore dark before the actors are removed, and the car
        // never has to finish its run.
        c_fadeout(50);
        c_wait(70.0);
        c_terminatekillactors();
        con = 2;
    }
    // This is tested in the same step that fills the queue, so it counts on queue_done() being
    // false while commands are still pending.
    if (con == 2 && queue_done()) {
        // The classroom's own scene takes the player from here, so control stays held.
        if (global.plot < 2) global.plot = 2;
        leave_to("room_ovkinclass");
        // This object doesn't destroy itself as the greeting and closet scenes do, so 3 is what
        // keeps the room change from being asked for again on the next step.
        con = 3;
    }
}

// ---- The greeting in the lobby ----

void obj_ch2_lw_cutscenes_short::greeting() {
    if (con == 1) {
        take_control(0);
        begin_queue();
        cast_party();
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) {
            v->x = 109;
            v->y = 193;
            scr_actor_facing(*v, "d");
        }
        // The hidden player stands where his actor does: the camera frames the two from there
        // and the box keeps clear of them.
        if (obj_mainchara* p = eng::find<obj_mainchara>()) {
            p->x = 109;
            p->y = 193;
        }
        // The slot is worked out from actor_count after cast_party() has run, and zu is then used
        // for every c_sel() that means her. The order matters: computed earlier, it could collide
        // with a slot the party takes.
        zu = actor_count + 1;
        obj_actor& z = add_actor(zu, 237, 183, "zunka", "d");
        z.sprite_index = spr("spr_cutscene_03a_zunka_leaning_down");
        // These two entries are what c_specialsprite(0) and c_specialsprite(1) pick further down:
        // the sleepless pose beside the player, then the dash. They must be filled before the
        // queue reaches those commands.
        z.specialsprite[0] = spr("spr_cutscene_03a_zunka_sleepless");
        z.specialsprite[1] = spr("spr_cutscene_03a_zunka_dash");
        zu_actor = z.id;

        c_sel(0);
        c_walk("d", 1, 10);
        c_wait(30.0);
        c_pannable(1);
        c_panspeed(1, 0, 50);
        c_sel(0);
        c_facing("r");
        // The camera is still panning when she starts: the text and her face stay in the box.
        c_msgzurasu(1);
        c_speaker("zunka");
        // A talk is built from one c_msgsetloc(0, ...) and a c_msgnextloc() for each further page.
        // Pages end in \"/\", and only the last ends in \"/%\", which closes the box; a missing
        // \"%\" would leave the c_talk_wait() after it without an end to wait for.
        c_msgsetloc(0, "\\EQ* Well,^1 look who finally woke up./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_40_0");
        c_msgnextloc("\\E2* You slept through the whole class,^1 you know./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_40_1");
        c_msgnextloc("\\EA* Snoring and everything./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_40_2");
        c_msgnextloc("\\E2* Rough night?^1 Couldn't sleep?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_40_3");
        c_talk_wait();
        c_sel(zu);
        c_walk_wait("d", 2, 10);
        c_facing("r");
        c_wait(20.0);
        c_msgsetloc(0, "\\EQ* Heh./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_45_0");
        c_talk_wait();
        c_sel(zu);
        c_walkdirect_wait(127, 198, 12);
        // Autowalk goes off before a special sprite is put on, so that the walking frames don't
        // replace it. It stays off from here on, which is why the dash below needs no second call.
        c_autowalk(0);
        c_specialsprite(0);
        c_imagespeed(0.25);
        c_sel(0);
        // The player's actor is hidden while the sleepless pose shows, as in queue_closet(), but
        // here it isn't shown again: she dashes off alone on screen and the queue then removes the
        // actors.
        c_visible(0);
        c_soundplay(snd_find("snd_locker"));
        c_msgsetloc(0, "\\EH* ... yeah,^1 me neither./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_50_0");
        c_msgnextloc("\\E5* I just kept staring at the ceiling./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_50_1");
        c_msgnextloc("\\EP* One day of waiting felt like a year./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_50_2");
        c_msgnextloc("\\EO* Did all that really happen?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_50_3");
        c_msgnextloc("\\EO* Are they still down there...^1 waiting for us?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_50_4");
        c_talk_wait();
        c_sel(zu);
        c_imagespeed(0);
        c_msgsetloc(0, "\\EQ* Don't give me that look./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_55_0");
        c_msgnextloc("\\E2* You've been wondering the same thing./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_55_1");
        c_talk_wait();
        c_sel(zu);
        c_setxy(112, 199);
        c_specialsprite(1);
        c_soundplay(snd_find("snd_wing"));
        c_imagespeed(0.25);
        c_walk("r", 6, 90);
        c_msgsetloc(0, "\\EH* Come on!^1 Let's go find out!/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_60_0");
        // This talk doesn't hold the queue: she runs and the fade begins after 30 while the box
        // may still be open. c_waittalk() then holds until the player has closed it, so the room
        // can't change in the middle of the line.
        c_talk();
        c_wait(30.0);
        c_fadeout(30);
        c_waittalk();
        c_wait(30.0);
        c_terminatekillactors();
        con = 2;
    }
    if (con == 2 && queue_done()) {
        // Held: the corridor's scene starts on arrival.
        global.interact = interact::scene;
        // Set before leaving, because create() in the corridor looks for exactly plot 6 and would
        // otherwise leave the closet scene unstarted.
        global.plot = 6;
        con = 3;
        leave_to("room_schooldoor");
        instance_destroy();
    }
}

// ---- At the closet door ----

void obj_ch2_lw_cutscenes_short::closet() {
    if (con == 1) {
        take_control(0);
        begin_queue();
        cast_party();
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) {
            v->x = 285;
            v->y = 252;
            scr_actor_facing(*v, "u");
        }
        zu = actor_count + 1;
        obj_actor& z = add_actor(zu, 313, 246, "zunka", "u");
        z.specialsprite[0] = spr("spr_cutscene_05_zunka_lunchbox");
        z.specialsprite[1] = spr("spr_cutscene_05_zunka_startled");
        zu_actor = z.id;
        iv = zu + 1;
        obj_actor& i = add_actor(iv, 313, 252, "ivrana", "u");
        i.specialsprite[0] = spr("spr_cutscene_05_ivrana_run");
        i.specialsprite[1] = spr("spr_cutscene_05_ivrana_shy");
        iv_actor = i.id;
        // The slots are passed on as zs and is. The whole script is queued in this one call, so
        // ivrana_chalk must already be settled; a change to it afterwards could no longer alter
        // the lines, only the item given at the end.
        queue_closet(zu, iv);
        con = 2;
    }
    if (con == 2 && queue_done()) {
        // The closet queue ends without removing its actors, so they are hidden here before the
        // fall begins; otherwise they would stay standing at the door.
        eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
        fall_into_dark();
        if (global.plot < 7) global.plot = 7;
        con = 3;
        scr_losechar();
        scr_getchar(2);
        // The line about getting the item is only text in the queue; the item itself is given
        // here. Both depend on ivrana_chalk being 1, so the two conditions have to be kept the
        // same.
        if (ivrana_chalk == 1) scr_itemget(23);
        instance_destroy();
    }
}

void obj_ch2_lw_cutscenes_short::queue_closet(double zs, double is) {
    // 1. Up to the door.
    c_mus2("initloop", "creepydoor.ogg", 0.0);
    c_sel(0);
    c_walk("u", 2, 60);
    c_sel(zs);
    c_walk("u", 2, 60);
    // The two walks above are given 60 each and run side by side, so a wait of 100 leaves a pause
    // of about 40 before the first words.
    c_wait(100.0);
    // 2. The moment of truth.
    c_speaker("zunka");
    c_msgsetloc(0, "\\E3* So.^1 This is it./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_70_0");
    c_msgnextloc("\\E0* Everything we waited for is behind this door./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_70_1");
    c_msgnextloc("\\E1* All we have to do is open it./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_70_2");
    c_msgnextloc("\\EK* But...^1 if there's nothing in there.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_70_3");
    c_msgnextloc("\\E3* Then what are we,^1 still...?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_70_4");
    c_talk_wait();
    // 3. Resolve, and a small voice from behind.
    c_sel(0);
    c_facing("r");
    c_sel(zs);
    // The first call names a look rather than a direction, and the next one turns her within that
    // look. Passing \"zunka\" later puts the usual look back.
    c_facing("zunkaunhappy");
    c_facing("l");
    c_wait(30.0);
    c_walk("u", 5, 8);
    c_msgsetloc(0, "\\EH* No.^1 Forget it.^1 I'm opening it!/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_75_0");
    c_facenext("ivrana", "3");
    c_msgnextloc("* Um...^1 Zunka...?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_75_1");
    // Unlike c_talk_wait(), this lets the queue go on while the box is open, so the music can be
    // cut in the middle of the talk, once c_wait_box() lets go. c_waittalk() then holds the rest
    // back until the box is closed.
    c_talk();
    c_wait_box(2);
    c_mus("free_all");
    c_waittalk();
    // 4. Caught.
    c_sel(zs);
    c_facing("zunka");
    c_autowalk(0);
    c_specialsprite(1);
    c_shakeobj();
    c_sel(0);
    c_facing("d");
    c_autowalk(0);
    // With autofacing off as well as autowalk, the walk up leaves the actor facing down, so it
    // backs away from the voice. Both are switched on again in part 5; without that, later walks
    // would keep the fixed pose.
    c_autofacing(0);
    c_walk("u", 4, 10);
    c_msgside("top");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E7* GAH!^1 Wh-who's there!?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_80_0");
    c_talk_wait();
    // 5. Ivrana, with an invitation.
    c_mus("free_all");
    c_mus2("initloop", "ivrana_school.ogg", 0.0);
    c_sel(0);
    c_autowalk(1);
    c_autofacing(1);
    c_sel(is);
    c_walk("u", 3, 40);
    c_wait(15.0);
    c_sel(zs);
    c_autowalk(1);
    c_facing("d");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E7* Ivrana!?^1 What are you doing here?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_85_0");
    c_facenext("ivrana", "4");
    c_msgnextloc("* S-sorry!^1 I didn't mean to scare you.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_85_1");
    c_facenext("ivrana", "3");
    c_msgnextloc("* Caspen and I are going to the library after school./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_85_2");
    c_facenext("ivrana", "6");
    c_msgnextloc("* To research our group projects,^1 I mean./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_85_3");
    c_facenext("ivrana", "Q");
    c_msgnextloc("* Would you...^1 like to come with us?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_85_4");
    c_talk_wait();
    // 6. Vrell too; Zunka stalls.
    c_wait(45.0);
    c_sel(is);
    c_autowalk(0);
    c_specialsprite(1);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* Vrell can come too,^1 of course!/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_90_0");
    c_talk_wait();
    c_sel(is);
    c_autowalk(1);
    c_facing("u");
    c_sel(zs);
    c_walk("r", 2, 15);
    c_wait(15.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E7* Uh,^1 w-we'd love to,^1 but.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_95_0");
    c_msgnextloc("\\EK* We're kind of busy with...^1 a thing./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_95_1");
    c_talk_wait();
    // 7. An excuse, picked by the player.
    c_sel(zs);
    c_facing("zunkaunhappy");
    c_walk("l", 5, 6);
    c_wait(6.0);
    c_sel(0);
    c_facing("r");
    c_sel(zs);
    c_facing("zunka");
    // The commands after this talk are already in the queue, so whatever the player picks, the
    // scene goes on with the same lines.
    c_msc(1002);
    c_talk_wait();
    // 8. Ivrana lets it go.
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* Oh...^1 okay.^1 If you say so./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_100_0");
    c_talk_wait();
    c_sel(is);
    c_facing("d");
    c_msgsetloc(0, "\\E4* I'll be at the library,^1 then.^1 Bye!/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_100_1");
    c_talk_wait();
    c_msgsetloc(0, "\\E9* (Vrell...^1 bring Zunka by later,^1 okay?)/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_100_2");
    c_msgnextloc("\\EQ* (I think she'd like it.)/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_100_3");
    c_talk_wait();
    // 9. The lunchbox, or just a goodbye.
    if (ivrana_chalk == 1) {
        c_wait(30.0);
        c_sel(is);
        c_facing("l");
        c_speaker("ivrana");
        c_msgsetloc(0, "\\EQ* Oh!^1 Zunka,^1 I almost forgot./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_105_0");
        c_msgnextloc("\\E8* I have something for you./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_105_1");
        c_facenext("zunka", "6");
        c_msgnextloc("* For...^1 me?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_105_2");
        c_talk_wait();
        c_sel(is);
        c_walk_wait("u", 5, 8);
        c_autowalk(0);
        c_specialsprite(0);
        c_imagespeed(0.5);
        // This run is not waited for, so Ivrana is already leaving while the next box is up. Her
        // running sprite holds because autowalk was switched off just before.
        c_walk("d", 5, 90);
        c_sel(zs);
        c_autowalk(0);
        c_specialsprite(0);
        c_imageindex(0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\EM* Byeee!/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_110_0");
        c_talk_wait();
        c_wait(30.0);
        c_speaker("zunka");
        c_msgsetloc(0, "\\EE* ... a lunchbox?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_110_1");
        c_msgnextloc("\\E6* Why would she give me a.../%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_110_2");
        c_talk_wait();
        c_sel(zs);
        // The lunchbox sprite is stepped by hand, frame 0 while she wonders, then 1 and, after a
        // wait of 30, 2, so that the picture keeps pace with the text.
        c_imageindex(1);
        c_wait(30.0);
        c_imageindex(2);
        c_msgsetloc(0, "\\EB* It's full of CHALK!/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_0");
        c_msgnextloc("\\EF* This is the chalk from class!/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_1");
        c_msgnextloc("\\ER* She had it the WHOLE time!?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_2");
        c_msgnextloc("\\E5* She never gave it to the teacher.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_3");
        c_msgnextloc("\\EH* And now it's MY problem!?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_4");
        c_talk_wait();
        c_sel(zs);
        c_autowalk(1);
        c_facing("zunkaunhappy");
        c_facing("l");
        c_sel(0);
        c_facing("r");
        c_msgsetloc(0, "\\EM* Here.^1 You hold it./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_5");
        c_talk_wait();
        c_speaker("no_name");
        c_msgsetloc(0, "* (You got the LightCandy.)/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_115_6");
        c_talk_wait();
    } else {
        c_wait(5.0);
        c_sel(is);
        c_walk("d", 3, 40);
        c_wait(30.0);
    }
    // 10. Homework together?
    c_sel(0);
    c_facing("d");
    c_sel(zs);
    c_autowalk(0);
    // Zunka's special sprites hold only the lunchbox and the startled pose in this scene, so the
    // sigh and the sleepless pose are set directly with c_sprite(), again with autowalk off.
    c_sprite(eng::sprite_find("spr_cutscene_05_zunka_sigh"));
    c_imagespeed(0.2);
    c_wait(30.0);
    c_autowalk(1);
    c_facing("zunkaunhappy");
    c_walk("l", 5, 2);
    c_wait(2.0);
    c_autowalk(0);
    c_sprite(eng::sprite_find("spr_cutscene_03a_zunka_sleepless"));
    c_imagespeed(0.25);
    c_sel(0);
    // Hidden for as long as the sleepless pose shows; part 11 makes the actor visible again once
    // she has stepped back to the right.
    c_visible(0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* ... unbelievable./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_120_0");
    c_msgnextloc("\\EN* Ivrana.^1 Asking ME./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_120_1");
    c_msgnextloc("\\EP* To do homework.^1 Together./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_120_2");
    c_msgnextloc("\\EA* Like we're...^1 friends or something./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_120_3");
    c_msgnextloc("\\E0* Weird./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_120_4");
    c_talk_wait();
    // 11. Keep it secret; then go.
    c_sel(zs);
    c_autowalk(1);
    c_walk("r", 2, 5);
    c_wait(5.0);
    c_sel(0);
    c_visible(1);
    c_facing("r");
    c_msgsetloc(0, "\\EB* Why was she so jumpy,^1 anyway?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_125_0");
    c_msgnextloc("\\EC* She kept looking at the door.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_125_1");
    c_msgnextloc("\\E6* Almost like she knew what's.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_125_2");
    c_msgnextloc("\\EM* ... no.^1 No way./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_125_3");
    c_talk_wait();
    c_wait(5.0);
    c_sel(zs);
    c_autowalk(0);
    c_specialsprite(1);
    c_msgsetloc(0, "\\E5* Unless she found out who we REALLY are!?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_125_4");
    c_talk_wait();
    c_sel(zs);
    c_autowalk(1);
    c_facing("u");
    c_msgsetloc(0, "\\E2* The dark world,^1 I mean./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_130_0");
    c_talk_wait();
    c_sel(zs);
    c_facing("l");
    c_msgsetloc(0, "\\E3* Listen.^1 Nobody else can know about this./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_130_1");
    c_msgnextloc("\\E2* It stays between you and me.^1 Got it?/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_130_2");
    c_talk_wait();
    c_sel(0);
    c_facing("u");
    c_sel(zs);
    c_facing("u");
    // The music's fade and the wait after it are both 30, so her last lines begin in silence.
    c_mus2("volume", 0.0, 30.0);
    c_wait(30.0);
    c_msgsetloc(0, "\\EA* ... okay.^1 Enough waiting./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_135_0");
    c_msgnextloc("\\E2* Let's go./%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_135_1");
    c_talk_wait();
    // This ends the queue but leaves the actors in place, unlike c_terminatekillactors() in the
    // other scenes; closet() still needs the moment after it to hide them and start the fall.
    c_cmd("terminate");
}

// ---- The mother and the teacher ----

void obj_ch2_lw_cutscenes_short::parents() {
    // The states run 50, 51, 52, 53, 55 the first time and 50, 55 on later tries, then back to 50.
    // The loop has no exit of its own, so the way south stays shut for as long as this scene is
    // the one create() chose. All three lookups can be null and are tested before use.
    obj_mainchara* p = eng::find<obj_mainchara>();
    eng::Instance* t = eng::get<eng::Instance>(int(teacher));
    eng::Instance* m = eng::get<eng::Instance>(int(mother));
    if (con == 50 && m)
        m->sprite_index = spr(global.flag[writercue] == 1 ? "spr_ylvane_phone" : "spr_ylvane_walk_left");
    // The line at y 150 is the tripwire, and it only counts while the player is free, so an open
    // menu or talk can't set it off. At the end the player is put at 148, just above it; at 150 or
    // more the warning would start again at once.
    if (con == 50 && p && p->y >= 150 && global.interact == interact::free) {
        take_control(0);
        if (global.flag[momcall] == 0) {
            scr_speaker("ylvane");
            msgsetloc(0, "\\E0* So,^1 how's my little one doing in class?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_150_0");
            scr_anyface_next("ovkin", "0");
            msgnextloc("* Oh,^1 Vrell?^1 A star pupil!/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_150_1");
            msgnextloc("\\E7* Always...^1 present.^1 Mostly./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_150_2");
            scr_anyface_next("ylvane", "9");
            msgnextloc("* I'm so glad to hear it./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_150_3");
            msgnextloc("\\E1* They haven't been up to anything...^1 strange,^1 have they?/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_150_4");
            scr_anyface_next("ovkin", "7");
            msgnextloc("* Strange?^1 Well,^1 now that you mention it.../%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_150_5");
            con = 51;
            // Kept in a global flag rather than in con, so the long talk is heard once and later
            // attempts get the short warning, even after leaving the lobby and returning.
            global.flag[momcall] = 1;
        } else {
            scr_speaker("no_name");
            msgsetloc(0, "* (You'd better not let your mother see what's on your head.)/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_155_0");
            con = 55;
        }
        open_box(0);
        // Returning here keeps no_box() from being asked in the same step that opened the box.
        return;
    }
    if (con == 51 && no_box()) {
        if (t) t->sprite_index = spr("spr_ovkin_walk_up");
        con = 52;
        // The teacher looks away for 50 steps. No statement here moves con from 52 to 53; that is
        // left to alarm 4, the slot that step_alarm() names, so the two numbers must agree.
        alarm[4] = 50;
    }
    if (con == 53) {
        if (t) t->sprite_index = spr("spr_ovkin_walk_right");
        scr_speaker("ovkin");
        msgsetloc(0, "\\E6* ... no.^1 Perfectly normal.^1 Very normal./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_0");
        scr_anyface_next("ylvane", "0");
        msgnextloc("* Oh,^1 thank goodness./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_1");
        msgnextloc("\\E1* I'll admit I've been a little worried lately./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_2");
        scr_anyface_next("ovkin", "A");
        msgnextloc("* (Not as worried as I am about the chalk...)/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_3");
        scr_anyface_next("ylvane", "1");
        msgnextloc("* Don't work yourself too hard,^1 now./", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_4");
        msgnextloc("\\E9* I'm cheering you on,^1 you know!/", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_5");
        scr_anyface_next("ovkin", "B");
        msgnextloc("* Oh!^1 Th-thank you!^1 I.../", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_6");
        msgnextloc("\\EB* I'll do my best!/%", "obj_ch2_lw_cutscenes_short_slash_Step_0_gml_160_7");
        open_box(0);
        con = 55;
        return;
    }
    if (con == 55 && no_box()) {
        // Both paths end here. Position, control and facing are restored before con returns to 50,
        // which arms the tripwire again.
        if (p) p->y = 148;
        global.interact = interact::free;
        global.facing = 2;
        con = 50;
    }
}
