// The second mouse room on the alternate route: instead of looking at the wall with Vrell,
// Ivrana asks how to solve it, and each "Proceed" walks the two of them 80 pixels closer to the
// lightning. After the fifth, a blackout; when it lifts the puzzle is ice and she tells herself
// she only did what she was told. Any other answer loses the route and gives the plain puzzle
// back from where they stand.
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scene_functions.h"
#include "game/fx/city_props.h"
#include "game/fx/forcefield.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/musicers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/puzzles/mice/rotation.h"
#include "game/save/save_slot.h"
#include "game/screen/scene_calls.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/city_kit.h"
#include "game/text/dialogue_table.h"
#include "game/util/helpers.h"

using namespace velflags;

namespace {
// Looked up afresh at each use; the result is null when there is no follower, so callers test it
// before touching it.
obj_caterpillarchara* route_follower() { return eng::find<obj_caterpillarchara>(); }

// Callers change icon only after asking, so the state that put the question does not run again on
// the next frame.
void ask(eng::Instance& self, double id) {
    global.msc = id;
    scr_text(self, id);
    open_box();
}

// The question each step ends on, by the step's state.
double question_after(double icon) {
    // Called before icon is raised, so it sees the even number of the step just walked: 4 gives
    // 1224, and the final return serves icon 10.
    if (icon == 4) return 1224;
    if (icon == 6) return 1226;
    if (icon == 8) return 1228;
    return 1230;
}
}  // namespace

// A state machine on icon, called once a frame. Even numbers from 4 to 10 each walk one step and
// leave an odd number behind; nothing here handles 3, 5, 7, 9 or 11, so the scene rests there
// until icon is set from elsewhere.
void obj_controller_city_mice2::route_scene() {
    take_control_on_entering();
    if (icon == 1) {
        // Parks icon on a number no branch tests, so the commands below are queued once and not
        // again on every frame.
        icon = -9999;
        c_pannable(1);
        c_pan(320, 0, 25);
        c_sel(vr);
        // This walk of 48 frames spans the other actor's two legs of 32 and 16, so both arrive
        // together.
        c_walkdirect(410, 240, 48);
        c_sel(iv);
        c_autofacing(0);
        c_facing("r");
        c_walkdirect_wait(424, 282, 32);
        c_walkdirect_wait(484, 222, 16);
        c_facing("r");
        c_wait(30.0);
        c_pannable(0);
        c_sel(vr);
        c_facing("r");
        c_actortovrell();
        c_actortocaterpillar();
        // The queue itself moves icon on to 2. One more command follows this one, which is why
        // state 2 also asks queue_done().
        c_var_instance(id, "icon", 2);
        c_terminatekillactors();
    }
    if (icon == 2 && queue_done()) {
        auto* f = eng::instance_create<obj_forcefield>(40, 280);
        f->image_xscale = 2;
        f->image_yscale = 6;
        f->skip = 1;
        f->stayVisible = 0;
        if (obj_caterpillarchara* c = route_follower()) {
            // The same point where her walk ended, so she doesn't jump when the follower takes
            // over from the actor.
            c->x = 484;
            c->y = 222;
            scr_caterpillar_interpolate(*c);
        }
        ask(*this, 1205);
        icon = 3;
        // route_step_forward() counts from 1 and relies on finding timer at 0 when it starts.
        timer = 0;
    }
    if ((icon == 4 || icon == 6 || icon == 8 || icon == 10) && !d_ex()) route_step_forward();
    if (icon == 12 && !d_ex()) route_blackout();
    // route_blackout() can set 13 earlier in this same call, so the d_ex() test is what holds the
    // ending back until its lines are over.
    if (icon == 13 && !d_ex()) {
        ow::sound("snd_sparkle_glock");
        snd_free_all();
        victory = 2;
        // The flags and the plot number are set before scr_tempsave(), so that the save includes
        // them; control is given back after it.
        global.flag[sidebprogress] = 5;
        global.flag[mice2solved] = 1;
        global.plot = 77;
        scr_tempsave();
        global.flag[menulock] = 0;
        global.interact = interact::free;
    }
    route_hand_over();
}

// One step forward, timed by timer over 50 frames. A marker walks in place of the hidden follower,
// who is moved to its spot and shown again before the next question.
void obj_controller_city_mice2::route_step_forward() {
    timer += 1;
    obj_mainchara* p = player();
    obj_caterpillarchara* f = route_follower();
    const bool last = icon == 10;
    if (timer == 1) {
        ow::mus_volume(global.currentsong[1], 0, 30);
        if (p) {
            p->fun = 1;
            p->image_speed = 0.25;
            // The last step goes to a fixed x instead of 80 further, so it ends in the same place
            // wherever the walk began.
            scr_move_to_point_over_time(*p, last ? 716 : p->x + 80, p->y, 40);
        }
        if (f) {
            f->visible = false;
            ivranamarker = scr_dark_marker(f->x, f->y, f->sprite_index)->id;
        }
    }
    // Fetched by id each frame, since the marker outlives the call that made it; the steps below
    // are skipped if there is none.
    eng::Instance* m = inst(ivranamarker);
    if (timer == 5 && m) {
        m->image_speed = 0.25;
        // Begun at 5 and lasting 30 frames, this ends at 35, where the walking frames stop.
        // Counted from 484, three steps of 80 reach 724, so the last one to 760 is only 36 long.
        scr_move_to_point_over_time(*m, last ? 760 : m->x + 80, m->y, 30);
    }
    if (timer == 35 && m) {
        m->image_speed = 0;
        m->image_index = 0;
    }
    // The player's slide began at 1 and took 40 frames, so it is over by now.
    if (timer == 41 && p) {
        p->fun = 0;
        p->image_speed = 0;
        p->image_index = 0;
    }
    if (timer == 42 && f && m) {
        // The follower is moved while still hidden, and shown at 49 as the marker goes, so the
        // exchange can't be seen.
        f->x = m->x;
        f->y = m->y;
        scr_caterpillar_interpolate(*f);
        scr_caterpillar_facing_single(f->name, "l");
    }
    if (timer == 49) {
        if (f) f->visible = true;
        safe_delete(ivranamarker);
    }
    if (timer == 50) {
        ask(*this, question_after(icon));
        icon += 1;
        timer = 0;
    }
}

// Expects timer at 0 on its first call, as route_step_forward() leaves it; otherwise the fade
// would never be made.
void obj_controller_city_mice2::route_blackout() {
    if (timer == 0) {
        auto* out = eng::instance_create<obj_fadeout>(0, 0);
        out->depth = 100;
        fadeout = out->id;
    }
    timer += 1;
    // The whole room changes in this one frame, halfway between the start of the fade at 0 and its
    // removal at 90.
    if (timer == 45) {
        obj_mainchara* p = player();
        if (p) scr_pan_to_obj(*p, 1);
        ow::sound("snd_icespell");
        eng::with<obj_mice2_switch>([](obj_mice2_switch& s) {
            s.depth = 600000;
            scr_createFrozen(s, 0);
        });
        eng::with<obj_rotationController_track>([](obj_rotationController_track& l) { scr_createFrozen(l, 1); });
        eng::with<obj_forcefield>([](obj_forcefield& ff) { ff.instance_destroy(); });
        if (p) {
            p->x = 708;
            p->y = 258;
        }
        if (obj_caterpillarchara* f = route_follower()) {
            f->x = 760;
            f->y = 240;
            scr_caterpillar_interpolate(*f);
        }
    }
    if (timer == 90) {
        // The new fade is made in the frame the old one goes, so no frame passes without either.
        fadein = eng::instance_create<obj_fadein>(0, 0)->id;
        safe_delete(fadeout);
    }
    if (timer == 140) {
        city_say({{"ivrana", "B", "* (Did I... do that?)", "obj_controller_city_mice2_route_0"},
                  {"ivrana", "B", "* (No... I only listened to what Vrell told me.)", "obj_controller_city_mice2_route_1"},
                  {"ivrana", "8", "* (And before I knew it^1, the puzzle was finished.)", "obj_controller_city_mice2_route_2"},
                  {"ivrana", "B", "* (...)", "obj_controller_city_mice2_route_3"},
                  {"ivrana", "3", "* (Vrell wasn't trying to hurt me.)", "obj_controller_city_mice2_route_4"},
                  {"ivrana", "4", "* (Vrell was making me stronger.)", "obj_controller_city_mice2_route_5"}});
        timer = 0;
        icon = 13;
    }
}

// Acts on icon 999 and 1000 alone, so it can be called every frame in any state.
void obj_controller_city_mice2::route_hand_over() {
    if (icon == 999) {
        snd_free_all();
        // The room's own starter has acted already: a new one starts the city's song again.
        eng::with<obj_musicer_city>([](obj_musicer_city& m) { m.instance_destroy(); });
        // Made after the sweep above, which would otherwise destroy the new one as well.
        musicer = eng::instance_create<obj_musicer_city>(x, y)->id;
        eng::with<obj_cybercity_mousesign>([](obj_cybercity_mousesign& m) {
            m.start = true;
            m.fade_in = true;
        });
        icon = 1000;
        // Leaves 1000 for the next call, where it waits for any dialogue to close before control
        // returns.
        return;
    }
    if (icon == 1000 && !d_ex()) {
        weird = 0;
        global.interact = interact::free;
        icon = 3;
        global.facing = 0;
    }
}
