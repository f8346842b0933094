/*
 * Plays three linked parts of a story scene, chosen by con: below 10 the arrival, 10 to 49 a line
 * the player may not cross, and 50 upward the return. create() picks the entry point from
 * global.plot, so coming back into the room resumes at the right part. The long parts fill a queue
 * of c_ commands in one call, and step() then waits for the queue to finish. Where the scene must
 * act in the middle of a queue, the queue stops at c_waitcustom() and the code here answers with
 * end_custom_wait(). Plot moves from 7 to 8 after the arrival and from 9 to 10 after the return.
 */
#include "game/story/castletown/scene4.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene4) { story_scene::fields(f); }

void obj_ch2_scene4::create() {
    con = 0;
    customcon = 0;
    if (!in_chapter()) {
        // step() handles only con 0 and above, so -1 keeps it idle even if it still runs once
        // after the destroy call.
        con = -1;
        instance_destroy();
        return;
    }
    // Plots 8 and 9 both need the two companions standing in the square. Plot 9 then replaces con
    // 10 with 50, so the return plays instead of the blocking line.
    if (global.plot == 8 || global.plot == 9) {
        con = 10;
        make_characters();
    }
    if (global.plot == 9) {
        con = 50;
        if (obj_mainchara* p = eng::find<obj_mainchara>()) p->cutscene = 1;
    }
}

// Stores both ids so homecoming() can find the pair and hide them behind actors. The coordinates
// here are repeated there as fallbacks.
void obj_ch2_scene4::make_characters() {
    auto* z = eng::instance_create<obj_npc_room>(377, 541);
    scr_depth(*z);
    zu_npc = z->id;
    auto* a = eng::instance_create<obj_npc_facing>(279, 590);
    scr_depth(*a);
    ak_npc = a->id;
}

void obj_ch2_scene4::step() {
    // Repeated each step so nothing can free the player during the return. It stops at 55 because
    // con becomes 56 after control is handed back, and must not be taken again.
    if (con >= 50 && con <= 55) global.interact = interact::scene;
    if (con >= 0 && con < 10) arrival();
    else if (con >= 10 && con < 50) blocking_line();
    else if (con >= 50) homecoming();
}

// ---- The arrival ----

void obj_ch2_scene4::arrival() {
    if (con == 0 && global.plot == 7) {
        // Followers are removed before the actors appear, or the party members would be seen
        // twice. con becomes 1 here and the next block runs in the same step.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
        scr_losechar();
        con = 1;
        take_control();
    }
    if (con == 1) {
        con = 2;
        begin_queue();
        obj_mainchara* p = eng::find<obj_mainchara>();
        // The real player is only hidden, not destroyed; the actor plays the part until
        // c_actortovrell() near the end of the queue.
        if (p) {
            p->visible = false;
            p->y = 780;
        }
        // The first argument is the slot that c_sel() uses in queue_arrival(): 0 Vrell, 1 Zunka, 2
        // Akwen. Changing a slot here means changing the queue as well.
        obj_actor& v = add_actor(0, 281, 1203, "vrell", "u");
        vr = 0;
        vr_actor = v.id;
        obj_actor& z = add_actor(1, v.x + 40, v.y - 10, "zunka", "u");
        // Loaded now so that c_specialsprite(4) in the fifth beat of the queue has a picture to
        // show.
        z.specialsprite[4] = spr("spr_cutscene_06_zunka_wait");
        zu = 1;
        zu_actor = z.id;
        obj_actor& a = add_actor(2, v.x + 20, 330, "akwennohat", "d");
        ak = 2;
        ak_actor = a.id;
        queue_arrival();
    }
    // Holds while the queue is parked at c_waitcustom(). Each actor's position is copied to a
    // lasting character before the actor is destroyed, and only then may the queue run on to its
    // clean-up.
    if (con == 2 && custom_wait()) {
        // Zunka and Akwen stay in the square as themselves.
        if (auto* za = eng::get<obj_actor>(int(zu_actor))) {
            auto* z = eng::instance_create<obj_npc_room>(za->x, za->y);
            z->sprite_index = spr("spr_zunkal_wall_eyes");
            scr_depth(*z);
            zu_npc = z->id;
            za->instance_destroy();
        }
        if (auto* aa = eng::get<obj_actor>(int(ak_actor))) {
            // The character lifts itself by its sprite's height when it is made; putting it
            // back cancels that, so it stands where the actor stood.
            auto* a = eng::instance_create<obj_npc_facing>(aa->x, aa->y);
            a->y = aa->y;
            scr_depth(*a);
            ak_npc = a->id;
            aa->instance_destroy();
        }
        scr_losechar();
        end_custom_wait();
    }
    // con stays 2 for the whole queue, so this is reached only after the swap above has let the
    // queue finish. Setting con to 10 hands the next step to blocking_line().
    if (con == 2 && queue_done()) {
        mus_initloop("castletown_empty.ogg");
        hand_back(8);
        global.plot = 8;
        con = 10;
    }
}

// Only fills the queue; nothing moves during this call. c_walk() lets the queue run on, so waits
// are paired with it by hand, while the forms ending in _wait hold the queue themselves.
void obj_ch2_scene4::queue_arrival() {
    // 1. Into town.
    c_msgside("bottom");
    c_pannable(1);
    c_panspeed(0, -2, 50);
    c_wait(40.0);
    c_sel(0);
    c_setxy(281, 1080);
    c_walk("u", 5, 75);
    c_sel(1);
    c_facing("zunkaunhappy");
    c_setxy(321, 1064);
    c_walk("u", 5, 75);
    // The two walks last 75 frames, so a wait of 80 lets both come to rest before anyone speaks.
    c_wait(80.0);
    // 2. Akwen, at last.
    c_speaker("zunka");
    c_msgsetloc(0, "* Made it.^1 Castle town,^1 here we are./%", "obj_ch2_scene4_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_sel(2);
    // Speed 7.5 for 35 frames covers 262.5, taking Akwen from y 330 to 592.5. The later jump lands
    // at the same height, so a change to one needs a change to the other.
    c_walk_wait("d", 7.5, 35);
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* Vrell!^1 Zunka!/", "obj_ch2_scene4_slash_Step_0_gml_25_0");
    c_msgnextloc("\\EH* It's been so long!^1 You came back!/", "obj_ch2_scene4_slash_Step_0_gml_25_1");
    c_facenext("zunka", "2");
    c_msgnextloc("* It's been a DAY,^1 Akwen./", "obj_ch2_scene4_slash_Step_0_gml_25_2");
    c_facenext("akwen", "H");
    c_msgnextloc("* I know,^1 I know./", "obj_ch2_scene4_slash_Step_0_gml_25_3");
    c_msgnextloc("\\E1* It's just...^1 I never had friends to wait for before./", "obj_ch2_scene4_slash_Step_0_gml_25_4");
    c_msgnextloc("\\E2* A day feels a lot longer that way./", "obj_ch2_scene4_slash_Step_0_gml_25_5");
    c_facenext("zunka", "A");
    c_msgnextloc("* Fine.^1 We'll keep you from dying of loneliness./", "obj_ch2_scene4_slash_Step_0_gml_25_6");
    c_msgnextloc("\\E2* Hoxby must be dying to see us too,^1 huh?/%", "obj_ch2_scene4_slash_Step_0_gml_25_7");
    c_talk_wait();
    // 3. Nobody here.
    c_sel(1);
    c_facing("l");
    c_wait(10.0);
    c_facing("r");
    c_wait(10.0);
    c_facing("d");
    c_wait(10.0);
    c_facing("u");
    c_wait(20.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E0* ... speaking of which./", "obj_ch2_scene4_slash_Step_0_gml_30_0");
    c_msgnextloc("\\EZ* Where IS Hoxby?/%", "obj_ch2_scene4_slash_Step_0_gml_30_1");
    c_talk_wait();
    c_sel(1);
    c_walk("u", 14, 12);
    c_wait(5.0);
    c_sel(2);
    c_jump(279, 592.5, 10, 5);
    c_wait(5.0);
    c_facing("r");
    c_wait(16.0);
    c_sel(1);
    c_facing("l");
    c_wait(5.0);
    c_facing("r");
    c_wait(5.0);
    c_facing("u");
    c_wait(5.0);
    c_facing("d");
    c_wait(10.0);
    // No c_speaker() comes before this line because Zunka is still the speaker from the previous
    // box.
    c_msgsetloc(0, "\\EZ* Where is EVERYBODY?/%", "obj_ch2_scene4_slash_Step_0_gml_35_0");
    c_talk_wait();
    // 4. Akwen asks her to wait.
    c_sel(2);
    c_walkdirect_wait(279, 546, 10);
    c_facing("r");
    c_sel(1);
    c_facing("l");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* You'll see everyone in a moment,^1 I promise./", "obj_ch2_scene4_slash_Step_0_gml_40_0");
    c_msgnextloc("\\E3* Just wait here,^1 okay?/", "obj_ch2_scene4_slash_Step_0_gml_40_1");
    c_facenext("zunka", "1");
    c_msgnextloc("* ... fine./", "obj_ch2_scene4_slash_Step_0_gml_40_2");
    c_msgnextloc("\\EK* (This better not be a prank.)/%", "obj_ch2_scene4_slash_Step_0_gml_40_3");
    c_talk_wait();
    // 5. A word in private.
    c_sel(1);
    c_walk("r", 4, 15);
    c_sel(2);
    c_walk("d", 4, 30);
    c_wait(15.0);
    c_sel(1);
    // Automatic walking is turned off first so that it does not replace the special picture chosen
    // next.
    c_autowalk(0);
    c_specialsprite(4);
    c_wait(20.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\EA* (Vrell,^1 can I ask you something?)/", "obj_ch2_scene4_slash_Step_0_gml_45_0");
    c_msgnextloc("\\E3* (Could you go back to your world for a bit?)/", "obj_ch2_scene4_slash_Step_0_gml_45_1");
    c_msgnextloc("\\EI* (There's an old classroom,^1 east of the closet doors.)/", "obj_ch2_scene4_slash_Step_0_gml_45_2");
    c_msgnextloc("\\E3* (Gather up everything on its floor.)/", "obj_ch2_scene4_slash_Step_0_gml_45_3");
    c_msgnextloc("\\E2* (And bring it all back here.^1 It's a surprise!)/%", "obj_ch2_scene4_slash_Step_0_gml_45_4");
    c_talk_wait();
    // 6. Off he goes; the player walks again.
    c_sel(2);
    c_walk("u", 8, 10);
    c_panobj(vr_actor, 15);
    // Matches the 15 frames of the camera pan, so the view has reached Vrell before the player
    // takes his place.
    c_wait(15.0);
    c_facing("d");
    c_wait(5.0);
    c_actortovrell();
    c_pannable(0);
    // 7. The two stay in the square as themselves.
    c_waitcustom();
    // Has to come after the custom wait. Killing the actors earlier would leave arrival() without
    // the positions it copies to the lasting characters.
    c_terminatekillactors();
}

// ---- The way north stays shut ----

void obj_ch2_scene4::blocking_line() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (con == 10 && global.plot == 8 && p && p->y <= 200 && global.interact == interact::free) {
        // Puts the player 4 pixels below the trigger at 200. Left at 200 or above, the same talk
        // would start again as soon as the box closed.
        p->y = 204;
        take_control(0);
        scr_speaker("zunka");
        msgsetloc(0, "\\EP* Hey!^1 Where do you think you're going?/", "obj_ch2_scene4_slash_Step_0_gml_60_0");
        msgnextloc("* Gonna eat cake without me or something?/", "obj_ch2_scene4_slash_Step_0_gml_60_1");
        scr_anyface_next("akwen", "2");
        msgnextloc("* (I'll show you my castle later,^1 Vrell.)/%", "obj_ch2_scene4_slash_Step_0_gml_60_2");
        open_box();
        con = 11;
        return;
    }
    // Going back to 10 rearms the line, so it answers every attempt for as long as the plot value
    // is 8.
    if (con == 11 && no_box()) {
        global.interact = interact::free;
        con = 10;
    }
}

// ---- The return ----

void obj_ch2_scene4::homecoming() {
    if (con == 50) {
        con = 51;
        // Alarm 4 is the one step_alarm() names for this scene. It leaves a pause of ten steps,
        // since con 51 has no work of its own here.
        alarm[4] = 10;
    }
    if (con == 52) {
        global.facing = 2;
        eng::Instance* zn = eng::get<eng::Instance>(int(zu_npc));
        eng::Instance* an = eng::get<eng::Instance>(int(ak_npc));
        begin_queue();
        // If a companion is not found, the actor starts from the coordinates used in
        // make_characters(), so the scene can still play.
        obj_actor& z = add_actor(0, zn ? zn->x : 377, zn ? zn->y : 541, "zunka", "l");
        zu = 0;
        zu_actor = z.id;
        obj_actor& a = add_actor(1, an ? an->x : 279, an ? an->y : 590, "akwen", "d");
        ak = 1;
        ak_actor = a.id;
        // The standing characters are hidden so they do not show beside the actors that replace
        // them.
        if (zn) zn->visible = false;
        if (an) an->visible = false;

        c_sel(1);
        c_walk("d", 4, 24);
        c_sel(0);
        // Zunka goes 60 left and then 60 down, one leg after the other, because only the first
        // walk holds the queue.
        c_walk_wait("l", 6, 10);
        c_walk("d", 6, 10);
        c_wait(10.0);
        c_speaker("zunka");
        c_msgsetloc(0, "\\E1* Vrell!^1 There you are!^1 Where's every-%%", "obj_ch2_scene4_slash_Step_0_gml_80_0");
        c_talk_wait();
        c_sel(0);
        c_facing("u");
        c_sel(1);
        c_facing("u");
        // The queue stops here until the sparkles have been made in the con 55 block below.
        c_waitcustom();
        c_wait(30.0);
        c_msgside("bottom");
        c_speaker("zunka");
        c_msgsetloc(0, "\\E6* ... huh?/%", "obj_ch2_scene4_slash_Step_0_gml_85_0");
        // c_talk() does not hold the queue, so the white fade begins while the box is still open.
        // The c_waittalk() further down keeps the queue from ending before the text does.
        c_talk();
        c_wait(30.0);
        c_fadeout_color(30, eng::c_white);
        c_wait(30.0);
        c_waittalk();
        // Set in the same step that fills the queue. Both checks below use con 55: the first
        // answers the pause, the second waits for the end.
        con = 55;
    }
    if (con == 55 && custom_wait()) {
        global.facing = 2;
        snd_play(snd_find("snd_sparkle_glock"));
        const double w = eng::world().room_width();
        for (int k = 0; k < 60; ++k) {
            // Spreads the sparkles over the middle half of the room: with a width of 1200, x runs
            // from 300 to 900. Their heights start 15 below the top of the view and reach up to
            // 385 above it, so they drift into sight over time instead of all at once.
            obj_marker* s = scr_marker(eng::random_range(w / 4, w * 3 / 4), cameray() + 15 - eng::random(400),
                                       spr("spr_castle_sparkle"));
            s->image_speed = 0.5;
            s->set_hspeed(eng::random_range(-4, 4));
            s->friction = 0.05;
            s->gravity = 0.1 + eng::random(0.03);
            s->image_xscale = s->image_yscale = 2;
        }
        end_custom_wait(true);
    }
    if (con == 55 && queue_done()) {
        hand_back(10);
        global.plot = 10;
        leave_to("room_dw_castle_area_2_transformed", 24, true);
        // No branch handles 56, so the hand-over and the room change happen only once.
        con = 56;
    }
}
