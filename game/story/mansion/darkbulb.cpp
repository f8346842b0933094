/*
 * Plays the first two boards, each as a scene that talks the player in, stands aside while the
 * board is worked on, and talks everyone out again. In both, step() moves con from -1 through 1 to
 * 3 for the entry talk, rests at 0, and goes from 20 to 21 for the solved talk. The queue_ methods
 * just line up commands; step() decides when to add them and watches for the queue to run dry.
 * While the player is free, Zunka and Ulwick are standing figures; during a talk they are actors.
 * The actor slots differ between the two talks: first Zunka is 1 and Ulwick 2, afterwards Zunka is
 * 0 and Ulwick 1.
 */
#include "game/story/mansion/darkbulb.h"

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/story/mansion/mansion_kit.h"

VEL_REGISTER(obj_ch2_scene19a) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene19b) { story_scene::fields(f); }

// ---- The first board ----

void obj_ch2_scene19a::create() {
    con = -1;
    if (!in_chapter() || global.plot >= 105) {
        // When the plot is past this board, all that is left to do is place this figure, if the
        // flag is set. Outside the chapter not even that happens.
        if (in_chapter() && flag(velflags::hackerrecruited) == 1)
            mansion::figure(98, 320, "spr_npc_cursor_walk_right", false);
        instance_destroy();
        return;
    }
    scr_losechar();
    drop_followers();
    // Walls close both ends of the room, and both go when con reaches 20, before anyone has to
    // walk out.
    leftcollider = mansion::wall(0, 240, 2, 2);
    exitcollider = mansion::wall(575, 240, 2, 2);
}

void obj_ch2_scene19a::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->x >= 20) {
        // The player is hidden because actor 0 plays Vrell during the talk. He and Ulwick start
        // left of the room's edge, at -20 and -60, so they walk into view.
        take_control(0);
        p->visible = false;
        begin_queue();
        obj_actor* v = actor(0, -20, 190, "vrell", "spr_vrelld_dark");
        vr = 0, vr_actor = v->id;
        obj_actor* z = actor(1, 28, 165, "zunka", "spr_cutscene_18_zunka_hoxby_carry_walk_right");
        zu = 1, zu_actor = z->id;
        obj_actor* u = actor(2, -60, 186, "ulwick", "spr_ulwick_walk_right_dw");
        ul = 2, ul_actor = u->id;
        queue_entry();
        con = 1;
    }
    if (con == 1) con = 2;
    if (con == 2 && no_box()) {
        // Vrell is selected again because queue_entry() ends on slot 1. His walk of 8 pixels for
        // 35 steps takes him from -20 to 260, so c_setxy() confirms the spot rather than moving
        // him.
        c_sel(0);
        c_setxy(260, 190);
        c_facing("d");
        c_actortovrell();
        c_terminatekillactors();
        con = 3;
    }
    if (con == 3 && queue_done()) {
        // The figures are made once the actors are done, on the spots where the last walks of
        // queue_entry() end. The same four numbers return in figures_to_actors() below, so all
        // three places change together.
        nisezunka = mansion::figure(529, 191, "spr_cutscene_18_zunka_hoxby_carry_walk_left", true);
        ulwicknpc = mansion::figure(47, 210, "spr_ulwick_walk_right_dw", false);
        // Lets the player move again, so that the board can be worked on.
        global.interact = interact::free;
        con = 0;
    }
    if (con == 20 && no_box()) {
        take_control();
        safe_delete(leftcollider);
        safe_delete(exitcollider);
        begin_queue();
        mansion::figures_to_actors(nisezunka, ulwicknpc, "spr_cutscene_18_zunka_hoxby_carry_walk_left",
                                   "spr_ulwick_walk_right_dw", 529, 191, 47, 210);
        queue_solved();
        con = 21;
    }
    if (con == 21 && queue_done()) {
        // Leaving 21 keeps the scene from being handed back twice. 105 is the value create()
        // checks to stay away on later visits.
        con = 0;
        hand_back(105, 0);
        instance_destroy();
    }
    mansion::figure_depth(nisezunka);
}

void obj_ch2_scene19a::queue_entry() {
    c_msgside("top");
    c_sel(0);
    c_walk("r", 8, 35);
    // Timed one step after the 35-step walk, so that he turns once he has stopped. The
    // c_wait(39.0) further down does the same for Zunka's 38 steps; a longer walk needs both the
    // walk and its delay changed.
    c_delayfacing(36, "d");
    c_sel(1);
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walk("r", 8, 38);
    c_wait(39.0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_look"));
    c_imagespeed(0);
    c_wait(40.0);
    c_speaker("zunka");
    c_msgsetloc(0, "* Huh.^1 Looks like some kind of puzzle./", "obj_ch2_scene19a_slash_Step_0_gml_1_0");
    c_msgnextloc("\\E2* Think you can crack it,^1 Vrell?/%", "obj_ch2_scene19a_slash_Step_0_gml_1_1");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_left"));
    c_sel(2);
    c_walk_wait("r", 10, 25);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Everyone,^1 calm down./", "obj_ch2_scene19a_slash_Step_0_gml_2_0");
    c_msgnextloc("* A mind like mine will have this solved in no time./", "obj_ch2_scene19a_slash_Step_0_gml_2_1");
    c_facenext("zunka", "K");
    c_msgnextloc("* Just tune him out,^1 Vrell./", "obj_ch2_scene19a_slash_Step_0_gml_2_2");
    c_msgnextloc("* I'll be over there,^1 out of earshot./", "obj_ch2_scene19a_slash_Step_0_gml_2_3");
    c_facenext("ulwick", "0");
    c_msgnextloc("* Good.^1 My intellect needs the space./%", "obj_ch2_scene19a_slash_Step_0_gml_2_4");
    c_talk_wait();
    c_sel(2);
    // Ulwick's walk does not hold the queue, so he and Zunka cross the room at the same time. His
    // turn after 21 steps falls well after the 15 of the walk.
    c_walkdirect(47, 210, 15);
    c_delayfacing(21, "d");
    c_sel(1);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_imagespeed(0.25);
    c_walkdirect_wait(529, 191, 15);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_left"));
    c_imagespeed(0);
}

// Slot 0 is Zunka and slot 1 is Ulwick here, as figures_to_actors() sets them up; there is no slot
// 2 to use.
void obj_ch2_scene19a::queue_solved() {
    c_msgside("top");
    c_sel(0);
    c_halt();
    c_sel(1);
    c_sprite(spr("spr_ulwick_shocked_dw"));
    c_emote("!", 30);
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Yes!^1 We got it!/", "obj_ch2_scene19a_slash_Step_0_gml_3_0");
    c_facenext("ulwick", "2");
    c_msgnextloc("* What!?^1 How did you solve it without me!?/", "obj_ch2_scene19a_slash_Step_0_gml_3_1");
    c_msgnextloc("* I hadn't even finished warming up!/", "obj_ch2_scene19a_slash_Step_0_gml_3_2");
    c_facenext("zunka", "A");
    c_msgnextloc("* Vrell just got there first.^1 Jealous?/%", "obj_ch2_scene19a_slash_Step_0_gml_3_3");
    c_talk_wait();
    c_sel(1);
    c_facing("u");
    // He turns away and falters before he finds his excuse.
    c_speaker("ulwick");
    c_msgsetloc(0, "* I...^1 well.../%", "obj_ch2_scene19a_slash_Step_0_gml_7_0");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_ulwick_talk_dw"));
    c_speaker("ulwick");
    c_msgsetloc(0, "* I knew the answer,^1 obviously./", "obj_ch2_scene19a_slash_Step_0_gml_4_0");
    c_msgnextloc("* I let Vrell go first for the suspense,^1 Zunda./%", "obj_ch2_scene19a_slash_Step_0_gml_4_1");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_ulwick_mad_dw"));
    c_sel(0);
    c_imagespeed(0.25);
    c_walk("l", 8, 8);
    c_wait(9.0);
    c_halt();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EA* Then YOU do the next one,^1 genius./%", "obj_ch2_scene19a_slash_Step_0_gml_8_0");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_ulwick_walk_right_dw"));
    c_imagespeed(0.25);
    c_walk("r", 8, 80);
    c_speaker("ulwick");
    c_msgsetloc(0, "* I'll solve the next one.^1 Watch and learn!/%", "obj_ch2_scene19a_slash_Step_0_gml_5_0");
    // The box opens while he is walking out. Waiting for the 80 steps and then for the talk means
    // the longer of the two decides, however quickly the player reads, and Zunka's answer does not
    // come while he is still on his way.
    c_talk();
    c_wait(80.0);
    c_wait_talk();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* My name's not Zunda!/%", "obj_ch2_scene19a_slash_Step_0_gml_6_0");
    c_talk_wait();
    c_sel(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_imagespeed(0.25);
    // Her steps to the left took her from 529 to 465, and 300 pixels more bring her to 765, past
    // the exit wall's place at 575, before the actors are removed.
    c_walk_wait("r", 10, 30);
    c_terminatekillactors();
}

// ---- The second board ----

void obj_ch2_scene19b::create() {
    con = -1;
    if (!in_chapter() || global.plot >= 110) {
        instance_destroy();
        return;
    }
    // Unlike on the first board, both figures are in view from the start, since the talk begins
    // only when the player walks up to them.
    nisezunka = mansion::figure(258, 166, "spr_cutscene_18_zunka_hoxby_carry_walk_down", true);
    ulwicknpc = mansion::figure(332, 190, "spr_ulwick_walk_down_dw", false);
    // Down to the doorway's floor, so not even the feet slip by under it.
    exitcollider = mansion::wall(575, 200, 2, 3.2);
}

void obj_ch2_scene19b::step() {
    obj_mainchara* p = player();
    // The scene's own x is the line to cross, so moving the object in the room moves the trigger.
    if (con == -1 && p && p->x >= x) {
        take_control();
        begin_queue();
        auto* zf = inst(nisezunka);
        auto* uf = inst(ulwicknpc);
        if (zf && uf) {
            // The figures are hidden, not destroyed: actors take over on the same spots, and the
            // figures are sent ahead to their later places, where show_figures() finds them ready.
            // Their new spots have to match the last walks of queue_entry().
            zf->visible = false;
            uf->visible = false;
            obj_actor* z = actor(1, zf->x, zf->y, "zunka", "spr_cutscene_18_zunka_hoxby_carry_walk_down");
            z->auto_walk = 0;
            actor(2, uf->x, uf->y, "ulwick", "spr_ulwick_walk_down_dw");
            // Where they will wait once the talk is over.
            setxy(*zf, 12, 200);
            zf->sprite_index = spr("spr_cutscene_18_zunka_hoxby_carry_walk_right");
            setxy(*uf, 555, 216);
            uf->sprite_index = spr("spr_ulwick_walk_left_dw");
        }
        queue_entry();
        con = 1;
    }
    if (con == 1) con = 2;
    if (con == 2 && no_box()) {
        // Slot 0 was not filled in this talk and the player was not hidden, so there is no actor
        // to turn back into Vrell as on the first board.
        c_terminatekillactors();
        con = 3;
    }
    if (con == 3 && queue_done()) {
        mansion::show_figures(nisezunka, ulwicknpc);
        con = 0;
    }
    if (con == 20 && no_box()) {
        take_control();
        safe_delete(exitcollider);
        begin_queue();
        mansion::figures_to_actors(nisezunka, ulwicknpc, "spr_cutscene_18_zunka_hoxby_carry_walk_right",
                                   "spr_ulwick_walk_left_dw", 12, 200, 555, 216);
        queue_solved();
        con = 21;
    }
    if (con == 21 && queue_done()) {
        con = 0;
        hand_back(110, 0);
        instance_destroy();
    }
    mansion::figure_depth(nisezunka);
}

void obj_ch2_scene19b::queue_entry() {
    c_msgside("top");
    c_sel(1);
    c_halt();
    c_speaker("ulwick");
    c_msgsetloc(0, "* Ha!^1 Child's play./", "obj_ch2_scene19b_slash_Step_0_gml_1_0");
    c_msgnextloc("* Give me something harder.^1 A puzzle cube the size of a house!/", "obj_ch2_scene19b_slash_Step_0_gml_1_1");
    c_facenext("zunka", "K");
    c_msgnextloc("* Then just tell us the answer./%", "obj_ch2_scene19b_slash_Step_0_gml_1_2");
    c_talk_wait();
    // He stalls a box at a time, talking, then thinking, then talking again.
    static const char* const stall[][3] = {
        {"spr_ulwick_talk_dw", "\\E2* The answer.^1 Yes.^1 The answer is.../%", "obj_ch2_scene19b_slash_Step_0_gml_1_3"},
        {"spr_ulwick_think_dw", "* .../%", "obj_ch2_scene19b_slash_Step_0_gml_1_4"},
        {"spr_ulwick_talk_dw", "* You see,^1 the trick is to.../%", "obj_ch2_scene19b_slash_Step_0_gml_1_5"},
        {"spr_ulwick_think_dw", "* .../%", "obj_ch2_scene19b_slash_Step_0_gml_1_6"},
        {"spr_ulwick_talk_dw", "* Line the shadows up with the lines on the floor!/%", "obj_ch2_scene19b_slash_Step_0_gml_1_7"},
    };
    // Each line is a talk of its own, starting again at box 0, and is waited out before the next
    // turn of the loop. That is what lets the sprite change from talking to thinking between
    // boxes. A row holds the sprite, the text and the text's key.
    for (const auto& b : stall) {
        c_sel(2);
        c_sprite(spr(b[0]));
        c_speaker("ulwick");
        c_msgsetloc(0, b[1], b[2]);
        c_talk_wait();
    }
    c_sel(2);
    c_sprite(spr("spr_ulwick_walk_down_dw"));
    c_speaker("zunka");
    c_msgsetloc(0, "* Okay.^1 Which piece goes first?/", "obj_ch2_scene19b_slash_Step_0_gml_1_8");
    c_facenext("ulwick", "5");
    c_msgnextloc("* Uh.../", "obj_ch2_scene19b_slash_Step_0_gml_1_9");
    c_facenext("zunka", "K");
    c_msgnextloc("* Vrell,^1 just do the puzzle./", "obj_ch2_scene19b_slash_Step_0_gml_1_10");
    c_facenext("ulwick", "0");
    c_msgnextloc("* Give me a moment!/", "obj_ch2_scene19b_slash_Step_0_gml_1_11");
    c_msgnextloc("* Not that Vrell would ever solve it anyway./%", "obj_ch2_scene19b_slash_Step_0_gml_1_12");
    c_talk();
    c_wait_box(5);  // his portrait back as he asks for a moment
    c_sel(2);
    c_sprite(spr("spr_ulwick_mad_dw"));
    c_wait_talk();
    c_sel(1);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_left"));
    c_imagespeed(0.25);
    c_walkdirect(12, 200, 10);
    c_sel(2);
    c_walkdirect(555, 216, 10);
    c_delayfacing(21, "d");
    // Both walks take 10 steps, so after 11 the pair have arrived and Zunka's frames can be
    // stopped. Ulwick's turn at 21 may still be pending then.
    c_wait(11.0);
    c_sel(1);
    c_imagespeed(0);
}

// Uses the second numbering, Zunka in slot 0 and Ulwick in slot 1. He leaves first, 15 pixels for
// 30 steps, which takes him 450 pixels on from 555, so he is gone before Zunka answers him.
void obj_ch2_scene19b::queue_solved() {
    c_msgside("top");
    c_wait(60.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Vrell got it again!/%", "obj_ch2_scene19b_slash_Step_0_gml_2_0");
    c_talk_wait();
    c_sel(1);
    c_sprite(spr("spr_ulwick_shocked_dw"));
    c_emote("!", 30);
    c_wait(30.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* No!^1 Not again!/", "obj_ch2_scene19b_slash_Step_0_gml_3_0");
    c_msgnextloc("* That wasn't fair!/", "obj_ch2_scene19b_slash_Step_0_gml_3_1");
    c_msgnextloc("* That was luck.^1 Trial and error./", "obj_ch2_scene19b_slash_Step_0_gml_3_2");
    c_msgnextloc("* Even a caveman can do trial and error./", "obj_ch2_scene19b_slash_Step_0_gml_3_3");
    c_msgnextloc("* And where are the cavemen now?^1 Extinct!/%", "obj_ch2_scene19b_slash_Step_0_gml_3_4");
    c_talk_wait();
    c_sel(1);
    c_facing("r");
    c_speaker("ulwick");
    c_msgsetloc(0, "* The next one is mine./", "obj_ch2_scene19b_slash_Step_0_gml_4_0");
    c_msgnextloc("* Stay right here until I've solved it!/%", "obj_ch2_scene19b_slash_Step_0_gml_4_1");
    c_talk_wait();
    c_sel(1);
    c_walk_wait("r", 15, 30);
    c_speaker("zunka");
    c_msgsetloc(0, "* Yeah,^1 no./", "obj_ch2_scene19b_slash_Step_0_gml_5_0");
    c_msgnextloc("* We're not waiting that long./%", "obj_ch2_scene19b_slash_Step_0_gml_5_1");
    c_talk_wait();
    c_sel(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_imagespeed(0.25);
    // 900 pixels from her place at 12 carry her across the whole room. The actors are removed
    // after that, and the empty queue lets step() hand back control.
    c_walk_wait("r", 10, 90);
    c_terminatekillactors();
}
