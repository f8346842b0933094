/*
 * Runs four room controllers of the cyber field, each of which checks story progress or the
 * chapter in create and destroys itself when the room no longer needs it. The arrival plays a
 * queued cutscene, the two mazes wait for a state field to be set to 1 from outside their own
 * class, and the shop only places a figure. Other instances are kept as ids and looked up again at
 * each use, so one that has gone is skipped instead of being followed through a stale pointer.
 */
#include "game/story/cyber/arrival.h"

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/fx/fireworks.h"
#include "game/fx/shadows.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/room_kit.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_room_cyber_intro_1) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_cyber_battle_maze_2) {}
VEL_REGISTER(obj_ch2_room_cyber_maze_fireworks) {}
VEL_REGISTER(obj_ch2_room_cyber_shop) {}

// ---- Arrival ----

void obj_ch2_room_cyber_intro_1::create() {
    con = -1;
    if (global.plot >= 50) {
        instance_destroy();
        return;
    }
    // The party is rebuilt from nothing: members and follower instances both go before character 2
    // is added, so no follower from an earlier room stays behind.
    scr_losechar();
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    scr_getchar(2);
    if (global.tempflag[velflags::tempflags::sleptin].num() == 0) {
        // con 1 arms the scene for step. The follower starts 40 px left of the player and is left
        // out if there is no player yet.
        con = 1;
        if (obj_mainchara* p = player()) scr_makecaterpillar(p->x - 40, p->y, 2, 0);
    } else {
        // With the sleptin flag set there is no scene, so the progress and the free control that
        // it would have ended with are set here at once.
        global.plot = 50;
        global.interact = interact::free;
    }
}

void obj_ch2_room_cyber_intro_1::step() {
    // Waiting for free control keeps the scene from starting on top of another one. Moving con to
    // 2 straight away means the queue is built once.
    if (con == 1 && global.interact == interact::free) {
        con = 2;
        alarm[0] = 30;
        take_control(0);
        begin_queue();
        cast_party();
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) v->sprite_index = spr("spr_vrelld_dark");
        c_wait(30.0);
        c_sel(zu);
        c_facing("u");
        c_speaker("zunka");
        c_msgsetloc(0, "\\EH* Whoa^1. I've never seen this part of the dark world before./%",
                    "obj_ch2_room_cyber_intro_1_slash_Step_0_gml_12_0");
        c_talk_wait();
        c_facing("r");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    // No line here sets con to 3: the alarm started with the queue moves it on from 2. The scene
    // also needs an empty queue, as the text box may outlast those 30 steps.
    if (con == 3 && queue_done()) {
        con = 0;
        hand_back(50, 0);
        // Saved after hand_back, so the temporary save holds what that call has changed.
        scr_tempsave();
    }
}

// ---- Second battle maze ----

void obj_ch2_room_cyber_battle_maze_2::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    auto* h = eng::instance_create<obj_readable_room1>(740, 100);
    h->visible = true;
    h->sprite_index = spr("spr_npc_cursor_walk_right");
    h->image_xscale = h->image_yscale = 2;
    h->image_speed = 0;
    hacker = h->id;
    // Each block closes one secret passage; its id is kept so that step can remove exactly that
    // one.
    northcollider = block(1230, 115, 4, 4)->id;
    southcollider = block(157, 927, 4, 4)->id;
}

void obj_ch2_room_cyber_battle_maze_2::step() {
    // Takes the state by reference and moves it from 1 to -1, so each passage opens once, with one
    // sound and one shake. A layer id below 0 means the room has no such layer, and only the
    // hiding is skipped.
    auto open = [](double& state, const char* layer, double collider) {
        if (state != 1) return;
        state = -1;
        if (int l = eng::layer_get_id(layer); l >= 0) eng::layer_set_visible(l, false);
        snd_play(snd_find("snd_impact"));
        eng::instance_create<obj_shake>(0, 0);
        if (eng::Instance* b = inst(collider)) b->instance_destroy();
    };
    open(northcon, "TILES_Secret_North", northcollider);
    open(southcon, "TILES_Secret_South", southcollider);
}

// ---- Fireworks maze ----

void obj_ch2_room_cyber_maze_fireworks::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    auto* h = eng::instance_create<obj_npc_sign>(394, 206);
    scr_depth(*h);
    h->sprite_index = spr("spr_npc_cursor_walk_left");
    hacker = h->id;
    fireworks_con = 0;
}

void obj_ch2_room_cyber_maze_fireworks::step() {
    // The talk that sets state 1 must have closed its box first. State 2 is then handled further
    // down in this same step.
    if (fireworks_con == 1 && !eng::exists<obj_dialoguer>()) {
        global.interact = interact::scene;
        fireworks_con = 2;
        // The show takes the player over from the hacker's talk: its end must not free them.
        if (auto* h = eng::get<obj_npc_sign>(int(hacker))) h->myinteract = 0;
    }
    if (fireworks_con == 2) {
        eng::Instance* h = inst(hacker);
        const double d = (h ? h->depth : 0) + 10;
        // All three marks start tiny on one spot and spread out from there in state 3.
        for (double* c : {&check1, &check2, &check3}) {
            obj_marker* m = scr_marker(430, 260, spr("spr_queenscreen"));
            m->image_index = 10;
            m->image_speed = 0;
            m->image_xscale = 0.1;
            m->image_yscale = 0.05;
            m->depth = d;
            *c = m->id;
        }
        fireworks_con = 3;
        timer = 0;
        return;
    }
    const double tx[3] = {240, 320, 400}, ty[3] = {160, 80, 160};
    const double checks[3] = {check1, check2, check3};
    if (fireworks_con == 3) {
        timer += 1;
        for (int i = 0; i < 3; ++i) {
            eng::Instance* m = inst(checks[i]);
            if (!m) continue;
            // Each step covers a fixed share of what is left: the width goes from 0.1 to 0.1 + 1.9
            // / 8 = 0.3375, then ever more slowly towards 2. After 40 steps under 0.5% of the way
            // remains, less than a pixel for the positions.
            m->image_xscale += (2 - m->image_xscale) / 8;
            m->image_yscale += (2 - m->image_yscale) * 0.15;
            if (std::fmod(timer, 2) == 0) scr_afterimagefast(*m);
            m->x += (tx[i] - m->x) / 8;
            m->y += (ty[i] - m->y) / 8;
        }
        if (timer == 40) {
            fireworks_con = 4;
            timer = 0;
            const double hs[3] = {0.02, 0, -0.02};
            for (int i = 0; i < 3; ++i)
                if (eng::Instance* m = inst(checks[i])) {
                    m->set_vspeed(-0.02);
                    m->set_hspeed(hs[i]);
                }
        }
        return;
    }
    if (fireworks_con == 4) {
        timer += 1;
        for (int i = 0; i < 3; ++i) {
            eng::Instance* m = inst(checks[i]);
            if (!m) continue;
            // Speeds grow by a tenth each step, so the marks hang almost still and then shoot up.
            // The outer two drift inwards as fast as they rise and cross near x 320. They pass y
            // -80 after roughly 70 steps, before the player is freed at 90.
            m->set_vspeed(m->vspeed() * 1.1);
            if (i != 1) m->set_hspeed(m->hspeed() * 1.1);
            scr_afterimagefast(*m);
            if (m->y < -80) m->instance_destroy();
        }
        if (timer == 25) {
            eng::with<obj_fireworks_manager>([](obj_fireworks_manager& f) { f.is_active = true; });
            eng::with<obj_cyber_shadowMaker_fireworks>([](obj_cyber_shadowMaker_fireworks& s) { s.is_active = true; });
        }
        if (timer == 90) {
            global.interact = interact::free;
            global.facing = 0;
            // State 5 matches no branch, which ends the show.
            fireworks_con = 5;
        }
    }
}

// ---- Shop room ----

void obj_ch2_room_cyber_shop::create() {
    // From progress 100 on the controller leaves before making the figure, so the room stays
    // without it.
    if (global.plot >= 100) {
        instance_destroy();
        return;
    }
    auto* z = eng::instance_create<obj_npc_room>(420, 270);
    z->sprite_index = spr("spr_npc_zapkid_bandana");
    scr_depth(*z);
    zapkid_npc = z->id;
}
