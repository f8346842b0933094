/*
 * Plays the stall scene as a chain of con values: trigger builds the cast, opening queues the show
 * up to the question of who gets the plush, and the answer picks one of four gift branches. All
 * four end in regroup, after which reveal, truce, lineup and joiners are appended to the same
 * queue in turn. The queue moves actors and props, and raises flags on this object for what
 * effects animates step by step. finish swaps the actors for walking followers and sets plot 95,
 * and from then on exit_guard stops the player at the left edge.
 */
#include "game/story/city/stall.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/sprite_query.h"
#include "game/battle/mercy.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/spells_support.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/city_props.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/city/stall_lines.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_city07) { story_scene::fields(f); }

using namespace velflags;
using city_lines::line;
using city_lines::sel_face;

namespace {

// Sets the depth by hand after creation. The stall relies on these values: back 100000, front
// 97800, bottles 97700, with room between back and front for someone to stand inside.
obj_marker* marker(double x, double y, const char* sprite, double depth) {
    obj_marker* m = scr_dark_marker(x, y, spr(sprite));
    m->depth = depth;
    return m;
}

}  // namespace

// The stall and its screen are built before any test, so they stand on every visit. The plot then
// decides the rest: below 95 the scene is armed with con -1 and the bottles are set out; from 95
// to 98 the party is put back together; from 99 on nothing more happens.
void obj_ch2_city07::create() {
    tentback = marker(1312, -161, "spr_city_stall_back", 100000)->id;
    tent = marker(1312, 32, "spr_city_stall_front", 97800)->id;
    eng::instance_create<obj_cybercity_bg_screen>(1390, 50)->depth = 200;
    con = -1;
    customcon = 0;
    // A negative id means no beam yet; effects makes one when it finds this.
    heal_beam = -1;
    jp = lang_code() == "ja" ? 1 : 0;
    havetrotter = flag(walkerrecruited) == 1;
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    if (global.plot >= 95 && global.plot < 99) {
        // The old party and its walkers go first, so none is left over beside the new ones.
        scr_losechar();
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
        scr_getchar(2);
        scr_getchar(3);
        scr_getchar(4);
        obj_mainchara* p = player();
        const double px = p ? p->x : 0, py = p ? p->y : 0;
        scr_makecaterpillar(px + 60, py, 2, 0);
        // Member 4 walks in slot 1, ahead of member 3, the same order finish leaves behind. The
        // extra followers finish may add are not made again here.
        scr_makecaterpillar(px + 100, py, 4, 1);
        scr_makecaterpillar(px + 140, py, 3, 2);
        // No state in step tests 99, so the scene cannot start again, while explore keeps
        // exit_guard running.
        con = 99;
        explore = true;
    } else if (global.plot >= 99) {
        // Long past the stall: its scene must not play again and pull the story back to 95.
        con = 99;
    } else {
        for (int i = 0; i < 9; ++i) {
            // Two rows: five bottles from x 1360 to 1420 at y 190 and four from 1367 to 1412 at y
            // 160. For example, i = 6 is the second of the upper row, at 1367 + 15 = 1382.
            const double bx = i < 5 ? 1360 + 15 * i : 1367 + 15 * (i - 5);
            bottle[size_t(i)] = marker(bx, i < 5 ? 190 : 160, "spr_city_stall_bottle", 97700)->id;
        }
    }
}

// Moves the scene along by con. wait_then(n, t) parks con on n and the next state tested is n + 1:
// 2 leads to 3, 6 to 7, 8 to 9 and 49 to 50. The numbers 10 to 40, 11 and 12 come from the
// player's answers. Each call appends to a queue that may still be playing, so these methods must
// not count on earlier commands being finished.
void obj_ch2_city07::step() {
    obj_mainchara* p = player();
    // trigger leaves con at 1, so the opening is queued within this same step.
    if (con == -1 && p && p->x > x - 60) trigger();
    if (con == 1) {
        con = 2;
        opening();
    }
    // The answers the dialogue table writes, each appended while its box is still open.
    if (con == 10 || con == 20 || con == 30 || con == 40) {
        // Kept because wait_then overwrites con before the branches below are chosen.
        const double answer = con;
        // Stores 1 to 4: an answer of 30 is saved as 3.
        set_flag(giftto, answer / 10);
        if (answer == 40) ulwickgift = true;
        wait_then(2, 30);
        if (answer == 10) gift_akwen();
        if (answer == 20) gift_zunka();
        if (answer == 30) gift_ivrana();
        if (answer == 40) gift_ulwick();
    }
    if (con == 3) {
        // Reached from all four gifts, since each answer parks con on 2. The reveal ends in a
        // question of its own, whose answers are 11 and 12.
        wait_then(4, 30);
        reveal();
    }
    if (con == 11 || con == 12) {
        // As above, the answer is read before wait_then changes con.
        const bool holds = con == 11;
        wait_then(6, 30);
        truce(holds);
    }
    if (con == 7) {
        wait_then(8, 30);
        lineup();
    }
    if (con == 9) {
        wait_then(49, 30);
        joiners();
    }
    // The commands still queued are finished under con 60; finish destroys the actors, so it has
    // to wait for queue_done.
    if (con == 50 && no_box()) {
        con = 60;
        c_actortovrell();
    }
    if (con == 60 && queue_done()) finish();
    effects();
    if (explore) exit_guard();
}

// Takes control from the player and replaces the walking party with actors. The order matters:
// Ivrana's place is read from her walker before the walkers are destroyed, and the two new walkers
// exist before cast_party runs.
void obj_ch2_city07::trigger() {
    con = 1;
    global.interact = interact::scene;
    global.facing = 1;
    // Without a walker in slot 0 she starts from this object's own position.
    double ivx = x, ivy = y;
    if (auto* c = eng::get<obj_caterpillarchara>(int(global.cinstance[0]))) {
        ivx = c->x;
        ivy = c->y;
    }
    scr_losechar();
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    scr_getchar(2);
    scr_getchar(3);
    // Zunka and Akwen start left of the view, so they can walk in later.
    scr_makecaterpillar(camerax() - 260, 205, 2, 0);
    scr_makecaterpillar(camerax() - 200, 200, 3, 1);
    begin_queue();
    cast_party();
    // With automatic walking off, the opening has to set their image speed itself when they walk;
    // regroup switches it on again.
    for (double a : {zu_actor, ak_actor})
        if (auto* o = eng::get<obj_actor>(int(a))) o->auto_walk = 0;
    qu_actor = actor(qu, camerax() + 700, 167, "queen", "spr_queen_walk_left")->id;
    // This is the number c_sel uses for her actor. finish makes her walker with 4, so the two must
    // not be mixed up.
    iv = 6;
    iv_actor = actor(iv, ivx, ivy, "ivrana", "spr_ivrana_walk_right_dw")->id;
    ul = 7;
    // Ulwick waits out of sight until the plush goes to him.
    obj_actor* u = actor(ul, camerax() + 760, 229, "ulwick", "spr_ulwick_walk_left_dw");
    u->visible = false;
    ul_actor = u->id;
    if (obj_actor* g = actor(gi, camerax() + 760, 200, "gift", "spr_cutscene_15_gift")) {
        g->auto_depth = 0;
        gi_actor = g->id;
    }
    // The loose box and the ball are parked out of view until the queue sets their positions.
    boxhead = marker(camerax() + 1000, 120, "spr_city_stall_box", 0)->id;
    akwen_ball = marker(camerax() + 1000, 120, "spr_city_stall_ball", 0)->id;
    // Made just when havetrotter holds, the same test that guards each later use of it.
    if (havetrotter) glimtrotter = marker(camerax() - 500, 239, "spr_glimtrotter_walk", 0)->id;
}

// Queues the Queen's visit, the ball throw, the handing over of the plush and Zunka's healing
// show. It ends with the question whose answer step waits for at con 2, so nothing may be queued
// behind it here.
void obj_ch2_city07::opening() {
    c_pannable(1);
    c_mus2("volume", 0.0, 30.0);
    sel_face(vr, "r");
    c_wait(16.0);
    c_soundplay("snd_queen_arrive");
    c_wait(40.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\EE* Th-the Queen's coming back!/", "obj_ch2_city07_open_0");
    c_msgnextloc("\\EE* I'll hide in the stall!/%", "obj_ch2_city07_open_1");
    c_talk_wait();
    c_sel(iv);
    c_autowalk(1);
    c_walkdirect(1276, 139, 11);
    c_wait(11.0);
    // 97900 lies between the stall's back at 100000 and its front at 97800, so she passes behind
    // the counter and not behind the whole stall. She is outside at 1276 when it changes, and
    // walks in afterwards. regroup gives her automatic depth again once she is out.
    c_depth(97900);
    c_walkdirect(1371, 139, 11);
    c_wait(11.0);
    c_facing("d");
    c_wait(15.0);
    c_sprite(spr("spr_ivrana_duck_box"));
    c_imagespeed(0.4);
    c_wait(20.0);
    c_imagespeed(0);
    c_wait(15.0);
    c_mus("free_all");
    c_wait(5.0);
    c_mus2("initloop", "queen.ogg", 0.0);
    c_pan(1070, 0, 30);
    c_sel(vr);
    c_walkdirect(1301, 234, 40);
    // The turn is set one later than the walk of 40, so it comes after he has arrived. The other
    // delayed turns follow the same pattern: 31 after 30, 26 after 25.
    c_delayfacing(41, "r");
    c_sel(qu);
    c_depth(10000);
    c_walkdirect(1456, 183, 40);
    c_wait(70.0);
    c_msgside("bottom");
    line("queen", "9", "* Vrell! Watch This", "obj_ch2_city07_open_2");
    c_sel(qu);
    c_walkdirect(1495, 225, 20);
    c_wait(20.0);
    c_facing("l");
    c_setxy(1451, 220);
    c_sprite(spr("spr_queen_throw"));
    c_imagespeed(0.25);
    c_wait(29.0);
    c_sel(gi);
    c_var_instance(akwen_ball, "visible", 1);
    // The ball crosses from 1530, 264 to 1348, 145 in 5, and the wait of the same length hides it
    // on arrival, just as the bottles burst.
    c_var_lerp_instance(akwen_ball, "x", 1530.0, 1348, 5);
    c_var_lerp_instance(akwen_ball, "y", 264.0, 145, 5);
    c_wait(5.0);
    c_var_instance(akwen_ball, "visible", 0);
    // The queue sets the field by name; effects then runs the blast and the flying bottles by its
    // own timer while the queue goes on.
    c_var_instance(id, "hit_bottles", 1);
    c_sel(iv);
    c_sprite(spr("spr_ivrana_box"));
    c_halt();
    c_wait(5.0);
    c_shakeobj();
    c_wait(55.0);
    c_sel(qu);
    c_setxy(1495, 225);
    c_walkdirect(1456, 183, 15);
    c_wait(30.0);
    line("queen", "Q", "* Winner Winner: Queen Dinner", "obj_ch2_city07_open_3");
    c_sel(qu);
    c_walkdirect(1456, 125, 20);
    c_wait(35.0);
    line("queen", "9", "* Now Hand Over My Prize", "obj_ch2_city07_open_4");
    line("ivrana", "E", "* (Y-yes^1, Your Majesty...!)", "obj_ch2_city07_open_5");
    c_sel(gi);
    c_setxy(1400, 155);
    c_soundplay("snd_item");
    c_wait(15.0);
    line("ivrana", "E", "* (H-here you go...)", "obj_ch2_city07_open_6");
    c_sel(gi);
    c_walkdirect(1430, 155, 6);
    c_wait(8.0);
    // From here the plush follows its carrier. It must be let go with c_stickto_stop before it is
    // walked elsewhere, which is why the gift branches free it first.
    c_stickto(qu_actor, -10);
    c_wait(15.0);
    line("queen", "Q", "* Delightful", "obj_ch2_city07_open_7");
    c_wait(10.0);
    c_sel(qu);
    c_facing("r");
    c_walkdirect(1590, 183, 20);
    c_wait(45.0);
    line("queen", "D", "* Actually I Do Not Want This", "obj_ch2_city07_open_8");
    c_sel(qu);
    c_facing("l");
    c_walkdirect(1355, 183, 25);
    c_wait(35.0);
    c_sel(gi);
    c_stickto_stop();
    c_wait(5.0);
    c_walkdirect(1296, 195, 5);
    c_wait(5.0);
    // Vrell holds the plush when the question comes, and all four gift branches start from that.
    c_stickto(vr_actor, -10);
    c_wait(20.0);
    c_sel(qu);
    c_walk("r", 12, 90);
    c_mus2("volume", 0.0, 30.0);
    for (double s : {zu, ak}) {
        c_sel(s);
        c_walk("r", 3, 60);
        c_imagespeed(0.25);
    }
    c_panspeed(-4.5, 0, 60);
    c_wait(60.0);
    c_mus("free_all");
    for (double s : {zu, ak}) {
        c_sel(s);
        c_halt();
    }
    sel_face(vr, "l");
    c_wait(15.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Ha! How was THAT?/", "obj_ch2_city07_open_9");
    c_facenext("akwen", "2");
    c_msgnextloc("\\E2* You're not supposed to attack people with it!/", "obj_ch2_city07_open_10");
    c_facenext("zunka", "2");
    c_msgnextloc("\\E2* Watch me!/%", "obj_ch2_city07_open_11");
    c_talk_wait();
    for (double s : {zu, ak}) {
        c_sel(s);
        c_facing("r");
        c_emote("!", 30);
    }
    c_wait(30.0);
    c_sel(ak);
    c_walkdirect(1230, 200, 30);
    c_wait(30.0);
    line("akwen", "P", "* Vrell! There you are!", "obj_ch2_city07_open_12");
    sel_face(ak, "r");
    c_pan(928, 0, 30);
    c_sel(zu);
    c_walkdirect(1159, 218, 30);
    line("zunka", "7", "* Vrell! Watch my new attack!", "obj_ch2_city07_open_13");
    sel_face(ak, "d");
    c_sel(zu);
    c_sprite(spr("spr_zunka_cast"));
    c_imagespeed(0.25);
    // Shifts her for the casting sprite; the opposite shift of 39, 21 below puts her back, so the
    // two must stay a pair.
    c_addxy(-39, -21);
    c_wait(30.0);
    // The beam starts 100 right of her actor, at 1220 when she stands at 1120, and gains 2 a step.
    // After the 40 waited here it is near 1300, just about at Vrell's 1301, when the healing
    // shows.
    c_var_instance(id, "zunka_heal", 1);
    c_wait(40.0);
    c_soundplay("snd_power");
    c_var_instance(id, "heal_effect", 1);
    c_sel(zu);
    c_addxy(39, 21);
    c_autowalk(1);
    c_facing("r");
    c_wait(60.0);
    c_speaker("no_name");
    c_msgsetloc(0, "* (You felt slightly healed.)/%", "obj_ch2_city07_open_14");
    c_talk_wait();
    line("zunka", "2", "* Behold! The new healing master!", "obj_ch2_city07_open_15");
    c_sel(ak);
    c_setxy(1230, 206);
    line("akwen", "G", "* Wow^1. Truly amazing.", "obj_ch2_city07_open_16");
    sel_face(zu, "d");
    line("zunka", "K", "* ... I regret teaching you sarcasm.", "obj_ch2_city07_open_17");
    line("akwen", "H", "* Ha ha ha!", "obj_ch2_city07_open_18");
    c_sel(ak);
    c_setxy(1229, 200);
    c_facing("r");
    sel_face(zu, "r");
    c_msc(1083);
    c_talk_wait();
}

// The common ending of the four gift branches: Ivrana comes out of the stall and all take the
// places reveal starts from. A branch may leave the others anywhere, since they are walked to
// fixed points.
void obj_ch2_city07::regroup(double ivrana_walk) {
    c_sel(ak);
    c_autowalk(1);
    c_sel(zu);
    c_autowalk(1);
    c_walkdirect(1453, 192, 30);
    c_delayfacing(31, "l");
    c_sel(ak);
    c_walkdirect(1271, 202, 25);
    c_delayfacing(26, "r");
    c_sel(iv);
    c_autowalk(1);
    // She leaves sideways before coming down. From 1371, 4 for 23.6 brings her to about 1465, and
    // the wait of 24 just covers it.
    c_walk("r", 4, ivrana_walk);
    c_wait(24.0);
    c_sel(iv);
    c_autodepth(1);
    c_walk("d", 4, 5);
    c_wait(5.0);
    c_walkdirect(1390, 173, 10);
    c_wait(10.0);
    c_halt();
}

// Akwen keeps the plush and throws a ball to win something in return, which knocks the box off
// Ivrana's head.
void obj_ch2_city07::gift_akwen() {
    c_sel(gi);
    c_stickto_stop();
    c_autowalk(0);
    c_walkdirect(1225, 178, 15);
    c_wait(15.0);
    c_stickto(ak_actor, -10);
    c_wait(15.0);
    line("akwen", "D", "* For... me?", "obj_ch2_city07_akwen_0");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E0* I've never had a gift like this before./", "obj_ch2_city07_akwen_1");
    c_msgnextloc("\\E1* I don't know what to say.../%", "obj_ch2_city07_akwen_2");
    c_talk_wait();
    sel_face(ak, "u");
    line("akwen", "2", "* I'm so happy.", "obj_ch2_city07_akwen_3");
    c_sel(gi);
    c_stickto_stop();
    // A small hop and a drop: up 14 in 3, then down 50 in 8, after which the plush is hidden. The
    // starting 178 repeats the height it was walked to, so change both together.
    c_var_lerp_instance(gi_actor, "y", 178.0, 164, 3);
    c_wait(3.0);
    c_var_lerp_instance(gi_actor, "y", 164.0, 214, 8);
    c_wait(8.0);
    c_soundplay("snd_item");
    c_visible(0);
    c_wait(15.0);
    line("akwen", "2", "* I'll win something for you too!", "obj_ch2_city07_akwen_4");
    c_pan(1074, 0, 30);
    c_sel(ak);
    c_walkdirect(1439, 170, 30);
    c_wait(30.0);
    c_facing("l");
    sel_face(vr, "r");
    line("akwen", "H", "* ONE BALL PLEASE!", "obj_ch2_city07_akwen_5");
    c_sel(ak);
    c_walkdirect(1480, 230, 15);
    c_wait(15.0);
    c_facing("l");
    c_wait(5.0);
    // Leaning into the throw is undone in two parts: 20, 5 and later 5, 0 add up to the 25, 5
    // taken off here.
    c_addxy(-25, -5);
    c_halt();
    // The loose box is put where she stands, 1371, 139, so that it can fly off while her actor
    // stays.
    c_var_instance(boxhead, "x", 1371);
    c_var_instance(boxhead, "y", 139);
    line("ivrana", "E", "* W-wait!", "obj_ch2_city07_akwen_6");
    c_var_instance(akwen_ball, "visible", 1);
    c_var_lerp_instance(akwen_ball, "x", 1467.0, 1388, 5);
    c_var_lerp_instance(akwen_ball, "y", 244.0, 165, 5);
    c_wait(5.0);
    c_var_instance(akwen_ball, "visible", 0);
    c_wait(5.0);
    // Makes effects show the puff over her just as the box starts to rise.
    c_var_instance(id, "box_remove_effect", 1);
    c_sel(iv);
    c_shakeobj();
    c_var_lerp_instance(boxhead, "y", 139.0, -100, 8);
    c_wait(30.0);
    c_sel(ak);
    c_addxy(20, 5);
    c_shakeobj();
    c_sel(zu);
    c_shakeobj();
    line("zunka", "6", "* IVRANA?!", "obj_ch2_city07_akwen_7");
    c_wait(15.0);
    c_sel(ak);
    c_addxy(5, 0);
    regroup(23.5);
}

// Zunka pockets the plush and tries to steal something back; the box she grabs is the one Ivrana
// hides under.
void obj_ch2_city07::gift_zunka() {
    c_sel(gi);
    c_stickto_stop();
    c_autowalk(0);
    c_walkdirect(1157, 188, 15);
    c_wait(15.0);
    c_stickto(zu_actor, -10);
    sel_face(ak, "d");
    line("zunka", "6", "* ... What's this?", "obj_ch2_city07_zunka_0");
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* Where'd you get this?/", "obj_ch2_city07_zunka_1");
    c_facenext("akwen", "2");
    c_msgnextloc("\\E2* Maybe Vrell won it at the orb-tossing game!/%", "obj_ch2_city07_zunka_2");
    c_talk_wait();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Ha! Vrell could never win that!/", "obj_ch2_city07_zunka_3");
    c_msgnextloc("\\EA* Vrell totally stole it!/", "obj_ch2_city07_zunka_4");
    c_facenext("akwen", "L");
    c_msgnextloc("\\EL* Vrell must have really wanted to give it to you./%", "obj_ch2_city07_zunka_5");
    c_talk_wait();
    c_wait(30.0);
    line("zunka", "6", "* ...", "obj_ch2_city07_zunka_6");
    c_wait(30.0);
    line("zunka", "K", "* It takes guts to do something that stupid.", "obj_ch2_city07_zunka_7");
    sel_face(zu, "u");
    c_wait(30.0);
    c_sel(gi);
    c_stickto_stop();
    // The same hop as in Akwen's branch with other heights: 188 up to 176, then down to 236.
    c_var_lerp_instance(gi_actor, "y", 188.0, 176, 3);
    c_wait(3.0);
    c_var_lerp_instance(gi_actor, "y", 176.0, 236, 8);
    c_wait(8.0);
    c_soundplay("snd_item");
    c_visible(0);
    c_wait(50.0);
    c_sel(zu);
    c_setxy(1169, 273);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Well^1, you're not out-doing ME!/", "obj_ch2_city07_zunka_8");
    c_msgnextloc("\\EQ* If you're gonna pull stunts like that.../%", "obj_ch2_city07_zunka_9");
    c_talk_wait();
    c_sel(zu);
    c_setxy(1159, 218);
    c_pan(1074, 0, 15);
    c_walkdirect(1374, 222, 15);
    sel_face(vr, "r");
    sel_face(ak, "r");
    c_wait(20.0);
    line("zunka", "5", "* I'll steal you something too!", "obj_ch2_city07_zunka_10");
    c_sel(zu);
    c_walkdirect(1404, 152, 10);
    c_wait(10.0);
    c_facing("u");
    c_wait(5.0);
    c_soundplay("snd_noise");
    c_sel(iv);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E7* Ooh^1, a cool box!/", "obj_ch2_city07_zunka_11");
    c_facenext("ivrana", "F");
    c_msgnextloc("\\EF* EEEEEEK!/%", "obj_ch2_city07_zunka_12");
    c_talk_wait();
    c_var_instance(boxhead, "x", 1410);
    c_var_lerp_instance(boxhead, "y", 140.0, -100, 10);
    line("zunka", "6", "* IVRANA?!", "obj_ch2_city07_zunka_13");
    c_wait(30.0);
    regroup(23.6);
}

// The shortest branch: Ivrana is in the stall already, so Vrell walks up to her, and her anger
// sends the plush and the box flying.
void obj_ch2_city07::gift_ivrana() {
    c_pan(1074, 0, 20);
    c_sel(vr);
    c_walkdirect(1328, 172, 24);
    c_delayfacing(25, "r");
    c_var_instance(boxhead, "x", 1371);
    c_var_instance(boxhead, "y", 139);
    c_wait(15.0);
    line("ivrana", "2", "* V-Vrell? Do you... have something for me?", "obj_ch2_city07_ivrana_0");
    c_sel(gi);
    c_stickto_stop();
    c_setxy(1321, 127);
    c_walkdirect(1375, 110, 15);
    c_wait(30.0);
    c_depth(-10);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E4* You haven't given me a gift like this since we were little.../", "obj_ch2_city07_ivrana_1");
    c_msgnextloc("\\E9* What do you mean by it...?/", "obj_ch2_city07_ivrana_2");
    c_msgnextloc("\\E8* ... Wait^1. That's the plush I just gave the Queen./", "obj_ch2_city07_ivrana_3");
    c_msgnextloc("\\E8* Are you asking for a REFUND?!/%", "obj_ch2_city07_ivrana_4");
    c_talk_wait();
    c_var_lerp_instance(gi_actor, "y", 97.0, -100, 10);
    c_var_lerp_instance(boxhead, "y", 139.0, -100, 10);
    line("ivrana", "8", "* You could say it to my face!", "obj_ch2_city07_ivrana_5");
    sel_face(iv, "d");
    c_sel(ak);
    c_shakeobj();
    c_sel(zu);
    c_shakeobj();
    line("zunka", "6", "* IVRANA?!", "obj_ch2_city07_ivrana_6");
    c_wait(15.0);
    c_sel(ak);
    // Puts both back on the spots they held at the end of the opening, clearing whatever the start
    // has shifted before regroup walks them.
    c_setxy(1229, 200);
    c_facing("r");
    c_sel(zu);
    c_setxy(1159, 218);
    c_facing("r");
    c_sel(vr);
    c_walkdirect(1301, 234, 20);
    c_delayfacing(21, "r");
    regroup(23.6);
}

// Ulwick has waited unseen since trigger and is shown here for the first time. step has already
// set ulwickgift, which later lets him join the party.
void obj_ch2_city07::gift_ulwick() {
    // Taken before the queued pan runs, so his exit is measured from the view at the time of the
    // answer. With the camera at 928 he leaves towards 1828.
    answer_view_x = camerax();
    c_pan(1074, 0, 40);
    c_sel(ul);
    c_visible(1);
    c_walkdirect(1522, 229, 40);
    c_wait(40.0);
    line("ulwick", "0", "* Vrell^1, have you seen--", "obj_ch2_city07_ulwick_0");
    sel_face(vr, "r");
    c_sel(ul);
    c_emote("!", 30, 5);
    c_shakeobj();
    for (double s : {zu, ak}) {
        c_sel(s);
        c_emote("!", 30);
    }
    c_wait(30.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "\\E3* Our truce pauses for ONE moment and you're back with THEM?!/", "obj_ch2_city07_ulwick_1");
    c_facenext("zunka", "K");
    c_msgnextloc("\\EK* Who even is this guy?/", "obj_ch2_city07_ulwick_2");
    c_facenext("ulwick", "H");
    c_msgnextloc("\\EH* I should have expected it./", "obj_ch2_city07_ulwick_3");
    c_msgnextloc("\\E2* You simply couldn't keep up with my puzzle-solving./%", "obj_ch2_city07_ulwick_4");
    c_talk_wait();
    c_sel(vr);
    c_walkdirect(1478, 234, 30);
    c_wait(45.0);
    c_sel(gi);
    c_stickto_stop();
    c_walkdirect(1527, 200, 15);
    c_wait(16.0);
    c_stickto(ul_actor, -10);
    c_wait(10.0);
    line("ulwick", "3", "* ... For me?", "obj_ch2_city07_ulwick_5");
    // effects answers with a flash on the plush, and the sprite is changed 5 later, under cover of
    // it.
    c_var_instance(id, "present_transform", 1);
    c_soundplay("snd_sparkle");
    c_wait(5.0);
    c_sel(gi);
    c_sprite(spr("spr_cutscene_15_plush_ulwick"));
    c_wait(60.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "\\E5* A plush... of ME?/", "obj_ch2_city07_ulwick_6");
    c_msgnextloc("\\E4* Even the feathers are right.../%", "obj_ch2_city07_ulwick_7");
    c_talk_wait();
    sel_face(ul, "r");
    line("ulwick", "E", "* I forgive you^1, for now.", "obj_ch2_city07_ulwick_8");
    sel_face(ul, "l");
    line("ulwick", "1", "* Farewell!", "obj_ch2_city07_ulwick_9");
    c_sel(gi);
    c_stickto(ul_actor, -10);
    c_sel(ul);
    c_walkdirect(answer_view_x + 900, 229, 40);
    c_wait(60.0);
    c_sel(gi);
    c_stickto_stop();
    c_wait(1.0);
    c_sel(zu);
    c_shakeobj();
    sel_face(vr, "l");
    // All three ask at once, each in a small face, in one box without a portrait.
    scr_smallface(0, "zunka", 17, "left", "top", stringsetloc("Why'd you give it to HIM?!", "obj_ch2_city07_ulwick_10"));
    // The first argument is the slot that \f0, \f1 and \f2 in the box text call up, so slots and
    // codes must match.
    scr_smallface(1, "ivrana", 20, 150.0, "middle", stringsetloc("Why him...?", "obj_ch2_city07_ulwick_11"));
    scr_smallface(2, "akwen", 30, 250.0, "bottom", stringsetloc("That was kind^1, but... why?", "obj_ch2_city07_ulwick_12"));
    c_speaker("no_name");
    c_msgsetloc(0, "\\f0\\f1\\f2/%", "obj_ch2_city07_ulwick_16");
    c_talk_wait();
    sel_face(zu, "r");
    line("zunka", "C", "* Let's just get out of here.", "obj_ch2_city07_ulwick_13");
    c_sel(zu);
    // Zunka heads for the way out, so the box comes off Ivrana in front of her and not behind her
    // back.
    c_walk("r", 6, 30);
    c_wait(30.0);
    c_halt();
    c_var_instance(boxhead, "x", 1371);
    c_var_instance(boxhead, "y", 139);
    c_var_lerp_instance(boxhead, "y", 139.0, -100, 5);
    c_sel(ak);
    c_shakeobj();
    c_sel(zu);
    c_shakeobj();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* W-wait for me!/", "obj_ch2_city07_ulwick_14");
    c_facenext("zunka", "6");
    c_msgnextloc("\\E6* IVRANA?!/%", "obj_ch2_city07_ulwick_15");
    c_talk_wait();
    sel_face(iv, "d");
    c_wait(15.0);
    c_sel(vr);
    c_walkdirect(1301, 234, 20);
    c_delayfacing(21, "r");
    regroup(23.6);
    c_wait(60.0);
}

// Takes over where regroup left everyone, whoever got the plush. The closing question gives step
// 11 or 12.
void obj_ch2_city07::reveal() {
    c_sel(iv);
    c_autowalk(0);
    c_halt();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* What were you doing in there? That's cheating!/", "obj_ch2_city07_reveal_0");
    c_facenext("ivrana", "2");
    c_msgnextloc("\\E2* I-I was just.../", "obj_ch2_city07_reveal_1");
    c_facenext("zunka", "1");
    c_msgnextloc("\\E1* Well^1, I'm glad you're OK./", "obj_ch2_city07_reveal_2");
    c_msgnextloc("\\E0* I was worried ever since the Queen took you./", "obj_ch2_city07_reveal_3");
    c_facenext("ivrana", "L");
    c_msgnextloc("\\EL* (My heart's pounding...)/%", "obj_ch2_city07_reveal_4");
    c_talk_wait();
    line("zunka", "F", "* ... Wait.", "obj_ch2_city07_reveal_5");
    c_sel(zu);
    c_walkdirect(1372, 229, 8);
    c_wait(8.0);
    c_imagespeed(0.25);
    c_sel(iv);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EH* Aren't you on the OTHER side?/", "obj_ch2_city07_reveal_6");
    c_facenext("ivrana", "B");
    c_msgnextloc("\\EB* I^1, um^1, that's.../%", "obj_ch2_city07_reveal_7");
    c_talk_wait();
    c_msc(1085);
    c_talk_wait();
}

// Plays the two outcomes of that question: with holds set Zunka agrees at once, otherwise Ivrana
// knocks her aside and has to plead. Both end with Ivrana in the party, so lineup follows either
// way.
void obj_ch2_city07::truce(bool holds) {
    if (holds) {
        const bool ja = global.lang == "ja";
        // Fills slot 0, which \f0 in Zunka's last line calls up. The position differs for
        // Japanese.
        scr_smallface(0, "ivrana", 22, ja ? 400.0 : 390.0, ja ? 63.0 : 47.0,
                      stringsetloc("(ba-dum... ba-dum...)", "obj_ch2_city07_truce_heart"));
        sel_face(iv, "d");
        c_sel(zu);
        c_imagespeed(0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E3* W-we have a truce! Vrell said I could be on your team!/", "obj_ch2_city07_truce_0");
        c_facenext("zunka", "6");
        c_msgnextloc("\\E6* Is that so?/", "obj_ch2_city07_truce_1");
        c_facenext("zunka", "0");
        c_msgnextloc("\\E0* Well^1, if Vrell said so./", "obj_ch2_city07_truce_2");
        c_facenext("zunka", "2");
        c_msgnextloc("\\E2\\f0* I didn't really want to beat you up &anyway./%", "obj_ch2_city07_truce_3");
        // Zunka takes each line in a pose of her own, stepping in for the second.
        c_talk();
        // A change of face takes a number of its own between two lines, as the 0, 1, 2 in
        // exit_guard show. The four lines here are therefore 0, 2, 4 and 6, and the waits name
        // those.
        c_wait_box(2);
        c_sel(zu);
        c_sprite(spr("spr_zunka_surprised"));
        c_wait_box(4);
        c_setxy(1370, 219);
        c_sprite(spr("spr_zunka_talk"));
        c_wait_box(6);
        c_sprite(spr("spr_zunka_pose_a"));
        c_wait_talk();
        c_wait(30.0);
        c_sel(zu);
        c_sprite(spr("spr_zunka_pose_b"));
        c_speaker("zunka");
        c_msgsetloc(0, "\\EY* Get in line^1, then!/", "obj_ch2_city07_truce_4");
        c_facenext("ivrana", "M");
        c_msgnextloc("\\EM* Okay!/%", "obj_ch2_city07_truce_5");
        c_talk_wait();
        return;
    }
    c_sel(iv);
    c_shakeobj();
    c_sel(zu);
    c_setxy(1455, 217);
    // 80 to the right in 3: she is thrown back rather than walking.
    c_walkdirect(1535, 217, 3);
    c_wait(8.0);
    c_soundplay("snd_noise");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\EE* V-Vrell?! What are you saying?!/", "obj_ch2_city07_enemy_0");
    c_msgnextloc("\\E8* We have a truce! We do!/", "obj_ch2_city07_enemy_1");
    c_facenext("zunka", "6");
    c_msgnextloc("\\E6* Huh?/%", "obj_ch2_city07_enemy_2");
    c_talk_wait();
    sel_face(iv, "d");
    c_wait(30.0);
    sel_face(vr, "r");
    c_sel(zu);
    c_setxy(1479, 215);
    c_facing("l");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E7* I'm scared the Queen will find me.../", "obj_ch2_city07_enemy_3");
    c_msgnextloc("\\E6* I hoped you might protect me./", "obj_ch2_city07_enemy_4");
    c_facenext("zunka", "6");
    c_msgnextloc("\\E6* Protect...?/", "obj_ch2_city07_enemy_5");
    c_facenext("ivrana", "A");
    c_msgnextloc("\\EA* S-sorry for being in the way./", "obj_ch2_city07_enemy_6");
    c_facenext("zunka", "D");
    c_msgnextloc("\\ED* Ugh^1. Fine./", "obj_ch2_city07_enemy_7");
    c_msgnextloc("\\EC* You can tag along at the back.../", "obj_ch2_city07_enemy_8");
    c_msgnextloc("\\EA* As long as you don't get in our way./", "obj_ch2_city07_enemy_9");
    c_facenext("ivrana", "M");
    c_msgnextloc("\\EM* I won't!/%", "obj_ch2_city07_enemy_10");
    c_talk_wait();
}

// Sets the marching order behind Vrell. His place is read when this is called, and the fallback of
// 1301, 234 is where the scene leaves him.
void obj_ch2_city07::lineup() {
    double vx = 1301, vy = 234;
    if (eng::Instance* v = inst(vr_actor)) {
        vx = v->x;
        vy = v->y;
    }
    c_sel(zu);
    c_autowalk(1);
    // With Vrell at 1301 Zunka stops at 1241, Akwen at 1186 and Ivrana at 1133.
    c_walkdirect(vx - 60, vy - 15, 30);
    c_delayfacing(31, "r");
    c_sel(ak);
    c_walkdirect(vx - 115, vy - 10, 30);
    c_delayfacing(31, "r");
    c_sel(iv);
    c_autowalk(1);
    c_walkdirect(vx - 168, vy - 15, 30);
    c_delayfacing(31, "r");
    c_wait(60.0);
    c_sel(iv);
    c_halt();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\EM* Vrell also said I should walk behind Zunka./", "obj_ch2_city07_line_0");
    c_facenext("zunka", "K");
    c_msgnextloc("\\EK* ... If Vrell said so./%", "obj_ch2_city07_line_1");
    c_talk_wait();
    c_sel(ak);
    // Akwen and Ivrana trade places, so Ivrana walks right behind Zunka. finish gives out the
    // slots in this order.
    c_walkdirect(vx - 168, vy - 10, 14);
    c_delayfacing(15, "r");
    c_sel(iv);
    c_walkdirect(vx - 115, vy - 15, 14);
    c_wait(17.0);
    line("zunka", "0", "* Let's go!", "obj_ch2_city07_line_2");
}

// Adds the guests, if there are any. With neither flag set it merely returns the camera to Vrell.
void obj_ch2_city07::joiners() {
    if (ulwickgift) {
        c_sel(ul);
        c_walkdirect(1410, 215, 30);
        c_wait(30.0);
        line("ulwick", "7", "* I shall join you too! For this room only!", "obj_ch2_city07_join_0");
        c_sel(ul);
        c_walkdirect(1084, 215, 20);
        c_wait(20.0);
        c_walkdirect(1084, 230, 10);
        c_wait(10.0);
        c_facing("r");
        line("zunka", "H", "* (Nobody asked...)", "obj_ch2_city07_join_1");
    }
    if (havetrotter) {
        c_pannable(1);
        c_panspeed(-5, 0, 15);
        // It stops 79 behind whoever is last: at 1054 behind Akwen's 1133, or at 1005 behind
        // Ulwick's 1084.
        c_var_lerp_instance(glimtrotter, "x", 905.0, ulwickgift ? 1005 : 1054, 15);
        c_wait(31.0);
        c_speaker("no_name");
        c_msgsetloc(0, "* (Glimtrotter will join you too.)/%", "obj_ch2_city07_join_2");
        c_talk_wait();
    }
    c_panobj(vr_actor, 15);
    c_wait(16.0);
    c_pannable(0);
}

// Ends the scene and hands the room back. Followers are made where their actors stand, so the
// actors are destroyed after that, and plot 95 makes create rebuild the party on the next visit.
void obj_ch2_city07::finish() {
    con = 0;
    scr_spellget(2, 11);
    global.plot = 95;
    global.interact = interact::free;
    global.facing = 0;
    explore = true;
    // Puts a follower on the actor's spot; if the actor is gone it uses the player's, and failing
    // that 0, 0.
    auto at = [](double actor_id, double ch, int slot) {
        eng::Instance* a = inst(actor_id);
        obj_mainchara* p = player();
        const double ax = a ? a->x : (p ? p->x : 0), ay = a ? a->y : (p ? p->y : 0);
        return scr_makecaterpillar(ax, ay, ch, slot);
    };
    // The walkers from trigger go before the new ones are made, or each member would be there
    // twice.
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    at(zu_actor, 2, 0);
    at(iv_actor, 4, 1);
    at(ak_actor, 3, 2);
    // Slots stay without gaps: the Glimtrotter gets 4 behind Ulwick, but 3 when he is not there.
    int next = 3;
    if (ulwickgift) at(ul_actor, 5, next++);
    if (havetrotter) {
        at(glimtrotter, 6, next);
        // Deleted after its position has been used for the follower.
        safe_delete(glimtrotter);
    }
    eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
    // Done once the whole line exists, so every follower is covered.
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { scr_caterpillar_interpolate(c); });
    if (obj_mainchara* p = player()) p->visible = true;
}

// Animates what the queue has asked for. It runs on each step in every state, so each part is idle
// until its flag is raised and lowers the flag itself when it is done.
void obj_ch2_city07::effects() {
    if (hit_bottles) {
        hit_timer += 1;
        if (hit_timer == 1) {
            ow::sound("snd_badexplosion");
            obj_marker* e = scr_dark_marker(1375, 140, spr("spr_realisticexplosion"));
            e->image_speed = 1;
            scr_depth(*e);
            explosion = e->id;
            for (double b : bottle)
                if (eng::Instance* o = inst(b)) {
                    // Each bottle gets a random direction of its own, so they scatter instead of
                    // moving as a block.
                    o->gravity += 2;
                    o->gravity_direction = eng::random_range(60, 150);
                }
        } else if (eng::Instance* e = inst(explosion)) {
            // A shorter picture than the blast's sixteen frames still goes when it has played.
            const double last = std::min(16.0, double(eng::sprite_get_number(e->sprite_index)) - 1);
            // A picture of 10 frames goes at frame 9, one of 17 or more at 16. This is checked
            // while hit_bottles is up, so the blast has to be over before the timer reaches 30.
            if (e->image_index >= last) e->instance_destroy();
        }
        // Bottles left of 1390 and those right of it spin in opposite directions.
        for (double b : bottle)
            if (eng::Instance* o = inst(b)) o->image_angle += o->x <= 1390 ? 50 : -50;
        if (hit_timer >= 30) hit_bottles = false;
    }
    if (zunka_heal) {
        // Makes the beam on the first step; once the id is set, later steps just move it.
        if (heal_beam < 0) {
            snd_stop_all();
            ow::sound("snd_spellcast");
            eng::Instance* z = inst(zu_actor);
            obj_marker* m = scr_dark_marker_animated(z ? z->x + 100 : x, z ? z->y + 65 : y,
                                                     spr("spr_zunka_heal_beam"), 0.25);
            heal_beam = m->id;
        }
        if (eng::Instance* m = inst(heal_beam)) {
            m->x += 2;
            // From 1220 the beam needs 45 steps of 2 to reach 1310, where it is removed.
            if (m->x >= 1310) {
                m->instance_destroy();
                zunka_heal = false;
            }
        } else {
            // If the beam is gone already, the flag is still lowered, so this does not go on
            // looking for it.
            zunka_heal = false;
        }
    }
    if (heal_effect) {
        heal_effect = false;
        if (eng::Instance* v = inst(vr_actor)) {
            auto* d = eng::instance_create<obj_dmgwriter>(v->x, v->y);
            d->delay = 4;
            d->type = 3;
            // The number shown is the same 2 that is added to the hit points below; change them
            // together.
            d->damage = 2;
            auto* h = eng::instance_create<obj_healanim>(v->x, v->y);
            h->target = v->id;
        }
        const size_t lead = size_t(global.char_[0]);
        // The index is checked before use, and the gain stops at the maximum: 119 of 120 becomes
        // 120, and a full bar stays as it is.
        if (lead < global.hp.size()) global.hp[lead] = std::min(global.maxhp[lead], global.hp[lead] + 2);
    }
    if (box_remove_effect) {
        box_remove_timer += 1;
        if (box_remove_timer == 1) {
            ow::sound("snd_impact");
            eng::Instance* i = inst(iv_actor);
            obj_marker* m = scr_dark_marker_animated(i ? i->x + 20 : x, i ? i->y : y, spr("spr_city_stall_puff"), 1);
            m->depth = 0;
            box_puff = m->id;
        }
        // The puff lasts until the sixth step. The timer goes back to 0 so that the effect could
        // be asked for again.
        if (box_remove_timer >= 6) {
            safe_delete(box_puff);
            box_remove_effect = false;
            box_remove_timer = 0;
        }
    }
    if (present_transform) {
        present_transform = false;
        if (eng::Instance* g = inst(gi_actor)) scr_oflash(*g);
    }
}

// Keeps the player from leaving on the left. One step opens a line of talk, and a later one, when
// the box is closed, puts him back and frees him.
void obj_ch2_city07::exit_guard() {
    obj_mainchara* p = player();
    if (!p) return;
    if (p->x < 50 && global.interact == interact::free) {
        global.interact = interact::scene;
        // The first try gets Akwen and Zunka's remark, every further one Ivrana's.
        wrongexit += 1;
        if (wrongexit == 1) {
            scr_speaker("akwen");
            msgsetloc(0, "\\EQ* Isn't that where we came from?/", "obj_ch2_city07_exit_0");
            // The face takes number 1, so the second line is number 2.
            scr_anyface("zunka", 1, "2");
            msgsetloc(2, "\\E2* There's no cotton candy left there anyway./%", "obj_ch2_city07_exit_1");
        } else {
            scr_speaker("ivrana");
            msgsetloc(0, "\\E8* (How did Vrell end up being the leader...?)/%", "obj_ch2_city07_exit_2");
        }
        d_make();
    } else if (global.interact == interact::scene && !d_ex() && p->x < 50) {
        // Exactly 50 fails the test for less than 50, so the talk does not open again until he
        // walks left once more.
        p->x = 50;
        global.facing = 1;
        global.interact = interact::free;
    }
}
