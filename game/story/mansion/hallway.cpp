/*
 * Runs the hallway cutscene as a state machine in step, which hands batches of commands to the
 * cutscene queue and does by hand the frame work between them. The two sides take turns: a batch
 * ends in c_waitcustom, step sees custom_wait(), does its part, calls end_custom_wait() and queues
 * the next batch. In the other direction the queue sets zunka_heal and ulwick_door_close on this
 * object, and step and beam_step act on them. At creation global.plot decides whether the scene
 * plays, removes itself or only places two butlers.
 */
#include "game/story/mansion/hallway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/battle/present/spells_support.h"
#include "game/content/npc/mansion_objects.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/fx/mansion_props.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene18) { story_scene::fields(f); }

// For the first 59 frames the value swings between 0 and 1 on a cosine. The caller adds 0.1 to
// fade each frame, so one swing takes 20 frames: frame 10 has fade 1 and gives 1, frame 20 has
// fade 2 and gives 0. Frame 59 leaves about 0.02; from frame 60 on fade is ignored and the value
// climbs by 0.1 a frame until it is capped at 1 on frame 69.
double obj_ch2_scene18::pale_at(double fade, double t, double previous) {
    if (t < 60) return (1 - std::cos(M_PI * fade)) / 2;
    return std::min(1.0, previous + 0.1);
}

void obj_ch2_scene18::create() {
    // 99 matches no state in step, so the object that stays behind with the butlers does not
    // replay the scene.
    con = global.plot >= 101 ? 99 : 0;
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    // This has to be tested before 101, which would also match and destroy the object. From 101 to
    // 119 neither the scene nor the butlers appear.
    if (global.plot >= 120) {
        const double spots[2][3] = {{1335, 165, 3}, {1055, 165, 4}};
        for (const auto& s : spots) {
            auto* b = eng::instance_create<obj_npc_butler>(s[0], s[1]);
            b->current_pal = s[2];
            scr_depth(*b);
        }
        return;
    }
    if (global.plot >= 101) instance_destroy();
}

void obj_ch2_scene18::set_ulwick_door(double type) {
    eng::with<obj_mansion_door>([type](obj_mansion_door& d) {
        // The door is picked by position alone, a window just left of Ulwick's actor at x 804. If
        // the door is moved in the room, these bounds have to move with it.
        if (d.x > 770 && d.x < 800 && d.y > 150) d.door_type = type;
    });
}

void obj_ch2_scene18::step() {
    // The states are tested in rising order in one pass, so con 0, 1 and 1.5 all run in the first
    // step and the first batch is queued in the frame that takes control.
    if (con == 0) {
        take_control();
        con = 1;
    }
    if (con == 1) {
        begin_queue();
        if (obj_mainchara* p = player()) p->visible = false;
        hide_followers();
        vr = 0;
        vr_actor = actor(0, 243, 225, "vrell", "spr_vrelld_dark")->id;
        zu = 2;
        zu_actor = actor(2, 440, 266, "zunka", "spr_zunka_walk_left_dw")->id;
        obj_actor* h = actor(3, 350, 288, "hoxby", "spr_hoxby_rt");
        h->sprite_palette = spr("spr_hoxby_pale_palette");
        hx = 3;
        hx_actor = h->id;
        obj_actor* u = actor(4, 804, 200, "ulwick", "spr_ulwick_walk_down_dw_unhappy");
        u->rsprite = spr("spr_ulwick_walk_right_dw_unhappy");
        u->lsprite = spr("spr_ulwick_walk_left_dw_unhappy");
        u->dsprite = spr("spr_ulwick_walk_down_dw_unhappy");
        ul = 4;
        ul_actor = u->id;
        con = 1.5;
    }
    if (con == 1.5) {
        queue_first();
        con = 2;
    }
    // The colour change advances only while the queue is held, one frame per step. hoxbyfade stops
    // growing after frame 59, and the climb then builds on current_pal from the frame before. If
    // the actor is gone, con goes straight to 4, so the held queue is still released.
    if (con == 2 && custom_wait()) {
        fadetimer += 1;
        auto* h = eng::get<obj_actor>(int(hx_actor));
        if (!h) {
            con = 4;
        } else if (fadetimer < 60) {
            hoxbyfade += 0.1;
            h->current_pal = pale_at(hoxbyfade, fadetimer, h->current_pal);
        } else if (h->current_pal >= 1) {
            con = 4;
        } else {
            h->current_pal = pale_at(hoxbyfade, fadetimer, h->current_pal);
        }
    }
    if (con == 4) {
        end_custom_wait();
        con = 5;
    }
    // The next batch is added only once the old hold has cleared. It ends in a hold of its own,
    // which con 6 must not confuse with this one.
    if (con == 5 && !custom_wait()) {
        queue_second();
        con = 6;
    }
    if (con == 6 && custom_wait()) {
        if (auto* h = eng::get<obj_actor>(int(hx_actor))) {
            auto* anim = eng::instance_create<obj_healanim>(h->x, h->y);
            anim->target = h->id;
        }
        end_custom_wait();
        con = 7;
    }
    if (con == 7 && !custom_wait()) {
        queue_third();
        con = 8;
    }
    // Ulwick has been invisible since the start of queue_first, and is shown in the same frame as
    // his door opens.
    if (con == 8 && custom_wait()) {
        set_ulwick_door(1);
        snd_play_name("snd_dooropen");
        if (auto* u = eng::get<obj_actor>(int(ul_actor))) u->visible = true;
        end_custom_wait();
        con = 9;
    }
    if (con == 9 && !custom_wait()) {
        queue_last();
        con = 50;
    }
    if (con == 50 && queue_done()) {
        con = -1;
        hand_back(101, 0);
        instance_destroy();
        return;
    }
    if (ulwick_door_close) {
        ulwick_door_close = false;
        set_ulwick_door(0);
        snd_play_name("snd_doorclose");
    }
    beam_step();
}

void obj_ch2_scene18::beam_step() {
    if (!zunka_heal) return;
    auto* z = eng::get<obj_actor>(int(zu_actor));
    auto* h = eng::get<obj_actor>(int(hx_actor));
    // heal_beam_made limits the sound and the marker to the first frame, while zunka_heal keeps
    // this method running until the beam has faded.
    if (!heal_beam_made) {
        heal_beam_made = true;
        snd_play_name("snd_spellcast");
        obj_marker* b = scr_dark_marker_animated(z ? z->x - 20 : 0, z ? z->y + 30 : 0, spr("spr_cutscene_18_heal_beam"), 0.25);
        if (b) {
            b->image_xscale = -2;
            heal_beam = b->id;
        }
    }
    auto* b = inst(heal_beam);
    if (!b) {
        zunka_heal = false;
        return;
    }
    b->x = b->x - 8;
    b->y = b->y + 1;
    // The beam starts to fade 80 pixels short of Hoxby and needs four frames from full alpha,
    // still moving. Without Hoxby it fades from the start, so zunka_heal is cleared either way.
    if (!h || b->x <= h->x + 80) {
        b->image_alpha -= 0.25;
        if (b->image_alpha <= 0) {
            b->instance_destroy();
            heal_beam = -1;
            zunka_heal = false;
        }
    }
}

void obj_ch2_scene18::queue_first() {
    c_sel(4);
    c_visible(0);
    c_pannable(1);
    c_panspeed(2, 0, 35);
    c_sel(0);
    c_walk_wait("d", 1, 60);
    c_delayfacing(31, "r");
    c_msgside("top");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Vrell!^1 You got out too!/", "obj_ch2_scene18_slash_Step_0_gml_1_0");
    c_msgnextloc("* Hoxby sprung me.^1 Isn't he the best?/%", "obj_ch2_scene18_slash_Step_0_gml_1_1");
    c_talk_wait();
    // Hoxby is hidden for the 48 frames of the hug, which is drawn by Zunka's actor. Her shift of
    // 4 and 2 pixels is taken back afterwards.
    c_sel(3);
    c_visible(0);
    c_sel(2);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_18_zunka_hug_hoxby"));
    c_addxy(-4, 2);
    c_imagespeed(0.25);
    c_soundplay("snd_jump");
    c_wait(16.0);
    c_soundplay("snd_bump");
    c_wait(32.0);
    c_sel(3);
    c_visible(1);
    c_sel(2);
    c_addxy(4, -2);
    c_autowalk(1);
    c_facing("r");
    c_speaker("zunka");
    c_msgsetloc(0, "* Come on.^1 Ivrana and Akwen are waiting./%", "obj_ch2_scene18_slash_Step_0_gml_2_0");
    c_talk_wait();
    c_sel(2);
    c_walk_wait("r", 8, 15);
    c_speaker("hoxby");
    c_msgsetloc(0, "* Yeah!^1 Let's go,^1 let's go!/%", "obj_ch2_scene18_slash_Step_0_gml_3_0");
    c_talk_wait();
    c_sel(3);
    c_sprite(spr("spr_cutscene_18_hoxby_weak"));
    c_shakeobj();
    c_soundplay("snd_hoxby_cough");
    c_waitcustom();
}

void obj_ch2_scene18::queue_second() {
    const double me = id;
    c_sel(2);
    c_facing("zunkaunhappy");
    c_facing("l");
    c_speaker("zunka");
    c_msgsetloc(0, "* Hoxby?/", "obj_ch2_scene18_slash_Step_0_gml_4_0");
    c_msgnextloc("* Are you okay?^1 You look pale./", "obj_ch2_scene18_slash_Step_0_gml_4_1");
    c_facenext("hoxby", "0");
    c_msgnextloc("* I'm fine!/", "obj_ch2_scene18_slash_Step_0_gml_4_2");
    c_msgnextloc("* Just...^1 really...^1 cold.../%", "obj_ch2_scene18_slash_Step_0_gml_4_3");
    c_talk_wait();
    c_sel(3);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_18_hoxby_collapsed"));
    c_imagespeed(0);
    c_addxy(-5, 34);
    c_shakeobj();
    c_soundplay("snd_bump");
    c_sel(2);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_18_zunka_shocked"));
    c_emote("!", 30);
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EZ* Hoxby!?/", "obj_ch2_scene18_slash_Step_0_gml_5_0");
    c_msgnextloc("* ... he's not answering./", "obj_ch2_scene18_slash_Step_0_gml_5_1");
    c_msgnextloc("\\EK* Hang on,^1 I'll heal you!/%", "obj_ch2_scene18_slash_Step_0_gml_5_2");
    c_talk_wait();
    c_sel(2);
    c_autowalk(1);
    c_facing("l");
    c_wait(10.0);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_18_zunka_spell"));
    // queue_third takes back this 12-pixel drop, so the two batches have to be changed together.
    c_addxy(0, 12);
    c_imagespeed(0.25);
    c_wait(50.0);
    c_var_instance(me, "zunka_heal", true);
    c_imagespeed(0);
    c_wait(15.0);
    c_waitcustom();
}

void obj_ch2_scene18::queue_third() {
    c_wait(30.0);
    c_sel(2);
    c_autowalk(1);
    c_addxy(0, -12);
    c_walk_wait("l", 8, 14);
    c_speaker("hoxby");
    c_msgsetloc(0, "* Thanks,^1 Zunka...^1 but.../", "obj_ch2_scene18_slash_Step_0_gml_6_0");
    c_facenext("zunka", "1");
    c_msgnextloc("* My magic isn't strong enough./", "obj_ch2_scene18_slash_Step_0_gml_6_1");
    c_msgnextloc("* We have to find Akwen.^1 He can heal him./%", "obj_ch2_scene18_slash_Step_0_gml_6_2");
    c_talk_wait();
    c_sel(2);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_addxy(-5, -10);
    c_sel(3);
    c_visible(0);
    c_pannable(1);
    c_sel(2);
    c_imagespeed(0.25);
    c_walk("r", 8, 70);
    c_sel(0);
    c_walk("r", 8, 80);
    c_delayfacing(81, "l");
    c_panspeed(8, 0, 80);
    c_wait(80.0);
    c_sel(2);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_left"));
    c_imagespeed(0);
    c_waitcustom();
}

void obj_ch2_scene18::queue_last() {
    const double me = id;
    c_sel(4);
    c_walk_wait("d", 8, 10);
    c_facing("r");
    c_var_instance(me, "ulwick_door_close", true);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Wait!^1 Don't leave without me!/", "obj_ch2_scene18_slash_Step_0_gml_7_0");
    c_msgnextloc("* I heard everything through the door!/", "obj_ch2_scene18_slash_Step_0_gml_7_1");
    c_facenext("zunka", "K");
    c_msgnextloc("* Ugh.^1 Fine,^1 we won't./", "obj_ch2_scene18_slash_Step_0_gml_7_2");
    c_facenext("ulwick", "0");
    c_msgnextloc("* Ivrana is my damsel in distress./", "obj_ch2_scene18_slash_Step_0_gml_7_3");
    c_msgnextloc("* I must be the one to help her!/", "obj_ch2_scene18_slash_Step_0_gml_7_4");
    c_facenext("zunka", "1");
    c_msgnextloc("* Fine.^1 As long as you keep quiet./%", "obj_ch2_scene18_slash_Step_0_gml_7_5");
    c_talk_wait();
    c_sel(2);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_right"));
    c_imagespeed(0.25);
    c_walk("r", 8, 70);
    c_sel(4);
    c_walk("r", 8, 70);
    c_sel(0);
    c_facing("r");
    c_panobj(vr_actor, 30);
    c_wait(70.0);
    c_pannable(0);
    c_actortovrell();
    c_terminatekillactors();
}
