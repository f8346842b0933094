/*
 * Runs a cutscene as a state machine on `con`: a black cover and a wait, dialogue that presses of
 * right can cut short, a door sound, a last dialogue and a fade. `step_closer` parks the scene in
 * state -10, with the next text in `global.msc` and the state to resume in `remcon`; `step` then
 * walks the player and reopens the box.
 */
#include "game/story/altroute/hospital_night.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene_hospital_sideb) { story_scene::fields(f); }

using namespace velflags;

void obj_ch2_scene_hospital_sideb::create() {
    if (flag(sidebprogress) != 19 || !in_chapter()) {
        instance_destroy();
        return;
    }
    global.flag[hospitalsidebstage] = 0;
    global.flag[writercue] = 0;
    obj_marker* b = scr_marker(-10, -10, spr("spr_pxwhite"));
    b->image_blend = eng::c_black;
    // The marker starts at -10, so the extra 20 leaves a margin of 10 on both sides: with a
    // one-pixel sprite and a room 640 wide, 660 reaches from -10 to 650.
    const double cover = std::max(eng::world().room_width(), eng::world().room_height()) + 20;
    b->image_xscale = b->image_yscale = cover;
    b->depth = 500;
    blackscreen = b->id;
    con = 1;
}

void obj_ch2_scene_hospital_sideb::open(double msc) {
    global.msc = msc;
    scr_text(*this, msc);
    d_make();
}

// A press of right while she is still talking: the text stops, Vrell walks closer, and what she
// says next depends on how near he has come.
void obj_ch2_scene_hospital_sideb::step_closer() {
    if (!eng::exists<obj_dialoguer>() || !right_p()) return;
    const double n = scr_getmsgno();
    // 1217 also opens by itself when the earlier text runs out, with the stage still at 0 or 1.
    // The third step asks for stage 2, so it can only follow the second.
    const double stage = flag(hospitalsidebstage);
    if (global.msc == 1215 && n < 11) {
        remcon = 4;
        global.msc = 1216;
        // The starting count sets the length of the walk, which ends at 60: 0 gives 60 frames and
        // 51 units to the right, 50 gives 10 frames and 8.5, -30 gives 90 frames and 76.5.
        steptimer = 0;
        global.flag[hospitalsidebstage] = 1;
    } else if (global.msc == 1216 && n < 5) {
        remcon = 5;
        global.msc = 1217;
        steptimer = 50;
        global.flag[hospitalsidebstage] = 2;
    } else if (global.msc == 1217 && stage == 2 && n < 5) {
        remcon = 5;
        global.msc = 1218;
        steptimer = -30;
        global.flag[hospitalsidebstage] = 3;
    } else {
        return;
    }
    ow::sound("snd_step1");
    ow::sound("snd_step2");
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    maked = 1;
    con = -10;
}

void obj_ch2_scene_hospital_sideb::step() {
    const bool box = eng::exists<obj_dialoguer>();
    if (con == 1) {
        if (eng::Instance* b = inst(blackscreen)) b->depth = 500;
        timer = 0;
        global.interact = interact::scene;
        con = 2;
    }
    if (con == 2) {
        global.interact = interact::scene;
        if (++timer >= 120) con = 3;
    }
    if (con == 3) {
        open(1215);
        mus_loop_ext(global.currentsong[0] = snd_init("flashback_excerpt.ogg"), 1, 0.95);
        con = 4;
        // `box` was read before the dialogue opened, so falling through would take it as closed
        // and replace 1215 with 1217 at once.
        return;
    }
    if (con == 4 || con == 5) step_closer();
    if (con == -10) {
        global.facing = 1;
        if (obj_mainchara* p = player()) {
            p->x += altroute::kStepDx;
            p->y += altroute::kStepDy;
        }
        if (++steptimer >= altroute::kStepEnd) {
            con = remcon;
            // `timer` may still hold 120 from the opening wait; without this reset, state 5 would
            // miss the door sound at 1 and end as soon as the box closed.
            timer = 0;
            if (maked == 1) {
                maked = 0;
                open(global.msc);
            }
        }
        return;
    }
    if (con == 4 && !box) {
        open(1217);
        timer = 0;
        con = 5;
        return;
    }
    if (con == 5) {
        if (flag(writercue) == 1) {
            snd_free_all();
            scr_writer_setshake(1);
        } else {
            scr_writer_setshake(0);
        }
        if (!box) {
            ++timer;
            if (timer == 1) ow::sound("snd_doorclose");
            if (timer >= 90) con = 6;
        }
        return;
    }
    if (con == 6 && !box) {
        open(1219);
        con = 7;
        timer = 0;
        return;
    }
    if (con == 7 && !box) {
        // 25 frames of 0.04 use up an alpha of 1, so the cover is gone before the 30th frame ends
        // the state.
        if (eng::Instance* b = inst(blackscreen)) b->image_alpha -= 0.04;
        if (++timer >= 30) con = 8;
        return;
    }
    if (con == 8) {
        global.interact = interact::free;
        snd_free_all();
        global.flag[sidebprogress] = 20;
        instance_destroy();
    }
}
