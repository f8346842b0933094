/*
 * Runs a second car scene on the same plan of con values: a queued pick-up, a drive steered by
 * hand, then a queued explosion and farewell. create() always dresses the road in the chapter, but
 * adds the car and its props only while in_window() holds. During the drive con stays at 4 while
 * car_convo steps through the talk on the bridge, moved on partly by closed boxes and partly by
 * alarm 1. The pick-up leaves the queue parked on a custom wait, and queue_explosion() appends to
 * it.
 */
#include "game/story/city/car_ride_b.h"

#include "game/story/city/car_kit.h"

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/story/city/car_traffic_jam.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_city_car_b) { story_scene::fields(f); }

namespace {
eng::Instance* car_of(double id) { return inst(id); }
// Passes shown straight on: true shows the layer, false hides it. A layer that is not found is
// skipped.
void layer_hide(const char* name, bool shown) {
    const int id = eng::layer_get_id(name);
    if (id >= 0) eng::layer_set_visible(id, shown);
}
}  // namespace

double obj_ch2_city_car_b::global_plot() { return global.plot; }

void obj_ch2_city_car_b::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    layer_hide("BLOCKING_CARS", global.entrance == 24 && global.plot >= 90);
    auto* s = eng::instance_create<obj_npc_sign>(3103, 250);
    s->sprite_index = spr("spr_trafficswitch");
    s->image_speed = 0;
    s->image_index = global.plot >= 90 ? 0 : 1;
    scr_depth(*s);
    switch_sign = s->id;
    const int city = eng::layer_create(9005000, "BG_Cityscape");
    eng::layer_background_set(city, "spr_bg_cityscape", eng::c_white, 1, true, true, false);
    eng::layer_x(city, cityscape_x);
    eng::layer_y(city, cameray() + 80);
    // Outside the scene's window the background simply follows the camera, and no car, beam or
    // girder is made. Inside it, drive() and scroll_layers() move the background by speed instead.
    if (!in_window()) {
        cityscape_parallax = true;
        return;
    }
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    global.char_ = {1, 0, 0};
    auto* c = ow::create_named("obj_queencar", camerax() - 200, 97);
    if (c) {
        scr_depth(*c);
        queencar = c->id;
    }
    wall = block(2020, 120, 1, 20)->id;
    auto* beam = ow::create_named("obj_car_queen_beam", 0, 0);
    if (beam) {
        beam->visible = false;
        queen_beam = beam->id;
    }
    girder1 = prop(3300, 0, "spr_bridge_girder", 10000)->id;
    girder2 = prop(3480, 0, "spr_bridge_girder", 10000)->id;
    island = block(3080, 280, 6, 1)->id;
}

// Alarm 1 belongs to the bridge talk and moves car_convo from 2 to 3 or from 98 to 99; at other
// values it does nothing. Other alarms must reach the base scene.
void obj_ch2_city_car_b::alarm_event(int n) {
    if (n == 1) {
        if (car_convo == 2) car_convo = 3;
        else if (car_convo == 98) car_convo = 99;
        return;
    }
    story_scene::alarm_event(n);
}

void obj_ch2_city_car_b::step() {
    if (cityscape_parallax) {
        const int id = eng::layer_get_id("BG_Cityscape");
        if (id >= 0) eng::layer_x(id, cityscape_x + camerax() * -0.0125);
    }
    if (con == 0 && in_window()) trigger();
    if (con == 1) queue_pickup();
    // Holds the player 82 right of the car from the end of the pick-up until the drive begins at
    // con 4.
    if (realign) {
        if (obj_mainchara* p = eng::find<obj_mainchara>())
            if (eng::Instance* c = car_of(queencar)) {
                p->x = c->x + 82;
                p->y = c->y;
            }
    }
    if (con == 3 && custom_wait()) {
        realign = false;
        con = 4;
        named_set(queencar, "con", 1);
    }
    if (con >= 4 && con <= 5) drive();
    // Runs after drive(), so when bridge_talk() clears the flag and stops the layers, this line
    // does not set them moving again in the same step.
    if (bridge_scroll) scroll_layers(4, 4.5);
    if (con == 30) queue_explosion();
    if (explosion) blast();
    // The beam is carried along just while it shows; bridge_talk() switches it on and off.
    if (eng::Instance* beam = inst(queen_beam))
        if (beam->visible)
            if (eng::Instance* c = car_of(queencar)) {
                beam->x = c->x + 52;
                beam->y = c->y - 170;
            }
    if (con == 50 && customcon == 1) end_custom_wait(true);
    // Queued behind the farewell, so the actors stay until it has played. Unlike in the first
    // ride, Ivrana goes back to being a follower, because she walks on with Vrell.
    if (con == 50 && no_box()) {
        c_sel(vr);
        c_actortovrell();
        c_sel(iv);
        c_actortocaterpillar();
        c_terminatekillactors();
        wait_then(59, 59);
    }
    if (con == 60 && queue_done()) {
        // 99 matches no stage above; 0 would let trigger() start again if in_window() still held.
        con = 99;
        hand_back(90, 0);
        eng::with<obj_ch2_room_city_traffic_jam>([](obj_ch2_room_city_traffic_jam& j) { j.release_hor_jam = true; });
        if (eng::Instance* c = car_of(queencar)) c->instance_destroy();
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
        if (obj_mainchara* p = eng::find<obj_mainchara>()) p->visible = true;
    }
}

// Ivrana joins the party here and not in create(). Her follower is made before cast_party() so
// that there is one to cast, and it starts invisible and far below the player. Her actor and the
// Queen's are hidden too, since both are to step out of the car later.
void obj_ch2_city_car_b::trigger() {
    con = 1;
    take_control(0);
    scr_getchar(4);
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        obj_caterpillarchara* iv_f = scr_makecaterpillar(p->x + 60, p->y + 1000, 4, 0);
        if (iv_f) iv_f->visible = false;
    }
    begin_queue();
    cast_party();
    obj_actor& q = add_actor(3, camerax() - 300, cameray() - 300, "queen", "r");
    q.visible = false;
    qu_actor = q.id;
    if (eng::Instance* iva = inst(iv_actor)) iva->visible = false;
    start_view_x = camerax();
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
}

void obj_ch2_city_car_b::queue_pickup() {
    con = 2;
    if (eng::Instance* isl = inst(island)) isl->instance_destroy();
    c_msgside("bottom");
    c_wait(30.0);
    // The 30-frame wait matches the fade queued in trigger(), so the music is silent when it is
    // freed.
    c_mus("free");
    c_var_instance(queencar, "y", 190.0);
    c_var_lerp_instance(queencar, "x", start_view_x - 200, 3130, 30);
    c_wait(30.0);
    c_wait(25.0);
    c_soundplay(eng::Value("snd_queen_arrive"));
    c_wait(20.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Vrell!^1 Get In The Car!/%", "obj_ch2_city_car_b_slash_Step_0_gml_40_0");
    c_talk_wait();
    c_sel(vr);
    c_walkdirect_wait(3212, cameray() + 250, 20);
    // Vrell's goal of 3212 is the car's 3130 plus the 82 that realign uses, so the player is put
    // at the x where the actor stopped. The actor is hidden 15 frames into this 25-frame walk, and
    // the waits of 15 and 10 cover the rest of it.
    c_walkdirect(3212, 210, 25);
    c_delaycmd(15, "visible", 0.0);
    c_wait(15.0);
    c_soundplay(eng::Value("snd_car_door"));
    c_wait(10.0);
    c_panobj(vr_actor, 15);
    c_wait(15.0);
    c_var_instance(id, "realign", 1.0);
    c_pannable(0);
    c_waitcustom();
    wait_then(2, 30);
}

// Positive speeds move the layers left, and zeros stop them. The speeds stay on the layers after
// the call, so clearing bridge_scroll alone would not halt them.
void obj_ch2_city_car_b::scroll_layers(double speed, double city_speed) {
    for (const char* n : {"BG_Coaster_Railings", "BG_Coaster_Railings_Top", "BG_Bridge_Lining"}) {
        const int id = eng::layer_get_id(n);
        if (id >= 0) eng::layer_hspeed(id, -speed);
    }
    const int city = eng::layer_get_id("BG_Cityscape");
    if (city >= 0) eng::layer_hspeed(city, -city_speed);
}

// At x 3540 the car is held and the bridge scrolls past it, so the talk can take any length of
// time. When the talk ends, con 5 lets the car go on to 3590, where it is brought to a stop.
void obj_ch2_city_car_b::drive() {
    eng::Instance* c = car_of(queencar);
    if (!c) return;
    if (con == 4 && !bridge_scroll) {
        const int city = eng::layer_get_id("BG_Cityscape");
        if (city >= 0) eng::layer_hspeed(city, -0.5);
    }
    // Puts the car between the city background at 9005000 and the girders at 10000.
    if (c->x > 3320 && c->y < 188) c->depth = 9001210;
    // car_convo is still 0 only on the first frame of the hold, so this runs once. The girders get
    // the same 4 per frame as the railings and pass along with them.
    if (con == 4 && c->x >= 3540 && car_convo == 0) {
        named_set(queencar, "pause_x_move", 1);
        named_set(queencar, "pause_auto_talk", 1);
        bridge_scroll = true;
        for (double g : {girder1, girder2})
            if (eng::Instance* gi = inst(g)) gi->set_hspeed(-4);
    }
    if (con == 4 && car_convo > 0) bridge_talk();
    // Follows the bridge_talk() test on purpose of order: the first box opens on the frame the
    // hold begins, and bridge_talk() takes over from the next frame.
    if (con == 4 && car_convo == 0 && bridge_scroll) {
        car_convo = 1;
        scr_speaker("queen");
        msgsetloc(0, "* We Must Drive And Find Ivrana/", "obj_ch2_city_car_b_slash_Step_0_gml_80_0");
        msgnextloc("* Vrell Turn On The High Beams/%", "obj_ch2_city_car_b_slash_Step_0_gml_80_1");
        open_box();
    }
    if (con == 5 && c->x >= 3590) {
        named_set(queencar, "pause_x_move", 1);
        named_set(queencar, "pause_y_move", 1);
        const double dy = 180 - c->y;
        // Moves 2 per frame and snaps when near, so the equality test below is sure to be met.
        // From y 187 it goes 185, 183, 181 and then 180.
        c->y = std::fabs(dy) <= 2 ? 180 : c->y + (dy > 0 ? 2 : -2);
        if (c->y == 180) {
            named_set(queencar, "con", 0);
            named_set(queencar, "active", 0);
            con = 30;
        }
    }
}

// Stage 1 waits for five frames without a box, then lights the beam and sets the alarm that leads
// to 3. Stage 3 opens the long talk and sets the alarm at once, so 99 can arrive while lines are
// still showing; the no_box() test there holds the car until the last one is closed.
void obj_ch2_city_car_b::bridge_talk() {
    if (car_convo == 1 && no_box()) {
        if (++talk_timer >= 5) {
            car_convo = 2;
            if (eng::Instance* beam = inst(queen_beam)) beam->visible = true;
            ow::sound("snd_beam_jingle");
            alarm[1] = 30;
        }
    }
    if (car_convo == 3 && no_box()) {
        car_convo = 98;
        scr_speaker("queen");
        msgsetloc(0, "* Ivrana Will Come Running When She Sees The Queen Signal/", "obj_ch2_city_car_b_slash_Step_0_gml_95_0");
        scr_anyface_next("ivrana", 8);
        msgnextloc("* ... Why do you want her back so badly?/", "obj_ch2_city_car_b_slash_Step_0_gml_95_1");
        scr_anyface_next("queen", 0);
        msgnextloc("* I Picture Her Lost Somewhere In This Dangerous City/", "obj_ch2_city_car_b_slash_Step_0_gml_95_2");
        scr_anyface_next("ivrana", 2);
        msgnextloc("* Are you... really worried?^1 Why her?/", "obj_ch2_city_car_b_slash_Step_0_gml_95_3");
        scr_anyface_next("queen", 0);
        msgnextloc("* Not Because I Want A Weak Servant/", "obj_ch2_city_car_b_slash_Step_0_gml_95_4");
        msgnextloc("* It Is Because Ivrana Is Strong/", "obj_ch2_city_car_b_slash_Step_0_gml_95_5");
        scr_anyface_next("ivrana", 6);
        msgnextloc("* I.../", "obj_ch2_city_car_b_slash_Step_0_gml_95_6");
        scr_anyface_next("queen", 0);
        msgnextloc("* Vrell Stop The Car/%", "obj_ch2_city_car_b_slash_Step_0_gml_95_7");
        open_box();
        alarm[1] = 30;
    }
    if (car_convo == 99 && no_box()) {
        if (eng::Instance* beam = inst(queen_beam)) beam->visible = false;
        con = 5;
        named_set(queencar, "pause_x_move", 0);
        bridge_scroll = false;
        scroll_layers(0, 0);
    }
}

// Positions are worked out now from the stopped car, while the commands run later. con becomes 49
// first so they are queued once.
void obj_ch2_city_car_b::queue_explosion() {
    con = 49;
    eng::Instance* c = car_of(queencar);
    const double cx = c ? c->x : 3590;
    const double q = 3;
    // Appended to the pick-up's queue, which has waited on the drive since it ended.
    c_msgside("bottom");
    c_sel(q);
    c_setxy(cx + 40, 140);
    c_sel(vr);
    c_setxy(cx + 40, 194);
    c_sel(iv);
    c_setxy(cx, 178);
    c_wait(10.0);
    // The actors were placed at the car while hidden and appear together. Their depth is taken
    // from the car's, since drive() may have changed it: 9001210 gives 9001110.
    for (double who : {q, double(vr), double(iv)}) {
        c_sel(who);
        c_depth((c ? c->depth : 0) - 100);
        c_visible(1);
    }
    c_sel(q);
    c_walkdirect(cx + 335, 140, 15);
    c_sel(vr);
    c_walkdirect(cx + 230, 194, 15);
    c_sel(iv);
    c_walkdirect(cx + 175, 178, 15);
    c_wait(15.0);
    c_sel(q);
    c_facing("l");
    c_sel(vr);
    c_facing("l");
    c_wait(20.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* What's wrong with the car?/%", "obj_ch2_city_car_b_slash_Step_0_gml_130_0");
    c_talk_wait();
    c_soundplay(eng::Value("snd_car_crash"));
    c_var_instance(id, "explosion", 1.0);
    // Hidden, not destroyed: blast() still reads the car's x, and step() removes the car at the
    // hand-over.
    c_var_instance(queencar, "visible", 0.0);
    c_sel(vr);
    c_walkdirect(cx + 278, 194, 4);
    c_sel(iv);
    c_walkdirect(cx + 227, 178, 4);
    c_wait(34.0);
    c_sel(q);
    c_facing("d");
    c_sel(vr);
    c_facing("r");
    c_speaker("queen");
    c_msgsetloc(0, "* Phew I Was Worried Because It Had Not Exploded Yet/", "obj_ch2_city_car_b_slash_Step_0_gml_140_0");
    c_msgnextloc("* We Shall Split Up And Search On Foot/%", "obj_ch2_city_car_b_slash_Step_0_gml_140_1");
    c_talk_wait();
    c_sel(q);
    c_facing("u");
    c_wait(20.0);
    c_facing("d");
    c_speaker("queen");
    c_msgsetloc(0, "* Vrell On Meeting Ivrana Tell Her The Queen Knows Her Preferences Entirely/", "obj_ch2_city_car_b_slash_Step_0_gml_146_0");
    c_msgnextloc("* Offer This As Proof/%", "obj_ch2_city_car_b_slash_Step_0_gml_146_1");
    c_talk_wait();
    c_sel(q);
    c_walk("l", 5, 5);
    c_speaker("no_name");
    c_msgsetloc(0, "* (The Queen's mixtape was thrown into your KEY ITEMS.)/%", "obj_ch2_city_car_b_slash_Step_0_gml_150_0");
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "* Farewell!/%", "obj_ch2_city_car_b_slash_Step_0_gml_153_0");
    c_talk_wait();
    c_sel(q);
    c_walk("r", 10, 50);
    c_pannable(1);
    // The pan and Vrell's walk both last 65 frames, as does the wait. The view moves 520 pixels,
    // the Queen 500, Vrell 390 and Ivrana 384, so Vrell and Ivrana fall behind.
    c_panspeed(8, 0, 65);
    c_sel(iv);
    c_walk("r", 6, 64);
    c_sel(vr);
    c_walk("r", 6, 65);
    c_wait(65.0);
    c_sel(iv);
    c_walk("d", 6, 18);
    c_sel(vr);
    c_walk("d", 6, 18);
    c_sel(q);
    c_visible(0);
    c_wait(90.0);
    c_sel(iv);
    c_facing("r");
    c_sprite(spr("spr_ivrana_catch_breath"));  // she stops to catch her breath
    c_imagespeed(0.25);
    c_wait(10.0);
    c_sel(vr);
    c_facing("l");
    c_msgside("top");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E6* Phew...^1 That was close./", "obj_ch2_city_car_b_slash_Step_0_gml_170_0");
    c_msgnextloc("\\E2* We're almost out of the city,^1 Vrell.^1 Come on!/%", "obj_ch2_city_car_b_slash_Step_0_gml_170_1");
    c_talk_wait();
    c_panobj(vr_actor, 15);
    c_wait(15.0);
    c_pannable(0);
    wait_then(49, 30);
}

// The first call places the explosion over the car and returns. Later calls remove any marker with
// that sprite once its image index reaches 16, and the flag drops when the marker placed here is
// gone. With a car at 3590 the explosion stands at x 3640.
void obj_ch2_city_car_b::blast() {
    ++explosion_timer;
    eng::Instance* c = car_of(queencar);
    if (explosion_timer == 1) {
        obj_marker* m = scr_dark_marker((c ? c->x : 3590) + 50, 205, spr("spr_realisticexplosion"));
        m->image_xscale = 4;
        m->image_yscale = 2;
        m->image_speed = 1;
        scr_depth(*m);
        explosion_marker = m->id;
        return;
    }
    const int boom = spr("spr_realisticexplosion");
    eng::with<obj_marker>([boom](obj_marker& m) {
        if (m.sprite_index == boom && m.image_index >= 16) m.instance_destroy();
    });
    if (!inst(explosion_marker)) explosion = false;
}
