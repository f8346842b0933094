/*
 * Drives the room's two possible scenes, of which a visit plays at most one. The choice is made on
 * creation and stepped through with the state number con. Each scene is written as a burst of
 * queued commands: the C++ runs through in a single step, while the commands play out over many
 * later ones. Values read in that burst, such as the camera position, are therefore those from
 * before the scene moves anything. The queue reports back by writing this object's fields by name,
 * or through con, and the step code then saves progress and leaves the room.
 */
#include "game/story/city/capture.h"

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/city/stall_lines.h"
#include "game/story/cyber/capsule.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_city08) { story_scene::fields(f); }

using namespace velflags;
using city_lines::line;
using city_lines::sel_face;

void obj_ch2_city08::create() {
    // In both scenes -1 means not started. Each start condition moves con on at once, so the queue
    // is built only once per visit.
    con = -1;
    weird = flag(sidebprogress) == 6 && flag(sidebfailed) == 0;
    // main_road raises the plot to 99 as it leaves, so on a later visit this test parks the object
    // at 999, where step does nothing.
    if (global.plot >= 99) {
        con = 999;
        return;
    }
    // Leaves the party as it is, because other_route adds the two members and their followers
    // itself once the player comes near.
    if (weird) return;
    // The old party and its followers are cleared before the new ones are made, otherwise
    // followers would double up. Characters 2 and 3 join the party, while 4 is only given a
    // follower. With the player at (500, 200), 2 and 3 start at (500, 186) and 4 at (496, 182).
    scr_losechar();
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    scr_getchar(2);
    scr_getchar(3);
    obj_mainchara* p = player();
    const double px = p ? p->x : 0, py = p ? p->y : 0;
    scr_makecaterpillar(px, py - 14, 2, 0);
    scr_makecaterpillar(px - 4, py - 18, 4, 1);
    scr_makecaterpillar(px, py - 14, 3, 2);
}

void obj_ch2_city08::step() {
    if (con == 999) return;
    if (weird) {
        other_route();
        return;
    }
    main_road();
    iris();
}

void obj_ch2_city08::main_road() {
    obj_mainchara* p = player();
    // Starts when the player reaches this object's own x from the left, so moving the object in
    // the room moves the trigger.
    if (con == -1 && p && p->x >= x) {
        con = 1;
        take_control(1);
        begin_queue();
        cast_party();
        // Kept for capture, which brings Ulwick in from 40 pixels left of where the view stood at
        // the start.
        start_view_x = camerax();
        obj_actor* q = actor(qu, camerax() + 650, 120, "queen", "spr_queen_chair");
        q->image_speed = 0.25;
        q->auto_walk = 0;
        qu_actor = q->id;
        ul = 6;
        // Ulwick waits above the room at y -200 until capture places him at the left edge.
        ul_actor = actor(ul, 0, -200, "ulwick", "spr_ulwick_walk_right_dw")->id;
        obj_actor* f = actor(fl, q->x, q->y, "flame", "spr_queen_chair_flame");
        f->image_speed = 0.25;
        flame_actor = f->id;
        // The order matters, because capture uses the same indexes: 0 lifts Ivrana (who first
        // stands at 960), 1 Vrell (760), 2 Zunka (660) and 3 Ulwick, who ends near 864.
        const double cx[4] = {963, 764, 664, 864};
        for (int k = 0; k < 4; ++k) {
            auto* cap = eng::instance_create<obj_ch2_capsule>(cx[k], 460);
            // Hidden until capture shows it. Taking actor slots 8 to 11 lets the queue select a
            // capsule with c_sel like a character.
            cap->visible = false;
            capsule_slot[size_t(k)] = 8 + k;
            scr_actor_setup_nofacing(8 + k, *cap, "capsule");
            capsule[size_t(k)] = cap->id;
        }
        capture();
        wait_then(49, 30);
    }
    // Reached through the wait_then that closes the queue. The actors are handed back by two more
    // queued commands, so state 60 waits for the queue to empty again before leaving.
    if (con == 50 && no_box()) {
        con = 60;
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 60 && queue_done()) {
        // Any value but -1 would do here: it keeps the trigger above from firing again while the
        // player still stands past it.
        con = 0;
        global.plot = 99;
        leave_to("room_dw_mansion_vrellroom");
    }
}

// Queues the whole capture and returns at once. Moves and fades do not hold the queue, so each is
// followed by a wait at least as long where the next action depends on it.
void obj_ch2_city08::capture() {
    // Ivrana, Zunka and Ulwick each start in a pose of their own.
    auto startled = [this](double s) {
        // Every slot other than iv and zu gets Ulwick's picture, so pass only iv, zu or ul.
        c_sprite(spr(s == iv ? "spr_ivrana_startled" : s == zu ? "spr_zunka_startled" : "spr_ulwick_shocked_dw"));
    };
    const bool ulwick_had_gift = flag(giftto) == 4;
    c_pannable(1);
    c_sel(fl);
    // The flame is an actor of its own, tied to the queen so that it goes along when she moves
    // later.
    c_stickto(qu_actor, 100);
    const double row[4][2] = {{760, 240}, {660, 240}, {860, 240}, {960, 240}};
    const double slots[4] = {vr, zu, ak, iv};
    // Rows and slots are paired by index. All four walk together for 15, and the wait of 16 below
    // lets them arrive before they turn.
    for (int k = 0; k < 4; ++k) {
        c_sel(slots[k]);
        c_walkdirect(row[k][0], row[k][1], 15);
    }
    c_mus2("volume", 0.0, 30.0);
    c_wait(16.0);
    for (double s : slots) sel_face(s, "u");
    line("akwen", "2", "* We're close to the Fountain at last. This is the Queen's mansion!", "obj_ch2_city08_0");
    c_sel(iv);
    c_sprite(spr("spr_ivrana_startled"));
    c_shakeobj();
    line("ivrana", "E", "* W-why did we come HERE?!", "obj_ch2_city08_1");
    sel_face(zu, "l");
    sel_face(vr, "l");
    sel_face(ak, "r");
    // 5 pixels for 40 frames moves the view 200 to the right; the later pan of -3 for 50 takes
    // back 150.
    c_panspeed(5, 0, 40);
    c_wait(40.0);
    for (double s : {vr, zu, ak}) sel_face(s, "r");
    c_mus("free_all");
    c_wait(10.0);
    c_mus2("initloop", "queen.ogg", 0.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\E1* Vrell! Thank You For Bringing Ivrana Right To Me/", "obj_ch2_city08_2");
    c_msgnextloc("\\E2* Our Truce Was The Best. It Is Now Over/", "obj_ch2_city08_3");
    c_msgnextloc("\\E0* Ivrana. Come Here. Come Here. Come Here/", "obj_ch2_city08_4");
    c_facenext("ivrana", "8");
    c_msgnextloc("\\E8* I.../%", "obj_ch2_city08_5");
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "\\E3* Hesitating? Then Let Me Put It As An If-Then/", "obj_ch2_city08_6");
    c_msgnextloc("\\E4* If You Do Not Listen: A Certain Bird Takes A Ride In The Acid River/%", "obj_ch2_city08_7");
    c_talk_wait();
    for (double s : {iv, zu}) {
        c_sel(s);
        startled(s);
        c_shakeobj();
        c_emote("!", 30);
    }
    c_wait(30.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\EE* Ulwick?!/", "obj_ch2_city08_8");
    // The extra texts go between the first and the last of the talk, since the last one carries
    // the closing /%.
    if (ulwick_had_gift) {
        c_msgnextloc("\\E8* (He was with us just now...)/", "obj_ch2_city08_9");
        c_msgnextloc("\\E8* (She must have caught him while we weren't looking!)/", "obj_ch2_city08_10");
    }
    c_msgnextloc("\\E8* .../%", "obj_ch2_city08_11");
    c_talk_wait();
    // Swaps the walking pictures before the next turn, so that facing her right also replaces the
    // startled pose with the unhappy one.
    c_actorsetsprites(zu_actor, spr("spr_zunka_walk_up_dw"), spr("spr_zunka_walk_right_dw_unhappy"),
                      spr("spr_zunka_walk_down_dw_unhappy"), spr("spr_zunka_walk_left_dw_unhappy"));
    sel_face(zu, "r");
    c_sel(iv);
    c_walk("d", 2, 10);
    c_wait(10.0);
    c_walk("r", 2, 60);
    c_wait(60.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* (Vrell^1, Zunka... I'm sorry.)/", "obj_ch2_city08_12");
    c_msgnextloc("\\E7* (I wish I could have stayed with you longer.)/", "obj_ch2_city08_13");
    c_msgnextloc("\\E8* (But I can't let Ulwick get hurt.)/", "obj_ch2_city08_14");
    c_facenext("zunka", "6");
    c_msgnextloc("\\E6* .../%", "obj_ch2_city08_15");
    c_talk_wait();
    c_sel(iv);
    c_walkdirect(camerax() + 900, 200, 40);
    c_wait(40.0);
    line("queen", "1", "* There There. All That Remains Is The Final Step", "obj_ch2_city08_16");
    c_mus("free_all");
    c_sel(ul);
    c_setxy(start_view_x - 40, 220);
    c_walkdirect(880, 220, 40);
    c_wait(40.0);
    sel_face(iv, "l");
    if (ulwick_had_gift)
        line("ulwick", "1", "* My Queen! Forgive me^1, I thought I saw you in a used game store!", "obj_ch2_city08_17");
    else
        line("ulwick", "1", "* My Queen! I searched for you in every used game store!", "obj_ch2_city08_18");
    c_sel(ul);
    c_walk("u", 2, 12);
    c_wait(12.0);
    line("ulwick", "3", "* Ivrana? Are you all right?", "obj_ch2_city08_19");
    c_sel(qu);
    // Freezes the queen's animation for the pause before her line; the speed set afterwards is the
    // 0.25 she was created with.
    c_imagespeed(0);
    sel_face(iv, "r");
    c_wait(60.0);
    line("queen", "5", "* Plan B", "obj_ch2_city08_20");
    c_sel(qu);
    c_imagespeed(0.25);
    c_sel(capsule_slot[0]);
    c_visible(1);
    // The rise takes 15, and the capsule's con is set only after a wait of 20, when it has come to
    // rest at 140 around Ivrana.
    c_var_lerp_instance(capsule[0], "y", 440.0, 140, 15);
    c_sel(iv);
    startled(iv);
    c_shakeobj();
    c_wait(20.0);
    c_var_instance(capsule[0], "con", 1);
    for (double s : {zu, ul}) {
        c_sel(s);
        startled(s);
        c_shakeobj();
    }
    c_wait(15.0);
    c_var_lerp_instance(capsule[0], "y", 140.0, -300, 25);
    c_sel(iv);
    // Ivrana stands at y 200 from her last walk, the capsule at 140. Both reach -300 in the same
    // 25, so they leave together though she covers 500 pixels and it covers 440.
    c_var_lerp_instance(iv_actor, "y", 200.0, -300, 25);
    c_wait(25.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "\\EE* My Queen! What are you doing?!/", "obj_ch2_city08_21");
    c_facenext("queen", "3");
    c_msgnextloc("\\E3* Ivrana's Will Must Be Unleashed By Force/", "obj_ch2_city08_22");
    c_msgnextloc("\\E4* Perhaps By Making Her Face A Robot One/", "obj_ch2_city08_23");
    c_facenext("ulwick", "8");
    c_msgnextloc("\\E8* But you promised!/", "obj_ch2_city08_24");
    c_facenext("queen", "2");
    c_msgnextloc("\\E2* Lying.exe/", "obj_ch2_city08_25");
    c_facenext("ulwick", "9");
    c_msgnextloc("\\E9* That's not fair!/", "obj_ch2_city08_26");
    c_facenext("queen", "1");
    c_msgnextloc("\\E1* Then I Will Now Be Fair/%", "obj_ch2_city08_27");
    c_talk_wait();
    c_actorsetsprites(ul_actor, spr("spr_ulwick_walk_up_dw"), spr("spr_ulwick_walk_right_dw_unhappy"),
                      spr("spr_ulwick_walk_down_dw_unhappy"), spr("spr_ulwick_walk_left_dw_unhappy"));
    c_var_instance(capsule[2], "main", 1);
    for (int k = 1; k < 4; ++k) {
        c_sel(capsule_slot[size_t(k)]);
        c_visible(1);
        c_var_lerp_instance(capsule[size_t(k)], "y", 440.0, 140, 15);
    }
    c_wait(31.0);
    for (int k = 1; k < 4; ++k) c_var_instance(capsule[size_t(k)], "con", 1);
    sel_face(vr, "d");
    for (double s : {zu, ul}) {
        c_sel(s);
        startled(s);
        c_shakeobj();
        // Both step 10 left; Ulwick gets his 10 back when he lunges below, while Zunka stays
        // shifted.
        c_addxy(-10, 0);
    }
    c_speaker("zunka");
    c_msgsetloc(0, "\\EF* HEY! LET US OUT!/", "obj_ch2_city08_28");
    c_facenext("queen", "1");
    c_msgnextloc("\\E1* Glad I Calibrated The Cages/", "obj_ch2_city08_29");
    c_facenext("ulwick", "8");
    c_msgnextloc("\\E8* You said I could trust you! You said you were a gamer!/", "obj_ch2_city08_30");
    c_facenext("queen", "2");
    c_msgnextloc("\\E2* I Only Play Mobile Games/%", "obj_ch2_city08_31");
    c_talk_wait();
    c_sel(ul);
    c_sprite(spr("spr_ulwick_mad_dw"));
    c_addxy(10, 0);
    c_shakeobj();
    c_soundplay("snd_bump");
    c_speaker("ulwick");
    c_msgsetloc(0, "\\E9* NOOOOOO!/", "obj_ch2_city08_32");
    c_facenext("queen", "0");
    c_msgnextloc("\\E0* One Of You Will Help Me With My Plan: Ivrana/", "obj_ch2_city08_33");
    c_msgnextloc("\\E1* The Rest Of You: Go To Your Rooms/%", "obj_ch2_city08_34");
    c_talk_wait();
    // Capsule 0 has already gone with Ivrana, so capsules 1 to 3 pair with entries 0 to 2 here.
    const double who[3] = {vr_actor, zu_actor, ul_actor};
    for (int k = 1; k < 4; ++k) {
        c_var_lerp_instance(capsule[size_t(k)], "y", 140.0, -300, 25);
        if (eng::Instance* a = inst(who[k - 1])) c_var_lerp_instance(a->id, "y", double(a->y), -300, 25);
    }
    c_wait(35.0);
    c_sel(qu);
    c_walkdirect(880, 120, 15);
    c_wait(15.0);
    c_soundplay("snd_queen_arrive");
    c_sprite(spr("spr_queen_chair_pose"));
    c_imagespeed(0.1);
    c_wait(60.0);
    c_mus("free_all");
    c_panspeed(-3, 0, 50);
    c_wait(80.0);
    line("akwen", "6", "* Um... what will you do with me?", "obj_ch2_city08_35");
    c_soundplay("snd_noise");
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\E3* Oh You Are Still Here/", "obj_ch2_city08_36");
    c_msgnextloc("\\E4* I Only Made Four Cages. I Literally Do Not Know/%", "obj_ch2_city08_37");
    c_talk_wait();
    c_soundplay("snd_noise");
    c_sel(qu);
    c_sprite(spr("spr_queen_chair"));
    // Written by name into this very object when the queue gets here, which sets iris going from
    // step. The waits of 10 and 70 that follow outlast its count of 60, so the circle is told to
    // finish before the room is left.
    c_var_instance(id, "circle_zoom_start", 1);
    c_wait(10.0);
    c_soundplay("snd_wing");
    c_wait(70.0);
}

// Counts steps once the queue has raised circle_zoom_start. The first step makes the circle around
// the queen, or at this object if she is gone: with her at (880, 120) it centres on (930, 160).
// The sixtieth clears the start flag and sets finish. The timer is not reset, so raising the flag
// again would make no second circle.
void obj_ch2_city08::iris() {
    if (!circle_zoom_start) return;
    circle_zoom_timer += 1;
    if (circle_zoom_timer == 1) {
        eng::Instance* q = inst(qu_actor);
        auto* z = eng::instance_create<obj_circlezoom>(q ? q->x + 50 : x, q ? q->y + 40 : y);
        circle_zoom = z->id;
    }
    if (circle_zoom_timer >= 60) {
        circle_zoom_start = false;
        if (auto* z = eng::get<obj_circlezoom>(int(circle_zoom))) z->finish = 1;
    }
}

// Akwen and Zunka first stand as plain markers, and become party members when the player comes
// left of x 1200. These are separate tests, so placing the markers and starting the scene can
// happen in the same step.
void obj_ch2_city08::other_route() {
    obj_mainchara* p = player();
    if (con == -1) {
        obj_marker* a = scr_dark_marker(858, 196, spr("spr_akwen_walk_up"));
        obj_marker* z = scr_dark_marker(916, 188, spr("spr_zunka_walk_up_dw"));
        akwen_marker = a->id;
        zunka_marker = z->id;
        con = 0;
    }
    if (con == 0 && p && p->x < 1200) {
        scr_getchar(2);
        scr_getchar(3);
        eng::Instance* a = inst(akwen_marker);
        eng::Instance* z = inst(zunka_marker);
        // The followers are made 900 pixels below the markers, Zunka's at y 1088, out of sight
        // while actors play the scene. They exist before cast_party runs, as they do on the main
        // road.
        scr_makecaterpillar(z ? z->x : 0, (z ? z->y : 0) + 900, 2, 0);
        scr_makecaterpillar(a ? a->x : 0, (a ? a->y : 0) + 900, 3, 1);
        con = 1;
        take_control(3);
        begin_queue();
        cast_party();
        c_pannable(1);
        c_sel(vr);
        c_walkdirect(1160, 220, 8);
        c_pan(621, 0, 16);
        c_sel(ak);
        // The same spots the markers were given, so the actors take over without a jump. The
        // markers are sent up to y -400 only after both actors are in place.
        c_setxy(858, 196);
        c_facing("u");
        c_sel(zu);
        c_setxy(916, 188);
        c_facing("u");
        c_var_instance(akwen_marker, "y", -400);
        c_var_instance(zunka_marker, "y", -400);
        c_delayfacing(17, "l");
        c_wait(17.0);
        line("akwen", "2", "* Looks like we finally found the fountain!", "obj_ch2_city08_b_0");
        line("zunka", "6", "* But where's Vrell?", "obj_ch2_city08_b_1");
        for (double s : {ak, zu}) {
            c_sel(s);
            c_facing("r");
            c_emote("!", 15);
        }
        c_wait(45.0);
        line("zunka", "7", "* VRELL!", "obj_ch2_city08_b_2");
        c_pan(805, 0, 32);
        c_sel(ak);
        c_walkdirect(1080, 220, 32);
        c_sel(zu);
        c_walkdirect(1110, 212, 32);
        c_wait(32.0);
        c_speaker("zunka");
        c_msgsetloc(0, "\\EK* Where have you BEEN?!/", "obj_ch2_city08_b_3");
        c_facenext("akwen", "2");
        c_msgnextloc("\\E2* We searched everywhere! Even Zunka was worried./", "obj_ch2_city08_b_4");
        c_facenext("zunka", "F");
        c_msgnextloc("\\EF* I was NOT! Next time you tell us before you.../", "obj_ch2_city08_b_5");
        c_msgnextloc("\\E6* ... Vrell? You look kind of weird. Are you OK?/", "obj_ch2_city08_b_6");
        c_facenext("akwen", "2");
        c_msgnextloc("\\E2* You're a healer now^1, Zunka! You can heal Vrell!/", "obj_ch2_city08_b_7");
        c_facenext("zunka", "2");
        c_msgnextloc("\\E2* That's right! I'm the healing master now^1, better than you!/", "obj_ch2_city08_b_8");
        c_msgnextloc("\\E2* If you get hurt^1, I'll help!/", "obj_ch2_city08_b_9");
        c_facenext("akwen", "2");
        c_msgnextloc("\\E2* Or a hug^1, like the one earlier!/", "obj_ch2_city08_b_10");
        c_facenext("zunka", "H");
        c_msgnextloc("\\EH* SHUT UP AND LET'S GO!/%", "obj_ch2_city08_b_11");
        // Zunka turns away as she denies it and back when she sees Vrell's face; she boasts
        // of her healing in poses of her own, a step this way and that.
        c_talk();
        c_sel(zu);
        // Boxes count from 0 and a c_facenext takes a number too: box 0 is Zunka's first line, 1
        // the change to Akwen, 2 her line, 3 the change back and 4 the denial. Adding or removing
        // a text or a face change shifts all the numbers below.
        c_wait_box(4);
        c_facing("l");
        c_wait_box(5);
        c_facing("r");
        c_wait_box(9);
        c_sprite(spr("spr_zunka_pose_a"));
        c_addxy(-10, 0);
        c_wait_box(10);
        c_sprite(spr("spr_zunka_pose_b"));
        c_addxy(10, 0);
        c_wait_box(14);
        c_sprite(spr("spr_zunka_angry_dw"));
        c_wait_talk();
        c_fadeout(30);
        for (double s : {vr, zu, ak}) {
            c_sel(s);
            c_walk("l", 4, 30);
        }
        c_wait(30.0);
        // Runs only when the queue gets here, after the fade and the walk off to the left.
        c_var_instance(id, "con", 99);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        // Takes effect at once, long before the queued 99. No branch matches -999, so the object
        // idles until the queue writes con.
        con = -999;
    }
    if (con == 99) {
        // With progress at 7, create no longer picks this route. Moving con to 100 keeps the spell
        // and the room change from being repeated in the next step.
        set_flag(sidebprogress, 7);
        scr_spellget(2, 11);
        con = 100;
        leave_to("room_dw_mansion_entrance", 24);
    }
}
