/*
 * Runs the scripted events of the city rooms, with one object for each event. create reads the
 * room, the plot, flags or the party and either places figures or removes the object. Longer
 * events then move through numbered states in step, waiting for d_ex to report that no dialogue is
 * open or for an alarm to add one to con. Where con starts at -1, the event rests until con is set
 * to one of the numbers step looks for. Progress is kept in global.plot and global.flag, which
 * outlast the objects, and scenes that take global.interact set it back to free when they end.
 */
#include "game/story/city/city_rooms.h"

#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/city_objects.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/cutscene/scene_functions.h"
#include "game/hazards/queen_screens.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/city_kit.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/msg.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_city_ivrana_chase) {}
VEL_REGISTER(obj_cityEntrance_event) {}
VEL_REGISTER(obj_ch2_zunka_akwen_fun) {}
VEL_REGISTER(obj_ch2_room_city_zunka_akwen_fun_2) {}
VEL_REGISTER(obj_ch2_room_city_jubbert_house) {}
VEL_REGISTER(obj_ch2_room_city_man) {}
VEL_REGISTER(obj_ch2_room_city_savepoint) {}
VEL_REGISTER(obj_ch2_room_jubbert_shop_exterior) {}
// con is used by the moss event but is not among its own fields; it comes from story_scene, whose
// fields are therefore registered here too.
VEL_REGISTER(obj_ch2_room_city_moss) { story_scene::fields(f); }

using namespace velflags;

// ---- Ivrana runs ahead ----

void obj_ch2_city_ivrana_chase::create() {
    // The character at 523 is placed before the plot check, so he stands in this street even when
    // the chase is already over.
    if (in_room("room_dw_city_traffic_1")) {
        auto* z = eng::instance_create<obj_npc_room>(523, 139);
        z->sprite_index = spr("spr_npc_zipcoil");
        z->image_xscale = -2;
        z->depth = 98000;
        if (global.plot >= 68) {
            instance_destroy();
            return;
        }
        figure = scr_dark_marker(2100, 245, spr("spr_ivrana_run_right"))->id;
    } else if (in_room("room_dw_city_roadblock") && global.plot < 69) {
        figure = scr_dark_marker(920, 670, spr("spr_ivrana_run_right"))->id;
    } else {
        instance_destroy();
        return;
    }
    // She holds her first frame until step starts the run.
    if (eng::Instance* f = inst(figure)) f->image_speed = 0;
}

void obj_ch2_city_ivrana_chase::step() {
    eng::Instance* f = inst(figure);
    if (!f) return;
    const bool traffic = in_room("room_dw_city_traffic_1");
    // In the first street she waits at x 2100 and starts once camerax() passes 1460. In the other
    // room the test is vertical: from y 670 she starts once cameray() passes 190.
    if (leavecon == 0 && (traffic ? f->x < camerax() + 640 : f->y < cameray() + 480)) {
        leavecon = 1;
        f->image_speed = 0.25;
    }
    if (leavecon != 1) return;
    f->x += 6;
    const double end = traffic ? eng::world().room_width() : 1330;
    if (f->x >= end) {
        // The plot is only ever raised, so a later value survives. It is written when the run
        // ends, which means that leaving the room earlier lets the chase be set up again on
        // return.
        if (global.plot < (traffic ? 68 : 69)) global.plot = traffic ? 68 : 69;
        leavecon = 2;
        f->instance_destroy();
        instance_destroy();
    }
}

// ---- The city's entrance ----

void obj_cityEntrance_event::create() {
    if (global.plot >= 67) instance_destroy();
    // The dark opening lies over the sign's backdrop and under its lights, which the party
    // lights as it walks past.
    depth = 997500;
}

void obj_cityEntrance_event::step() {
    obj_mainchara* p = player();
    // spawned keeps the pair from being created again on every step the player stands past the
    // trigger.
    if (spawned == 0 && p && p->x >= triggerPoint) {
        akwenfig = scr_dark_marker(310, 80, spr("spr_akwen_walk_right"))->id;
        zunkafig = scr_dark_marker(360, 80, spr("spr_zunka_walk_right_dw"))->id;
        // Raising the plot does not end this object, as the check sits in create. It goes on
        // moving the figures and drawing the opening for the rest of this visit.
        if (global.plot < 67) global.plot = 67;
        spawned = 1;
    }
    for (double id : {akwenfig, zunkafig})
        if (eng::Instance* f = inst(id)) {
            f->image_blend = eng::make_color_rgb(100, 100, 100);
            // One more than the opening's own depth puts the figures behind the black rectangle,
            // so they disappear into it as they walk.
            f->depth = depth + 1;
            f->image_speed = 0.25;
            f->set_hspeed(4);
            // At 4 a step Zunka, starting from 360, passes 640 on the 71st move, and Akwen, from
            // 310, on the 83rd.
            if (f->x > 640) f->instance_destroy();
        }
}

void obj_cityEntrance_event::draw() {
    if (drawing_off()) return;
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(584, 105, 735, 230, false);
}

// ---- Zunka and Akwen in the side street ----

void obj_ch2_zunka_akwen_fun::create() {
    // Both conditions must hold, or the street stays without the pair. No ids are kept, because
    // nothing moves the markers afterwards.
    if (global.plot < 95 && scr_havechar(2) == 0) {
        for (auto [s, fx, fy] : {std::tuple{"spr_zunka_walk_down_dw", 415.0, 190.0},
                                 std::tuple{"spr_akwen_walk_down", 340.0, 205.0}}) {
            obj_marker* m = scr_dark_marker(fx, fy, spr(s));
            m->image_speed = 0.1;
            scr_depth(*m);
        }
    }
}

// ---- The door gag ----

void obj_ch2_room_city_zunka_akwen_fun_2::create() {
    con = -1;
    obj_marker* d = scr_marker(200, 80, spr("spr_bg_city_floppydoor_closed"));
    d->depth = 900000;
    door = d->id;
}

void obj_ch2_room_city_zunka_akwen_fun_2::step() {
    // The count starts only when the dialogue is closed, and fifteen steps pass before the door
    // opens. Control is held again on each of them, so the player cannot walk off during the
    // pause.
    if (con == 1 && !d_ex()) {
        global.interact = interact::scene;
        timer += 1;
        if (timer >= 15) con = 2;
        return;
    }
    if (con == 2) {
        con = 3;
        ow::sound("snd_dooropen");
        if (eng::Instance* d = inst(door)) d->sprite_index = spr("spr_bg_city_floppydoor_open");
        obj_marker* f = scr_dark_marker(214, 102, spr("spr_npc_iconman_double"));
        // The figure's depth is 100 less than the door's, which puts it in front of the open door.
        f->depth = 899900;
        figure = f->id;
        city_say({{nullptr, "0", "* Hey!^1 Are you talking about me in there!?", "obj_ch2_room_city_zunka_akwen_fun_2_0"}});
        return;
    }
    // Waits for the box opened in state 2 to close. State 4 has no handler, so the gag then rests;
    // the timer is cleared so that setting con to 1 again would give the full pause.
    if (con == 3 && !d_ex()) {
        con = 4;
        timer = 0;
        ow::sound("snd_doorclose");
        if (eng::Instance* d = inst(door)) d->sprite_index = spr("spr_bg_city_floppydoor_closed");
        safe_delete(figure);
        global.interact = interact::free;
    }
}

// ---- The salesmen's house ----

void obj_ch2_room_city_jubbert_house::create() {
    // Only the exact value 9 fills the house; any other value, lower or higher, removes the object
    // before it touches the room.
    if (global.flag[salesmanprogress] != 9) {
        instance_destroy();
        return;
    }
    eng::with<obj_queenscreen>([](obj_queenscreen& q) { q.instance_destroy(); });
    // Four looks, the first two coming round again at the end.
    const char* looks[6] = {"spr_npc_pitchel_pink", "spr_npc_pitchel_blue", "spr_npc_pitchel_orange",
                            "spr_npc_pitchel_green", "spr_npc_pitchel_pink", "spr_npc_pitchel_blue"};
    // The figures stand 120 apart, from x 400 to x 1000.
    for (int i = 0; i < 6; ++i) {
        auto* s = eng::instance_create<obj_npc_room>(400 + 120 * i, 132);
        s->sprite_index = spr(looks[i]);
        scr_depth(*s);
    }
}

// ---- The hidden man ----

void obj_ch2_room_city_man::create() {
    global.flag[citymanroom] = 2;
    drop_followers();
    // Everything is freed before the new song is loaded; in the other order his song would go with
    // the rest.
    snd_free_all();
    // His song is the room's area song, and stays in his room: the streets start their own again.
    global.currentsong[0] = snd_init("man.ogg");
    // Slot 0 holds the loaded song, which room_end frees, and slot 1 the playing one.
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
}

void obj_ch2_room_city_man::room_end() { snd_free(global.currentsong[0]); }

// ---- The vendors of the save-point square ----

void obj_ch2_room_city_savepoint::create() {
    con = -1;
    // Entering the square is enough to raise the plot to 75; a later value is left alone.
    if (global.plot < 75) global.plot = 75;
    if (global.plot < 100) {
        const std::tuple<const char*, double, double> vendors[3] = {
            {"spr_npc_ruzer", 210, 100}, {"spr_npc_hatguy", 282, 133}, {"spr_npc_qq", 355, 83}};
        for (auto [s, vx, vy] : vendors) {
            auto* v = eng::instance_create<obj_npc_room_animated>(vx, vy);
            v->sprite_index = spr(s);
            scr_depth(*v);
            // Only this vendor's id is needed later, when step changes its sprite. The std::string
            // makes the comparison one of text and not of pointers.
            if (std::string(s) == "spr_npc_qq") qq = v->id;
        }
    } else {
        auto* z = eng::instance_create<obj_npc_room>(288, 144);
        z->sprite_index = spr("spr_npc_zapkid_bandana");
        scr_depth(*z);
    }
}

void obj_ch2_room_city_savepoint::step() {
    // Moving con to 50 at once keeps this from running twice. The old song is freed here and the
    // next is loaded when the alarm fires one step later, so slot 0 must not be used in between.
    if (con == 10 && !d_ex()) {
        con = 50;
        if (eng::Instance* q = inst(qq)) q->sprite_index = spr("spr_npc_qq_music");
        snd_free(global.currentsong[0]);
        alarm[0] = 1;
    }
}

void obj_ch2_room_city_savepoint::alarm_event(int n) {
    if (n != 0) return;
    global.currentsong[0] = snd_init("cybershop_christmas.ogg");
    global.currentsong[1] = mus_loop(global.currentsong[0]);
}

// ---- The salesman's shop front ----

void obj_ch2_room_jubbert_shop_exterior::create() {
    con = -1;
    // A visit flag of 1 means the party has been inside and this is the first return. With
    // character 4 along, the talk is skipped and marked as done. With both 2 and 3 it starts at
    // state 20. With neither the flag stays 1, so a later return can still play it.
    if (global.flag[salesmanshopvisit] == 1) {
        if (scr_havechar(4) != 0)
            global.flag[salesmanshopvisit] = 2;
        else if (scr_havechar(2) != 0 && scr_havechar(3) != 0)
            con = 20;
        return;
    }
    // Before the first visit the door is only examined, and this walks the party in. The
    // hidden switch can take a party down to the basement for the disk without ever having
    // been inside, so an unlocked door must still lead in whatever his road stands at.
    const double sp = global.flag[salesmanprogress];
    // At progress 1 or 2 the object stays whatever the visit flag says. Above 2 it stays only
    // while that flag is 0: progress 5 with flag 0 is kept, progress 5 with flag 2 is removed.
    if (sp == 0 || (sp > 2 && global.flag[salesmanshopvisit] != 0)) instance_destroy();
}

void obj_ch2_room_jubbert_shop_exterior::alarm_event(int n) {
    // Each timed state is set one below its successor: 11 leads to 12, 49 to 50 and 59 to 60.
    // Renumbering one means renumbering its partner.
    if (n == 0) con += 1;
}

void obj_ch2_room_jubbert_shop_exterior::step() {
    if (con == 10 && !d_ex()) {
        con = 11;
        // The alarm has the same length as the screen fade, so the room changes when the fade has
        // had its full time.
        alarm[0] = 30;
        global.interact = interact::door;
        snd_volume(global.currentsong[1], 0, 14);
        scr_fadeout(30);
        return;
    }
    if (con == 12) {
        con = 13;
        snd_free(global.currentsong[0]);
        // Only 0 becomes 1, so going in again after the talk has been played does not bring it
        // back.
        if (global.flag[salesmanshopvisit] == 0) global.flag[salesmanshopvisit] = 1;
        eng::world().goto_room(ow::room_index_by_name("room_shop_ch2_jubbert"));
        return;
    }
    if (con == 20) {
        con = 49;
        alarm[0] = 30;
        global.interact = interact::scene;
        // Zunka's small face asks Vrell on the side as her shout ends.
        scr_smallface(0, eng::Value("zunka"), 7, eng::Value("right"), eng::Value("bottom"),
                      stringsetloc("(It wasn't candy^1, right?)", "obj_ch2_room_jubbert_shop_exterior_4"));
        city_say({{"zunka", "6", "* Vrell^1, what creepy thing were you buying in there?", "obj_ch2_room_jubbert_shop_exterior_0"},
                  {"zunka", "1", "* Actually^1, I'd rather not know.", "obj_ch2_room_jubbert_shop_exterior_1"},
                  {"akwen", "2", "* I hoped it was candy you'd share!", "obj_ch2_room_jubbert_shop_exterior_2"},
                  {"zunka", "Z", "* AKWEN!\\f0", "obj_ch2_room_jubbert_shop_exterior_3"}});
        return;
    }
    if (con == 50 && !d_ex()) {
        con = 59;
        alarm[0] = 30;
        return;
    }
    // Control returns only when no obj_cutscene_master is left. The flag becomes 2 here, at the
    // very end, so the talk counts as played only once it has run through.
    if (con == 60 && !eng::exists<obj_cutscene_master>()) {
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
        global.flag[salesmanshopvisit] = 2;
        instance_destroy();
    }
}

// ---- The moss ----

void obj_ch2_room_city_moss::create() {
    global.interact = interact::free;
    global.facing = 0;
    auto* d = eng::instance_create<obj_npc_dumpster>(300, 120);
    scr_depth(*d);
    dumpster = d->id;
    // A starting value of 10 lets the dumpster shake on the first step without dialogue; at 0 it
    // stays still.
    dumpster_con = (scr_sideb_get_phase() != 0 && scr_havechar(4) != 0) ? 10 : 0;
    con = -1;
}

void obj_ch2_room_city_moss::alarm_event(int n) {
    if (n == 0) con += 1;
    // Alarm 1 makes the dumpster due again, so once started it keeps shaking for as long as this
    // object lives.
    if (n == 1) dumpster_con = 10;
}

void obj_ch2_room_city_moss::step() {
    // The whole talk is queued in this single step, and con leaves 0 at once so it cannot be
    // queued twice. The alarm turns 7 into 8 after 30 steps, probably long before the talk is
    // over, which is why state 8 also asks queue_done.
    if (con == 0 && !d_ex()) {
        con = 7;
        alarm[0] = 30;
        global.interact = interact::scene;
        begin_queue();
        cast_party();
        city_queue_lines({{"zunka", "2", "* Whoa^1! Uneaten moss^1, right here!", "obj_ch2_room_city_moss_0"},
                          {"zunka", "7", "* In the middle of a CITY^1! Nobody eats moss here!", "obj_ch2_room_city_moss_5"},
                          {"zunka", "K", "* But you got here first^1, Vrell^1. And you didn't eat it...", "obj_ch2_room_city_moss_6"},
                          {"zunka", "6", "* ...you just left it^1. Right there^1. Where I'd find it.", "obj_ch2_room_city_moss_7"}});
        // The queue sets this flag on the object when the talk gets here, and step answers it
        // below. Calling the sound directly would start it while the lines are still being queued.
        c_var_instance(id, "play_song", 1);
        city_queue_lines({{"zunka", "6", "* Wait...^1 Vrell^1, did you leave it for me?", "obj_ch2_room_city_moss_1"},
                          {"zunka", "8", "* Heh heh heh!", "obj_ch2_room_city_moss_8"},
                          {"zunka", "8", "* Even you have your good moments.", "obj_ch2_room_city_moss_2"}});
        c_var_instance(id, "play_power", 1);
        city_queue_lines({{nullptr, "0", "* (You and Zunka ate the moss together.)", "obj_ch2_room_city_moss_3"}});
        c_var_instance(id, "play_stop", 1);
        city_queue_lines({{"akwen", "2", "* ...is that a tradition of yours?", "obj_ch2_room_city_moss_4"}});
        // These closing commands are queued behind the last box, so they wait for it to close.
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        return;
    }
    if (play_song) {
        play_song = false;
        // The area song is paused and not freed, so state 8 can resume it. The loop's handle is
        // kept because play_stop needs it to stop this song alone.
        snd_pause(global.currentsong[1]);
        song = mus_loop(snd_init("ivrana_school.ogg"));
    }
    if (play_power) {
        play_power = false;
        ow::sound("snd_power");
    }
    if (play_stop) {
        play_stop = false;
        snd_stop(song);
    }
    if (con == 8 && queue_done()) {
        con = 99;
        snd_resume(global.currentsong[1]);
        eng::world().activate(obj_readable_room1::static_type());  // the dumpster switched them off
        global.interact = interact::free;
        global.facing = 0;
        eng::with<obj_event_manager>([](obj_event_manager& m) { m.trigger_event(0, 10); });
    }
    if (dumpster_con == 10 && !d_ex()) {
        dumpster_con = 99;
        // State 99 holds until alarm 1 fires, which gives one shake every 120 steps and not one on
        // each step.
        if (eng::Instance* d = inst(dumpster)) scr_shakeobj(*d);
        alarm[1] = 120;
    }
}
