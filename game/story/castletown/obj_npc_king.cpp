/*
 * Runs a seated character whose pose and glide are steered by global.flag[writercue], a cue shared
 * with the dialogue. Talking to him picks a line from the plot value, the recruit count and two
 * flags, opens a dialogue box and sets myinteract to 3. Each step applies the current cue first
 * and then runs the release check. Cue 3 sends him right and upward to drink, and other cues bring
 * him back to startx and starty, which create() records before he moves.
 */
#include "game/story/castletown/obj_npc_king.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/items/recruit_count.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/story/castletown/town_rooms.h"

VEL_REGISTER(obj_npc_king) {}

namespace {
// Cue 3 stops driving him once x reaches drink_x, while far_x is the hard limit that no frame's
// motion may pass.
constexpr double drink_x = 1380, far_x = 1455;
}

void obj_npc_king::create() {
    obj_interactablesolid::create();
    image_index = 0;
    image_speed = 0;
    depth = 600000;
    global.flag[writercue] = 0;
    startx = x;
    starty = y;
    sprite_index = spr("spr_king_sulk");
    // He sits where he sits: the party walks up to him, not over him.
    scr_create_hitbox_solid(*this);
}

void obj_npc_king::follow_cue() {
    const double cue = global.flag[writercue];
    const char* poses[4] = {"spr_king_sulk", "spr_king_sulk_left", "spr_king_sulk_right", "spr_king_sulk_drink"};
    // A cue outside 0 to 3 keeps the last pose and frame speed, and the test also bounds the array
    // index.
    if (cue >= 0 && cue <= 3) {
        const int s = spr(poses[int(cue)]);
        if (sprite_index != s) {
            // The frame resets only when the sprite changes; resetting it each step would hold the
            // drinking animation on its first frame.
            sprite_index = s;
            image_index = 0;
        }
        image_speed = cue == 3 ? 0.2 : 0;
    }
    // The speed is read back each step, so it builds up: from rest, cue 3 gives 3, then 4, then 5.
    // On the way home it drops by 1 per step, so leftover rightward speed has to run out before he
    // turns back.
    double h = hspeed();
    if (cue == 3) {
        if (x < drink_x) {
            h = h < 3 ? 3 : h + 1;
            // The test comes before the move, so the climb in steps of 4 ends 64 above starty, not
            // 60: at exactly 60 it still passes once more.
            if (y >= starty - 60) y -= 4;
        } else {
            h = 0;
        }
    } else if (x > startx) {
        if (y < starty) y = std::min(starty, y + 4);
        h -= 1;
    } else {
        h = 0;
    }
    // Where this frame's motion would carry him past the far wall, he stops at it.
    if (x + h > far_x) h = far_x - x;
    set_hspeed(h);
}

void obj_npc_king::step() {
    follow_cue();
    release_when_box_gone();
}

void obj_npc_king::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.interact = interact::scene;
    image_speed = 0.2;
    global.typer = 5;
    global.fc = 0;
    scr_speaker("king");
    // This line stays in slot 0 unless a branch below replaces it, for example when he is talked
    // to again before plot 200.
    msgsetloc(0, "* ... go away.^1 I'm not talking to you./%", "obj_npc_king_slash_Other_10_gml_5_0");
    const bool after = global.plot >= 200;
    const double recruits = scr_get_total_recruits(2);
    if (talked == 0) {
        if (!after && global.flag[kingtalk] == 0) {
            // The flag outlives this instance while talked starts again at 0, so the flag is what
            // keeps text 1012 from playing again.
            global.flag[kingtalk] = 1;
            global.msc = 1012;
            scr_text(*this, 1012);
        } else if (after && global.flag[kingvisit] == 0) {
            if (recruits >= 9) {
                // The queen's visit takes over from here; control stays with it.
                eng::instance_create<obj_ch2_room_dungeon_2f_ee>(0, 0);
                // Returning here skips the box and myinteract = 3, and leaves global.interact at
                // scene. With 9 recruits this path runs; with 8 he taunts the player instead.
                talked += 1;
                return;
            }
            msgsetloc(0, "* Well,^1 well.^1 The hero returns./", "obj_npc_king_slash_Other_10_gml_10_0");
            msgnextloc("* And where are all your little friends?/", "obj_npc_king_slash_Other_10_gml_10_1");
            msgnextloc("* Left them behind,^1 did you?^1 Just like me./%", "obj_npc_king_slash_Other_10_gml_10_2");
        }
    } else if (after && recruits < 9) {
        msgsetloc(0, "* Shoo./%", "obj_npc_king_slash_Other_10_gml_15_0");
    }
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    talked += 1;
}
