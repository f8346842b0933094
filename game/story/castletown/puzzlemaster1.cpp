/*
 * Runs a character that blocks a passage with a separate wall object, talks, and finally slides
 * away. step() first matches the pose to the writercue flag, then lets leave() take over entirely
 * while con is 5, and otherwise ends a finished conversation and tries lecture(). The lecture is a
 * separate exchange between two party members, triggered by the player's position. Flags record
 * both the lecture and the departure, so neither repeats when the room is entered again.
 */
#include "game/story/castletown/puzzlemaster1.h"

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_npc_puzzlemaster1) {}

obj_npc_puzzlemaster1::obj_npc_puzzlemaster1() { sprite_index = spr("spr_npc_puzzlepiece"); }

void obj_npc_puzzlemaster1::create() {
    obj_interactablesolid::create();
    // Leaving before the wall is made keeps the passage open once the character has gone for good.
    if (flag(puzzlemaster1done) == 1) {
        instance_destroy();
        return;
    }
    image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
    auto* w = eng::instance_create<obj_soliddark>(x + 10, y - 20);
    w->image_yscale = 3;
    // The id is kept because the wall is its own instance: destroying the character would not
    // remove it, so leave() deletes it by this id.
    wall = w->id;
}

void obj_npc_puzzlemaster1::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.msc = 0;
    global.typer = 5;
    global.fc = 0;
    global.interact = interact::scene;
    set_flag(writercue, 0);
    global.msc = 225;
    scr_text(*this, 225);
    myinteract = 3;
    mydialoguer = eng::instance_create<obj_dialoguer>(0, 0)->id;
}

void obj_npc_puzzlemaster1::lecture() {
    obj_mainchara* p = player();
    if (lecturecon == 0) {
        // Starts only with the player at y 270 or above on screen and free to move, so it cannot
        // open over another conversation. Plot 42 or the flag value 3 rules it out for good.
        if (global.plot >= 42 || flag(puzzlelecture) == 3 || !p || p->y > 270 || global.interact != interact::free)
            return;
        lecturecon = 1;
        global.interact = interact::scene;
        scr_speaker("akwen");
        msgsetloc(0, "\\E0* Zunka^1, a moment.&* Not every foe has to be struck down./", "obj_npc_puzzlemaster1_slash_Step_0_line_1_0");
        msgnextloc("\\E2* If an enemy grows TIRED^1, my PACIFY spell puts it to sleep./", "obj_npc_puzzlemaster1_slash_Step_0_line_2_0");
        scr_anyface_next("zunka", 0);
        msgnextloc("\\E0* Yeah^1, yeah. Fight first^1, ask later./", "obj_npc_puzzlemaster1_slash_Step_0_line_3_0");
        scr_anyface_next("akwen", 0);
        msgnextloc("\\E1* ... I'll take that as a yes./%", "obj_npc_puzzlemaster1_slash_Step_0_line_4_0");
        eng::instance_create<obj_dialoguer>(0, 0);
        return;
    }
    // lecturecon moves to 2 so this ending runs once. The plot value is only ever raised: 40
    // becomes 42, while a higher one is kept.
    if (lecturecon == 1 && !eng::exists<obj_dialoguer>()) {
        lecturecon = 2;
        set_flag(puzzlelecture, 3);
        if (global.plot < 42) global.plot = 42;
        global.interact = interact::free;
    }
}

void obj_npc_puzzlemaster1::leave() {
    // The timer stays at 0 until the last box closes, so the wall goes and control is taken in a
    // single step. Clearing myinteract also stops step() from changing the pose during the exit.
    if (leavetimer == 0) {
        if (eng::exists<obj_dialoguer>()) return;
        safe_delete(wall);
        wall = eng::noone;
        myinteract = 0;
        global.interact = interact::scene;
    }
    leavetimer += 1;
    // Thirty steps of 8 pixels carry it 240 pixels to the left before it is removed.
    x -= 8;
    if (leavetimer >= 30) {
        global.facing = 0;
        global.interact = interact::free;
        // create() tests this flag, so it has to be set for the character to stay away on the next
        // visit.
        set_flag(puzzlemaster1done, 1);
        instance_destroy();
    }
}

void obj_npc_puzzlemaster1::step() {
    // Its poses follow the cues in what it says.
    if (myinteract == 3) {
        const double cue = flag(writercue);
        const char* pose = cue == 1 ? "spr_npc_puzzlepiece_shock1" : cue == 2 ? "spr_npc_puzzlepiece_shock2" : "spr_npc_puzzlepiece";
        sprite_index = spr(pose);
        image_speed = cue == 1 ? 0.25 : cue == 2 ? 0.334 : 0.2;
    }
    // Returning here matters: the block below would otherwise see the closed box and free the
    // player while the character is still leaving.
    if (con == 5) {
        leave();
        return;
    }
    if (myinteract == 3 && !eng::exists<obj_dialoguer>()) {
        global.interact = interact::free;
        myinteract = 0;
        sprite_index = spr("spr_npc_puzzlepiece");
        image_speed = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
    lecture();
}
