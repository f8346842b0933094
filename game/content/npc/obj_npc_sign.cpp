/*
 * Runs a solid sign or prop: create picks its look and sorts its depth, talk collects the lines
 * and opens the box, and step gives control back once no box is open. The line functions steer the
 * end of a talk through their SignEnd result and through skip. While setdepth is 1 the depth is
 * sorted again in every begin_step, with depthbonus added.
 */
#include "game/content/npc/obj_npc_sign.h"

#include "engine/core/world.h"
#include "game/content/npc/looks_darkworld.h"
#include "game/content/npc/talk_kit.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/camera.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_sign) {}

// Until a rule or a creator gives it a look, a plain post the player can find.
obj_npc_sign::obj_npc_sign() {
    sprite_index = npc::spr("spr_npc_sign_default");
    blocks_player = true;
}

void obj_npc_sign::create() {
    myinteract = 0;
    mydialoguer = 0;
    read = 0;
    // Set before the looks functions run, so that they can change setdepth and depthbonus and have
    // the sort below respect it.
    setdepth = 1;
    depthbonus = 0;
    skip = 0;
    extflag = 0;
    image_speed = 0;
    if (global.darkzone == 1) scr_darksize(*this);
    npc_sign_looks_lightworld(*this);
    if (is_alive()) npc_sign_looks_darkworld(*this);
    if (!is_alive()) return;
    if (setdepth == 1) {
        scr_depth(*this);
        depth += depthbonus;
    }
}

void obj_npc_sign::begin_step() {
    if (setdepth == 1) {
        scr_depth(*this);
        depth += depthbonus;
    }
}

void obj_npc_sign::step() {
    // Any box holds the talk: one a block opened another way, or a scene's.
    if (myinteract == 3 && skip == 0 && !d_ex()) {
        global.interact = interact::free;
        myinteract = 0;
        npc::player_onebuffer(5);
    }
    if (npc::looks(*this, "spr_alley_boxes") && global.plot >= 75)
        sprite_index = npc::spr("spr_alley_boxes_fewer");
}

void obj_npc_sign::talk() {
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    msgsetloc(0, "* (The symbols on it can't be read.^1 Or the handwriting is just bad.)/%",
              "obj_npc_sign_slash_Other_10_line_1_0");
    const SignEnd end = global.darkzone == 1 ? npc_sign_lines_darkworld(*this)
                                             : npc_sign_lines_lightworld(*this);
    // After a handover the sign may already be destroyed, so nothing below may touch it. Control
    // stays in the scene state for the receiver to release.
    if (end == SignEnd::handover) return;
    read += 1;
    myinteract = 3;
    if (skip == 0) {
        mydialoguer = ow_open_dialogue();
    } else {
        global.interact = interact::free;
        myinteract = 0;
        npc::player_onebuffer(5);
    }
    // skip lasts for one talk; the next one opens a box unless its block sets it again.
    skip = 0;
}

void obj_npc_sign::user_event(int n) {
    if (n == uev::interactable::talk) talk();
}
