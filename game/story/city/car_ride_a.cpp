/*
 * Plays a scene as a chain of con values, partly through the cutscene queue and partly by hand.
 * create() builds the road and the cars, or just the aftermath from plot 80 on. step() then leads
 * from trigger() and queue_meeting() to ride(), queue_jam() and the hand-over at con 60. The queue
 * is opened once and parks during the ride, so the jam's commands join the same queue. Some queue
 * commands raise this object's own flags, such as break_pie, and step() answers by running the
 * matching small animation beside the queue.
 */
#include "game/story/city/car_ride_a.h"

#include "game/story/city/car_kit.h"
#include "game/story/city/city_scenes.h"

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_city_car_a) { story_scene::fields(f); }

namespace {
// create(), ride() and the hand-over share this point, so the sign that replaces the car appears
// exactly where the car stopped.
constexpr double park_x = 2075, park_y = 208;

eng::Instance* car(double id) { return inst(id); }

// Five columns from x 325 to 677, in three rows at the top of the view and three at the bottom,
// make 30 markers.
void jam_lanes() {
    const double top = cameray();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            for (double row : {top - 30 + 55 * j, top + 345 + 55 * j}) {
                obj_marker* m = scr_dark_marker_animated(325 + 88 * i, row, spr("spr_traffic_car_idling"), 0.15);
                scr_depth(*m);
            }
}

eng::Instance* examine(double x, double y, double ys) {
    eng::Instance* r = readable(x, y, 1);
    if (r) {
        r->image_yscale = ys;
    }
    return r;
}
}  // namespace

// Places 24 markers, 85 apart across and 55 apart down. left_side() finds the cars it has to move
// by their leftjam field; a marker without it would stay behind.
void car_a_left_jam(double left, double speed) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 6; ++j) {
            obj_marker* m = scr_dark_marker_animated(left + 85 * i, 65 + 55 * j, spr("spr_traffic_car_side_wheels"), speed);
            m->set_var("leftjam", eng::Value(1.0));
        }
}

void obj_ch2_city_car_a::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    jam_lanes();
    // The scene is over from 80 on. Below 90 the parked car, the jam, the wall and the examine
    // zones are put back; from 90 on just the idling lanes remain.
    if (global.plot >= 80) {
        if (global.plot < 90) {
            snd_free_all();
            // The radio is the street's area song: the alley ahead fades it as it fades any.
            global.currentsong[0] = snd_init("queen_car_radio.ogg");
            global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.8, 1);
            auto* s = eng::instance_create<obj_npc_sign>(park_x, park_y);
            s->sprite_index = spr("spr_queen_car_right");
            s->image_xscale = 2;
            s->image_yscale = 2;
            car_a_left_jam(1685, 0.15);
            block(2020, 120, 1, 20);
            examine(2000, 140, 10);
            examine(2300, 140, 10);
        }
        instance_destroy();
        return;
    }
    // Old followers go before the party is rebuilt with one fresh follower, or an earlier one
    // would stand beside the new one.
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    global.char_ = {1, 0, 0};
    scr_getchar(4);
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        obj_caterpillarchara* iv = scr_makecaterpillar(p->x - 120, p->y, 4, 0);
        if (iv) iv->target = 12;
    }
    auto* c = ow::create_named("obj_caradventure_car", -200, 97);
    if (c) queencar = c->id;
    auto* wall = block(2020, 120, 1, 20);
    traffic_collider_left = wall->id;
    // Waits 200 above the view until the hand-over moves it to the parking spot.
    auto* s = eng::instance_create<obj_npc_sign>(0, cameray() - 200);
    s->sprite_index = spr("spr_queen_car_right");
    s->image_xscale = 2;
    s->image_yscale = 2;
    carnpc = s->id;
    road_x1 = camerax();
    road_x2 = camerax() + camerawidth();
    road_x3 = camerax() + 2 * camerawidth();
}

void obj_ch2_city_car_a::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // -1 is the untouched state. The scene ends on 0, so walking past x again does not start it
    // twice.
    if (con == -1 && p && p->x > x) trigger();
    if (con == 1) queue_meeting();
    // Both must hold: con has moved on and the queue stands at its c_waitcustom(), so the meeting
    // has played out before the car is set going.
    if (con == 3 && custom_wait()) {
        con = 4;
        release_timer = 0;
        snd_free_all();
        global.currentsong[0] = snd_init("queen_car_radio.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.8, 1);
        named_set(queencar, "active", 1);
    }
    if (con == 4 || con == 6) ride();
    if (loop_road) road_loop();
    if (break_pie) pie();
    if (leftside_traffic) left_side();
    if (con == 30) queue_jam();
    if (con == 50 && customcon == 1) end_custom_wait(true);  // the jam's lines play on
    // These commands join the end of the queue, behind the jam's lines, so the actors last until
    // those have played. That is why con 60 also asks for queue_done(). Ivrana is not turned back
    // into a follower here, as she stays in the car.
    if (con == 50 && no_box()) {
        c_sel(vr);
        c_actortovrell();
        c_terminatekillactors();
        wait_then(59, 59);
    }
    if (con == 60 && queue_done()) {
        con = 0;
        hand_back(80, 0);
        if (flag(carride) == 0) set_flag(carride, 1);
        if (eng::Instance* w = inst(traffic_collider_left)) w->x = 2020;
        if (eng::Instance* s = inst(carnpc)) {
            s->x = park_x;
            s->y = park_y;
        }
        if (eng::Instance* c = car(queencar)) c->instance_destroy();
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.name == "ivrana") c.visible = false;
        });
        if (p) p->visible = true;
        // The rival waits at the walk button from now on.
        obj_ch2_city04::on_street();
    }
}

// The numbers given to add_actor(), 3 for the Queen and 4 for Ulwick, are the ones queue_meeting()
// selects by, so they must change together. The wall is moved away here and put back at the
// hand-over.
void obj_ch2_city_car_a::trigger() {
    con = 1;
    take_control(0);
    begin_queue();
    cast_party();
    // Ivrana leaves the party list; her follower became her actor.
    for (auto& slot : global.char_)
        if (slot == 4) slot = 0;
    eng::Instance* isl = block(760, 200, 8, 1);
    island = isl->id;
    start_view_x = camerax();
    obj_actor& q = add_actor(3, camerax() + 1000, 120, "queen", "l");
    qu_actor = q.id;
    obj_actor& u = add_actor(4, camerax() + 1000, 200, "ulwick", "l");
    ul = 4;
    ul_actor = u.id;
    if (eng::Instance* w = inst(traffic_collider_left)) w->x = -1000;  // off for the scene
}

// The three walks are queued without a wait between them, so all move together to x 880, 40 right
// of the car's resting x. Each actor is hidden at frame 20, as the walk ends, and the 21-frame
// wait lets that happen before the door sounds.
void obj_ch2_city_car_a::board_car(double q) {
    // Vrell, the Queen and Ivrana walk to the car and vanish into it.
    for (double who : {double(vr), q, double(iv)}) {
        c_sel(who);
        c_walkdirect(840 + 40, 97, 20);
        c_delaycmd(20, "visible", 0.0);
    }
    c_wait(21.0);
    c_soundplay(eng::Value("snd_car_door"));
}

// Fills the queue in one step and returns; the commands run later, in order, while values such as
// cx are read now. con becomes 2 first, or step() would queue the whole scene again on the next
// frame.
void obj_ch2_city_car_a::queue_meeting() {
    con = 2;
    const double q = 3, u = 4;
    const double cx = start_view_x;
    c_msgside("bottom");
    c_pannable(1);
    c_pan(610, cameray(), 30);
    // They walk ahead far enough to stand inside the panned view when the Queen calls.
    c_sel(vr);
    c_walk("r", 9, 30);
    c_sel(iv);
    c_walk("r", 9, 30);
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    c_wait(30.0);
    c_mus("free");
    // 2. A voice calls for Ivrana.
    c_speaker("queen");
    c_msgsetloc(0, "* Ivrana!^1 Ivrana Dear Where Are You/%", "obj_ch2_city_car_a_slash_Step_0_gml_40_0");
    c_talk_wait();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\EE* (Oh no.^1 Oh no no no.)/%", "obj_ch2_city_car_a_slash_Step_0_gml_43_0");
    c_talk_wait();
    // 3. The Queen walks in.
    c_mus2("initloop", eng::Value("queen.ogg"), eng::Value(0.0));
    c_sel(q);
    c_walk("l", 8, 30);
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Ivrana Come Home!^1 I Made You A Battery Acid Pie/%", "obj_ch2_city_car_a_slash_Step_0_gml_50_0");
    c_talk_wait();
    // 4. Vrell.
    c_emote("!", 30);
    c_wait(30.0);
    c_msgsetloc(0, "* Ah Vrell!^1 Arriving At The Perfect Moment As Always/%", "obj_ch2_city_car_a_slash_Step_0_gml_55_0");
    c_talk_wait();
    // 5. The pie bursts.
    c_addxy(40, 0);
    c_flip("x");
    // Raises this object's own flag at this point of the queue, so pie() runs during the shake and
    // the wait.
    c_var_instance(id, "break_pie", 1.0);
    c_shake();
    c_flip("x");
    c_wait(30.0);
    // 6. Ulwick's voice.
    c_msgsetloc(0, "* Tell Me Have You Seen A/%", "obj_ch2_city_car_a_slash_Step_0_gml_62_0");
    c_talk_wait();
    c_speaker("ulwick");
    c_msgsetloc(0, "* My Queen!^1 MY QUEEN!/%", "obj_ch2_city_car_a_slash_Step_0_gml_65_0");
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "* Blast!^1 Vrell!^1 Into The Car Now/%", "obj_ch2_city_car_a_slash_Step_0_gml_68_0");
    c_talk_wait();
    // 7. The car slides in; everyone boards.
    c_soundplay(eng::Value("snd_queen_arrive"));
    c_var_instance(queencar, "y", 97.0);
    // The slide lasts 15 frames, like the wait after it, so the car stands at 840 before
    // board_car() sends anyone to 840 + 40.
    c_var_lerp_instance(queencar, "x", cx + 800, 840, 15);
    c_wait(15.0);
    board_car(q);
    // 8. Ulwick looks for his Queen.
    c_sel(u);
    c_walkdirect_wait(760, 200, 45);
    for (int i = 0; i < 2; ++i) {
        c_facing("l");
        c_wait(10.0);
        c_facing("r");
        c_wait(10.0);
    }
    c_speaker("ulwick");
    c_msgsetloc(0, "* My Queen?^1 I baked you a treat!/", "obj_ch2_city_car_a_slash_Step_0_gml_80_0");
    c_msgnextloc("* ... She must not be here./%", "obj_ch2_city_car_a_slash_Step_0_gml_80_1");
    c_talk_wait();
    c_walk("l", 8, 45);
    // The wait below covers the 45-frame walk but not these 91 frames, so Ulwick vanishes during
    // the next beat, 360 pixels further left.
    c_delaycmd(91, "visible", 0.0);
    c_wait(46.0);
    // 9. Out again.
    c_sel(vr);
    c_visible(1);
    c_walkdirect(800, 170, 15);
    c_sel(q);
    c_visible(1);
    c_walkdirect(880, 130, 15);
    c_sel(iv);
    c_visible(1);
    c_walkdirect(760, 160, 15);
    c_wait(15.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Phew That Was Close/%", "obj_ch2_city_car_a_slash_Step_0_gml_90_0");
    c_talk_wait();
    // 10. Who is the stranger?
    c_msgsetloc(0, "* Vrell Who Is Your Friend/", "obj_ch2_city_car_a_slash_Step_0_gml_95_0");
    c_msgnextloc("* My Face Recognition Does Not Compute This Person/%", "obj_ch2_city_car_a_slash_Step_0_gml_95_1");
    c_talk_wait();
    c_sel(q);
    c_walk("l", 5, 5);
    c_sel(vr);
    c_walk("l", 5, 5);
    c_wait(5.0);
    c_msgsetloc(0, "* Hmm...^1 Something About You Is Cool.^1 Robotic Even/%", "obj_ch2_city_car_a_slash_Step_0_gml_100_0");
    c_talk_wait();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* .../%", "obj_ch2_city_car_a_slash_Step_0_gml_103_0");
    c_talk_wait();
    // 11. Back into the car.
    c_speaker("queen");
    c_msgsetloc(0, "* We Must Drive And Find Ivrana!^1 Everyone In The Car/%", "obj_ch2_city_car_a_slash_Step_0_gml_108_0");
    c_talk_wait();
    board_car(q);
    c_pan(730, cameray(), 20);
    c_mus2("volume", eng::Value(0.0), eng::Value(15.0));
    c_wait(20.0);
    // Holds the queue open here while ride() works by hand; queue_jam() adds its commands behind
    // this point.
    c_waitcustom();
    wait_then(2, 30);
}

// On frame 90 the car's x is held and the road scrolls under it instead, so the talk can last as
// long as it needs without using up road. Once the car reports finish_convo and no box is open,
// the hold is dropped, and con 6 keeps it from starting again.
void obj_ch2_city_car_a::ride() {
    eng::Instance* c = car(queencar);
    if (!c) return;
    ++release_timer;
    if (con == 4 && release_timer == 90) {
        named_set(queencar, "pause_x_move", 1);
        shift_road = true;
    }
    if (con == 4 && release_timer > 90 && named_true(queencar, "finish_convo") && no_box()) {
        shift_road = false;
        named_set(queencar, "pause_x_move", 0);
        con = 6;
    }
    // Parking is steered from here, so the car's own movement is switched off first. From x 1740
    // it takes 56 frames to reach 2075, the last step cut short by min(). A car at y 150 is at 204
    // after nine frames and snaps to 208 on the tenth.
    if (c->x >= 1740) {
        named_set(queencar, "active", 0);
        named_set(queencar, "pause_x_move", 1);
        const double dy = park_y - c->y;
        c->y = std::fabs(dy) <= 6 ? park_y : c->y + (dy > 0 ? 6 : -6);
        c->x = std::min(park_x, c->x + 6);
        camerax_set(camerax() + 3);
        if (obj_mainchara* p = eng::find<obj_mainchara>()) {
            p->x = c->x + 85;
            p->y = c->y;
        }
        if (c->x >= park_x) {
            loop_road = false;
            con = 30;
        }
    }
}

// Each limit lies three view widths left of the place its strip is sent to, so all three share one
// period. With the view at 1000 and 640 wide, strip 1 starts at 1000, stands at 358 after 107
// shifts, has passed its limit of 360 and goes to 2280. The limits follow the camera, so strips
// can wrap without shift_road too.
void obj_ch2_city_car_a::road_loop() {
    const double w = camerawidth(), left = camerax();
    if (shift_road) {
        road_x1 -= 6;
        road_x2 -= 6;
        road_x3 -= 6;
    }
    if (road_x1 <= left - w) road_x1 = left + 2 * w;
    if (road_x2 <= left - 2 * w) road_x2 = left + w;
    if (road_x3 <= left - 3 * w) road_x3 = left;
    const char* names[3] = {"TILES_City_Road_Loop_1", "TILES_City_Road_Loop_2", "TILES_City_Road_Loop_3"};
    const double xs[3] = {road_x1, road_x2, road_x3};
    for (int i = 0; i < 3; ++i) {
        const int id = eng::layer_get_id(names[i]);
        if (id >= 0) eng::layer_x(id, xs[i]);
    }
}

void obj_ch2_city_car_a::queue_jam() {
    // Set first so the lines are queued once. The car has parked by now, so the position read
    // below is final.
    con = 49;
    eng::Instance* c = car(queencar);
    const double cx = c ? c->x : park_x, cy = c ? c->y : park_y;
    // Appended to the meeting's queue, which has waited on the ride since it ended.
    c_msgside("bottom");
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    c_speaker("queen");
    c_msgsetloc(0, "* Traffic Jam!^1 A Dog Must Have Wandered Onto The Road Again/", "obj_ch2_city_car_a_slash_Step_0_gml_150_0");
    c_msgnextloc("* Vrell Please Press The Walk Button Just Across The Road/%", "obj_ch2_city_car_a_slash_Step_0_gml_150_1");
    c_talk_wait();
    c_panspeed_wait(10, 0, 90);
    c_pan_wait(1840, cameray(), 80);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* I'll go with -/%", "obj_ch2_city_car_a_slash_Step_0_gml_160_0");
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "* No!^1 You Must Stay Until You Have Heard The Whole Mixtape/%", "obj_ch2_city_car_a_slash_Step_0_gml_163_0");
    c_talk_wait();
    c_mus2("volume", eng::Value(1.0), eng::Value(30.0));
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* ... (Vrell.^1 Please.^1 Hurry.)/%", "obj_ch2_city_car_a_slash_Step_0_gml_167_0");
    c_talk_wait();
    if (vr_actor != eng::noone) {
        // The actor of Vrell climbs out over the road.
        c_sel(vr);
        c_setxy(cx + 90, cy - 40);
        c_walk("d", 5, 20);
        c_delaycmd(15, "visible", 1.0);
        c_wait(40.0);
        // Raised just before the 15-frame pan to Vrell, so the jam rolls in, also over 15 frames,
        // while the view moves.
        c_var_instance(id, "leftside_traffic", 1.0);
        c_panobj(vr_actor, 15);
        c_wait(15.0);
        c_pannable(0);
    }
    wait_then(49, 30);
}

// The first call places the splat, the seventh removes it and clears the flag.
void obj_ch2_city_car_a::pie() {
    if (pie_timer == 0) {
        ow::sound("snd_car_crash");
        ow::sound("snd_splat");
        obj_marker* m = scr_dark_marker_animated(1030, 225, spr("spr_queen_pie_splat"), 0.5);
        pie_splat = m->id;
    }
    if (++pie_timer >= 7) {
        if (eng::Instance* m = inst(pie_splat)) m->instance_destroy();
        break_pie = false;
    }
}

// Call 1 builds the jam at 1500, calls 2 to 14 push it right and call 15 adds the examine zones
// and ends the work. Thirteen moves of 13.17 make 171.21, so the first column rests at 1671.21,
// close to the 1685 used on later visits. The leftjam test keeps the idling lanes still.
void obj_ch2_city_car_a::left_side() {
    ++leftside_timer;
    if (leftside_timer == 1) car_a_left_jam(1500, 0.15);
    if (leftside_timer >= 2 && leftside_timer <= 14)
        eng::with<obj_marker>([](obj_marker& m) {
            eng::Value v;
            if (m.get_field("leftjam", v) && v.is_number()) m.x = m.x + 13.17;
        });
    if (leftside_timer == 15) {
        examine(2000, 120, 20);
        examine(2300, 140, 10);
        leftside_traffic = false;
    }
}
