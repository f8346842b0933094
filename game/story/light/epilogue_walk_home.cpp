/*
 * Runs two linked scenes as state machines: con picks the branch in step, and once a branch has
 * filled the cutscene queue the step waits for queue_done. The first scene plays while global.plot
 * is at least 200 and below 205, and ends by writing 205, which opens the second scene's window of
 * 205 up to 210. The song passes along in the same way: the first scene leaves the looping one in
 * global.currentsong[1], and the second fades that entry before it changes room.
 */
#include "game/story/light/epilogue_walk_home.h"

#include "engine/core/world.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene29) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene30a) { story_scene::fields(f); }

// ---- Outside the library ----

void obj_ch2_scene29::create() {
    con = -1;
    if (global.plot < 200 || global.plot >= 205) {
        instance_destroy();
        return;
    }
    scr_losechar();
    drop_followers();
}

// The branches are separate ifs, so the first call runs from con -1 through 1 to 2 and fills the
// whole queue in a single step.
void obj_ch2_scene29::step() {
    if (con == -1) {
        global.interact = interact::scene;
        global.facing = 0;
        snd_free_all();
        obj_mainchara* p = eng::find<obj_mainchara>();
        if (p) {
            p->x = 1007;
            p->y = 100;
        }
        scr_getchar(2);
        // Without a player the follower is skipped, but the queue is still filled and played.
        if (p) scr_makecaterpillar(p->x - 40, p->y, 2, 0);
        begin_queue();
        cast_party();
        c_sel(zu);
        c_setxy(958, 69);
        c_sprite(spr("spr_zunka_walk_right_lw"));
        con = 1;
    }
    if (con == 1) {
        global.interact = interact::scene;
        con = 2;
        c_sel(0);
        // The actor starts at y 80 and walks down 20 times 1, which ends at y 100, the spot the
        // player was given above. It isn't moved again, so the handover at the end of the queue
        // causes no jump.
        c_setxy(1007, 80);
        c_walk("d", 1, 20);
        c_wait(40.0);
        c_speaker("zunka");
        c_msgsetloc(0, "* There you are.^1 It got late,^1 huh./%", "obj_ch2_scene29_slash_Step_0_gml_10_0");
        c_talk_wait();
        c_wait(30.0);
        c_msgsetloc(0, "* You should head home./%", "obj_ch2_scene29_slash_Step_0_gml_11_0");
        c_talk_wait();
        c_wait(30.0);
        c_sel(zu);
        c_walkdirect_wait(979, 94, 15);
        c_facing("r");
        c_msgsetloc(0, "* ...Alone?^1 In the dark?/%", "obj_ch2_scene29_slash_Step_0_gml_12_0");
        c_talk_wait();
        c_wait(30.0);
        c_msgsetloc(0, "* Nah.^1 Bad idea./%", "obj_ch2_scene29_slash_Step_0_gml_13_0");
        c_talk_wait();
        c_walkdirect_wait(1033, 94, 20);
        c_facing("l");
        c_msgsetloc(0, "* I'll walk you./%", "obj_ch2_scene29_slash_Step_0_gml_14_0");
        c_talk_wait();
        c_facing("d");
        c_msgsetloc(0, "* C'mon.^1 Let's go./%", "obj_ch2_scene29_slash_Step_0_gml_15_0");
        c_talk_wait();
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 2 && queue_done()) {
        global.interact = interact::free;
        con = 0;
        global.currentsong[0] = snd_init("town.ogg");
        global.currentsong[1] = mus_loop(global.currentsong[0]);
        if (obj_mainchara* p = eng::find<obj_mainchara>()) p->visible = true;
        global.facing = 0;
        global.plot = 205;
        instance_destroy();
    }
}

// ---- At the house's front door ----

void obj_ch2_scene30a::create() {
    con = -1;
    // Made before the plot test, so the door is there even when the scene removes itself. The
    // house top below is made only inside the window.
    obj_marker* door = scr_marker(153, 141, spr("spr_ylvhouse_frontdoor"));
    scr_depth(*door);
    ylvanedoor = door->id;
    if (global.plot >= 210 || global.plot < 205) {
        instance_destroy();
        return;
    }
    // While the window is open the house is entered only through the scene.
    ow::destroy_all("obj_doorX_musfade");
    obj_marker* top = scr_marker(40, 20, spr("spr_ylvhouse_top"));
    scr_depth(*top);
    housetop = top->id;
}

void obj_ch2_scene30a::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // Both x bounds are exclusive, and the player must be above this object's y. Setting y + 1
    // below puts the player back outside the zone, so declining doesn't start the question again
    // at once.
    if (p && p->x > 140 && p->x < 200 && p->y < y && con == -1 && cantrigger) {
        con = 1;
        cantrigger = false;
        global.interact = interact::scene;
        global.facing = 0;
        p->y = y + 1;
        global.msc = 1059;
        scr_text(*this, 1059);
        d_make();
    }
    // The declined case: once the box has closed, con and cantrigger return to their starting
    // values and the player can walk up and be asked again.
    if (con == 6 && no_box()) {
        con = -1;
        global.interact = interact::free;
        global.facing = 0;
        cantrigger = true;
    }
    if (con == 5) {
        con = 10;
        begin_queue();
        cast_party();
        // Ylvane waits hidden and off screen until queue_goodbye places her. Her id is kept
        // because the later fade names an instance and not an actor slot.
        obj_actor& yl = add_actor(3, -200, -200, "ylvane");
        yl.sprite_index = spr("spr_ylvane_dt");
        yl_actor = yl.id;
        c_sel(3);
        c_visible(0);
        con = 2;
        mus_volume(global.currentsong[1], 0, 60);
        queue_goodbye();
    }
    if (con == 2 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        con = 0;
        if (p) p->visible = true;
        eng::world().goto_room(ow::room_index_by_name("room_ylvhouse"));
        instance_destroy();
    }
}

// Only records commands; they play over later steps. Each c_sel holds until the next one, so
// moving a line can hand its walk or sprite to another actor.
void obj_ch2_scene30a::queue_goodbye() {
    c_speaker("zunka");
    c_msgsetloc(0, "* Here we are./%", "obj_ch2_scene30a_slash_Step_0_gml_10_0");
    c_talk_wait();
    c_msgside("top");
    c_sel(0);
    // This walk doesn't hold the queue, while Zunka's does; both take 30, so the two arrive
    // together.
    c_walkdirect(140, 200, 30);
    c_sel(zu);
    c_walkdirect_wait(179, 195, 30);
    c_facing("l");
    c_sel(0);
    c_facing("r");
    c_msgsetloc(0, "* Well.^1 See you tomorrow./%", "obj_ch2_scene30a_slash_Step_0_gml_11_0");
    c_talk_wait();
    c_sel(zu);
    c_facing("zunkaunhappy");
    c_walk("r", 1, 60);
    c_wait(60.0);
    c_soundplay("snd_dooropen");
    c_var_instance(ylvanedoor, "visible", false);
    c_sel(3);
    c_setxy(157, 142);
    c_visible(1);
    c_speaker("ylvane");
    c_msgsetloc(0, "* Vrell?^1 Back from studying?/%", "obj_ch2_scene30a_slash_Step_0_gml_12_0");
    c_talk_wait();
    c_sel(0);
    c_facing("u");
    c_sel(3);
    c_emote("!", 30);
    c_sel(zu);
    c_emote("!", 30);
    c_wait(30.0);
    c_speaker("ylvane");
    c_msgsetloc(0, "* Oh!^1 Is this your friend?/%", "obj_ch2_scene30a_slash_Step_0_gml_13_0");
    c_talk_wait();
    c_msgsetloc(0, "* Come in,^1 come in!^1 Don't be shy./%", "obj_ch2_scene30a_slash_Step_0_gml_13_1");
    c_talk_wait();
    // Zunka looks for a way out, one side and then the other.
    c_sel(zu);
    // Four turns of 12 hold the queue for 48 before Zunka speaks.
    for (const char* side : {"l", "r", "l", "r"}) {
        c_facing(side);
        c_wait(12.0);
    }
    c_speaker("zunka");
    c_msgsetloc(0, "* (I should really get going.)/%", "obj_ch2_scene30a_slash_Step_0_gml_14_0");
    c_talk_wait();
    c_speaker("ylvane");
    c_msgsetloc(0, "* I was just about to bake a pie./%", "obj_ch2_scene30a_slash_Step_0_gml_15_0");
    c_talk_wait();
    c_msgsetloc(0, "* You'll stay for a slice,^1 won't you?/%", "obj_ch2_scene30a_slash_Step_0_gml_15_1");
    c_talk_wait();
    c_speaker("zunka");
    c_msgsetloc(0, "* (...I guess I can stay a bit.)/%", "obj_ch2_scene30a_slash_Step_0_gml_16_0");
    c_talk_wait();
    c_var_instance(housetop, "depth", 110.0);
    c_sel(3);
    c_walk("u", 1, 40);
    // The fade takes 30 and her walk 40, so she is gone from view before she stops.
    c_var_lerp_instance(yl_actor, "image_alpha", 1.0, 0, 30);
    c_sel(0);
    c_walkdirect(155, 142, 100);
    c_sel(zu);
    c_walkdirect(160, 142, 100);
    // The walks last 100. The screen fade starts after 80, so both are still moving for its first
    // 20, and the room changes only after the full fade.
    c_wait(80.0);
    c_fadeout(60);
    c_wait(60.0);
    c_actortovrell();
    c_terminatekillactors();
}
