#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/gamestart.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/text/msg.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene23a) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene24e) { story_scene::fields(f); }

using namespace velflags;

void obj_ch2_scene23a::create() {
    double recruits = 0;
    for (int f = 630; f <= 636; ++f) recruits += flag(f);
    if (flag(violentkills) == 0 && recruits < 7) {
        auto* r = eng::instance_create<obj_npc_room_animated>(1210, 310);
        r->sprite_index = spr("spr_npc_rezeru");
        scr_depth(*r);
    }
    if (!in_chapter() || flag(ivrana_branch) > 0 || global.plot >= 160) {
        instance_destroy();
        return;
    }
    con = -1;
    global.interact = interact::free;
    obj_marker* c = scr_marker(-10, -10, spr("spr_pxwhite"));
    c->image_xscale = c->image_yscale = 999;
    c->image_blend = eng::c_black;
    c->image_alpha = 0;
    c->depth = 100;
    cover = c->id;
}

void obj_ch2_scene23a::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->x > 240) {
        con = 3;
        take_control(1);
        begin_queue();
        cast_party();
        const double vx = p->x, vy = p->y;
        c_sel(1);
        c_walkdirect_wait(vx + 70, vy - 10, 20);
        c_facing("l");
        c_sel(0);
        c_facing("r");
        c_msgside("top");
        c_msc(1061);
        c_talk_wait();
    }
    if (con == 10) {
        con = 11;
        c_var_lerp_instance(cover, "image_alpha", 0.0, 1, 60);
        c_mus2("volume", eng::Value(0.0), eng::Value(60.0));
        c_wait(60.0);
        c_mus("free_all");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 11 && queue_done()) {
        con = 12;
        set_flag(ivrana_skip, 0);
        leave_to("room_dw_mansion_ivrana_room");
    }
    if (con == 20) {
        con = 21;
        c_msgside("top");
        c_msc(1063);
        c_talk_wait();
    }
    if (con == 30 && no_box()) {
        con = 31;
        alarm[0] = 30;
        set_flag(ivrana_branch, 2);
        set_flag(ivrana_skip, 1);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 32 && queue_done()) {
        con = 99;
        eng::instance_create<obj_ch2_scene24e>(0, 0);
        instance_destroy();
    }
}

void obj_ch2_scene24e::create() {
    if (!in_chapter() || flag(ivrana_branch) < 2 || global.plot >= 160) {
        if (in_chapter() && global.plot >= 160) {
            auto* s = eng::instance_create<obj_savepoint>(460, 720);
            scr_depth(*s);
        }
        instance_destroy();
        return;
    }
    con = -1;
}

void obj_ch2_scene24e::step() {
    if (con == -1 && !find_named("obj_ch2_scene23a")) {
        con = 2;
        global.interact = interact::scene;
        obj_mainchara* p = player();
        const double vy = p ? p->y : 750;
        scr_getchar(2);
        if (auto* z = scr_makecaterpillar(camerax() - 100, vy - 6, 2, 1)) (void)z;
        begin_queue();
        cast_party();
        obj_actor* z = actor(5, 290, cameray() - 100, "zunka", "spr_zunka_walk_down_dw");
        (void)z;
        c_msgside("top");
        global.facing = 0;
        queue_line("zunka", "\\EK* Heads up!!/%", "obj_ch2_scene24e_slash_Step_0_gml_headsup");
        c_sel(5);
        c_soundplay("snd_fall");
        c_walkdirect_wait(290, vy - 8, 15);
        c_soundplay("snd_impact");
        c_wait(30.0);
        queue_line("zunka", "\\E2* Did you miss me?/%", "obj_ch2_scene24e_slash_Step_0_gml_miss");
        queue_line("akwen", "\\E1* Not at all.^1 ...That was sarcasm./%", "obj_ch2_scene24e_slash_Step_0_gml_sarcasm");
        queue_line("zunka", "\\E0* Work on your delivery. Come on, let's get going./%", "obj_ch2_scene24e_slash_Step_0_gml_going");
        c_sel(5);
        c_walkdirect_wait(p ? p->x - 40 : 200, vy - 15, 17);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        // The party is whole again: Vrell, Zunka, Akwen.
        scr_losechar();
        drop_followers();
        scr_getchar(2);
        scr_getchar(3);
        scr_makecaterpillar(p ? p->x - 40 : 200, vy - 6, 2, 0);
        scr_makecaterpillar(p ? p->x - 80 : 160, vy - 6, 3, 1);
        hide_followers();
        con = 12;
    }
    if (con == 12 && queue_done()) {
        con = 99;
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
        hand_back(160, 0);
        scr_tempsave();
        auto* s = eng::instance_create<obj_savepoint>(460, 720);
        scr_depth(*s);
        instance_destroy();
    }
}
