#include "game/story/mansion/ivrana_branch.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/exits.h"
#include "game/battle/present/spells_offense.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/fx/moving_props.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene23b) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene23c) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene23d) { story_scene::fields(f); }
VEL_REGISTER(obj_ulwick_rose) {}

using namespace velflags;

namespace {

// A black cover over the whole screen, in front of the room, at `alpha`.
double black_cover(double alpha) {
    obj_marker* c = scr_marker(-10, -10, spr("spr_pxwhite"));
    c->image_xscale = c->image_yscale = 999;
    c->image_blend = eng::c_black;
    c->image_alpha = alpha;
    c->depth = 100;
    return c->id;
}

// Only Vrell stays in the party, unseen: the branch is Zunka's.
void vrell_offstage() {
    scr_losechar();
    drop_followers();
    if (obj_mainchara* p = player()) p->visible = false;
}

void start_branch_scene(story_scene& s) {
    (void)s;
    global.interact = interact::scene;
    global.facing = 1;
    c_sel(0);
    c_visible(0);
}

}  // namespace

// ---- Ivrana's room ----

void obj_ch2_scene23b::create() {
    if (!in_chapter() || flag(ivrana_branch) > 0) {
        con = 0;
        return;
    }
    vrell_offstage();
    cover = black_cover(1);
    const eng::Sprite* zs = eng::sprite_info(spr("spr_zipcoil_static"));
    const double h = zs ? zs->height : 20;
    for (int i = 0; i < 2; ++i) {
        obj_marker* z = scr_marker(i == 0 ? 575 : 705, cameray() - 2 * h, spr("spr_zipcoil_static"));
        z->image_xscale = i == 0 ? -2 : 2;
        z->image_yscale = 2;
        z->image_speed = 0;
        zipcoil[size_t(i)] = z->id;
    }
    con = -1;
}

void obj_ch2_scene23b::step() {
    if (flag(ivrana_branch) != 0) return;
    if (con == -1) {
        con = 2;
        begin_queue();
        cast_party();
        start_branch_scene(*this);
        actor(1, 0, cameray() - 100, "zunka", "spr_zunka_walk_right_dw");
        actor(2, 618, 120, "ivrana", "spr_ivrana_walk_down_dw");
        c_pannable(1);
        c_pan(320, 0, 5);
        c_wait(5.0);
        c_var_lerp_instance(cover, "image_alpha", 1.0, 0, 30);
        c_wait(30.0);
        c_mus("free_all");
        c_mus2("initloop", eng::Value("ivrana_normal.ogg"), eng::Value(0.0));
        c_msgside("bottom");
        // She talks to herself before she knows anyone is there: no portrait yet.
        c_speaker("ivrana");
        c_globalvar("fc", 0.0);
        c_msgsetloc(0, "* What a strange moon... I wish my sister could see this world./%",
                    "obj_ch2_scene23b_slash_Step_0_gml_moon");
        c_talk_wait();
        queue_line("ivrana", "* ...Is somebody there?/%", "obj_ch2_scene23b_slash_Step_0_gml_there");
        for (int i = 0; i < 2; ++i) {
            c_var_lerp_instance(zipcoil[size_t(i)], "y", cameray() - 80, 100, 8);
            c_wait(6.0);
            c_soundplay("snd_impact");
            c_wait(10.0);
        }
        queue_line("ivrana", "* You can't capture someone who's already captured!/%",
                   "obj_ch2_scene23b_slash_Step_0_gml_captured");
        c_var_instance(id, "rudebuster", true);
        c_wait(30.0);
        c_var_instance(id, "sparecon", 1.0);
        c_wait(60.0);
        c_sel(1);
        c_setxy(236, 235);
        c_pan(0, 0, 20);
        c_wait(20.0);
        queue_line("ivrana", "* Zunka!? Did you... save me?/%", "obj_ch2_scene23b_slash_Step_0_gml_saved");
        queue_line("zunka", "* Don't get used to it./%", "obj_ch2_scene23b_slash_Step_0_gml_used");
        c_sel(1);
        c_walkdirect_wait(589, 210, 75);
        queue_line("ivrana", "* Where are we? What is this place?/%", "obj_ch2_scene23b_slash_Step_0_gml_where");
        c_msc(1119);
        c_talk_wait();
    }
    if (con == 10) {
        con = 49;
        alarm[0] = 30;
        queue_line("zunka", "* You're...^1 just having a dream!/%", "obj_ch2_scene23b_slash_Step_0_gml_dream");
        queue_line("ivrana", "* Then it must be. The real Zunka would never save me./%", "obj_ch2_scene23b_slash_Step_0_gml_never");
        queue_line("zunka", "* ...Come on. There's a ferris wheel./%", "obj_ch2_scene23b_slash_Step_0_gml_wheel");
        c_var_lerp_instance(cover, "image_alpha", 0.0, 1, 30);
        c_wait(31.0);
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 50 && queue_done()) {
        con = 0;
        set_flag(ivrana_branch, 1);
        leave_to("room_dw_mansion_ferris_wheel");
    }
    if (rudebuster) {
        rudebuster_timer += 1;
        for (int i = 0; i < 2; ++i)
            if (rudebuster_timer == (i == 0 ? 1 : 16)) {
                auto* b = eng::instance_create<obj_rudebuster_bolt>(camerax() - 60, 240);
                b->target = zipcoil[size_t(1 - i)];
            }
        if (rudebuster_timer >= 16) rudebuster = false;
    }
    if (sparecon == 1) {
        sparecon = 2;
        for (double z : zipcoil)
            if (eng::Instance* m = inst(z)) {
                auto* a = eng::instance_create<obj_spareanim>(m->x, m->y);
                a->sprite_index = spr("spr_zapkid_spare");
                a->image_xscale = m->image_xscale;
                a->image_yscale = m->image_yscale;
                m->instance_destroy();
            }
    }
}

// ---- The ferris wheel ----

void obj_ch2_scene23c::create() {
    if (!in_chapter() || flag(ivrana_branch) > 1) {
        instance_destroy();
        return;
    }
    vrell_offstage();
    cover = black_cover(1);
    auto* w = eng::instance_create<obj_ferriswheel>(-100, 180);
    scr_depth(*w);
    wheel = w->id;
    con = -1;
}

void obj_ch2_scene23c::step() {
    if (con == -1) {
        con = 2;
        begin_queue();
        cast_party();
        start_branch_scene(*this);
        c_mus("free_all");
        c_mus2("initloop", eng::Value("ivrana_ferriswheel.ogg"), eng::Value(0.0));
        c_msgside("bottom");
        c_var_lerp_instance(wheel, "x", -100.0, 320, 400);
        c_var_lerp_instance(cover, "image_alpha", 1.0, 0, 30);
        c_wait(120.0);
        c_msc(1121);
        c_talk_wait();
    }
    if (con == 10) {
        con = 11;
        queue_line("zunka", "* Ferris wheels, huh./%", "obj_ch2_scene23c_slash_Step_0_gml_wheels");
        queue_line("ivrana", "* I like scary things. You're the good kind of scary, Zunka./%", "obj_ch2_scene23c_slash_Step_0_gml_scary");
        c_msc(1123);
        c_talk_wait();
    }
    if (con == 20) {
        con = 21;
        queue_line("ivrana", "* If I could do something crazy, I'd grow wings and fly over the lights./%", "obj_ch2_scene23c_slash_Step_0_gml_wings");
        c_msc(1125);
        c_talk_wait();
    }
    if (con == 30) {
        con = 31;
        queue_line("zunka", "* From up here I could wreck the whole city like a giant monster./%", "obj_ch2_scene23c_slash_Step_0_gml_monster");
        c_msc(1127);
        c_talk_wait();
    }
    if (con == 40) {
        con = 49;
        alarm[0] = 30;
        queue_line("ivrana", "* Does your tail always wag when you lie?/%", "obj_ch2_scene23c_slash_Step_0_gml_tail");
        c_var_lerp_instance(wheel, "x", 320.0, 840, 300);
        c_wait(80.0);
        c_var_lerp_instance(cover, "image_alpha", 0.0, 1, 50);
        c_wait(80.0);
        queue_line("zunka", "* ...You stopped shaking./%", "obj_ch2_scene23c_slash_Step_0_gml_shaking");
        c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
        c_wait(31.0);
        c_mus("free_all");
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 50 && queue_done()) {
        con = 0;
        set_flag(ivrana_branch, 2);
        leave_to("room_dw_mansion_ferris_wheel_post");
    }
}

// ---- At the wheel's foot ----

void obj_ch2_scene23d::create() {
    if (!in_chapter() || flag(ivrana_branch) > 2) {
        instance_destroy();
        return;
    }
    vrell_offstage();
    cover = black_cover(1);
    con = -1;
}

void obj_ch2_scene23d::step() {
    if (con == -1) {
        con = 49;
        alarm[0] = 30;
        begin_queue();
        cast_party();
        start_branch_scene(*this);
        actor(1, 280, 220, "zunka", "spr_zunka_walk_left_dw");
        actor(2, 230, 220, "ivrana", "spr_ivrana_walk_right_dw");
        actor(3, 380, cameray() - 200, "ulwick", "spr_ulwick_walk_left_dw");
        c_msgside("bottom");
        c_var_lerp_instance(cover, "image_alpha", 1.0, 0, 30);
        c_wait(30.0);
        c_msgside("top");
        queue_line("zunka", "* That wasn't too bad./%", "obj_ch2_scene23d_slash_Step_0_gml_notbad");
        queue_line("ivrana", "* I wish I could dream like this every day./%", "obj_ch2_scene23d_slash_Step_0_gml_everyday");
        queue_line("zunka", "* It doesn't have to be a dream.../%", "obj_ch2_scene23d_slash_Step_0_gml_notdream");
        c_var_instance(id, "release_ulwick", true);
        c_wait(190.0);
        queue_line("ulwick", "* I have come to rescue you, Ivrana!/%", "obj_ch2_scene23d_slash_Step_0_gml_rescue");
        c_var_instance(id, "hide_ulwick", true);
        c_sel(3);
        c_setxy(380, 230);
        c_walk("l", 6, 8);
        queue_line("zunka", "* He's with us. I've got to go save the day./%", "obj_ch2_scene23d_slash_Step_0_gml_saveday");
        c_sel(1);
        c_soundplay("snd_jump");
        c_jump(278, cameray() + 480 + 200, 20, 30);
        c_wait(30.0);
        queue_line("ulwick", "* Ivrana... I am sorry for leading you on. My heart is Zunka's./%", "obj_ch2_scene23d_slash_Step_0_gml_sorry");
        queue_line("ivrana", "* ULWICK!!/%", "obj_ch2_scene23d_slash_Step_0_gml_shout");
        c_var_instance(cover, "image_alpha", 1.0);
        c_wait(120.0);
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 50 && queue_done()) {
        con = 0;
        set_flag(ivrana_branch, 3);
        leave_to("room_dw_mansion_acid_tunnel_exit");
    }
    if (release_ulwick) {
        release_ulwick = false;
        ulwick_glide = eng::instance_create<obj_ulwick_rose>(-100, -100)->id;
    }
    if (hide_ulwick) {
        hide_ulwick = false;
        safe_delete(ulwick_glide);
    }
}

// ---- The gliding rival ----

void obj_ulwick_rose::create() {
    sprite_index = spr("spr_ulwick_rose");
    image_xscale = image_yscale = 2;
    image_index = 0;
    image_speed = 0;
}

void obj_ulwick_rose::step() {
    if (con == 0) {
        x = startx;
        y = starty;
        siner = 0;
        amplitude = initamplitude;
        con = 1;
        return;
    }
    if (con == 1) {
        siner += 1;
        if (std::fmod(siner, 4) == 0 && siner < finaltime - 20) {
            obj_marker* s = scr_marker(x + 30 + eng::random(std::max(0.0, sprite_width() - 30)),
                                       y + 20 + eng::random(std::max(0.0, sprite_height() - 40)),
                                       spr("spr_sparestar_anim"));
            s->image_speed = 0.25;
            s->set_hspeed(1);
            s->gravity = -0.2;
            s->friction = 0.1;
        }
        const double t = siner / finaltime;
        x = startx + (finalx - startx) * t + std::sin(siner / 3) * amplitude;
        y = starty + (finaly - starty) * t + std::cos(siner / 4) * amplitude;
        image_index += 0.2 + std::cos(siner / 4) * amplitude / 32;
        if (siner > 0.75 * finaltime) amplitude = initamplitude * (1 - (siner - 0.75 * finaltime) / (0.25 * finaltime));
        if (siner >= finaltime) {
            x = finalx;
            y = finaly;
            con = 2;
            timer = 0;
        }
        return;
    }
    if (con == 2 && ++timer >= 60) {
        sprite_index = spr("spr_ulwick_walk_left_dw");
        image_index = 0;
        timer = 0;
        con = 3;
    }
}
