/*
 * Plays two cutscenes, each steered by a step function that moves con forward. Step opens a queue
 * and casts the actors, then a queue_ method lays down walks, boxes and sounds in playing order;
 * they run later, while step polls for the end. The queue talks back by writing fields by name,
 * such as punchcon, so a renamed field needs its string changed too. global.plot links the scenes:
 * the visit needs 205 up to below 210 and leaves 210, the sink scene also accepts 210 and leaves
 * 211. Both take control through global.interact and must free it again.
 */
#include "game/story/light/epilogue_house.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene30b) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene31) { story_scene::fields(f); }
VEL_REGISTER(obj_vrell_glint) {}

void obj_vrell_glint::create() {
    sprite_index = spr("spr_vrell_glint");
    image_speed = 0.25;
    depth = -100;
}

// Takes 0.05 off the alpha per step, so a glint that starts at 1 is gone after about 20 steps. It
// destroys itself, so the queue can spawn one with c_instance and keep no id.
void obj_vrell_glint::step() {
    image_alpha -= 0.05;
    if (image_alpha <= 0) instance_destroy();
}

namespace {

// Stretches one white sprite 999 times each way from -10, -10 and tints it black, so a single
// marker can darken the room. The caller keeps the id, since the queue later fades image_alpha
// through it.
obj_marker* house_cover(double alpha) {
    obj_marker* m = scr_marker(-10, -10, spr("spr_pxwhite"));
    m->image_xscale = 999;
    m->image_yscale = 999;
    m->image_blend = eng::c_black;
    m->depth = 100;
    m->image_alpha = alpha;
    return m;
}

obj_marker* house_prop(double x, double y, const char* sprite, double depth, bool shown) {
    obj_marker* m = scr_marker(x, y, spr(sprite));
    m->depth = depth;
    m->visible = shown;
    m->image_speed = 0;
    return m;
}

// Looks the type up by name and does nothing if the name is unknown. Each switch-off needs its
// switch-on: obj_ch2_scene31 turns the doors off in create and the readables off in start, and
// turns both back on in its last step.
void set_active_all(const char* type, bool on) {
    if (eng::TypeInfo* t = eng::type_find(type)) {
        if (on) eng::world().activate(*t);
        else eng::world().deactivate(*t);
    }
}

}  // namespace

// ---- The afternoon ----

void obj_ch2_scene30b::create() {
    con = -1;
    if (global.plot < 205 || global.plot >= 210) {
        instance_destroy();
        return;
    }
    // Zunka is the scene's actor and then the kitchen's sign: her follower from the walk home
    // would otherwise come back when the actors go and trail Vrell round the house.
    scr_losechar();
    drop_followers();
    blackall = house_cover(1)->id;
    auto* z = eng::instance_create<obj_npc_sign>(289, 95);
    z->sprite_index = spr("spr_zunka_walk_up_lw");
    z->visible = false;
    zunkanpc = z->id;
    auto* y = eng::instance_create<obj_npc_sign>(263, 88);
    y->sprite_index = spr("spr_ylvane_qx");  // the look her kitchen lines answer to
    y->visible = false;
    ylvanenpc = y->id;
}

void obj_ch2_scene30b::step() {
    if (con == -1) {
        snd_free_all();
        global.interact = interact::scene;
        global.facing = 0;
        if (obj_mainchara* p = eng::find<obj_mainchara>()) {
            p->x = 555;
            p->y = 133;
        }
        begin_queue();
        cast_party();
        obj_actor& z = add_actor(2, 580, 130, "zunka");
        z.sprite_index = spr("spr_cutscene_30b_zunka_unslouch_walk");
        // zu is the slot number that c_sel takes, while zu_actor is the instance id that step
        // looks up with inst. Slot 3 is Ylvane's and appears as a bare 3 in queue_visit, so the
        // numbers given to add_actor must stay as they are.
        zu = 2;
        zu_actor = z.id;
        obj_actor& yl = add_actor(3, 520, 120, "ylvane");
        yl_actor = yl.id;
        c_sel(zu);
        c_autowalk(0);
        c_halt();
        con = 1;
    }
    if (con == 1) {
        con = 2;
        queue_visit();
    }
    // These two commands go to the back of the queue, behind the whole visit, so they must not be
    // queued before queue_visit has run. From here con stays 3 until queue_done.
    if (con == 2 && no_box()) {
        con = 3;
        c_actortovrell();
        c_terminatekillactors();
    }
    // Runs beside the con chain, because con does not follow the queue through the visit; the
    // queue itself sets punchcon to 1 and later to -1. punchtimer is a latch, not a clock: the
    // first step with image_index at 1 or more gives one shake and one sound, and only a return
    // below 1 arms it again. At an image speed of 0.1 the index stays in that range for several
    // steps, and without the latch each of them would sound a blow.
    if (punchcon == 1) {
        const eng::Instance* z = inst(zu_actor);
        eng::Instance* v = inst(vr_actor);
        if (z && z->image_index >= 1 && punchtimer == 0) {
            punchtimer = 1;
            if (v) scr_shakeobj(*v);
            ow::sound("snd_punchweak");
        } else if (z && z->image_index < 1) {
            punchtimer = 0;
        }
    }
    if (con == 3 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        global.plot = 210;
        for (double s : {zunkanpc, ylvanenpc})
            if (eng::Instance* i = inst(s)) i->visible = true;
        vrellexplore = true;
        con = 0;
    }
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (vrellexplore && p) {
        // Both edges work alike: take control away, move the player back to a spot that no longer
        // meets the condition, then speak. At y 104 the test y < 100 fails, and at x 568 so does x
        // > 568; otherwise the same line would start again as soon as vrellexplore came back on.
        if (p->y < 100 && p->x < 170) {
            global.interact = interact::scene;
            global.facing = 0;
            vrellexplore = false;
            con = 10;
            p->y = 104;
        } else if (p->y < 160 && p->x > 568) {
            global.interact = interact::scene;
            global.facing = 3;
            vrellexplore = false;
            con = 11;
            p->x = 568;
        }
    }
    if (con == 10) {
        con = 50;
        scr_speaker("ylvane");
        msgsetloc(0, "* No sneaking chocolates before pie,^1 Vrell./", "obj_ch2_scene30b_slash_Step_0_gml_40_0");
        scr_anyface_next("zunka", 0);
        msgnextloc("* (Get me some,^1 though.)/%", "obj_ch2_scene30b_slash_Step_0_gml_40_1");
        d_make();
    } else if (con == 11) {
        con = 50;
        scr_speaker("zunka");
        msgsetloc(0, "* Hey,^1 where are you going?^1 Don't leave me alone with your MOM./%", "obj_ch2_scene30b_slash_Step_0_gml_41_0");
        d_make();
    } else if (con == 50 && no_box()) {
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
        vrellexplore = true;
    }
}

// Only lays commands down; the visit has not played when it returns. The calls ending in _wait
// hold the queue until their walk or box is over, while the plain walks let the next command start
// at once. The last line of a box ends in /%, the lines before it in a plain slash.
void obj_ch2_scene30b::queue_visit() {
    c_mus2("initloop", "home.ogg", 0.0);
    c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 60);
    c_sel(0);
    // Slot 0 sets off without holding the queue and Ylvane's walk below does the waiting, so both
    // cross the room together in the same 40 frames.
    c_walkdirect(500, 140, 40);
    c_sel(3);
    c_walkdirect_wait(460, 130, 40);
    c_facing("r");
    queue_box("ylvane", {{"* Welcome!^1 Make yourself at home./", "obj_ch2_scene30b_slash_Step_0_gml_10_0"},
                         {"* Shoes by the door,^1 please./%", "obj_ch2_scene30b_slash_Step_0_gml_10_1"}});
    // The introductions, one box, the two taking turns.
    c_speaker("zunka");
    c_msgsetloc(0, "* Uh,^1 hi.^1 I'm Zunka./", "obj_ch2_scene30b_slash_Step_0_gml_11_0");
    c_facenext("ylvane", "0");
    c_msgnextloc("* I'm Ylvane,^1 Vrell's mother./", "obj_ch2_scene30b_slash_Step_0_gml_11_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* ...Vrell's MOM.^1 Right.^1 Nice to meet you./", "obj_ch2_scene30b_slash_Step_0_gml_11_3");
    c_facenext("ylvane", "0");
    c_msgnextloc("* Vrell never brings friends home!/", "obj_ch2_scene30b_slash_Step_0_gml_11_4");
    c_facenext("zunka", "0");
    c_msgnextloc("* Yeah,^1 well...^1 Vrell never goes anywhere./", "obj_ch2_scene30b_slash_Step_0_gml_11_5");
    c_facenext("ylvane", "0");
    c_msgnextloc("* Then I'm glad you came./%", "obj_ch2_scene30b_slash_Step_0_gml_11_6");
    c_talk_wait();
    // Zunka's whisper, for Vrell alone.
    c_sel(zu);
    c_facing("l");
    queue_box("zunka", {{"* (Your mom's...^1 really nice.)/", "obj_ch2_scene30b_slash_Step_0_gml_17_0"},
                        {"* (Way nicer than you.)/%", "obj_ch2_scene30b_slash_Step_0_gml_17_1"}});
    queue_box("ylvane", {{"* Zunka,^1 the kitchen sink is just through there./", "obj_ch2_scene30b_slash_Step_0_gml_18_0"},
                         {"* Wash your hands,^3 and we'll make the pie together!/%", "obj_ch2_scene30b_slash_Step_0_gml_11_2"}});
    c_sel(zu);
    c_autowalk(1);
    c_walkdirect_wait(350, 130, 40);
    c_visible(0);
    queue_box("ylvane", {{"* She seems...^1 lively,^1 Vrell./", "obj_ch2_scene30b_slash_Step_0_gml_12_0"},
                         {"* I'm glad you have a friend./", "obj_ch2_scene30b_slash_Step_0_gml_12_2"},
                         {"* Just don't pick up all her habits./%", "obj_ch2_scene30b_slash_Step_0_gml_12_1"}});
    c_sel(zu);
    c_visible(1);
    c_walkdirect_wait(480, 135, 30);
    c_sel(3);
    c_emote("!", 30);
    c_speaker("ylvane");
    c_msgsetloc(0, "* Vrell can show you how to bake!/%", "obj_ch2_scene30b_slash_Step_0_gml_13_0");
    c_talk_wait();
    c_sel(zu);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_30b_zunka_punch"));
    c_imagespeed(0.1);
    c_var_instance(id, "punchcon", 1.0);
    c_speaker("zunka");
    c_msgsetloc(0, "* You can BAKE!?/", "obj_ch2_scene30b_slash_Step_0_gml_14_0");
    c_msgnextloc("* And you never baked me a single pie!?/%", "obj_ch2_scene30b_slash_Step_0_gml_14_1");
    c_talk_wait();
    c_var_instance(id, "punchcon", -1.0);
    c_halt();
    c_autowalk(1);
    c_msgsetloc(0, "* ...Sorry,^1 ma'am./%", "obj_ch2_scene30b_slash_Step_0_gml_15_0");
    c_talk_wait();
    c_speaker("ylvane");
    c_msgsetloc(0, "* Vrell,^1 go wash up too.^1 We'll get started./%", "obj_ch2_scene30b_slash_Step_0_gml_16_0");
    c_talk_wait();
    c_sel(3);
    c_walk("l", 3, 50);
    c_sel(zu);
    c_walk_wait("l", 3, 50);
    c_pannable(1);
    c_panobj(vr_actor, 15);
    c_wait(15.0);
    c_pannable(0);
}

// ---- The bathroom sink ----

void obj_ch2_scene31::create() {
    con = -1;
    customcon = 0;
    // Plot 210 still passes, because the visit leaves exactly that value; 211, written at the end
    // of this scene, does not. A refused visit returns before the doors are switched off, which
    // matters because only the scene's end switches them on again.
    if (!in_chapter() || global.plot < 205 || global.plot >= 211) {
        instance_destroy();
        return;
    }
    scr_losechar();
    if (!snd_is_playing(global.currentsong[1])) {
        global.currentsong[0] = snd_init("home.ogg");
        global.currentsong[1] = mus_loop(global.currentsong[0]);
    }
    snd_volume(global.currentsong[1], 0.5, 0);
    set_active_all("obj_doorB", false);
}

void obj_ch2_scene31::start() {
    set_active_all("obj_readable_room1", false);
    global.interact = interact::scene;
    global.facing = 2;
    anykey = true;
    snd_volume(global.currentsong[1], 0, 30);
    foreground = house_prop(0, 0, "spr_ylvbathroom_fg", 95000, true)->id;
    obj_marker* f = house_prop(194, 106, "spr_ylvbathroom_faucet", 0, false);
    f->image_speed = 0.25;
    faucet = f->id;
    cabinet_heartless = house_prop(194, 106, "spr_ylvbathroom_cabinet_empty", 0, false)->id;
    cabinet_heart = house_prop(194, 106, "spr_ylvbathroom_cabinet_heart", 0, false)->id;
    window = house_prop(52, 89, "spr_ylvbathroom_window", 1000000, true)->id;
    ylvanestring = stringsetloc("Mm-hm.", "obj_ch2_scene31_slash_Step_0_gml_5_0");
    begin_queue();
    cast_party();
    // The depth is worked out now, while the queue is being built, and goes into the command as a
    // plain number, so it will not follow a later change of the actor's depth. It also needs the
    // actor to exist already, hence its place after cast_party.
    if (eng::Instance* v = inst(vr_actor)) c_var_instance(faucet, "depth", v->depth + 1000);
    c_mus2("volume", 0.0, 10.0);
    c_sel(0);
    c_walkdirect_wait(202, 109, 10);
    c_facing("u");
    c_wait(10.0);
    c_mus("free_all");
    c_mus2("initloop", "sink_noise.ogg", 0.0);
    c_soundplay("snd_noise");
    c_var_instance(faucet, "visible", true);
    c_speaker("no_one");
    c_msgsetloc(0, "* (The tap runs.)/", "obj_ch2_scene31_slash_Step_0_gml_10_0");
    c_msgnextloc("* (It's loud.)/%", "obj_ch2_scene31_slash_Step_0_gml_10_1");
    c_talk_wait();
    c_waitcustom();
}

namespace {
// One heavy step of the protagonist across the bathroom floor, `dx` pixels, 30 frames.
void heavy_step(double dx) {
    c_addxy(dx, 0);
    c_soundplay_x("snd_step1", 1, 0.6);
    c_wait(30.0);
}
// The protagonist's actor and the screen shake at once, with a blow, then a pause.
void blow(double pause) {
    c_shakeobj();
    c_shake();
    c_soundplay("snd_impact");
    c_wait(pause);
}
}  // namespace

// About 1,660 frames of the protagonist alone before the kitchen talk and about 1,140 after it.
void obj_ch2_scene31::queue_sequence() {
    // At the sink: standing at the basin, then bent over it, shaken again and again.
    c_sel(0);
    c_sprite(spr("spr_cutscene_31_vrell_sink"));
    c_imagespeed(0);
    c_imageindex(0);
    c_wait(120.0);
    c_imageindex(1);
    c_wait(90.0);
    for (int k = 0; k < 3; ++k) {
        c_shakeobj();
        c_soundplay("snd_impact");
        c_wait(50.0);
    }
    blow(60.0);
    c_instance(206, 130, "obj_vrell_glint");
    c_wait(90.0);
    blow(50.0);
    blow(90.0);
    c_imageindex(0);
    c_wait(60.0);  // 760
    // The cabinet opens on its content, and closes.
    c_var_instance(cabinet_heart, "visible", true);
    c_wait(100.0);
    c_var_instance(cabinet_heart, "visible", false);
    c_wait(60.0);  // 920
    // Backing away to the window: thirteen heavy steps.
    for (int k = 0; k < 13; ++k) heavy_step(-10);  // 1310
    c_sprite(spr("spr_cutscene_31_vrell_window"));
    c_var_instance(window, "image_speed", 0.25);
    c_soundplay("snd_wing");
    c_wait(40.0);
    c_var_instance(window, "image_speed", 0.0);
    blow(50.0);
    blow(50.0);
    c_soundplay("snd_impact");
    c_wait(70.0);  // 1520
    // The wait below has the length of this fade; free_all any sooner would cut the sound off
    // before it was quiet.
    c_mus2("volume", 0.0, 120.0);
    c_wait(120.0);
    c_mus("free_all");
    c_wait(20.0);  // 1660
    // The kitchen talk, heard from here: the camera stays in the bathroom.
    c_mus2("initloop", "home.ogg", 0.0);
    c_mus2("volume", 0.0, 0.0);
    c_mus2("volume", 0.5, 60.0);
    c_speaker("ylvane");
    c_msgsetloc(0, "* So,^1 Zunka,^1 how long have you known Vrell?/", "obj_ch2_scene31_slash_Step_0_gml_20_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Since we were little,^1 I guess./", "obj_ch2_scene31_slash_Step_0_gml_20_1");
    c_msgnextloc("* We used to dig holes in your yard./", "obj_ch2_scene31_slash_Step_0_gml_20_2");
    c_facenext("ylvane", "0");
    c_msgnextloc("* Oh!^1 So that was you!/", "obj_ch2_scene31_slash_Step_0_gml_20_3");
    c_facenext("zunka", "0");
    c_msgnextloc("* ...Yeah.^1 Sorry about the tulips./%", "obj_ch2_scene31_slash_Step_0_gml_20_4");
    c_talk_wait();
    c_speaker("ylvane");
    c_msgsetloc(0, "* Vrell doesn't talk about school much./", "obj_ch2_scene31_slash_Step_0_gml_21_0");
    c_msgnextloc("* Does Vrell get along with the others?/", "obj_ch2_scene31_slash_Step_0_gml_21_2");
    c_facenext("zunka", "0");
    c_msgnextloc("* Vrell doesn't talk about anything much./", "obj_ch2_scene31_slash_Step_0_gml_21_1");
    c_msgnextloc("* But...^1 yeah.^1 People like Vrell fine./", "obj_ch2_scene31_slash_Step_0_gml_21_3");
    c_facenext("ylvane", "0");
    c_msgnextloc("* I worry,^1 you know./", "obj_ch2_scene31_slash_Step_0_gml_21_4");
    c_msgnextloc("* I'm hardly ever home before dark./", "obj_ch2_scene31_slash_Step_0_gml_21_5");
    c_facenext("zunka", "0");
    c_msgnextloc("* Vrell's okay.^1 Really./", "obj_ch2_scene31_slash_Step_0_gml_21_6");
    c_facenext("ylvane", "0");
    c_msgnextloc("* ...Thank you,^1 Zunka./%", "obj_ch2_scene31_slash_Step_0_gml_21_7");
    c_talk_wait();
    c_speaker("ylvane");
    {
        // Zunka's aside in the third box, where her small face fits the box of each layout.
        const bool ja = lang_code() == "ja";
        // Language and console are read while the queue is built, and scr_smallface is called
        // straight away, not queued. It fills entry 0, which the \f0 in the next message names.
        // Outside Japanese, a console gets 442, 208; Japanese off console gets 372, 244.
        // ylvanestring must already hold its text, which start fetched.
        const double fx = ja ? 372 : 442;
        const double fy = ja ? (global.is_console ? 219 : 244) : (global.is_console ? 208 : 230);
        scr_smallface(0, eng::Value("zunka"), 7, fx, fy, ylvanestring);
    }
    c_msgsetloc(0, "* It's good that Vrell has a friend like you.\\f0/%", "obj_ch2_scene31_slash_Step_0_gml_22_0");
    c_talk_wait();
    c_speaker("zunka");
    c_msgsetloc(0, "* ...Yeah./", "obj_ch2_scene31_slash_Step_0_gml_23_0");
    c_msgnextloc("* Is this flour or sugar?/", "obj_ch2_scene31_slash_Step_0_gml_23_1");
    c_msgnextloc("* ...Don't answer that./%", "obj_ch2_scene31_slash_Step_0_gml_23_2");
    c_talk_wait();
    // M: the last box has closed.
    c_mus2("volume", 0.0, 30.0);
    c_wait(30.0);
    c_mus("free_all");
    c_wait(90.0);  // M + 120
    // Still at the window: two small moves, a slide away from it, and the heavy way back.
    c_sel(0);
    c_addxy(0, -2);
    c_wait(45.0);
    c_addxy(0, 2);
    c_wait(45.0);  // M + 210
    c_sprite(spr("spr_vrelld_slide"));
    // The slide takes 20 frames and does not hold the queue; the 40 below cover it and leave a
    // pause of 20. It ends at x 92, and the eleven steps of 10 that follow come to 202, the
    // basin's x from start.
    c_walkdirect(92, 109, 20);
    c_wait(40.0);  // M + 250
    c_mus2("initloop", "sink_noise.ogg", 0.0);
    c_mus2("volume", 0.0, 0.0);
    c_mus2("volume", 1.0, 90.0);
    c_sprite(spr("spr_cutscene_31_vrell_sink"));
    for (int k = 0; k < 11; ++k) heavy_step(10);  // M + 580, at the sink
    c_wait(299.0);
    c_var_instance(faucet, "visible", false);
    c_mus2("stop", 0.0, 0.0);  // M + 879
    c_mus("free_all");
    c_wait(60.0);
    // The cabinet again: reaching in.
    c_var_instance(cabinet_heart, "visible", true);
    c_wait(60.0);
    c_var_instance(cabinet_heart, "visible", false);
    c_var_instance(cabinet_heartless, "visible", true);
    c_wait(60.0);
    c_var_instance(cabinet_heartless, "visible", false);
    c_shake();
    c_instance(200, 127, "obj_vrell_glint");
    c_wait(60.0);
    c_soundplay("snd_impact");
    c_wait(21.0);  // M + 1140
    c_setxy(200, 109);
    c_facing("d");
    c_mus2("initloop", "home.ogg", 0.0);
}

void obj_ch2_scene31::step() {
    if (con == 10 && no_box()) {
        con = 11;
        start();
    }
    // keytimer counts steps, and the scene goes on once it reaches maxshaketime, 120 to begin
    // with. Presses before step 60 do nothing; from then on each step with a new press shakes the
    // actor and takes one off the limit. Ten presses end the wait at 110 instead of 120, and a
    // press in every step ends it at 90, where count and limit meet. With no key touched it still
    // passes by itself.
    if (con == 11 && anykey && customcon == 1) {
        keytimer += 1;
        if (keytimer >= 60 && keytimer < maxshaketime &&
            (eng::keyboard_any_pressed() || scr_gamepad_check_pressed_any())) {
            maxshaketime -= 1;
            if (eng::Instance* v = inst(vr_actor)) scr_shakeobj(*v);
        }
        if (keytimer >= maxshaketime) {
            con = 12;
            anykey = false;
        }
    }
    if (con == 12) {
        // con rests at 49, which no branch here tests, so the closing commands are held back until
        // it is 50. They belong behind the sequence queued below.
        con = 49;
        alarm[0] = 30;
        c_waitcustom_end();
        customcon = 2;
        queue_sequence();
    }
    if (con == 50 && no_box()) {
        con = 60;
        c_actortovrell();
        c_terminatekillactors();
    }
    // con 60 only says that the closing commands are queued; queue_done says that they have run.
    // What was switched off earlier comes back here, and the scene destroys itself last, after the
    // final use of its own fields.
    if (con == 60 && queue_done()) {
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
        global.plot = 211;
        if (eng::Instance* f = inst(faucet)) f->instance_destroy();
        set_active_all("obj_readable_room1", true);
        set_active_all("obj_doorB", true);
        instance_destroy();
    }
}
