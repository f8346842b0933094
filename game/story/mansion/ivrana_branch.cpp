/*
 * Plays the branch of Zunka and Ivrana as three cutscenes in three rooms, chained by the
 * ivrana_branch flag, which they leave at 1, 2 and 3 in turn. When a scene is due, its create
 * blacks out the view, takes Vrell offstage and sets con to -1; the first step then opens the
 * queue and casts the actors. Queued commands raise fields on the scene object, and step turns
 * these into bolts, fades and a gliding Ulwick. The glider is an object of its own that runs its
 * flight by itself.
 */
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
#include "game/story/mansion/mansion_kit.h"
#include "game/story/city/city_kit.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/text/obj_face.h"
#include "game/text/msg.h"
#include "engine/core/room.h"
#include <algorithm>

VEL_REGISTER(obj_ch2_scene23b) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene23c) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene23d) { story_scene::fields(f); }
VEL_REGISTER(obj_ulwick_rose) {}

using namespace velflags;

namespace {

using mansion::black_cover;

// Only Vrell stays in the party, unseen: the branch is Zunka's.
void vrell_offstage() {
    scr_losechar();
    drop_followers();
    if (obj_mainchara* p = player()) p->visible = false;
}

// Has to run after begin_queue, since it queues commands of its own. It leaves actor 0 selected
// and hidden, so the caller must select another actor before giving further actor commands.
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
    if (obj_mainchara* p = player()) p->bg = 1;
    auto* m = eng::instance_create<obj_backgrounderparent>(-163, 0);
    m->sprite_index = spr("bg_dw_ivrana_room_moon");
    m->image_xscale = m->image_yscale = 2;
    m->image_speed = 0;
    m->depth = 1000100;
    moon = m->id;
    auto prop_sign = [](double px, double py, const char* sprite) {
        auto* s = eng::instance_create<obj_npc_sign>(px, py);
        s->sprite_index = spr(sprite);
        s->setdepth = 0;
        s->depth = 98000;
        return s->id;
    };
    // A prop is placed only while its flag is 0; step sets the flag when the prop is taken, so it
    // does not come back on the next visit. Both are placed before the branch test because they
    // belong to the room even when no scene plays.
    if (flag(statuelook_zunka) == 0) statue = prop_sign(137, 176, "spr_dw_zunka_statue");
    if (flag(statuelook_vrell) == 0) cushion = prop_sign(373, 194, "spr_dw_frosto_cushion");
    // With no scene due the room is left open to walk in: the moon and the props remain, one
    // background layer is hidden, and con 0 starts nothing in step.
    if (!in_chapter() || flag(ivrana_branch) > 0) {
        if (int l = eng::layer_get_id("Backgrounds_3"); l >= 0) eng::layer_set_visible(l, false);
        con = 0;
        return;
    }
    vrell_offstage();
    cover = black_cover(1);
    // The coils wait above the view, raised by their height at double scale, with 20 standing in
    // for the height if the sprite has no info. The left one has a negative x scale, so the two
    // mirror each other.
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

void obj_ch2_scene23b::queue_opening() {
    c_pannable(1);
    // The view moves while the cover is still fully black, and the 30-frame fade-in starts only
    // after those five frames, so the jump is not seen.
    c_pan(320, 0, 5);
    c_wait(5.0);
    c_var_lerp_instance(cover, "image_alpha", 1.0, 0, 30);
    c_wait(30.0);
    c_mus("free_all");
    c_mus2("initloop", eng::Value("ivrana_normal.ogg"), eng::Value(0.0));
    c_msgside("bottom");
    // Her first words come without a portrait.
    c_var_instance(id, "disable_face", true);
    city_queue_lines({
        {nullptr, "0", "* ...What a strange moon.", "obj_ch2_scene23b_slash_Step_0_gml_moon"},
        {nullptr, "0", "* It's so big^1, and so close.", "obj_ch2_scene23b_slash_Step_0_gml_moon_2"},
        {nullptr, "0", "* Everything in this world is strange.", "obj_ch2_scene23b_slash_Step_0_gml_world"},
        {nullptr, "0", "* Strange^1, but kind of beautiful.", "obj_ch2_scene23b_slash_Step_0_gml_beautiful"},
        {nullptr, "0", "* ...I wish my sister could see this.", "obj_ch2_scene23b_slash_Step_0_gml_sister"},
    });
    c_soundplay("snd_noise");
    c_wait(15.0);
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_walk_face_up_dw")));
    c_wait(60.0);
    // Texts given to queue_line carry their own closing /%, while the entries of a
    // city_queue_lines list go without it. A line moved from one to the other has to gain or lose
    // that ending.
    queue_line("ivrana", "* ...Is somebody there?/%", "obj_ch2_scene23b_slash_Step_0_gml_there");
    const double drop_y = -20;
    // cameray() is read now, while the queue is being filled, not when the drop plays. The fall
    // takes 8 frames and the impact sounds after 6, just before the coil comes to rest.
    c_var_lerp_instance(zipcoil[0], "y", cameray() - 80, drop_y, 8);
    c_wait(6.0);
    c_soundplay("snd_impact");
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_startled")));
    c_wait(10.0);
    c_flip("x");
    c_var_lerp_instance(zipcoil[1], "y", cameray() - 80, drop_y, 8);
    c_wait(6.0);
    c_soundplay("snd_impact");
    c_wait(10.0);
    queue_line("ivrana", "* Wh-what are you doing!?/%", "obj_ch2_scene23b_slash_Step_0_gml_doing");
    // The coils close in on Ivrana, 15 pixels from the left and 20 from the right. No wait
    // follows, so she flips and shakes while they are still moving.
    c_var_lerp_instance(zipcoil[0], "x", 575.0, 590, 8);
    c_var_lerp_instance(zipcoil[1], "x", 705.0, 685, 8);
    c_sel(2);
    c_flip("x");
    c_shakeobj();
    queue_line("ivrana", "* You can't capture someone who's already captured!/%",
               "obj_ch2_scene23b_slash_Step_0_gml_captured");
    // Starts the bolts in step, the second of them on frame 16. sparecon is raised 30 frames after
    // this flag, 10 and then 20 frames of waiting, so both bolts have been launched before the
    // coils are swapped out. Shortening these waits would break that order.
    c_var_instance(id, "rudebuster", true);
    c_wait(10.0);
    c_sel(2);
    c_autowalk(0);
    c_sprite(double(spr("spr_ivrana_cower_left")));
    c_imageindex(0);
    c_imagespeed(0);
    c_wait(20.0);
    c_var_instance(id, "sparecon", 1.0);
    c_wait(60.0);
    c_imageindex(1);
    c_wait(30.0);
    c_sel(1);
    c_autowalk(0);
    c_setxy(236, 235);
    c_sprite(double(spr("spr_zunka_rudebuster")));
    c_imagespeed(0.25);
    // The view goes 160 pixels left, 8 a frame for 20 frames, to take in Zunka. The later pan of 4
    // a frame for 40 frames brings it back by the same amount while she walks over.
    c_panspeed(-8, 0, 20);
    c_wait(10.0);
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_startled")));
    c_imageindex(0);
    c_wait(10.0);
    queue_line("ivrana", "* Z-Zunka!? Did you...^1 save me?/%", "obj_ch2_scene23b_slash_Step_0_gml_saved");
    c_sel(1);
    c_sprite(double(spr("spr_zunka_pose")));
    c_addxy(-4, -20);
    c_imagespeed(0.25);
    c_wait(70.0);
    c_autowalk(1);
    c_addxy(2, -3);
    c_facing("r");
    city_queue_lines({
        {"zunka", "2", "* Don't get used to it.", "obj_ch2_scene23b_slash_Step_0_gml_used"},
        {"ivrana", "1", "* I-I won't!", "obj_ch2_scene23b_slash_Step_0_gml_wont"},
    });
    c_sel(1);
    // This walk does not hold the queue. The waits of 40 and 36 frames below add up to 76, one
    // more than its 75, so she turns to the moon only after she has arrived.
    c_walkdirect(589, 210, 75);
    c_panspeed(4, 0, 40);
    c_wait(40.0);
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_walk_down_dw")));
    c_wait(36.0);
    c_sel(1);
    c_facing("u");
    c_wait(60.0);
    city_queue_lines({
        {"zunka", "0", "* Whoa. That moon's huge.", "obj_ch2_scene23b_slash_Step_0_gml_huge"},
        {"ivrana", "0", "* It is... but it's weird^1, isn't it?", "obj_ch2_scene23b_slash_Step_0_gml_weird"},
        {"ivrana", "0", "* How did we even get here? What is this place?", "obj_ch2_scene23b_slash_Step_0_gml_where"},
    });
    c_sel(1);
    c_sprite(double(spr("spr_zunka_surprised")));
    c_shakeobj();
    c_wait(30.0);
    c_msc(1119);
    c_talk_wait();
}

void obj_ch2_scene23b::queue_conversation() {
    c_sel(1);
    c_autowalk(0);
    c_sprite(double(spr("spr_zunka_surprised")));
    c_halt();
    c_wait(15.0);
    city_queue_lines({
        {"zunka", "6", "* Uh^1, I mean...^1 you're just having a dream!", "obj_ch2_scene23b_slash_Step_0_gml_dream"},
        {"ivrana", "0", "* A dream...?", "obj_ch2_scene23b_slash_Step_0_gml_adream"},
        {"ivrana", "0", "* ...Yes. If you're here^1, it must be a dream.", "obj_ch2_scene23b_slash_Step_0_gml_must"},
        {"ivrana", "0", "* The real Zunka would never save me. She doesn't care about me.",
         "obj_ch2_scene23b_slash_Step_0_gml_never"},
        {"zunka", "3", "* Huh? Why would you think that?", "obj_ch2_scene23b_slash_Step_0_gml_why"},
        {"ivrana", "0", "* Zunka doesn't care about anybody.", "obj_ch2_scene23b_slash_Step_0_gml_anybody"},
        {"zunka", "6", "* ...Okay^1, fair.", "obj_ch2_scene23b_slash_Step_0_gml_fair"},
    });
    c_sel(1);
    // A small hop: 8 pixels up with the new pose and 8 down again four frames later, which leaves
    // her position unchanged for the moves that follow.
    c_addxy(0, -8);
    c_sprite(double(spr("spr_zunka_pose_a")));
    c_wait(4.0);
    c_addxy(0, 8);
    city_queue_lines({
        {"zunka", "2", "* But you know why I never picked on you?", "obj_ch2_scene23b_slash_Step_0_gml_picked"},
        {"zunka", "2", "* On my first day^1, I had no pencil. You lent me yours.",
         "obj_ch2_scene23b_slash_Step_0_gml_pencil"},
        {"zunka", "0", "* So I figured I owed you one.", "obj_ch2_scene23b_slash_Step_0_gml_owed"},
    });
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_walk_down_headtilt_dw")));
    city_queue_lines({
        {"ivrana", "0", "* That's...^1 a very specific story.", "obj_ch2_scene23b_slash_Step_0_gml_specific"},
        {"ivrana", "0", "* Wait. I never got that pencil back.", "obj_ch2_scene23b_slash_Step_0_gml_back"},
        {"ivrana", "1", "* ...You ate it^1, didn't you?", "obj_ch2_scene23b_slash_Step_0_gml_ate"},
    });
    c_sel(1);
    c_sprite(double(spr("spr_zunka_surprised")));
    c_shakeobj();
    city_queue_lines({
        {"zunka", "6", "* ..................", "obj_ch2_scene23b_slash_Step_0_gml_silent"},
        {"zunka", "6", "* D-do you dream about me a lot?", "obj_ch2_scene23b_slash_Step_0_gml_dreamabout"},
    });
    c_wait(30.0);
    c_sel(2);
    c_walkdirect(610, 211, 8);
    // The turn is delayed to frame 9 so that it comes after the 8-frame walk has ended rather than
    // during it.
    c_delayfacing(9, "r");
    c_wait(4.0);
    // She shuffles back the whole way, her feet still after the first few steps.
    c_sel(1);
    c_facing("r");
    c_walk("l", 4, 8);
    c_imagespeed(0.25);
    c_wait(5.0);
    c_imagespeed(0);
    c_imageindex(0);
    c_wait(4.0);
    queue_line("ivrana", "\\E1* I-I have to get back to my project!/%", "obj_ch2_scene23b_slash_Step_0_gml_project");
    c_sel(1);
    c_visible(0);
    // For the next three exchanges one sprite on Ivrana's actor shows both of them, which is why
    // Zunka's actor is hidden. Image speed 0 keeps the picture still, and c_imageindex picks the
    // one for each speaker. Afterwards Ivrana gets her own place and sprite back before Zunka is
    // shown again.
    c_sel(2);
    c_setxy(561, 212);
    c_sprite(double(spr("spr_cutscene_23b_joint")));
    c_imagespeed(0);
    c_imageindex(0);
    queue_line("ivrana", "* Zunka^1, hit me with your axe! Then I'll wake up!/%", "obj_ch2_scene23b_slash_Step_0_gml_axe");
    c_imageindex(1);
    queue_line("zunka", "\\E3* What!? No way!/%", "obj_ch2_scene23b_slash_Step_0_gml_noway");
    c_imageindex(2);
    city_queue_lines({
        {"ivrana", "0", "* Why not? It's only a dream.", "obj_ch2_scene23b_slash_Step_0_gml_whynot"},
        {"zunka", "6", "* Wouldn't you...^1 rather hang out a bit longer?", "obj_ch2_scene23b_slash_Step_0_gml_hangout"},
    });
    c_sel(2);
    c_setxy(618, 211);
    c_sprite(double(spr("spr_ivrana_walk_left_dw")));
    c_sel(1);
    c_visible(1);
    city_queue_lines({
        {"ivrana", "0", "* ......", "obj_ch2_scene23b_slash_Step_0_gml_silence"},
        {"ivrana", "1", "* ...I guess Ulwick can wait.", "obj_ch2_scene23b_slash_Step_0_gml_canwait"},
        {"zunka", "2", "* Great! Let's get out of here.", "obj_ch2_scene23b_slash_Step_0_gml_getout"},
    });
    c_sel(1);
    c_autowalk(1);
    c_walk("d", 5, 6);
    // The step down stops her as it ends; the walk right starts the frame after, or it would
    // be stopped with it.
    c_delaywalk(7, "r", 5, 80);
    c_wait(10.0);
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_walk_right_dw")));
    c_halt();
    c_wait(20.0);
    c_panspeed(5, 0, 65);
    c_wait(5.0);
    c_sel(2);
    c_imagespeed(0.25);
    c_walk_wait("r", 5, 60);
    c_halt();
    c_wait(11.0);
    queue_line("zunka", "\\E0* We just have to head right. To this thing here./%", "obj_ch2_scene23b_slash_Step_0_gml_right");
    c_sel(1);
    c_walk("r", 4, 40);
    c_delaycmd(41, "sprite", eng::Value(double(spr("spr_zunka_walk_right_dw_unhappy"))));
    c_sel(2);
    c_walk("r", 4, 40);
    c_panspeed(5, 0, 60);
    c_wait(40.0);
    c_sel(1);
    c_halt();
    c_sel(2);
    c_halt();
    c_wait(20.0);
    city_queue_lines({
        {"zunka", "0", "* A ferris wheel. Covered in hearts.", "obj_ch2_scene23b_slash_Step_0_gml_hearts"},
        {"ivrana", "0", "* ......", "obj_ch2_scene23b_slash_Step_0_gml_hearts_silence"},
        {"zunka", "0", "* ......", "obj_ch2_scene23b_slash_Step_0_gml_hearts_silence_2"},
    });
    // She is turned round for this one line. The second c_flip below turns her back before she
    // walks on, so the two have to stay paired.
    c_sel(1);
    c_flip("x");
    queue_line("zunka", "\\E6* Just get on it already!/%", "obj_ch2_scene23b_slash_Step_0_gml_geton");
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_startled")));
    c_shakeobj();
    queue_line("ivrana", "* S-sorry!/%", "obj_ch2_scene23b_slash_Step_0_gml_sorry");
    c_sel(1);
    c_flip("x");
    c_walk("r", 2, 45);
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_walk_right_dw")));
    c_imagespeed(0.25);
    c_walk("r", 2, 45);
    c_wait(13.0);
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    // The wait of 31 frames covers both the 30-frame music fade and the 31 steps that the cover
    // needs to turn black. Only then is the music freed and the scene closed.
    c_var_instance(id, "fadeout", true);
    c_wait(31.0);
    c_mus("free_all");
    // These two commands close the queue in all three scenes. The hand-over from actor to Vrell
    // comes first, while the actors are still there.
    c_actortovrell();
    c_terminatekillactors();
}

void obj_ch2_scene23b::step() {
    // The moon moves at half the camera's speed, which makes it look far away. With the camera at
    // 320 it stands at x -3, so within the view it has shifted left by only 160 pixels.
    if (eng::Instance* m = inst(moon)) m->x = camerax() / 2 - 163;
    // A prop goes only once its own talk has handed control back: gone any sooner, nothing would
    // free the player after the box closes.
    auto talk_over = [](double prop) {
        // A prop that no longer exists counts as finished, so the request is still cleared and the
        // flag recorded.
        auto* s = eng::get<obj_npc_sign>(int(prop));
        return !s || s->myinteract == 0;
    };
    if (steal_zunka && no_box() && talk_over(statue)) {
        steal_zunka = false;
        set_flag(statuelook_zunka, 1);
        snd_play_name("snd_item");
        safe_delete(statue);
    }
    if (steal_frosto && no_box() && talk_over(cushion)) {
        steal_frosto = false;
        set_flag(statuelook_vrell, 1);
        snd_play_name("snd_item");
        safe_delete(cushion);
    }
    // The moon and the two props above have to work on later visits too, so they come before this
    // return. Everything below belongs to the scene alone.
    if (flag(ivrana_branch) != 0) return;
    // begin_queue comes first because start_branch_scene already queues commands. Zunka is cast
    // 100 pixels above the view and stays there until the opening sets her down. con becomes 1 and
    // is tested again just below, so the opening is queued in the same step.
    if (con == -1) {
        con = 1;
        begin_queue();
        cast_party();
        start_branch_scene(*this);
        actor(1, 0, cameray() - 100, "zunka", "spr_zunka_walk_right_dw");
        actor(2, 618, 120, "ivrana", "spr_cutscene_23b_ivrana_kneel_forward");
    }
    if (con == 1) {
        con = 2;
        queue_opening();
    }
    // con 49 matches no test here, so the check for a finished queue at 50 cannot be reached in
    // the very step that fills the queue.
    if (con == 10) {
        con = 49;
        alarm[0] = 30;
        queue_conversation();
    }
    // con is cleared so that this runs once, and the flag is set before leaving, so create finds
    // it at 1 and leaves the room open if the player returns.
    if (con == 50 && queue_done()) {
        con = 0;
        set_flag(ivrana_branch, 1);
        leave_to("room_dw_mansion_ferris_wheel");
    }
    // Counts its own frames, independent of the queue. On frame 1 a bolt is sent at coil 1, the
    // right one, and on frame 16 another at coil 0. Both start 60 pixels left of the view, at half
    // the room's height, so they fly in from outside. The flag drops on frame 16, when nothing is
    // left to launch.
    if (rudebuster) {
        rudebuster_timer += 1;
        for (int i = 0; i < 2; ++i)
            if (rudebuster_timer == (i == 0 ? 1 : 16)) {
                auto* b = eng::instance_create<obj_rudebuster_bolt>(camerax() - 60, eng::world().room_data()->height / 2.0);
                b->target = zipcoil[size_t(1 - i)];
            }
        if (rudebuster_timer >= 16) rudebuster = false;
    }
    // Each marker gives way to a spare effect at its place and scale, so the coils keep their
    // mirrored look; h moves the effect down by one unscaled sprite height. The sweep takes every
    // obj_marker in the room, not only the two coils, so a marker that has to outlast this moment
    // cannot be of that type.
    if (sparecon == 1) {
        sparecon = 2;
        const eng::Sprite* zs = eng::sprite_info(spr("spr_zipcoil_static"));
        const double h = zs ? zs->height : 20;
        eng::with<obj_marker>([&](obj_marker& m) {
            auto* a = eng::instance_create<obj_spareanim>(m.x, m.y + h);
            a->sprite_index = spr("spr_zapkid_spare");
            a->image_index = 0;
            a->image_xscale = m.image_xscale;
            a->image_yscale = m.image_yscale;
            m.instance_destroy();
        });
    }
    // The cover may no longer exist, in which case a clear one is made and moved to the camera,
    // which has panned since the opening. From alpha 0, thirty steps reach 0.99 and the next is
    // capped at 1, which ends the fade.
    if (fadeout) {
        eng::Instance* c = inst(cover);
        if (!c) {
            cover = black_cover(0);
            c = inst(cover);
            c->x = camerax();
        }
        c->image_alpha = std::min(1.0, c->image_alpha + 0.033);
        if (c->image_alpha >= 1) fadeout = false;
    }
    // Acts once for each request from the queue: the portrait number is cleared and the request
    // dropped, so later lines can set a portrait again.
    if (disable_face) {
        disable_face = false;
        global.fc = 0;
    }
}

// ---- The ferris wheel ----

void obj_ch2_scene23c::create() {
    // The room scene leaves the flag at 1, so the ride still plays at 1 and removes itself from 2
    // on.
    if (!in_chapter() || flag(ivrana_branch) > 1) {
        instance_destroy();
        return;
    }
    vrell_offstage();
    cover = black_cover(1);
    auto* w = eng::instance_create<obj_ferriswheel>(-100, 180);
    scr_depth(*w);
    wheel = w->id;
    // The skyline drifts past behind the wheel.
    if (int l = eng::layer_get_id("BG_Ferris_Wheel_Loop"); l >= 0) eng::layer_hspeed(l, -0.3);
    con = -1;
}

// The talk is cut into parts at con 10, 20, 30 and 40. The first three end in a numbered message
// and a wait, and con moves to 11, 21 or 31 at once, so a part is not queued twice. The last goes
// to 49, to be followed by the check at 50.
void obj_ch2_scene23c::step() {
    if (con == -1) {
        con = 1;
        begin_queue();
        cast_party();
        start_branch_scene(*this);
    }
    if (con == 1) {
        con = 2;
        c_mus("free_all");
        c_mus2("initloop", eng::Value("ivrana_ferriswheel.ogg"), eng::Value(0.0));
        c_msgside("bottom");
        // The wheel covers 420 pixels in 400 frames, and nothing waits for it. When the talk opens
        // after 120 frames it has only reached about x 26 and keeps moving behind the text.
        c_var_lerp_instance(wheel, "x", -100.0, 320, 400);
        c_var_lerp_instance(cover, "image_alpha", 1.0, 0, 30);
        c_wait(120.0);
        c_msc(1121);
        c_talk_wait();
    }
    if (con == 10) {
        con = 11;
        // Zunka's aside is put in slot 0 before the lines are queued, so that it is ready when the
        // f0 code at the end of Ivrana's line about comfort calls for it.
        scr_smallface(0, "zunka", 3, "middle", "bottom",
                      stringsetloc("* (Horror films...^1 she's tougher than she looks.)/",
                                   "obj_ch2_scene23c_slash_Step_0_gml_aside"));
        city_queue_lines({
            {"zunka", "0", "* Ferris wheels^1, huh. They're kind of slow.", "obj_ch2_scene23c_slash_Step_0_gml_wheels"},
            {"ivrana", "0", "* (It feels different from riding one with Vrell...)", "obj_ch2_scene23c_slash_Step_0_gml_different"},
            {"zunka", "3", "* Hey^1, are you scared of heights or something?", "obj_ch2_scene23c_slash_Step_0_gml_heights"},
            {"ivrana", "0", "* N-no! ...Well^1, maybe a little.", "obj_ch2_scene23c_slash_Step_0_gml_little"},
            {"ivrana", "1", "* I like scary things. My sister and I watched horror films at night.",
             "obj_ch2_scene23c_slash_Step_0_gml_horror"},
            {"ivrana", "0", "* Now they're kind of comforting.\\f0", "obj_ch2_scene23c_slash_Step_0_gml_comfort"},
            {"ivrana", "0", "* These days^1, it's mostly people that are scary.", "obj_ch2_scene23c_slash_Step_0_gml_people"},
            {"zunka", "6", "* You can just say you mean me.", "obj_ch2_scene23c_slash_Step_0_gml_meanme"},
            {"ivrana", "1", "* That's what's nice about you^1, Zunka. You're the good kind of scary.",
             "obj_ch2_scene23c_slash_Step_0_gml_scary"},
            {"ivrana", "0", "* You're not afraid to break rules. I wish I could be that wild.",
             "obj_ch2_scene23c_slash_Step_0_gml_crazy"},
        });
        c_msc(1123);
        c_talk_wait();
    }
    if (con == 20) {
        con = 21;
        city_queue_lines({
            {"zunka", "0", "* So if you could do something crazy right now^1, what would it be?",
             "obj_ch2_scene23c_slash_Step_0_gml_rightnow"},
            {"ivrana", "0", "* Hmm... I'd jump out of the window. It's a dream^1, right?", "obj_ch2_scene23c_slash_Step_0_gml_window"},
            {"ivrana", "1", "* I'd grow wings^1, and fly as far as I can...", "obj_ch2_scene23c_slash_Step_0_gml_wings"},
            {"ivrana", "0", "* ...and look back at the lights of the skyline.", "obj_ch2_scene23c_slash_Step_0_gml_lights"},
            {"zunka", "2", "* ...That's actually beautiful.", "obj_ch2_scene23c_slash_Step_0_gml_beautiful"},
            {"zunka", "3", "* Wait^1, you're not really gonna jump^1, are you?", "obj_ch2_scene23c_slash_Step_0_gml_jump"},
            {"ivrana", "1", "* Ha ha^1, no. What about you^1, Zunka? What do you think^2, looking out?",
             "obj_ch2_scene23c_slash_Step_0_gml_lookingout"},
        });
        c_msc(1125);
        c_talk_wait();
    }
    if (con == 30) {
        con = 31;
        city_queue_lines({
            {"zunka", "0", "* Seeing everything so small...", "obj_ch2_scene23c_slash_Step_0_gml_small"},
            {"zunka", "2", "* It makes me feel like I could wreck the city^1, like a giant monster.",
             "obj_ch2_scene23c_slash_Step_0_gml_monster"},
            {"ivrana", "1", "* Ha ha! Do you think about that a lot?", "obj_ch2_scene23c_slash_Step_0_gml_alot"},
        });
        c_msc(1127);
        c_talk_wait();
    }
    if (con == 40) {
        con = 49;
        alarm[0] = 30;
        city_queue_lines({
            {"zunka", "6", "* I-I just made that up.", "obj_ch2_scene23c_slash_Step_0_gml_madeup"},
            {"ivrana", "0", "* Does your tail always do that when you lie?", "obj_ch2_scene23c_slash_Step_0_gml_tail"},
            {"zunka", "6", "* I don't have a tail! It's...^1 the dream!", "obj_ch2_scene23c_slash_Step_0_gml_notail"},
            {"ivrana", "1", "* Then I'll check in real life.", "obj_ch2_scene23c_slash_Step_0_gml_check"},
            {"zunka", "3", "* ...I don't like people knowing about it.", "obj_ch2_scene23c_slash_Step_0_gml_knowing"},
            {"ivrana", "1", "* It's a nice tail. ...Look^1, it's wagging.", "obj_ch2_scene23c_slash_Step_0_gml_wagging"},
        });
        // Starts from 320, where the first move ended, and runs on under the commands below. The
        // cover begins to darken after 80 frames and is black at 130; the last lines open at 160,
        // so they are spoken over a black view.
        c_var_lerp_instance(wheel, "x", 320.0, 840, 300);
        c_wait(80.0);
        c_var_lerp_instance(cover, "image_alpha", 0.0, 1, 50);
        c_wait(80.0);
        city_queue_lines({
            {"zunka", "0", "* ...Hey. You stopped shaking.", "obj_ch2_scene23c_slash_Step_0_gml_shaking"},
            {"ivrana", "0", "* I guess I got comfortable.", "obj_ch2_scene23c_slash_Step_0_gml_comfortable"},
            {"zunka", "0", "* ...Yeah. Me too.", "obj_ch2_scene23c_slash_Step_0_gml_metoo"},
        });
        c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
        c_wait(31.0);
        c_mus("free_all");
        c_actortovrell();
        c_terminatekillactors();
    }
    // Flag 2 keeps the ride from playing again, while the scene at the wheel's foot still accepts
    // it, as it removes itself only above 2.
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

// Adds to the batch that step is still filling, so it depends on where those commands leave the
// actors: Ivrana at 263, 244 and Ulwick at 326, 256.
void obj_ch2_scene23d::queue_reveal() {
    city_queue_lines({
        {"ulwick", "0", "* Zunka left before I could say it...", "obj_ch2_scene23d_slash_Step_0_gml_left"},
        {"ulwick", "0", "* Ivrana. I must apologise to you^1, for everything you have done for me.",
         "obj_ch2_scene23d_slash_Step_0_gml_apologise"},
        {"ivrana", "0", "* Ulwick...! Thank you.", "obj_ch2_scene23d_slash_Step_0_gml_thanks"},
        {"ivrana", "1", "* I know you wanted to make a happy world for me.", "obj_ch2_scene23d_slash_Step_0_gml_happyworld"},
        {"ivrana", "1", "* I'm glad you realised it was awful.", "obj_ch2_scene23d_slash_Step_0_gml_awful"},
        {"ulwick", "0", "* Er...^1 yes. That.", "obj_ch2_scene23d_slash_Step_0_gml_falter"},
        {"ivrana", "0", "* ...?", "obj_ch2_scene23d_slash_Step_0_gml_puzzled"},
    });
    c_sel(3);
    c_facing("ulwickdark");
    queue_line("ulwick", "* I was also apologising for leading you on./%", "obj_ch2_scene23d_slash_Step_0_gml_leading");
    c_sel(3);
    // Automatic turning is off while he paces 50 pixels right and later the same 50 back. The two
    // walks cancel out, and turning is switched on again after the second.
    c_autofacing(0);
    c_walk_wait("r", 5, 10);
    c_wait(15.0);
    c_sprite(double(spr("spr_ulwick_pose_read")));
    queue_line("ulwick", "* You see^1, I believed you had a crush on me./%", "obj_ch2_scene23d_slash_Step_0_gml_crush");
    c_sel(2);
    c_sprite(double(spr("spr_ivrana_startled")));
    c_shakeobj();
    queue_line("ivrana", "* Wh-what!? I never-/%", "obj_ch2_scene23d_slash_Step_0_gml_never");
    c_sel(3);
    c_walk_wait("l", 5, 10);
    c_autofacing(1);
    city_queue_lines({
        {"ulwick", "0", "* Please^1, do not be embarrassed.", "obj_ch2_scene23d_slash_Step_0_gml_embarrassed"},
        {"ulwick", "0", "* I felt I had to pretend to return your feelings.", "obj_ch2_scene23d_slash_Step_0_gml_pretend"},
    });
    c_sel(2);
    c_shakeobj();
    queue_line("ivrana", "* But I don't-/%", "obj_ch2_scene23d_slash_Step_0_gml_dont");
    c_sel(3);
    c_walk_wait("r", 5, 10);
    c_wait(30.0);
    c_facing("l");
    queue_line("ulwick", "* But the truth is^1, I have found someone else./%", "obj_ch2_scene23d_slash_Step_0_gml_someone");
    c_sel(2);
    c_shakeobj();
    queue_line("ivrana", "* ...Huh?/%", "obj_ch2_scene23d_slash_Step_0_gml_huh");
    c_sel(3);
    c_walkdirect_wait(302, 252, 10);
    c_facing("d");
    city_queue_lines({
        {"ulwick", "0", "* Please^1, do not be jealous.", "obj_ch2_scene23d_slash_Step_0_gml_jealous"},
        {"ivrana", "0", "* ...Of who?", "obj_ch2_scene23d_slash_Step_0_gml_ofwho"},
    });
    c_mus("free_all");
    queue_line("ulwick", "* Zunka./%", "obj_ch2_scene23d_slash_Step_0_gml_zunka");
    // Ulwick's actor is hidden for the rest of the scene, because the shaking sprite on Ivrana's
    // actor shows him as well.
    c_sel(3);
    c_visible(0);
    c_sel(2);
    c_autowalk(0);
    c_sprite(double(spr("spr_ivrana_shake_ulwick")));
    c_addxy(6, -4);
    c_soundplay("snd_damage");
    c_shakeobj();
    c_imageindex(0);
    c_imagespeed(0.25);
    // Delayed shakes, each with its thud, on the rhythm of her shouts: twelve on a 16-frame beat,
    // eleven on a 12-frame one in Japanese, where the sixth comes late and the rest early. Twelve
    // shouts fill the box's three lines only without her portrait; her voice stays. They cannot be
    // hurried.
    const bool ja = global.lang == "ja";
    const int thuds = ja ? 11 : 12;
    for (int n = 0; n < thuds; ++n) {
        // In the 16-frame rhythm the thuds fall on frames 19, 35, 51 and so on up to 195. In
        // Japanese the first five fall on 19 to 67 in steps of 12, the sixth on 81 instead of 79,
        // and the rest run from 88 to 136, three frames ahead of the beat.
        const double at = ja ? 19 + 12 * n + (n < 5 ? 0 : n == 5 ? 2 : -3) : 19 + 16 * n;
        // Delayed commands do not hold up the queue. All of them are set before the shout opens
        // and then go off while it is being typed.
        c_delaycmd(at, "shakeobj", eng::Value(0.0));
        c_delaycmd(at, "soundplay", eng::Value("snd_damage"));
    }
    c_speaker("ivrana");
    c_msgsetloc(0,
                "\\F0\\s0* ULWICK^2! ULWICK^1! ULWICK^2! ULWICK^2! ULWICK^1! ULWICK^2! ULWICK^2! ULWICK^1! "
                "ULWICK^2! ULWICK^1! ULWICK^2! ULWICK!^5%%",
                "obj_ch2_scene23d_slash_Step_0_gml_shout");
    c_talk_wait();
    // Set in one go and not faded, so the view cuts to black when the shout ends and stays so for
    // 120 frames.
    c_var_instance(cover, "image_alpha", 1.0);
    c_wait(120.0);
    c_actortovrell();
    c_terminatekillactors();
}

void obj_ch2_scene23d::step() {
    if (con == -1) {
        con = 1;
        begin_queue();
        cast_party();
        start_branch_scene(*this);
        actor(1, 280, 220, "zunka", "spr_zunka_walk_back_arm");
        actor(2, 230, 220, "ivrana", "spr_ivrana_walk_right_dw");
        // This actor waits 200 pixels above the view. Until c_setxy brings it down, the Ulwick on
        // screen is the separate obj_ulwick_rose.
        actor(3, 380, cameray() - 200, "ulwick", "spr_ulwick_walk_left_dw");
    }
    if (con == 1) {
        // The whole scene is one batch with no part to resume, so con goes straight to 49.
        con = 49;
        alarm[0] = 30;
        c_msgside("bottom");
        c_var_lerp_instance(cover, "image_alpha", 1.0, 0, 30);
        c_wait(30.0);
        c_msgside("top");
        city_queue_lines({
            {"zunka", "2", "* Well^1, that wasn't too bad.", "obj_ch2_scene23d_slash_Step_0_gml_notbad"},
            {"ivrana", "1", "* No^1, it wasn't.", "obj_ch2_scene23d_slash_Step_0_gml_wasnt"},
        });
        c_sel(2);
        c_autowalk(0);
        c_sprite(double(spr("spr_ivrana_walk_down_dw")));
        c_imageindex(1);
        c_imagespeed(0);
        queue_line("ivrana", "* (sigh)/%", "obj_ch2_scene23d_slash_Step_0_gml_sigh");
        c_sel(1);
        c_facing("l");
        city_queue_lines({
            {"zunka", "3", "* What's with the sigh?", "obj_ch2_scene23d_slash_Step_0_gml_whatsigh"},
            {"ivrana", "0", "* I wish I could dream like this every day.", "obj_ch2_scene23d_slash_Step_0_gml_everyday"},
        });
        c_wait(30.0);
        c_sel(1);
        c_facing("u");
        queue_line("zunka", "\\E0* ...It doesn't have to be a dream^1, you know./%", "obj_ch2_scene23d_slash_Step_0_gml_notdream");
        c_sel(2);
        c_autowalk(1);
        c_facing("r");
        city_queue_lines({
            {"ivrana", "1", "* Zunka...", "obj_ch2_scene23d_slash_Step_0_gml_name"},
            {"zunka", "6", "* Maybe someday^1, we could...", "obj_ch2_scene23d_slash_Step_0_gml_someday"},
        });
        // Makes step create the glider. The waits that follow add up to 250 frames, which is the
        // time the descent has before anyone speaks.
        c_var_instance(id, "release_ulwick", true);
        c_wait(30.0);
        c_mus("free_all");
        c_mus2("initplay", eng::Value("ulwick_descend.ogg"), eng::Value(0.0));
        c_mus2("pitch", eng::Value(0.7), eng::Value(0.0));  // slowed, as he sinks from the sky
        c_wait(30.0);
        c_sel(1);
        c_sprite(double(spr("spr_zunka_startled")));
        c_sel(2);
        c_sprite(double(spr("spr_ivrana_startled")));
        c_wait(160.0);
        c_wait(30.0);
        c_sel(1);
        c_facing("r");
        c_sel(2);
        c_facing("r");
        c_mus("free_all");
        c_mus2("initloop", eng::Value("ulwick_theme.ogg"), eng::Value(0.0));
        queue_line("ulwick", "* Fear not^1, fair Ivrana! I have come to rescue you!/%", "obj_ch2_scene23d_slash_Step_0_gml_rescue");
        c_sel(2);
        c_facing("u");
        queue_line("ivrana", "* (...And the good part of the dream is over.)/%", "obj_ch2_scene23d_slash_Step_0_gml_over");
        c_sel(1);
        c_facing("l");
        c_sel(2);
        c_facing("r");
        queue_line("zunka", "\\E0* It's okay. He's here to help. He's our ally./%", "obj_ch2_scene23d_slash_Step_0_gml_ally");
        c_sel(1);
        c_facing("r");
        // The glider is removed and the actor placed at 380, 230 with no wait in between, so one
        // takes over from the other. The actor then walks 48 pixels left towards the pair.
        c_var_instance(id, "hide_ulwick", true);
        c_sel(3);
        c_setxy(380, 230);
        c_autowalk(1);
        c_walk("l", 6, 8);
        queue_line("ulwick", "* You are safe now^1, Ivrana./%", "obj_ch2_scene23d_slash_Step_0_gml_safe");
        queue_line("ivrana", "* ......!/%", "obj_ch2_scene23d_slash_Step_0_gml_silent");
        c_sel(1);
        c_facing("l");
        queue_line("zunka", "\\E2* (Psst. He's good.)/%", "obj_ch2_scene23d_slash_Step_0_gml_good");
        c_sel(1);
        c_walkdirect_wait(280, 246, 10);
        c_wait(15.0);
        c_facing("u");
        c_sel(2);
        c_facing("d");
        c_sel(3);
        c_facing("d");
        city_queue_lines({
            {"zunka", "0", "* I've gotta go. Time to save the day.", "obj_ch2_scene23d_slash_Step_0_gml_saveday"},
            {"ivrana", "1", "* Good luck^1, Zunka.", "obj_ch2_scene23d_slash_Step_0_gml_luck"},
        });
        c_sel(1);
        c_facing("d");
        city_queue_lines({
            {"zunka", "0", "* Ulwick. Look after her.", "obj_ch2_scene23d_slash_Step_0_gml_lookafter"},
            {"ulwick", "0", "* You have my word.", "obj_ch2_scene23d_slash_Step_0_gml_word"},
            {"zunka", "2", "* ...Don't screw it up^1, okay?", "obj_ch2_scene23d_slash_Step_0_gml_best"},
        });
        c_wait(10.0);
        c_soundplay("snd_jump");
        c_sel(1);
        // The view is 480 high, so the target lies 200 pixels below its lower edge and Zunka drops
        // out of sight. The wait of 30 frames matches the length of the jump, and her actor is not
        // used again.
        c_jump_sprite(278, cameray() + 480 + 200, 20, 30, spr("spr_zunka_dw_fall_d"), spr("spr_zunka_land"));
        c_wait(30.0);
        c_sel(2);
        c_walkdirect(263, 244, 15);
        c_sel(3);
        c_walkdirect(326, 256, 15);
        c_wait(15.0);
        c_sel(2);
        c_facing("d");
        c_sel(3);
        // The first call chooses a set of sprites by name and the second the direction, so the
        // order matters: the turn then uses the unhappy set.
        c_facing("ulwickunhappy");
        c_facing("d");
        c_wait(30.0);
        queue_reveal();
    }
    if (con == 50 && queue_done()) {
        con = 0;
        set_flag(ivrana_branch, 3);
        leave_to("room_dw_mansion_acid_tunnel_exit");
    }
    // The position given here hardly matters, since the glider moves to its own start in its first
    // step. Its id is kept so that hide_ulwick can delete it.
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

// con runs through the flight: 0 takes up the start position, 1 glides, 2 holds the pose and 3 has
// nothing left to do.
void obj_ulwick_rose::step() {
    // The start values are read in the first step and not in create, so whoever makes the object
    // can still change them after creating it. The return leaves the first movement to the next
    // frame.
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
        // Drops a star every fourth frame and stops 20 frames before the end. The offsets keep
        // clear of the left edge by 30 pixels and of top and bottom by 20, and the max with 0
        // keeps the random range from turning negative for a small sprite.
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
        // A straight line from start to end with a sway laid over it. The sideways sway repeats
        // about every 19 frames and the vertical one about every 25, so the path does not settle
        // into a plain circle.
        x = startx + (finalx - startx) * t + std::sin(siner / 3) * amplitude;
        y = starty + (finaly - starty) * t + std::cos(siner / 4) * amplitude;
        // The picture advances by 0.2 a frame, sped up and slowed down by the vertical sway. With
        // an amplitude above 6.4 the swing outweighs the 0.2 and the animation runs backwards for
        // part of each cycle.
        image_index += 0.2 + std::cos(siner / 4) * amplitude / 32;
        // The sway dies away over the last quarter of the flight: full at 75 percent, half at 87.5
        // and zero at the end. Setting the exact end position below therefore causes no visible
        // jump.
        if (siner > 0.75 * finaltime) amplitude = initamplitude * (1 - (siner - 0.75 * finaltime) / (0.25 * finaltime));
        if (siner >= finaltime) {
            x = finalx;
            y = finaly;
            con = 2;
            timer = 0;
        }
        return;
    }
    // The timer is counted only in this state, because the test on con comes first. After 60
    // frames he changes to the walking sprite, which also suits the actor that replaces him.
    if (con == 2 && ++timer >= 60) {
        sprite_index = spr("spr_ulwick_walk_left_dw");
        image_index = 0;
        timer = 0;
        con = 3;
    }
}
