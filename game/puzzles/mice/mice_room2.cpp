// The second mouse room: Ivrana's look at the electric wall, the scares that pin her to her
// spot, and the ending in which a last scare throws her onto the switch in the goal hole.
#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scene_functions.h"
#include "game/fx/city_props.h"
#include "game/fx/forcefield.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/ivrana_scared.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/puzzles/mice/rotation.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/city_kit.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"

// The controller runs the room through two counters: icon for the introduction and con for the
// ending, with scared and scarecount tracking the scares between them. Its step picks the opening
// scene by weird, then turns a settled scare into a standing Ivrana, and follows the ending once
// victory is 1. The switch works on its own: the first valid touch sets toggle and removes the
// forcefields, and the ending waits for that toggle at con 6. Queued scenes report back by writing
// icon or con through the queue itself. The flag mice2solved, saved at the end, makes the
// controller remove itself on later visits.
VEL_REGISTER(obj_controller_city_mice2) { story_scene::fields(f); }
VEL_REGISTER(obj_mice2_switch) {}

using namespace velflags;

namespace {
// Unlike the first room's search, this takes the first follower whatever its name, so the room
// relies on Ivrana being the one who follows.
obj_caterpillarchara* follower() { return eng::find<obj_caterpillarchara>(); }

// Used before scenes take over, so that no lever stays engaged while the player has no control.
void all_levers_off() {
    eng::with<obj_rotationController_track>([](obj_rotationController_track& l) { l.disengage(); });
}

// The player may not leave Ivrana behind: a call to wait, and back to x 221 facing right.
bool hold_back(double& con, double waiting_con) {
    // The caller's own state serves as memory: con drops by 0.1 while the box is open, from 6 to
    // 5.9 or from -2 to -2.1, and returns afterwards. The result is true while she is calling, so
    // the caller can leave its other work alone.
    obj_mainchara* p = player();
    if (con != waiting_con - 0.1 && p && p->x <= 220 && !d_ex()) {
        global.interact = interact::scene;
        city_say({{"ivrana", "2", "* Vrell^1, wait for me!", "obj_controller_city_mice2_wait_0"}});
        con = waiting_con - 0.1;
        return true;
    }
    if (con == waiting_con - 0.1 && !d_ex()) {
        // The call is triggered at x 220 or less, so 221 is the nearest whole position that does
        // not set it off again.
        if (p) p->x = 221;
        global.facing = 1;
        global.interact = interact::free;
        con = waiting_con;
    }
    return con == waiting_con - 0.1;
}
}  // namespace

// ---- The switch in the goal hole ----

obj_mice2_switch::obj_mice2_switch() { sprite_index = spr("spr_mice2_switch"); }

void obj_mice2_switch::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = 890000;
    // A switch that was solved earlier starts pressed, so step() shows the pressed frame and its
    // first-touch branch does not run.
    if (global.flag[mice2solved] == 1) toggle = 1;
}

void obj_mice2_switch::step() {
    // A marker presses the switch as well as the player does. The scared Ivrana counts only while
    // her jumpy is 0.
    bool hit = eng::place_meeting<obj_mainchara>(*this, x, y) || eng::place_meeting<obj_marker>(*this, x, y);
    if (auto* s = eng::instance_place<obj_ivrana_scared>(*this, x, y)) hit = hit || s->jumpy == 0;
    // toggle goes from 0 to 1 and is not cleared here, so the forcefields are removed once, at the
    // first touch.
    if (hit && toggle == 0) {
        toggle = 1;
        eng::with<obj_forcefield>([](obj_forcefield& f) { f.instance_destroy(); });
    }
    image_index = toggle;
}

// ---- The controller ----

void obj_controller_city_mice2::create() {
    // The phase is read once on entering and decides between intro() and route_scene() for the
    // whole visit.
    weird = scr_sideb_get_phase() == 2 ? 1 : 0;
    // -2 is the resting value of con: the opening scenes need it, hold_back() returns to it, and
    // the ending starts from it.
    con = -2;
    icon = 0;
    victory = 0;
    scared = 0;
    scarecount = 0;
    // Either sign of an earlier solution is enough, the flag or the plot at 77. Without them the
    // controller stays and the room plays.
    if (global.flag[mice2solved] != 1 && global.plot < 77) return;
    // Solved on an earlier visit. Where the alternate route has passed, the switch and the
    // levers stand as ice (the statues melt away again once the route has failed).
    if (global.flag[sidebprogress] != 0) {
        eng::with<obj_mice2_switch>([](obj_mice2_switch& s) {
            s.depth = 600000;
            scr_createFrozen(s, 0);
        });
        eng::with<obj_rotationController_track>([](obj_rotationController_track& l) { scr_createFrozen(l, 1); });
        eng::with<obj_forcefield>([](obj_forcefield& f) { f.instance_destroy(); });
    }
    // With the controller gone, neither the scenes nor the call to wait can start on a solved
    // visit.
    instance_destroy();
}

// An opening scene needs con at exactly -2, so it pauses while hold_back() has it at -2.1. The
// call to wait is made only while a standing Ivrana is in the room and victory is still 0.
void obj_controller_city_mice2::step() {
    if (weird == 0 && victory == 0 && con == -2) intro();
    if (weird == 1 && victory == 0 && con == -2) route_scene();
    bookkeeping();
    if (victory == 0 && con <= -2 && mice_standing_ivrana()) hold_back(con, -2);
    if (victory == 1) ending();
}

// Both the puzzle's introduction and the alternate route's scene start once Vrell is a few steps in.
void obj_controller_city_mice2::take_control_on_entering() {
    obj_mainchara* p = player();
    // Taken once: icon leaves 0 here, and the scene that follows goes on from 1.
    if (icon == 0 && p && p->x >= 278) {
        global.flag[menulock] = 1;
        global.interact = interact::scene;
        begin_queue();
        cast_party();
        icon = 1;
    }
}

// icon goes from 1 to -999 while the queue plays, to 2 when the queue writes it, and to 3 once the
// room is set up for play.
void obj_controller_city_mice2::intro() {
    take_control_on_entering();
    if (icon == 1) {
        icon = -999;
        // The camera is released for the pan here and bound again by c_pannable(0) near the end of
        // the queue.
        c_pannable(1);
        c_pan(320, 0, 25);
        c_sel(vr);
        c_walkdirect(410, 246, 28);
        c_sel(iv);
        c_walkdirect(448, 270, 38);
        // Both walks run side by side, for 28 and 38, so a wait of 45 lets the longer one finish
        // before she turns.
        c_wait(45.0);
        c_facing("r");
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E2* Another electric wall.../%", "obj_controller_city_mice2_intro_0");
        c_talk_wait();
        c_walkdirect_wait(678, 270, 30);
        c_facing("u");
        c_walkdirect_wait(678, 228, 12);
        c_wait(7.0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E3* Look^1, there's a switch inside this hole./", "obj_controller_city_mice2_intro_1");
        c_msgnextloc("* Maybe we could put something in it?/%", "obj_controller_city_mice2_intro_2");
        c_talk_wait();
        c_walkdirect_wait(468, 228, 38);
        c_facing("l");
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E9* What do you think^1, Vrell?/%", "obj_controller_city_mice2_intro_3");
        c_talk_wait();
        c_actortovrell();
        c_actortocaterpillar();
        // The queue itself writes icon 2, so the set-up below waits for the scene to reach this
        // point and for the queue to finish as well.
        c_var_instance(id, "icon", 2);
        c_pannable(0);
        c_terminatekillactors();
    }
    if (icon == 2 && queue_done()) {
        // The forcefield is made only after the scene, at its end, and icon 3 keeps a second one
        // from being made.
        auto* f = eng::instance_create<obj_forcefield>(40, 280);
        f->image_xscale = 2;
        f->image_yscale = 6;
        f->skip = 1;
        f->stayVisible = 0;
        global.interact = interact::free;
        eng::with<obj_cybercity_mousesign>([](obj_cybercity_mousesign& m) {
            m.start = true;
            m.fade_in = true;
        });
        icon = 3;
    }
}

void obj_controller_city_mice2::bookkeeping() {
    auto* s = eng::find<obj_ivrana_scared>();
    // The position is compared exactly and the other fields must be at rest, with jostletimer past
    // 5, so the swap waits until she is quite still on her spot. scared must be 0, which keeps one
    // scare from being counted twice.
    if (s && s->x == 370 && s->y == 166 && s->jumpy == 0 && s->con == 0 && s->jostlecon == 0 &&
        s->jostletimer > 5 && scared == 0) {
        scarecount += 1;
        global.interact = interact::scene;
        // No sprite is passed and the scared form's own is copied over, so her look does not
        // change at the swap. This must come before the scared form is destroyed.
        eng::Instance* n = mice_stand_ivrana(s->x, s->y, nullptr);
        n->sprite_index = int(s->sprite_index);
        s->instance_destroy();
        scared = 1;
        return;
    }
    if (scared == 1 && !d_ex()) {
        // scarecount was raised when she settled, so the first scare gives 1 and the milder line;
        // any later one gives the other.
        if (scarecount > 1)
            city_say({{"ivrana", "8", "* How many more times am I going to get hit by mice?",
                       "obj_controller_city_mice2_scared_1"}});
        else
            city_say({{"ivrana", "2", "* I wish they'd stop jumping out at me like that...",
                       "obj_controller_city_mice2_scared_0"}});
        scared = 2;
        return;
    }
    if (scared == 2 && !d_ex()) {
        scared = 3;
        global.interact = interact::free;
    }
}

// con runs -2, -1, 0, -999, 5, 6, 7, 8.1 and then 9 to 14. Most states return at once, so the next
// one begins on the following step; 14 matches nothing and ends it.
void obj_controller_city_mice2::ending() {
    obj_mainchara* p = player();
    if (con == -2) {
        global.flag[menulock] = 1;
        global.interact = interact::scene;
        timer += 1;
        if (timer > 20) {
            all_levers_off();
            global.facing = 0;
            con = -1;
            timer = 0;
        }
        return;
    }
    // The last mice and any scared form must be gone first, because the scene needs Ivrana as a
    // follower again.
    if (con == -1 && !d_ex() && !eng::exists<obj_holemouse>() && !eng::exists<obj_ivrana_scared>()) {
        global.interact = interact::scene;
        obj_caterpillarchara* f = follower();
        // After at least one scare the follower may be hidden while a standing copy holds her
        // spot. The follower takes that spot and the copy is removed before the party is cast.
        if (scarecount > 0 && f) {
            if (eng::Instance* st = mice_standing_ivrana()) {
                f->x = st->x;
                f->y = st->y;
                st->instance_destroy();
            }
            f->visible = true;
            f->sprite_index = f->rsprite;
        }
        // Keeps her first walk from going left: from x 370 she walks to 518, but from 600 her goal
        // stays 600. Without a follower it is 518.
        walkpoint = f ? std::max(518.0, double(f->x)) : 518;
        begin_queue();
        cast_party();
        con = 0;
        return;
    }
    if (con == 0 && !d_ex()) {
        // Parks the state while the queue plays; the queue itself sets con to 5 near its end.
        con = -999;
        c_sel(iv);
        c_facing("r");
        c_wait(6.0);
        c_walkdirect_wait(walkpoint, 166, 24);
        c_wait(16.0);
        c_facing("r");
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E4* You did it^1, Vrell!^1 We should be able to go on now!/%",
                    "obj_controller_city_mice2_end_0");
        c_talk_wait();
        c_wait(4.0);
        c_sprite(spr("spr_ivrana_shocked_dw"));
        c_wait(4.0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E8* Wait.../", "obj_controller_city_mice2_end_1");
        c_msgnextloc("* The forcefield is still up!/%", "obj_controller_city_mice2_end_2");
        c_talk_wait();
        // Down to y 218 first and then across to 678, so she walks two straight legs instead of a
        // diagonal.
        c_walkdirect_wait(walkpoint, 218, 12);
        c_walkdirect_wait(678, 218, 24);
        c_facing("u");
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E9* Did we... miss something^1? Hello^1? Anybody in there?/%",
                    "obj_controller_city_mice2_end_3");
        c_talk_wait();
        c_actortovrell();
        c_actortocaterpillar();
        c_var_instance(id, "con", 5);
        c_terminatekillactors();
        return;
    }
    if (con == 5 && queue_done()) {
        // The follower is hidden and a room figure is put at 678, 218, where the scene left her,
        // so she stays at the hole while the player moves freely.
        if (obj_caterpillarchara* f = follower()) f->visible = false;
        auto* n = eng::instance_create<obj_npc_room>(678, 218);
        n->sprite_index = spr("spr_ivrana_walk_up_headtilt_dw");
        n->image_xscale = n->image_yscale = 2;
        scr_depth(*n);
        figure = n->id;
        global.interact = interact::free;
        global.flag[menulock] = 0;
        con = 6;
        return;
    }
    // 5.9 must be let in too: hold_back() sets it during the call to wait, and the state could not
    // get back to 6 otherwise.
    if (con == 6 || con == 5.9) {
        if (hold_back(con, 6)) return;
        auto* sw = eng::find<obj_mice2_switch>();
        if (sw && sw->toggle == 1) {
            all_levers_off();
            eng::instance_create<obj_shake>(sw->x, sw->y);
            ow::sound("snd_mouseswitch_click");
            ow::sound("snd_impact");
            auto* s = eng::find<obj_ivrana_scared>();
            // The marker takes the scared form's place, or the switch's if there is none, and the
            // position is read before that form is destroyed.
            obj_marker* m = scr_dark_marker(s ? s->x : sw->x, s ? s->y : sw->y, spr("spr_ivrana_shocked_dw"));
            m->image_speed = 0;
            endIvrana = m->id;
            if (s) s->instance_destroy();
            safe_delete(figure);
            global.interact = interact::scene;
            global.facing = 0;
            timer = 0;
            con = 7;
        }
        return;
    }
    eng::Instance* e = inst(endIvrana);
    if (con == 7 && ++timer >= 45) {
        // The walk is timed at about 8 a step. With 178 between them, 178 / 8 gives 22 steps, and
        // the speed of -178 / 22 brings her exactly to the player's x. The lower limit of 1 covers
        // a short or negative distance and prevents a division by zero.
        walkDist = e && p ? std::floor((e->x - p->x) / 8) : 1;
        if (walkDist < 1) walkDist = 1;
        if (e) {
            e->sprite_index = spr("spr_ivrana_walk_left_mad_dw");
            e->image_speed = 0.25;
            e->set_hspeed(p ? (p->x - e->x) / walkDist : 0);
        }
        city_say({{"ivrana", "8", "* Vrell^1! Why do you keep making the mice go at--", "obj_controller_city_mice2_end_4"}});
        timer = 0;
        con = 8.1;
        return;
    }
    if (con == 8.1) {
        timer += 1;
        // She stops when the steps are used up even if her line is still in its box; the state
        // itself moves on only when the box is closed too.
        if (timer >= walkDist && e) {
            e->set_hspeed(0);
            e->sprite_index = spr("spr_ivrana_walk_up_dw");
            e->image_speed = 0;
            e->image_index = 0;
        }
        if (timer >= walkDist && !d_ex()) {
            timer = 0;
            con = 9;
        }
        return;
    }
    if (con == 9 && ++timer >= 15) {
        if (e) e->sprite_index = spr("spr_ivrana_walk_right_dw");
        timer = 0;
        con = 10;
        return;
    }
    if (con == 10 && ++timer >= 15) {
        city_say({{"ivrana", "9", "* ...huh?", "obj_controller_city_mice2_end_5"}});
        con = 11;
        return;
    }
    if (con == 11 && !d_ex()) {
        // Her follower takes over the marker's position before the marker is deleted, and before
        // the party is cast from it.
        if (obj_caterpillarchara* f = follower(); f && e) {
            f->x = e->x;
            f->y = e->y;
            f->visible = true;
        }
        safe_delete(endIvrana);
        global.interact = interact::scene;
        begin_queue();
        cast_party();
        con = 12;
        global.flag[menulock] = 0;
        c_sel(iv);
        c_facing("u");
        c_wait(15.0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E3* Landing on the switch must have turned the forcefield off!/%",
                    "obj_controller_city_mice2_end_6");
        c_talk_wait();
        c_wait(8.0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E2* ...go on^1, Vrell. I'll be right behind you./%", "obj_controller_city_mice2_end_7");
        c_talk_wait();
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        return;
    }
    if (con == 12 && queue_done()) {
        // The timer is cleared for the pause of 20 steps that follows, since the states share one
        // counter.
        timer = 0;
        con = 13;
        return;
    }
    if (con == 13 && ++timer >= 20) {
        global.facing = 0;
        if (obj_caterpillarchara* f = follower()) scr_caterpillar_interpolate(*f);
        // The flag and plot 77 are the two values create() tests, and both are set before the
        // temporary save so that it includes them.
        global.flag[mice2solved] = 1;
        global.plot = 77;
        global.interact = interact::free;
        scr_tempsave();
        con = 14;
    }
}

void obj_controller_city_mice2::draw_gui() {
    bool in_use = false;
    eng::with<obj_rotationController_track>([&](obj_rotationController_track& l) { in_use = in_use || l.rotate; });
    // Moves by 0.1 at each draw, so the hints take about ten draws to slide in or out and turn
    // back smoothly if a lever is let go halfway.
    instructionLerp = std::clamp(instructionLerp + (in_use ? 0.1 : -0.1), 0.0, 1.0);
    if (instructionLerp <= 0 && !in_use) return;
    // A cubic ease that starts fast and ends slowly: at 0.5 the result is 0.875, which puts the
    // left hints at 7.5 and the right ones at 632.5. Fully in, they stand at 20 and 620.
    const double t = 1 - instructionLerp, e = 1 - t * t * t;
    eng::draw_set_colour(eng::c_white);
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_halign(eng::fa_left);
    scr_trel_draw_text_outline(-80 + 100 * e, 400, stringsetloc("[Left / Right]", "obj_controller_city_mice2_hint_0"));
    scr_trel_draw_text_outline(-80 + 100 * e, 432, stringsetloc("Rotate", "obj_controller_city_mice2_hint_1"));
    eng::draw_set_halign(eng::fa_right);
    scr_trel_draw_text_outline(720 - 100 * e, 400, stringsetloc("[Down]", "obj_controller_city_mice2_hint_2"));
    scr_trel_draw_text_outline(720 - 100 * e, 432, stringsetloc("Mice", "obj_controller_city_mice2_hint_3"));
    // Alignment is shared drawing state, so it is put back to left for whatever draws text next.
    eng::draw_set_halign(eng::fa_left);
}
