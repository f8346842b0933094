/*
 * Draws a character from separate body, face and hat sprites and runs its conversation. Talking
 * loads text 1105, opens an obj_dialoguer and sets myinteract to 3; step() waits until no
 * dialoguer exists, then frees the player and puts myinteract back to 0. draw() reads that same
 * field to choose between a still picture and a moving one, and the writercue flag switches the
 * moving one to a shaken look.
 */
#include "game/story/castletown/obj_npc_puzzlemaster.h"

#include <cmath>

#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "engine/core/world.h"

VEL_REGISTER(obj_npc_puzzlemaster2) {}

namespace {
// Face and beanies take the type's colour: red, orange, yellow, purple.
constexpr double tints[4] = {255, 4235519, 65535, 8388736};
// Where each beanie sits: on top of the face, left, right.
constexpr double beanie_at[3][2] = {{24, -2}, {2, -8}, {44, -8}};
}  // namespace

void obj_npc_puzzlemaster2::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
    type = 0;
    beanie = {0, 0, 0};
    // A hat is drawn only where its entry is exactly 1, so in the dojo just the top one shows and
    // elsewhere none does.
    if (in_room("room_dw_castle_dojo")) beanie[0] = 1;
}

// Undoes the image_speed of 0.2 set by user_event() once the conversation is over.
void obj_npc_puzzlemaster2::begin_step() {
    if (myinteract == 0) {
        image_index = 0;
        image_speed = 0;
    }
}

void obj_npc_puzzlemaster2::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.typer = 5;
    global.fc = 0;
    global.interact = interact::scene;
    image_speed = 0.2;
    // Cleared before the text loads, so a cue left by an earlier conversation cannot start this
    // one in the shaken look.
    global.flag[writercue] = 0;
    global.msc = 1105;
    scr_text(*this, 1105);
    myinteract = 3;
    auto* d = eng::instance_create<obj_dialoguer>(0, 0);
    d->side = in_room("room_dw_castle_dojo") ? 1 : 0;
    mydialoguer = d->id;
    talked += 1;
}

void obj_npc_puzzlemaster2::step() {
    // Looks for any dialoguer in the world, not just the one held in mydialoguer, so control
    // returns only when no box is open.
    if (myinteract == 3 && !eng::exists<obj_dialoguer>()) {
        global.interact = interact::free;
        myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
}

void obj_npc_puzzlemaster2::draw() {
    const int t = int(type);
    // A type outside 0 to 3 takes the first tint, which keeps the table read in bounds: type 2
    // gives 65535, type 7 gives 255.
    const double tint = tints[t >= 0 && t < 4 ? t : 0];
    const int body = spr("spr_puzzlemaster_body"), face = spr("spr_puzzlemaster_face0"),
              shocked = spr("spr_puzzlemaster_face1"), hat = spr("spr_puzzlemaster_beanie");
    if (myinteract != 3) {
        // Resetting the phase while idle makes every conversation start its bobbing from the
        // resting position.
        siner = 0;
        eng::draw_sprite_ext(body, t, x, y, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(face, t, x + 24, y + 16, 2, 2, 0, eng::Color(tint), 1);
        for (int b = 0; b < 3; ++b)
            if (beanie[b] == 1)
                eng::draw_sprite_ext(hat, t, x + beanie_at[b][0], y + beanie_at[b][1], 2, 2, 0, eng::Color(tint), 1);
        return;
    }
    siner += 1;
    // One swing of s4 lasts about 25 frames (8 pi) and one of s8 about 50, so the sideways sway
    // runs at half the pace of the bob.
    const double s4 = std::sin(siner / 4), s8 = std::sin(siner / 8);
    if (global.flag[writercue] == 1) {
        eng::draw_sprite_ext(body, t, x, y, 2, 2, 0, eng::c_white, 1);
        // The plain sine of siner repeats about every 6 frames, which reads as a one-pixel
        // tremble. The face loses its tint here, and the hats jump 10 pixels up.
        eng::draw_sprite_ext(shocked, t, x + 24 + std::sin(siner), y + 16, 2, 2, 0, eng::c_white, 1);
        for (int b = 0; b < 3; ++b)
            if (beanie[b] == 1)
                eng::draw_sprite_ext(hat, t, x + beanie_at[b][0], y + beanie_at[b][1] - 10 + std::sin(siner), 2, 2,
                                     0, eng::Color(tint), 1);
        return;
    }
    // Body, face and hats move against each other. At s4 = 1 the body is 3 pixels higher and
    // stretched to 2.1, the face 2 pixels lower and the hats 4 pixels higher.
    eng::draw_sprite_ext(body, t, x, y - 3 * s4, 2, 2 + 0.1 * s4, 0, eng::c_white, 1);
    eng::draw_sprite_ext(face, t, x + 24 + 4 * s8, y + 16 + 2 * s4, 2, 2, 0, eng::Color(tint), 1);
    for (int b = 0; b < 3; ++b)
        if (beanie[b] == 1)
            eng::draw_sprite_ext(hat, t, x + beanie_at[b][0] + s8, y + beanie_at[b][1] - 4 * s4, 2, 2, 0,
                                 eng::Color(tint), 1);
}
