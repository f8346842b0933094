/*
 * Plays a reunion, then guards the south exit, and finally plays the party's departure. con
 * selects the part: 50 and above is the reunion, 0 and 20 are the exit line, and 1 to 6 the
 * departure. A reunion ends by setting con to 0, which arms the line, and crossing the line at
 * plot 15 sets con to 1. Both big scenes set up actors first and then fill a command queue that
 * refers to them by slot number or stored id, so the set-up has to come first. While a queue
 * plays, step() keeps the player locked and waits for it to be done.
 */
#include "game/story/castletown/scene6.h"

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_scene6) { story_scene::fields(f); }

namespace {
// The player is placed here, but the queue walks actors to fixed points such as (802, 600) and
// (694, 708). Moving this spot means adjusting those points too.
constexpr double reunion_x = 740, reunion_y = 720;
// The townsfolk who cheer at the reunion and then wander off to their new homes.
constexpr double folk[3][3] = {{883, 605, 1150}, {835, 570, 1150}, {600, 565, 350}};
}  // namespace

void obj_ch2_scene6::create() {
    con = 0;
    customcon = 0;
    if (!in_chapter()) {
        // With con at -1 no branch of step() matches, so the instance stays but does nothing.
        con = -1;
        return;
    }
    // From plot 16 on the departure is over and the scene removes itself. Below that only plot 10
    // starts the reunion; other values leave con at 0 and the exit line on watch.
    if (global.plot >= 16) {
        instance_destroy();
        return;
    }
    if (global.plot == 10) con = 50;
}

// The reunion is tested first because its numbers lie above the others. con 20 belongs to the exit
// line, not the departure: it means the refusal box is open.
void obj_ch2_scene6::step() {
    if (con >= 50) reunion();
    else if (con == 0 || con == 20) south_line();
    else if (con >= 1 && con <= 6) departure();
}

// ---- The reunion ----

void obj_ch2_scene6::reunion() {
    obj_mainchara* p = player();
    if (con == 50) {
        // The player is moved one step ahead of everything else, so the followers and actors made
        // at con 51 start from the new position.
        take_control();
        if (p) {
            p->x = reunion_x;
            p->y = reunion_y;
        }
        con = 51;
        return;
    }
    if (con == 51) {
        // The party is emptied and its followers removed before members 2 and 3 are added, so
        // running this with a party already present does not double anyone.
        scr_losechar();
        drop_followers();
        scr_getchar(2);
        scr_getchar(3);
        if (p) {
            scr_makecaterpillar(p->x, p->y, 2, 0);
            scr_makecaterpillar(p->x, p->y, 3, 1);
        }
        begin_queue();
        // Sets up the slots and ids that the code below and queue_reunion() use, such as zu, ak
        // and vr_actor, so it has to come before both.
        cast_party();
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) {
            scr_actor_facing(*v, "u");
            if (auto* z = eng::get<obj_actor>(int(zu_actor))) {
                // Zunka and Akwen stand 80 pixels to either side of Vrell. With Vrell at x 740
                // they are at 820 and 660.
                z->x = v->x + 80;
                z->y = v->y;
                z->sprite_index = spr("spr_zunka_shocked");
                // Slot 6 is the picture that c_specialsprite(6) shows for the hug.
                z->specialsprite[6] = spr("spr_zunka_hug");
            }
            if (auto* a = eng::get<obj_actor>(int(ak_actor))) {
                a->x = v->x - 80;
                a->y = v->y;
                scr_actor_facing(*a, "u");
            }
        }
        // Slot 3 is fixed: every c_sel(3) in queue_reunion() means Hoxby.
        obj_actor& h = add_actor(3, 724, 440, "hoxby", "d");
        ho_actor = h.id;
        // Pointers let the loop write each marker's id into its own field. The ids are needed
        // twice more: by the slide at the end of the queue and by the clean-up after it.
        double* ids[3] = {&folk_1, &folk_2, &folk_3};
        for (int k = 0; k < 3; ++k) {
            obj_marker* m = scr_dark_marker(folk[k][0], folk[k][1], spr("spr_castle_townsfolk"));
            scr_depth(*m);
            *ids[k] = m->id;
        }
        queue_reunion();
        con = 52;
        return;
    }
    if (con == 52) {
        // Set again on every step of the queue, so the player stays locked until hand_back().
        global.interact = interact::scene;
        if (!queue_done()) return;
        // The markers are not actors, so the queue's actor clean-up leaves them to this loop. An
        // id whose marker is already gone is skipped.
        for (double id : {folk_1, folk_2, folk_3})
            if (eng::Instance* m = eng::get<eng::Instance>(int(id))) m->instance_destroy();
        // The actor that ran off is gone with the queue, so a lasting character is made for Hoxby
        // at his new place.
        auto* h = eng::instance_create<obj_npc_room>(675, 355);
        h->sprite_index = spr("spr_hoxby_rt");
        scr_depth(*h);
        hoxby_npc = h->id;
        hand_back(12, 0);
        con = 0;
        // Saved last, after the plot and party changes are made and con is back at 0.
        scr_tempsave();
    }
}

// Fills the whole reunion in one call, so each if in here is decided now and not when its beat
// plays. It needs the actors and markers from reunion() to exist already.
void obj_ch2_scene6::queue_reunion() {
    const double hx = 724;
    // 1. He is back.
    c_msgside("bottom");
    c_wait(25.0);
    c_sel(zu);
    c_facing("u");
    c_sel(3);
    // Speed 20 for 10 frames drops Hoxby 200 pixels, from y 440 to 640, in front of the group.
    c_walk("d", 20, 10);
    c_wait(15.0);
    c_soundplay("snd_wing");
    c_spin(2);
    c_wait(8.0);
    c_spin(0);
    c_facing("d");
    c_wait(8.0);
    c_mus2("initloop", eng::Value("hoxby.ogg"), eng::Value(0.0));
    c_speaker("hoxby");
    c_msgsetloc(0, "\\E1* HOXBY'S BACK, BABY!/", "obj_ch2_scene6_slash_Step_0_gml_10_0");
    c_facenext("zunka", "7");
    c_msgnextloc("* HOXBY!!!/%", "obj_ch2_scene6_slash_Step_0_gml_10_1");
    c_talk_wait();
    // 2. Zunka's hug.
    c_sel(zu);
    c_walkdirect_wait(802, 600, 10);
    c_sel(3);
    // Hoxby is hidden while the hug picture plays on Zunka, so only one picture stands for the
    // pair. He comes back once the 50 frames are over.
    c_visible(0);
    c_sel(zu);
    c_autowalk(0);
    c_specialsprite(6);
    c_imagespeed(0.5);
    c_soundplay("snd_hug");
    // The sounds delayed by 14 and 22 frames fall inside the 50-frame wait, giving three hugs in a
    // row without holding up the queue.
    c_delaycmd(14, "soundplay", eng::Value("snd_hug"));
    c_delaycmd(22, "soundplay", eng::Value("snd_hug"));
    c_wait(50.0);
    c_sel(3);
    c_visible(1);
    c_sprite(spr("spr_hoxby_d_happy"));
    c_sel(zu);
    // Gives Zunka back the walking behaviour turned off for the hug; without it the later walks
    // would keep him on a held picture.
    c_autowalk(1);
    c_imagespeed(0);
    c_facing("d");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Vrell,^1 whatever you did,^1 it WORKED!/%", "obj_ch2_scene6_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_facing("r");
    c_msgsetloc(0, "\\E9* The whole gang's back together!/%", "obj_ch2_scene6_slash_Step_0_gml_20_1");
    c_talk_wait();
    // 3. What became of the old castle (and of the townsfolk they roughed up).
    if (global.flag[ch1beatup] == 1) {
        // Both branches end with Zunka selected, set to the unhappy look and facing up, so the
        // beats after them need not know which one ran.
        c_wait(30.0);
        c_facing("u");
        c_msgsetloc(0, "\\EK* Uh,^1 wait.^1 Those people we beat up.../", "obj_ch2_scene6_slash_Step_0_gml_30_0");
        c_msgnextloc("\\EC* They're not gonna jump us,^1 are they?/%", "obj_ch2_scene6_slash_Step_0_gml_30_1");
        c_talk_wait();
        c_speaker("hoxby");
        c_msgsetloc(0, "\\E3* Worry not!/%", "obj_ch2_scene6_slash_Step_0_gml_30_2");
        c_talk();
        // The turns run while the box is still open, because c_talk() does not wait. c_waittalk()
        // then holds the queue before the spin.
        c_facing("l");
        c_sel(3);
        c_facing("d");
        c_waittalk();
        c_soundplay("snd_wing");
        c_spin(4);
        c_wait(12.0);
        c_spin(0);
        c_facing("d");
        c_wait(30.0);
        c_msgsetloc(0, "\\E1* My father went and got himself stuck in a cage./", "obj_ch2_scene6_slash_Step_0_gml_30_3");
        c_msgnextloc("\\E2* So I'm the king now,^1 and with my royal powers,^1 I forgive you all!/", "obj_ch2_scene6_slash_Step_0_gml_30_4");
        c_facenext("zunka", "3");
        c_msgnextloc("* Cool.^1 Then I won't beat anybody up either./", "obj_ch2_scene6_slash_Step_0_gml_30_5");
        c_facenext("hoxby", "3");
        c_msgnextloc("* All that's left is to enjoy our new home!/%", "obj_ch2_scene6_slash_Step_0_gml_30_6");
        c_talk();
        c_sel(zu);
        c_facing("d");
        c_wait(20.0);
        c_facing("l");
        c_waittalk();
        c_wait(30.0);
        c_facing("zunkaunhappy");
        c_facing("u");
        c_speaker("zunka");
        c_msgsetloc(0, "\\EC* New home?^1 What about your old one?/%", "obj_ch2_scene6_slash_Step_0_gml_30_7");
        c_talk_wait();
    } else {
        c_sel(zu);
        c_facing("u");
        c_wait(20.0);
        c_facing("zunkaunhappy");
        c_facing("u");
        c_speaker("zunka");
        c_msgsetloc(0, "\\E0* So what happened to your castle,^1 Hoxby?/%", "obj_ch2_scene6_slash_Step_0_gml_31_0");
        c_talk_wait();
    }
    // 4. Gone.
    c_sel(zu);
    c_facing("l");
    c_sel(3);
    c_facing("d");
    c_soundplay("snd_wing");
    c_spin(4);
    c_wait(12.0);
    c_spin(0);
    c_facing("d");
    c_wait(30.0);
    c_speaker("hoxby");
    c_msgsetloc(0, "\\E3* All gone!/", "obj_ch2_scene6_slash_Step_0_gml_40_0");
    c_facenext("zunka", "6");
    c_msgnextloc("* GONE?/%", "obj_ch2_scene6_slash_Step_0_gml_40_1");
    c_talk_wait();
    // 5. Akwen explains.
    c_sel(ak);
    c_walk("u", 5, 23);
    // One frame after the 23-frame walk ends, so the turn is not undone by the walk. The queue
    // waits only 15 frames, so Hoxby already turns while Akwen is still on the way.
    c_delayfacing(24, "r");
    c_wait(15.0);
    c_sel(3);
    c_facing("l");
    c_speaker("akwen");
    c_msgsetloc(0, "\\EA* When Vrell sealed the fountain,^1 that dark world went away./", "obj_ch2_scene6_slash_Step_0_gml_50_0");
    c_msgnextloc("\\EA* It turned back into an ordinary classroom./", "obj_ch2_scene6_slash_Step_0_gml_50_1");
    c_msgnextloc("\\EI* A dusty,^1 empty one./", "obj_ch2_scene6_slash_Step_0_gml_50_2");
    c_facenext("zunka", "0");
    c_msgnextloc("* Then where's Hoxby gonna live?/", "obj_ch2_scene6_slash_Step_0_gml_50_3");
    c_facenext("hoxby", "2");
    c_msgnextloc("* Why,^1 here!/", "obj_ch2_scene6_slash_Step_0_gml_50_4");
    c_facenext("hoxby", "1");
    c_msgnextloc("* We shall take Akwen's castle as our own!/%", "obj_ch2_scene6_slash_Step_0_gml_50_5");
    c_talk_wait();
    // 6. A little dance.
    c_soundplay("snd_boost");
    c_soundplay("snd_wing");
    c_sel(zu);
    // Automatic walking stays off for both dancers through the whole whisper, which keeps the
    // poses running behind it. Beat 8 turns it back on for each of them.
    c_autowalk(0);
    c_sprite(spr("spr_zunka_pose_a"));
    c_imagespeed(0.25);
    c_sel(3);
    c_autowalk(0);
    c_sprite(spr("spr_hoxby_wave"));
    c_imagespeed(0.25);
    c_wait(30.0);
    // 7. Akwen's whisper.
    c_sel(ak);
    // Brings Akwen to x 694, 46 pixels to the left of where the player was placed, close enough
    // for a whisper.
    c_walkdirect_wait(694, 708, 27);
    c_facing("r");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E3* (Vrell,^1 here's a secret.)/", "obj_ch2_scene6_slash_Step_0_gml_70_0");
    c_msgnextloc("\\EI* (When dark-world folk live here,^1 the fountain changes the town.)/", "obj_ch2_scene6_slash_Step_0_gml_70_1");
    c_msgnextloc("\\E2* (That's why it looks so nice now.)/", "obj_ch2_scene6_slash_Step_0_gml_70_2");
    c_msgnextloc("\\E3* (From now on,^1 any enemy you spare will be recruited to the town.)/", "obj_ch2_scene6_slash_Step_0_gml_70_3");
    c_msgnextloc("\\E0* (The more friends,^1 the bigger it grows.)/", "obj_ch2_scene6_slash_Step_0_gml_70_4");
    c_msgnextloc("\\E2* (So keep sparing,^1 okay?)/%", "obj_ch2_scene6_slash_Step_0_gml_70_5");
    c_talk_wait();
    // 8. To the castle.
    c_sel(ak);
    c_facing("u");
    c_sel(3);
    c_autowalk(1);
    c_imagespeed(0);
    c_facing("d");
    c_sel(zu);
    c_autowalk(1);
    c_imagespeed(0);
    c_facing("zunka");
    c_facing("d");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E3* Why don't we look around,^1 then head north to my castle?/", "obj_ch2_scene6_slash_Step_0_gml_80_0");
    c_msgnextloc("\\E2* I've got a surprise for you two there./", "obj_ch2_scene6_slash_Step_0_gml_80_1");
    c_msgnextloc("\\E2* A good one,^1 I promise./%", "obj_ch2_scene6_slash_Step_0_gml_80_2");
    c_talk_wait();
    // 9. A race.
    c_sel(zu);
    c_facing("l");
    c_speaker("hoxby");
    c_msgsetloc(0, "\\E3* Then I shall get there first!/", "obj_ch2_scene6_slash_Step_0_gml_90_0");
    c_msgnextloc("\\E2* Last one there is an EGG!/%", "obj_ch2_scene6_slash_Step_0_gml_90_1");
    c_talk_wait();
    // 10. Off he runs.
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    c_sel(3);
    // The walk is far longer than the scene and the queue does not wait for it. Hoxby simply keeps
    // running until the actors are removed at the end.
    c_walk("u", 20, 900);
    c_wait(20.0);
    c_sel(zu);
    c_walkdirect(780, 702, 16);
    // The walk takes 16 frames, so the turn at 17 comes just after it and is not overwritten by
    // the walking direction.
    c_delayfacing(17, "l");
    c_wait(20.0);
    c_sel(ak);
    c_facing("r");
    // Two waits of 20 have passed since the 30-frame fade began, so the music is already silent
    // when it is freed.
    c_mus("free");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Vrell!^1 Don't let him win!/%", "obj_ch2_scene6_slash_Step_0_gml_100_0");
    c_talk_wait();
    c_sel(vr);
    c_facing("d");
    // 11. The townsfolk go home; the party walks on.
    const double* ids[3] = {&folk_1, &folk_2, &folk_3};
    // Each row of folk holds a start x, a y and an end x. The first marker slides from 883 to 1150
    // and the third from 600 to 350, over 30 frames. The ids are read while the queue is being
    // filled, so the markers must have been made before this call.
    for (int k = 0; k < 3; ++k)
        c_var_lerp_instance(*ids[k], "x", folk[k][0], folk[k][2], 30);
    c_mus2("initloop", eng::Value("castletown.ogg"), eng::Value(0.0));
    // One frame longer than the slide, so the markers have reached their places before control
    // passes back.
    c_wait(31.0);
    // Followers and player take over from the actors first; killing the actors before that would
    // leave no one to take over from.
    c_actortocaterpillar();
    c_actortovrell();
    c_terminatekillactors();
    (void)hx;
}

// ---- The south line ----

void obj_ch2_scene6::south_line() {
    obj_mainchara* p = player();
    // The line lies 26 pixels above this instance's own y, so moving the instance in the room
    // moves the exit line with it. Requiring a free player keeps it quiet during menus and other
    // scenes.
    if (con == 0 && p && global.interact == interact::free && p->y >= y - 26) {
        // Story value 14 is set upstairs while the castle is shown; the way home stays shut
        // until the tour is over, so the party cannot leave in the middle of it.
        if (global.plot < 15) {
            con = 20;
            take_control();
            scr_speaker("akwen");
            msgsetloc(0, "\\E2* (Vrell,^1 the castle's up north.^1 I want to show you something!)/%",
                      "obj_ch2_scene6_slash_Step_0_gml_110_0");
            open_box();
            // One pixel outside the trigger: with y at 1200 the line is at 1174 and the player
            // returns to 1173. Left on the line, the box would open again as soon as it closed.
            p->y = y - 27;
        } else if (global.plot == 15) {
            take_control();
            // departure() picks this up on the next step, with the player already locked.
            con = 1;
        }
        return;
    }
    // Returning to 0 rearms the line, so the refusal repeats until the plot value reaches 15.
    if (con == 20 && no_box()) {
        con = 0;
        global.interact = interact::free;
    }
}

// ---- The departure ----

void obj_ch2_scene6::departure() {
    if (con == 1) {
        // Changed before the set-up so the actors are made and the queue is filled only once.
        con = 5;
        // Stored before queue_departure() runs, because that call reads it to decide whether to
        // include Glimtrotter's beat. The key item depends on the same value, so the message and
        // the inventory agree.
        with_walker = global.flag[walkerrecruited] == 1 ? 1 : 0;
        if (with_walker) scr_keyitemget(14);
        begin_queue();
        obj_mainchara* p = player();
        const double px = p ? p->x : 620;
        if (p) p->visible = false;
        // Slots 3, 4 and 5 wait at y 900 until their beats call them down. Their x positions are
        // offsets from the player's, so they walk down close to the same column.
        obj_actor& h = add_actor(3, px - 16, 900, "hoxby", "d");
        ho_actor = h.id;
        obj_actor* f = actor(4, px - 28, 900, "fyxel", "spr_fyxel_idle");
        // Fyxel and Glimtrotter use single named sprites, so automatic walking is turned off to
        // keep those pictures while they move.
        f->auto_walk = 0;
        fy_actor = f->id;
        // Made even when with_walker is 0. The queue then never selects slot 5, so this actor
        // stays where it was placed.
        obj_actor* g = actor(5, px - 20, 900, "glimtrotter", "spr_glimtrotter_walk");
        g->auto_walk = 0;
        g->specialsprite[0] = spr("spr_glimtrotter_pose");
        gl_actor = g->id;
        cast_party();
        queue_departure();
        return;
    }
    if (con == 5) {
        global.interact = interact::scene;
        if (!queue_done()) return;
        // No branch acts on 6, so the items are given once even if another step runs before the
        // room changes.
        con = 6;
        // Hoxby and Fyxel become items here, not during the queue, where their messages are only
        // text. The party is emptied before member 2 is added back.
        scr_losechar();
        scr_keyitemget(8);
        scr_keyitemget(9);
        scr_litemget(9);
        scr_getchar(2);
        hand_back(16, 0);
        leave_to("room_dw_castle_area_1");
    }
}

void obj_ch2_scene6::queue_departure() {
    auto* v = eng::get<obj_actor>(int(vr_actor));
    // Later positions are measured from Vrell, so the scene fits wherever along the line the
    // player crossed. The fixed values are used only if the actor cannot be found.
    const double vx = v ? v->x : 620, vy = v ? v->y : 1200;
    c_msgside("bottom");
    // 1. Leaving already?
    c_sel(zu);
    // With Vrell at (620, 1200), Zunka goes to (662, 1120) and Akwen to (570, 1125), one on each
    // side and above him. The 15-frame walks fit inside the wait of 16.
    c_walkdirect(vx + 42, vy - 80, 15);
    c_sel(ak);
    c_walkdirect(vx - 50, vy - 75, 15);
    c_wait(16.0);
    c_sel(zu);
    c_facing("d");
    c_sel(ak);
    c_facing("d");
    c_sel(vr);
    c_facing("u");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* Wait,^1 we're leaving?^1 We just got here!/", "obj_ch2_scene6_slash_Step_0_gml_200_0");
    c_msgnextloc("\\EK* I don't wanna go do the group project.../%", "obj_ch2_scene6_slash_Step_0_gml_200_1");
    c_talk_wait();
    // 2. Homework.
    c_wait(5.0);
    c_sel(ak);
    c_facing("r");
    c_wait(5.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\EK* Zunka...^1 do you two have homework?/%", "obj_ch2_scene6_slash_Step_0_gml_210_0");
    c_talk_wait();
    c_wait(5.0);
    c_sel(zu);
    c_facing("r");
    c_wait(5.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* ... maybe?/%", "obj_ch2_scene6_slash_Step_0_gml_210_1");
    c_talk_wait();
    c_wait(5.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\EN* School comes first!/", "obj_ch2_scene6_slash_Step_0_gml_210_2");
    c_msgnextloc("\\EN* By royal order,^1 you're banished until you start your project!/%", "obj_ch2_scene6_slash_Step_0_gml_210_3");
    c_talk_wait();
    c_sel(zu);
    c_facing("l");
    c_wait(5.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EH* Ugh.^1 FINE./%", "obj_ch2_scene6_slash_Step_0_gml_210_4");
    c_talk_wait();
    // 3. Hoxby wants to help.
    c_sel(3);
    // Speed 15 for 15 frames covers 225 pixels, from y 900 to 1125, and the wait that follows is
    // just as long.
    c_walk("d", 15, 15);
    c_sel(zu);
    c_facing("zunkaunhappy");
    c_facing("u");
    c_sel(ak);
    c_facing("u");
    c_wait(15.0);
    c_speaker("hoxby");
    c_msgsetloc(0, "\\E1* Then I shall help you with your project!/", "obj_ch2_scene6_slash_Step_0_gml_220_0");
    c_facenext("akwen", "C");
    c_msgnextloc("* Hoxby,^1 you can't just-/", "obj_ch2_scene6_slash_Step_0_gml_220_1");
    c_facenext("hoxby", "3");
    c_msgnextloc("* Too late!/%", "obj_ch2_scene6_slash_Step_0_gml_220_2");
    c_talk_wait();
    // 4. Into the pocket.
    c_sel(vr);
    // Vrell's depth is fixed while Hoxby walks down onto him, so the drawing order cannot flip as
    // they meet. It follows his position again once Hoxby is hidden.
    c_autodepth(0);
    c_depth(90);
    c_sel(3);
    c_spin(2);
    c_walk("d", 4, 35);
    c_sel(zu);
    // The turns at 15 and 30 make the two follow Hoxby with their eyes, and both happen before the
    // 35-frame walk ends.
    c_delayfacing(15, "l");
    c_delayfacing(30, "d");
    c_sel(ak);
    c_delayfacing(15, "r");
    c_delayfacing(30, "d");
    c_wait(35.0);
    c_sel(3);
    // Hidden, not removed; the actor stays in slot 3 until all the actors are cleared at the end.
    c_visible(0);
    c_soundplay("snd_item");
    c_sel(vr);
    c_autodepth(1);
    c_wait(60.0);
    c_soundplay("snd_item");
    c_speaker("no_name");
    c_msgsetloc(0, "* (Hoxby was added to your KEY ITEMS.)/%", "obj_ch2_scene6_slash_Step_0_gml_230_0");
    c_talk_wait();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* Where'd he go!?/", "obj_ch2_scene6_slash_Step_0_gml_230_1");
    c_facenext("hoxby", "0");
    c_msgnextloc("* (I'm in Vrell's pocket!)/", "obj_ch2_scene6_slash_Step_0_gml_230_2");
    c_facenext("hoxby", "3");
    c_msgnextloc("* (I have entered the INVENTORY!)/", "obj_ch2_scene6_slash_Step_0_gml_230_3");
    c_facenext("zunka", "K");
    c_msgnextloc("* ... sure.^1 Why not./%", "obj_ch2_scene6_slash_Step_0_gml_230_4");
    c_talk_wait();
    // 5. Fyxel, uninvited.
    c_wait(5.0);
    c_sel(4);
    // Covers 180 pixels, from y 900 to 1080. The next move brings Fyxel to 40 above Vrell before
    // the actor is hidden.
    c_walk("d", 15, 12);
    c_sel(zu);
    c_facing("u");
    c_sel(ak);
    c_facing("u");
    c_wait(15.0);
    c_speaker("fyxel");
    c_msgsetloc(0, "* HARK!^1 Doth this quest require a learned companion?/", "obj_ch2_scene6_slash_Step_0_gml_240_0");
    c_facenext("zunka", "4");
    c_msgnextloc("* Nope./", "obj_ch2_scene6_slash_Step_0_gml_240_1");
    c_facenext("fyxel", "3");
    c_msgnextloc("* AGREED!^1 WE ARE A FINE TEAM!/%", "obj_ch2_scene6_slash_Step_0_gml_240_2");
    c_talk_wait();
    c_wait(5.0);
    c_sel(4);
    c_walkdirect(vx - 28, vy - 40, 10);
    c_wait(15.0);
    c_sel(zu);
    c_facing("d");
    c_sel(ak);
    c_facing("d");
    c_wait(5.0);
    c_sel(4);
    c_visible(0);
    c_wait(5.0);
    c_soundplay("snd_item");
    c_speaker("no_name");
    c_msgsetloc(0, "* (Fyxel Brond became a KEY ITEM.^1 Nobody asked for this.)/%", "obj_ch2_scene6_slash_Step_0_gml_240_3");
    c_talk_wait();
    // 6. Glimtrotter, if he walked with them before.
    if (with_walker) {
        // This whole beat is either queued or left out when the scene is built; nothing tests
        // with_walker while it plays.
        c_wait(10.0);
        c_sel(5);
        c_walk("d", 15, 15);
        c_sel(zu);
        c_facing("u");
        c_sel(ak);
        c_facing("u");
        c_speaker("no_name");
        c_msgsetloc(0, "\\cY* (Glimtrotter will come too.)/%", "obj_ch2_scene6_slash_Step_0_gml_250_0");
        c_talk_wait();
        c_wait(5.0);
        c_sel(5);
        // Shows the pose loaded into slot 0 in departure(). With automatic walking off, it lasts
        // through the slow walk that follows.
        c_specialsprite(0);
        c_imagespeed(0.25);
        c_walkdirect(vx - 20, vy - 20, 60);
        // Twenty frames longer than the 60-frame walk, which leaves a short pause before the
        // others look round.
        c_wait(80.0);
        c_sel(zu);
        c_facing("l");
        c_sel(ak);
        c_facing("r");
        c_wait(20.0);
        c_sel(zu);
        c_facing("d");
        c_sel(ak);
        c_facing("d");
        c_wait(20.0);
        c_sel(5);
        c_visible(0);
        c_soundplay("snd_item");
        c_wait(20.0);
        c_soundplay("snd_item");
        // Still spoken without a name, since the speaker set before Glimtrotter's first message
        // has not changed.
        c_msgsetloc(0, "* (Glimtrotter became a KEY ITEM.)/%", "obj_ch2_scene6_slash_Step_0_gml_250_1");
        c_talk_wait();
    }
    // 7. Speechless.
    c_wait(5.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* .../%", "obj_ch2_scene6_slash_Step_0_gml_260_0");
    c_talk_wait();
    c_sel(zu);
    c_facing("d");
    c_sel(ak);
    c_facing("d");
    c_msgsetloc(0, "\\E0* ... let's just go./%", "obj_ch2_scene6_slash_Step_0_gml_260_1");
    c_talk_wait();
    // 8. Goodbyes.
    c_wait(5.0);
    c_sel(zu);
    c_walk("l", 8, 5);
    c_sel(vr);
    // With automatic walking off, Vrell steps aside without turning. He moves 30 pixels left here
    // and 30 back right further down (3 for 10 frames), so he ends where he began.
    c_autowalk(0);
    c_walk("l", 6, 5);
    c_wait(5.0);
    c_sel(zu);
    // Zunka walks 760 pixels down while the queue goes on. Vrell's step back and Akwen's goodbye
    // are timed over this walk and not after it.
    c_walk("d", 8, 95);
    c_wait(15.0);
    c_sel(vr);
    c_walk("r", 3, 10);
    c_wait(25.0);
    c_sel(ak);
    // From 50 left of Vrell and 75 above him, these two walks (52 right, then 40 down) put Akwen
    // almost straight above him, 35 pixels up, for the goodbye.
    c_walk_wait("r", 4, 13);
    c_walk_wait("d", 4, 10);
    c_wait(5.0);
    c_facing("d");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* Good luck,^1 Vrell!/%", "obj_ch2_scene6_slash_Step_0_gml_270_0");
    c_talk_wait();
    // 9. Home.
    c_wait(5.0);
    c_sel(vr);
    // Turned on again before the long walk out so that Vrell's steps are animated.
    c_autowalk(1);
    // The walk lasts 85 frames, but the fade starts after 5 and the queue moves on 40 later. The
    // screen is dark by then, so it does not show that the walk is cut short.
    c_walk("d", 6, 85);
    c_wait(5.0);
    c_fadeout(35);
    c_wait(40.0);
    // The player takes over from Vrell's actor before the actors are killed, as at the end of the
    // reunion. Only after this does departure() see the queue as done and change rooms.
    c_actortovrell();
    c_terminatekillactors();
}
