/*
 * Furnishes the third-floor hall according to story progress and plays the scene in which Ulwick
 * leads Zunka away through a hidden passage. create places doors, bookcases and a standing Ulwick;
 * step waits for the player to come far enough right, swaps the party for actors and queues the
 * whole scene at once. While it plays, the queue raises bools on this object, and step answers
 * them by closing the exit or darkening an actor. The queue ends on a custom wait that step must
 * release before control returns with only Akwen following.
 */
#include "game/story/mansion/floor3.h"

#include <algorithm>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"

using namespace velflags;

VEL_REGISTER(obj_ch2_room_mansion_3f) { story_scene::fields(f); }

void obj_ch2_room_mansion_3f::create() {
    // Leaves before anything is placed, so neither the scene nor this furniture gets in the way of
    // the other set-up.
    if (scr_sideb_get_phase() == 3) return;  // the route's own furnishing takes the hall
    con = -1;
    customcon = 0;
    // The scene ends by handing back plot 125, the value tested here, so it does not play again.
    const bool over = !in_chapter() || global.plot >= 125;
    if (!over) {
        obj_marker* u = scr_dark_marker(680, 165, spr("spr_ulwick_walk_left_dw"));
        scr_depth(*u);
        ulwick_prop = u->id;
    }
    furnish();
    // The furniture consists of instances of its own and stays behind. Removing this object only
    // after furnish leaves a dressed hall with no scene to run.
    if (over) instance_destroy();
}

void obj_ch2_room_mansion_3f::furnish() {
    const bool late = global.plot >= 150;
    auto doorway = [](double x) {
        obj_marker* d = scr_dark_marker(x, 80, spr("spr_dw_mansion_3f_doorway"));
        d->depth = 999999;
        return d->id;
    };
    auto shelf = [](double x) {
        auto* b = eng::instance_create<obj_npc_sign>(x, 80);
        b->sprite_index = spr("spr_dw_mansion_bookcase");
        b->image_xscale = b->image_yscale = 2;
        // A smaller depth than the doorway's 999999, so the shelf is drawn in front of the door it
        // covers.
        b->depth = 899999;
        return b->id;
    };
    door = doorway(590);
    // At 590 the shelf covers the right door, and at 520 it stands beside it. The left one works
    // the same way with 250 and 180, but only the late state moves it.
    bookcase = shelf(flag(mansion3fdoor) == 0 && !late ? 590 : 520);
    door_left = doorway(250);
    bookcase_left = shelf(late ? 180 : 250);
    if (late) {
        const struct { double x, y; const char* s; double f; } signs[] = {
            {250, 40, "spr_dw_mansion_floor_number", 0}, {250, 0, "spr_dw_mansion_floor_arrow", 1},
            {590, 40, "spr_dw_mansion_floor_number", 3}, {590, 0, "spr_dw_mansion_floor_arrow", 0}};
        // The image index picks a fixed picture from each sprite, and an image speed of 0 keeps it
        // from animating away.
        for (const auto& s : signs) {
            obj_marker* m = scr_dark_marker(s.x, s.y, spr(s.s));
            m->image_speed = 0;
            m->image_index = s.f;
            scr_depth(*m);
        }
    }
    // The scene sends Zunka off and shuts the exit. Testing the party here shuts it again whenever
    // the hall is entered without her.
    if (scr_havechar("zunka") == 0) close_exit();
    if (flag(toiletnpc) == 1) {
        auto* g = eng::instance_create<obj_npc_room>(1047, 150);
        g->sprite_index = spr("spr_npc_iconman");
        scr_depth(*g);
    }
}

void obj_ch2_room_mansion_3f::close_exit() {
    const int l = eng::layer_get_id("Tiles_ExitBlock");
    if (l >= 0) eng::layer_set_visible(l, true);
    auto* s = eng::instance_create<obj_soliddark>(240, 360);
    s->image_xscale = 2;
}

// Adds a fifth each call, so an actor goes from normal to black in five steps: 0.2, 0.4, 0.6, 0.8,
// 1. The cap at 1 ends the calls from step, and the count goes on even if the actor is gone.
void obj_ch2_room_mansion_3f::fade(double actor, double& shadow) {
    shadow = std::min(1.0, shadow + 0.2);
    if (eng::Instance* a = inst(actor))
        a->image_blend = eng::merge_colour(eng::c_white, eng::c_black, shadow);
}

void obj_ch2_room_mansion_3f::step() {
    obj_mainchara* p = player();
    // Waits for the player to reach x 415. The block below it runs in the same step, so the
    // positions saved here are ready when queue_scene reads them.
    if (con == -1 && p && p->x >= 415) {
        con = 1;
        take_control(1);
        begin_queue();
        cast_party();
        vrell_x = p->x;
        vrell_y = p->y;
        eng::Instance* prop = inst(ulwick_prop);
        // The actor takes over from the prop at the same spot, or at the prop's usual place if it
        // is missing. The number 3 must match ul in queue_scene, which selects him by it.
        obj_actor& u = add_actor(3, prop ? prop->x : 680, prop ? prop->y : 165, "ulwick", "l");
        u.sprite_index = spr("spr_ulwick_walk_left_dw");
        ulwick_actor = u.id;
        // From here the actors play the companions, so the party list and the followers are
        // cleared. Akwen is put back at con 50.
        scr_losechar();
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    }
    if (con == 1) {
        con = 49;
        alarm[0] = 30;
        if (eng::Instance* prop = inst(ulwick_prop)) prop->instance_destroy();
        queue_scene();
    }
    // Three things must hold: con has reached 50, the text box has closed and customcon has been
    // set to 1. State 49 has no branch here, so it only holds the scene back.
    if (con == 50 && no_box() && customcon == 1) {
        con = 51;
        scr_getchar(3);
        eng::Instance* v = inst(vr_actor);
        const double vx = v ? v->x : (p ? p->x : 0), vy = v ? v->y : (p ? p->y : 0);
        obj_caterpillarchara* a = scr_makecaterpillar(vx + 40, vy - 7, 3, 0);
        // Her actor is still on stage, so the new follower stays hidden to avoid showing her
        // twice.
        if (a) a->visible = false;
    }
    if (con == 51) {
        con = 60;
        // Releases the c_waitcustom that ends queue_scene. Without it the commands queued after it
        // would not be reached and queue_done would not come true.
        c_waitcustom_end();
        c_sel(ak);
        c_facing("l");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 60 && queue_done()) {
        scr_caterpillar_stackandinterpolate();
        con = 99;
        hand_back(125, 0);
        auto* s = eng::instance_create<obj_savepoint>(260, 300);
        scr_depth(*s);
    }
    if (ulwick_exit && ulwick_shadow < 1) fade(ulwick_actor, ulwick_shadow);
    if (zunka_exit && zunka_shadow < 1) fade(zu_actor, zunka_shadow);
    if (hide_entrance) {
        // Cleared at once, so close_exit adds a single solid block for this request.
        hide_entrance = false;
        close_exit();
    }
}

void obj_ch2_room_mansion_3f::queue_scene() {
    // Positions are read while the queue is being built, not when a command plays, so later moves
    // in the scene have to be worked out from these starting values.
    const double shelf_x = inst(bookcase) ? inst(bookcase)->x : 590;
    const double ul = 3;
    // 1. Everyone turns to the rival.
    c_sel(vr);
    c_facing("r");
    c_sel(zu);
    c_facing("r");
    // Walking to her own x changes only the height, which lines her up without moving her along
    // the hall.
    if (eng::Instance* z = inst(zu_actor)) c_walkdirect(z->x, 170, 18);
    c_sel(ak);
    c_facing("r");
    if (eng::Instance* a = inst(ak_actor)) c_walkdirect(a->x, 198, 18);
    // 2. The camera goes on ahead.
    c_pannable(1);
    // 4 a step for 50 steps moves the view 200 to the right. The waits of 19, 18 and 16 add up to
    // 53, so the camera has stopped before Ulwick speaks.
    c_panspeed(4, 0, 50);
    c_wait(19.0);
    // 3. Closing in.
    c_sel(zu);
    c_walkdirect(384, 170, 12);
    c_sel(ak);
    c_walkdirect(vrell_x - 60, 198, 12);
    c_wait(18.0);
    c_sel(zu);
    c_facing("r");
    c_sel(ak);
    c_facing("r");
    c_wait(16.0);
    // 4. The rival was waiting.
    c_msgside("bottom");
    c_speaker("ulwick");
    c_msgsetloc(0, "* There you are.^1 Took your sweet time./", "obj_ch2_room_mansion_3f_slash_Step_0_gml_30_0");
    c_msgnextloc("* Quick, before the butlers do their rounds./%", "obj_ch2_room_mansion_3f_slash_Step_0_gml_30_1");
    c_talk_wait();
    // 5. The way back shuts.
    c_var_instance(id, "hide_entrance", true);
    // 6. Up to the bookcase.
    c_sel(ul);
    // Speed times steps gives the distance: 6 times 12 is 72, taking him from 680 to 608, and the
    // next line lifts him 36.
    c_walk_wait("l", 6, 12);
    c_walk_wait("u", 6, 6);
    // 7. It slides aside.
    c_soundplay("snd_wing");
    c_var_lerp_instance(bookcase, "x", shelf_x, shelf_x + 70, 20);
    // Five steps shorter than the slide of 20, so he starts to back away while the shelf is still
    // moving.
    c_wait(15.0);
    // 8. He backs off to admire it.
    c_sel(ul);
    c_facing("l");
    // With automatic walking off he keeps facing left while moving right, and so steps backwards.
    // It is turned on again before he next turns round.
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walk("r", 4, 12);
    c_wait(11.0);
    c_halt();
    // 9. The passage.
    c_speaker("ulwick");
    c_msgsetloc(0, "* Behold!^1 A secret stair,^1 all the way to the roof./", "obj_ch2_room_mansion_3f_slash_Step_0_gml_40_0");
    c_msgnextloc("* Ivrana's up there.^1 We're getting her out./", "obj_ch2_room_mansion_3f_slash_Step_0_gml_40_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* ... sure.^1 Great.^1 A staircase./%", "obj_ch2_room_mansion_3f_slash_Step_0_gml_40_2");
    c_talk_wait();
    // 10. Zunka goes first.
    c_sel(zu);
    c_walkdirect_wait(384, 118, 12);
    c_walkdirect_wait(545, 118, 30);
    c_wait(5.0);
    c_facing("l");
    c_speaker("zunka");
    c_msgsetloc(0, "* Vrell,^1 come on./%", "obj_ch2_room_mansion_3f_slash_Step_0_gml_50_0");
    c_talk_wait();
    // 11. Not so fast.
    c_wait(30.0);
    c_sel(ul);
    c_autowalk(1);
    c_facing("d");
    c_sel(zu);
    c_facing("r");
    c_speaker("ulwick");
    c_msgsetloc(0, "* Ah,^1 about Vrell.../%", "obj_ch2_room_mansion_3f_slash_Step_0_gml_60_0");
    c_talk_wait();
    c_sel(ul);
    c_facing("l");
    c_wait(5.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* You and your sidekick stay down here and \\cYdistract\\c0 the Queen./%",
                "obj_ch2_room_mansion_3f_slash_Step_0_gml_60_1");
    c_talk_wait();
    // 12. Two is company.
    c_sel(ul);
    // Takes back the 48 he stepped away earlier, leaving him beside the door for the short walk
    // in.
    c_walk("l", 4, 12);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Zunka and I will handle the rescue./", "obj_ch2_room_mansion_3f_slash_Step_0_gml_70_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Ugh.^1 Fine.^1 Let's just go./%", "obj_ch2_room_mansion_3f_slash_Step_0_gml_70_1");
    c_talk_wait();
    // 13. Into the dark.
    c_sel(ul);
    c_walkdirect(607, 102, 10);
    // The walk before this does not hold up the queue, so he starts to darken as he sets off and
    // is black about halfway through its 10 steps.
    c_var_instance(id, "ulwick_exit", true);
    c_sel(zu);
    c_walk_wait("r", 4, 16);
    c_facing("u");
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walkdirect(606, 91, 10);
    c_var_instance(id, "zunka_exit", true);
    // 14. The bookcase closes behind them.
    c_wait(40.0);
    c_sel(ul);
    // Both actors are hidden before the shelf slides back, so neither is left standing at the
    // closed passage.
    c_visible(0);
    c_sel(zu);
    c_visible(0);
    c_soundplay("snd_wing");
    c_var_lerp_instance(bookcase, "x", shelf_x + 70, shelf_x, 20);
    c_wait(30.0);
    // 15. Back to Vrell.
    c_panobj(vr_actor, 15);
    // One step longer than the pan of 15, so the view has settled on Vrell before the camera is
    // released.
    c_wait(16.0);
    c_pannable(0);
    // 16. Akwen steps up.
    c_sel(ak);
    c_walkdirect(vrell_x - 60, vrell_y - 7, 15);
    c_wait(15.0);
    c_sel(vr);
    c_facing("l");
    c_wait(1.0);
    c_sel(ak);
    c_facing("r");
    // 17. A question.
    c_msc(1167);
    c_talk_wait();
    // The queue stops here until step sees the answer and sends c_waitcustom_end.
    c_waitcustom();
}
