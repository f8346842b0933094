/*
 * Dresses a figure for its room at creation, then opens its talks and moves it in time with the
 * text. The dark-zone setting decides which sets of looks and lines are tried. A talk leaves its
 * animation speed in remanimspeed, and begin_step plays that speed while the writer is busy and
 * stops it when the writer halts. Child classes can open a further box through follow_up_talk,
 * which uses the same fields but skips the room lines.
 */
#include "game/content/npc/obj_npc_room.h"

#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/content/npc/talk_kit.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_room) {}

// Until a rule or a creator gives it a look, a plain figure the player can find.
obj_npc_room::obj_npc_room() {
    sprite_index = npc::spr("spr_npc_room_default");
    blocks_player = true;
}

void obj_npc_room::create() {
    myinteract = 0;
    talked = 0;
    image_speed = 0;
    depthcancel = 0;
    normalanim = 1;
    remanimspeed = 0;
    extflag = 0;
    jpspecial = 0;
    if (global.darkzone == 1) {
        image_xscale = 2;
        image_yscale = 2;
        npc_room_looks_castletown(*this);
        // An earlier set of looks may have destroyed the instance, so each further set runs only
        // while it is alive.
        if (is_alive()) npc_room_looks_cyberfield(*this);
        if (is_alive()) npc_room_looks_city(*this);
        if (is_alive()) npc_room_looks_mansion(*this);
        if (!is_alive()) return;
    } else {
        npc_room_looks_lightworld(*this);
        if (!is_alive()) return;
    }
    // A look rule that sets its own depth must also set depthcancel to 1, or this call runs after
    // it.
    if (depthcancel != 1) scr_depth(*this);
}

void obj_npc_room::begin_step() {
    obj_writer* w = eng::find<obj_writer>();
    if (normalanim == 1) {
        if (myinteract > 0) {
            // With a talk active but no writer present, the current frame and speed are left
            // alone.
            if (w) {
                if (w->halt > 0) {
                    image_speed = 0;
                    image_index = 0;
                } else {
                    image_speed = remanimspeed;
                }
            }
        } else {
            image_index = 0;
            image_speed = 0;
        }
    } else if (normalanim == 3) {
        // This mode keeps moving outside talks and runs at half speed while text types: 0.2 drops
        // to 0.1 until the writer halts.
        if (myinteract > 0 && w)
            image_speed = w->halt > 0 ? remanimspeed : remanimspeed / 2;
        else
            image_speed = remanimspeed;
    } else if (normalanim == 4) {
        image_index = 0;
        image_speed = 0;
    }
}

void obj_npc_room::talk() {
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    image_speed = 0.2;
    msgsetloc(0, "* Nice day, isn't it?/%", "obj_npc_room_slash_Other_10_line_1_0");
    if (global.darkzone != 1)
        npc_room_lines_lightworld(*this);
    else
        npc_room_lines_castletown(*this) || npc_room_lines_cyberfield(*this) ||
            npc_room_lines_city(*this) || npc_room_lines_mansion(*this);
    remanimspeed = image_speed;
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    // The box may not exist, so the lookup is checked before jpspecial is passed on.
    if (auto* d = eng::get<obj_dialoguer>(int(mydialoguer))) d->jpspecial = jpspecial;
    talked += 1;
}

void obj_npc_room::follow_up_talk(double id) {
    global.typer = 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    image_speed = 0.2;
    global.msc = id;
    scr_text(*this, id);
    remanimspeed = 0.2;
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    talked += 1;
}

void obj_npc_room::user_event(int n) {
    if (n == uev::interactable::talk) talk();
}
