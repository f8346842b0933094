/*
 * Plays the rooftop cutscene through a command queue. step() moves con through the stages, and
 * first_half() and second_half() each queue a long stretch of dialogue, movement and sound in one
 * call, which then plays out over many frames. Between the halves the scene leaves for the
 * legend's room and comes back to a roof kept as it was. For props such as the hand, the halberd
 * and the giant head, the queue raises named bool requests on the scene, and serve_requests() acts
 * on them at the end of a step. The last stage stores the new plot value and leaves for the
 * fountain room.
 */
#include "game/story/finale_post/scene27.h"

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/hazards/queen_screens.h"
#include "game/items/recruit_count.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/story/finale_post/aftermath_props.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene27) { story_scene::fields(f); }

namespace {

// The giant head and the city behind it belong to the duel on the roof; the room makes them.
eng::Instance* giant_queen() { return find_named("obj_ch2_scene26_ridodazuz"); }
eng::Instance* cityscape() { return find_named("obj_ch2_scene26_cityscape"); }

// Tries the declared field first; if set_field() refuses the name, the value is stored with
// set_var() instead, and the reason in why is dropped. A null object is ignored, so callers can
// pass the result of a lookup without testing it.
void set_on(eng::Instance* who, const char* field, const eng::Value& v) {
    if (!who) return;
    std::string why;
    if (!who->set_field(field, v, &why)) who->set_var(field, v);
}

// The actor stops walking by itself and takes a pose, animated.
void pose(double slot, double sprite) {
    // The slot stays selected when this returns. Ulwick's arrival relies on that: its
    // c_walkdirect() comes straight after pose() with no c_sel() of its own.
    c_sel(slot);
    c_autowalk(0);
    c_sprite(sprite);
    c_imagespeed(0.25);
}

}  // namespace

// Builds the sprite name from the pose: "walk" gives spr_cutscene_27_ulwick_walk when the
// rivalspared flag is 1, and otherwise spr_cutscene_27_ulwick_walk_b. The choice is made while the
// script is being queued, not when the command plays, so the flag has to be settled before
// first_half() and second_half() run.
double obj_ch2_scene27::ul_pose(const char* pose) {
    const std::string base = std::string("spr_cutscene_27_ulwick_") + pose;
    if (flag(rivalspared) == 1) return spr(base);
    // A picture drawn once for both outcomes (his standing one) has no second version.
    const int other = spr(base + "_b");
    // A negative index means that no sprite has the _b name, and the plain one is used.
    return other >= 0 ? other : spr(base);
}

// Queues the raising of a bool on this scene by its name, so the request comes up when the queue
// reaches it and not while the script is being built. serve_requests() then clears it and acts on
// it. The string has to match the member's name exactly, since the compiler can't check it.
void obj_ch2_scene27::req(const char* name) { c_var_instance(id, name, true); }

// Leaves con at -1, so the actors and the queue are set up by the first step() and not here.
void obj_ch2_scene27::create() {
    con = -1;
    customcon = 0;
    // This test comes before the save and the change to the party, so an instance that isn't
    // wanted leaves both untouched. The 171 is the value step() stores when the scene ends, which
    // keeps the scene from playing again.
    if (!in_chapter() || global.plot >= 171) {
        instance_destroy();
        return;
    }
    // The checkpoint keeps the whole party: it is written before Vrell is left alone.
    scr_tempsave();
    scr_losechar();
    drop_followers();
    // One stretched marker serves as the curtain for the whole scene. It starts opaque and white,
    // and first_half() fades it out to show the roof; later its blend is set to 0, so the same
    // marker closes in black. Its id is kept because the queued fades address it by id.
    obj_marker* b = scr_marker(-10, -10, spr("spr_pxwhite"));
    b->image_xscale = 999;
    b->image_yscale = 999;
    b->depth = 100;
    b->image_alpha = 1;
    b->image_blend = eng::c_white;
    blackall = b->id;
}

// con runs -1, 1, 10, 11, 12, 13, 49, 50, 99. The moves to 11, 13 and 50 aren't made in this
// method: each follows an alarm[0] of 30 set together with 10, 12 or 49. The requests are served
// last, so one raised by a stage in this step is acted on in the same step.
void obj_ch2_scene27::step() {
    // start() sets con to 1, so the next test passes in the same step and the first half is queued
    // right after the actors are made.
    if (con == -1) start();
    if (con == 1) {
        // con moves on before the script is queued, so first_half() runs once and its commands
        // aren't queued again on the next step.
        con = 10;
        alarm[0] = 30;
        first_half();
    }
    // The 30 frames of the alarm are over long before the first half is, since its opening wait
    // alone is 120. customcon is therefore the real gate: it holds the scene on the roof until the
    // queue has come to its c_waitcustom(), behind the black screen.
    if (con == 11 && customcon == 1) {
        // Away to the legend; the roof waits exactly as it is.
        con = 12;
        alarm[0] = 30;
        // Set before the room is left, because it is what keeps the roof, the actors and this
        // scene's own state for the return. Without it the second half would have nothing to carry
        // on from.
        eng::world().room_state().persistent = true;
        eng::world().goto_room(ow::room_index_by_name("room_legend_neo"));
    }
    // Back from the legend. Persistence is switched off again here, so the later exit to the
    // fountain room doesn't keep the roof as well.
    if (con == 13) {
        eng::world().room_state().persistent = false;
        static_queen_stop = true;
        con = 49;
        alarm[0] = 30;
        // Releases the c_waitcustom() that ends the first half. Until then, commands queued by
        // second_half() would stay behind it.
        c_waitcustom_end();
        customcon = 2;
        // Two asides for later boxes.
        scr_smallface(1, eng::Value("queen"), 1, eng::Value("leftmid"), eng::Value("bottom"),
                      stringsetloc("Indeed", "obj_ch2_scene27_slash_Step_0_gml_99_0"));
        scr_smallface(0, eng::Value("zunka"), 17, eng::Value("right"), eng::Value("bottom"),
                      stringsetloc("Good.", "obj_ch2_scene27_slash_Step_0_gml_99_1"));
        second_half();
    }
    // con reaches 50 while the second half is still playing, so the empty queue is the condition
    // that counts. Moving to 99 first makes the ending run once.
    if (con == 50 && queue_done()) {
        con = 99;
        if (scr_get_total_recruits(2) == 0) global.flag[norecruitsending] = 1;
        snd_free_all();
        // Stored before the room changes. From here on create() removes the scene at once if the
        // roof is entered again.
        global.plot = 171;
        eng::world().goto_room(ow::room_index_by_name("room_cc_fountain"));
    }
    serve_requests();
}

// Gives out the slots that both halves use: 0 for Vrell, 1 Zunka, 2 Akwen, 3 the Queen, 4 Ivrana
// and 5 Ulwick. Each slot number is kept beside the actor's id, since c_sel() takes the slot while
// serve_requests() needs the id to find a position.
void obj_ch2_scene27::start() {
    con = 1;
    global.interact = interact::scene;
    global.facing = 1;
    // The queue is opened before the first c_ command, as the c_sel() and c_visible() calls below
    // already go through it.
    begin_queue();
    cast_party();
    c_sel(0);
    c_visible(0);  // Vrell is drawn inside the hand
    // Zunka and Akwen get actors now but are hidden further down, because the hand shows them
    // while they are held. The release in second_half() puts these same actors in place and makes
    // them visible.
    obj_actor& z = add_actor(1, 1670, 130, "zunka");
    z.sprite_index = spr("spr_zunka_walk_down_dw");
    zu = 1;
    zu_actor = z.id;
    obj_actor& a = add_actor(2, 1670, 130, "akwen");
    a.sprite_index = spr("spr_akwen_walk_down");
    ak = 2;
    ak_actor = a.id;
    obj_actor& q = add_actor(3, 510, cameray() + cameraheight() + 80, "queen");
    q.sprite_index = spr("spr_queen_walk_left");
    qu = 3;
    qu_actor = q.id;
    obj_actor& i = add_actor(4, 400, 210, "ivrana");
    i.sprite_index = spr("spr_cutscene_23b_ivrana_kneel_forward");
    iv = 4;
    iv_actor = i.id;
    // Starts left of the room's edge at x -60. His walk to x 262 in the first half covers 322
    // pixels in 40 frames, about 8 a frame.
    obj_actor& u = add_actor(5, -60, 240, "ulwick");
    u.sprite_index = spr("spr_ulwick_walk_right_dw");
    ul = 5;
    ul_actor = u.id;
    c_sel(1);
    c_visible(0);
    c_sel(2);
    c_visible(0);
    obj_marker* fist = scr_dark_marker(camerax() + 78, cameray() + cameraheight() + 100,
                                       spr("spr_cutscene_27_queenhand_closed"));
    fist->depth = 1000100;
    fist->image_speed = 0.15;
    queenfistleft = fist->id;
}

// Each request works once: its bool is cleared and then the action is taken. It is cleared even
// when the hand or the giant head isn't there, so a request that finds no target is dropped and
// doesn't fire later. Both are looked up afresh on every step, which avoids holding a pointer to
// something that has since been destroyed.
void obj_ch2_scene27::serve_requests() {
    obj_ch2_scene27_queenhand* hand = eng::find<obj_ch2_scene27_queenhand>();
    eng::Instance* queen = giant_queen();
    // Handled before the two requests below, so a halberd asked for and powered up in the same
    // step already exists when its con is set. Only the id is kept, and it is looked up again each
    // time.
    if (ulwick_power_up_start) {
        ulwick_power_up_start = false;
        auto* h = eng::instance_create<obj_ch2_scene27_halberd>(camerax() + 320, cameray() + 180);
        ulwick_halberd = h->id;
    }
    if (ulwick_power_up) {
        ulwick_power_up = false;
        if (auto* h = eng::get<obj_ch2_scene27_halberd>(int(ulwick_halberd))) h->con = 4;
    }
    if (ulwick_power_up_cancel) {
        ulwick_power_up_cancel = false;
        if (auto* h = eng::get<obj_ch2_scene27_halberd>(int(ulwick_halberd))) h->con = 5;
    }
    if (shake_hand) {
        shake_hand = false;
        if (hand) {
            // The order matters: scr_shakeobj() comes first, and the strength is then set on the
            // instance whose id the hand holds in shakeobj.
            scr_shakeobj(*hand);
            set_on(inst(hand->field("shakeobj").num()), "shakeamt", 20.0);
            const double s = ow::sound("snd_damage");
            // Picks a pitch between 0.8 and 1.0, so the three squeezes in a row don't sound
            // identical.
            snd_pitch(s, 0.8 + eng::random(0.2));
        }
    }
    // Two requests share one loop through member pointers. The pointer that matched also picks the
    // name of the field set on the city.
    for (bool obj_ch2_scene27::*f : {&obj_ch2_scene27::tender_goodbye, &obj_ch2_scene27::tender_cancel}) {
        if (!(this->*f)) continue;
        this->*f = false;
        set_on(cityscape(), f == &obj_ch2_scene27::tender_goodbye ? "tender_goodbye" : "tender_cancel",
               true);
    }
    // One row for each farewell screen: the request, the hero's slot, the offset from that hero's
    // x, and the picture to show.
    struct Screen {
        bool obj_ch2_scene27::*flag;
        double slot, dx, frame;
    };
    static const Screen screens[] = {{&obj_ch2_scene27::ivrana_qs, 4, 25, 7},
                                     {&obj_ch2_scene27::zunka_qs, 1, 26, 39},
                                     {&obj_ch2_scene27::vrell_qs, 0, 20, 38},
                                     {&obj_ch2_scene27::ulwick_qs, 5, 24, 20}};
    for (const Screen& s : screens) {
        if (!(this->*s.flag)) continue;
        this->*s.flag = false;
        // Slots 0, 1 and 4 are matched by number and whatever is left counts as Ulwick, so a new
        // row for another slot needs its own case here. The screen follows the actor's place at
        // that moment: with Ulwick at x 220 and dx 24 it appears at x 244, and 160 below the top
        // of the view. With no actor, x is dx alone.
        const double who = s.slot == 0 ? vr_actor : s.slot == 1 ? zu_actor : s.slot == 4 ? iv_actor : ul_actor;
        const eng::Instance* a = inst(who);
        auto* q = eng::instance_create<obj_queenscreen>((a ? a->x : 0) + s.dx, cameray() + 160);
        q->image_index = s.frame;
    }
    // Comes after the loop that makes the screens, so one made in this same step is cleared away
    // too.
    if (tender_finish) {
        tender_finish = false;
        eng::with<obj_queenscreen>([](obj_queenscreen& q) { q.instance_destroy(); });
    }
    if (hand_release) {
        hand_release = false;
        if (hand) hand->release = true;
    }
    if (hand_leave) {
        hand_leave = false;
        if (hand) hand->leave = true;
    }
    // The held heroes' faces go straight through to the hand.
    static const std::pair<bool obj_ch2_scene27::*, bool obj_ch2_scene27_queenhand::*> poses[] = {
        {&obj_ch2_scene27::zu_struggle, &obj_ch2_scene27_queenhand::zu_struggle},
        {&obj_ch2_scene27::zu_shocked, &obj_ch2_scene27_queenhand::zu_shocked},
        {&obj_ch2_scene27::zu_look_left, &obj_ch2_scene27_queenhand::zu_look_left},
        {&obj_ch2_scene27::zu_look_right, &obj_ch2_scene27_queenhand::zu_look_right},
        {&obj_ch2_scene27::zu_grin_1, &obj_ch2_scene27_queenhand::zu_grin_1},
        {&obj_ch2_scene27::zu_grin_2, &obj_ch2_scene27_queenhand::zu_grin_2},
        {&obj_ch2_scene27::zu_squint_1, &obj_ch2_scene27_queenhand::zu_squint_1},
        {&obj_ch2_scene27::zu_squint_2, &obj_ch2_scene27_queenhand::zu_squint_2},
        {&obj_ch2_scene27::zu_concerned, &obj_ch2_scene27_queenhand::zu_concerned},
        {&obj_ch2_scene27::ak_struggle, &obj_ch2_scene27_queenhand::ak_struggle},
        {&obj_ch2_scene27::ak_huh, &obj_ch2_scene27_queenhand::ak_huh},
        {&obj_ch2_scene27::ak_look, &obj_ch2_scene27_queenhand::ak_look},
        {&obj_ch2_scene27::ak_smile, &obj_ch2_scene27_queenhand::ak_smile},
        {&obj_ch2_scene27::ak_scared, &obj_ch2_scene27_queenhand::ak_scared},
        {&obj_ch2_scene27::ak_stern, &obj_ch2_scene27_queenhand::ak_stern},
        {&obj_ch2_scene27::ak_mu, &obj_ch2_scene27_queenhand::ak_mu},
        {&obj_ch2_scene27::ak_shake, &obj_ch2_scene27_queenhand::ak_shake},
    };
    // The hand's bools are only set to true here, never back to false. A request without a hand is
    // used up and lost.
    for (const auto& [mine, theirs] : poses) {
        if (!(this->*mine)) continue;
        this->*mine = false;
        if (hand) hand->*theirs = true;
    }
    struct QueenSet {
        bool obj_ch2_scene27::*flag;
        const char* field;
        bool value;
    };
    // The rows are applied from top to bottom. If a start and a stop of the laugh come up in the
    // same step, the stop is written last and wins.
    static const QueenSet queen_sets[] = {
        {&obj_ch2_scene27::queen_laugh_start, "laugh", true},
        {&obj_ch2_scene27::queen_laugh_stop, "laugh", false},
        {&obj_ch2_scene27::queen_surprised, "surprised", true},
        {&obj_ch2_scene27::static_queen, "static_start", true},
        {&obj_ch2_scene27::static_queen_stop, "static_stop", true},
        {&obj_ch2_scene27::queen_leave, "leave", true},
    };
    for (const QueenSet& s : queen_sets) {
        if (!(this->*s.flag)) continue;
        this->*s.flag = false;
        set_on(queen, s.field, s.value);
    }
    // Head and pilot are separate sprites on the same object, and both are changed in one step so
    // that they show the same mood.
    if (queen_sad) {
        queen_sad = false;
        set_on(queen, "head_sprite", double(spr("spr_cutscene_26_queen_head_sad")));
        set_on(queen, "pilot_sprite", double(spr("spr_cutscene_26_queen_pilot_sad")));
    }
    if (queen_happy) {
        queen_happy = false;
        set_on(queen, "head_sprite", double(spr("spr_cutscene_26_queen_head_happy")));
        set_on(queen, "pilot_sprite", double(spr("spr_cutscene_26_queen_pilot_happy")));
    }
}

// ---- The first half: up to the black screen ----

void obj_ch2_scene27::first_half() {
    // This method runs through in a single step and only fills the queue. Plain C++ conditions and
    // loops are therefore decided now, while the waits, texts and moves happen later in the order
    // written.
    eng::Instance* queen = giant_queen();
    const double queen_id = queen ? queen->id : eng::noone;
    // What the scene sets on the giant head directly is queued only when she stands there.
    auto on_queen = [&](const char* field, double v) {
        // The test is made while queueing. If the giant head isn't there at this point, none of
        // these commands enter the queue, even if she were to appear later.
        if (queen) c_var_instance(queen_id, field, v);
    };
    c_mus("free_all");
    on_queen("head_y_pos", 464);
    on_queen("rem_head_y_pos", 464);
    // The fade takes 60 frames and runs beside the queue, so the wait of 120 leaves another 60 on
    // the clear view before the first text.
    c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 60);
    c_wait(120.0);
    // 1. The Queen calls to Ivrana, climbing a step after each of her first four boxes.
    c_msgside("bottom");
    static const char* calls[][2] = {
        {"* Ivrana.../%", "obj_ch2_scene27_slash_Step_0_gml_10_0"},
        {"* Ivrana,^1 Darling.../%", "obj_ch2_scene27_slash_Step_0_gml_11_0"},
        {"* Look At Me,^1 Ivrana.../%", "obj_ch2_scene27_slash_Step_0_gml_12_0"},
        {"* Your Queen Is Still Here.../%", "obj_ch2_scene27_slash_Step_0_gml_13_0"},
        {"* IVRANA!!!/%", "obj_ch2_scene27_slash_Step_0_gml_14_0"},
    };
    // The fifth call has no climb after it. The first four each add a wait of 41 frames, 164 in
    // all, on top of the time spent on the texts.
    for (int k = 0; k < 5; ++k) {
        c_speaker("queen_2");
        c_fefc(0, 0);
        c_msgsetloc(0, calls[k][0], calls[k][1]);
        c_talk_wait();
        if (k < 4) {
            on_queen("climb", 1);
            c_wait(41.0);
        }
    }
    req("hand_release");
    c_wait(90.0);
    c_mus2("initloop", "wind_highplace.ogg", 0.0);
    c_wait(90.0);
    // 2. The pin, and the threat.
    c_speaker("queen_2");
    c_fefc(0, 0);
    c_msgsetloc(0, "* Take The Pin I Gave You,^1 Darling./", "obj_ch2_scene27_slash_Step_0_gml_20_0");
    c_msgnextloc("* Stab It Into The Earth^1 And Our Empire Begins./", "obj_ch2_scene27_slash_Step_0_gml_20_1");
    c_facenext("ivrana", "8");
    c_msgnextloc("* I... um.../", "obj_ch2_scene27_slash_Step_0_gml_20_2");
    c_facenext("queen2", "0");
    c_fefc(0, 0);
    c_msgnextloc("* What Is Wrong?^1 Do It^1 Or I Spend My Last Battery/%", "obj_ch2_scene27_slash_Step_0_gml_20_3");
    c_talk_wait();
    c_sel(iv);
    c_autowalk(0);
    c_imageindex(0);
    c_imagespeed(0);
    // Three squeezes: the first two are 15 frames apart, and the last is held for 50 before the
    // Queen finishes her sentence.
    for (double w : {15.0, 15.0, 50.0}) {
        req("shake_hand");
        c_wait(w);
    }
    c_speaker("queen_2");
    c_fefc(0, 0);
    c_msgsetloc(0, "* ...On Squeezing Your Little Friend Flat./%", "obj_ch2_scene27_slash_Step_0_gml_25_0");
    c_talk_wait();
    c_sel(iv);
    c_halt();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* ...No./%", "obj_ch2_scene27_slash_Step_0_gml_26_0");
    c_talk_wait();
    // 3. Ivrana stands up.
    c_mus("free_all");
    c_sel(iv);
    c_autowalk(1);
    c_facing("u");
    c_soundplay("snd_step1");
    c_wait(30.0);
    c_sprite(spr("spr_cutscene_27_ivrana_stand"));
    c_soundplay("snd_wing");
    c_shakeobj();
    c_wait(40.0);
    on_queen("head_sprite", spr("spr_cutscene_26_queen_head_damaged"));
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* No,^1 Queen./", "obj_ch2_scene27_slash_Step_0_gml_30_0");
    c_msgnextloc("\\E6* I won't stab anything./", "obj_ch2_scene27_slash_Step_0_gml_30_1");
    c_msgnextloc("\\E6* I like my friends./", "obj_ch2_scene27_slash_Step_0_gml_30_2");
    c_msgnextloc("\\E3* And I like deciding things myself./", "obj_ch2_scene27_slash_Step_0_gml_30_3");
    c_msgnextloc("\\E8* Even if I'm bad at it./", "obj_ch2_scene27_slash_Step_0_gml_30_4");
    c_facenext("queen2", "0");
    c_msgnextloc("* ...I Computed Every Way^1 To Make You Happy./", "obj_ch2_scene27_slash_Step_0_gml_30_5");
    c_msgnextloc("* Every One Ended With Me Deciding./", "obj_ch2_scene27_slash_Step_0_gml_30_6");
    c_msgnextloc("* Where You Sit.^1 What You Wear.^1 Whom You Befriend./", "obj_ch2_scene27_slash_Step_0_gml_30_11");
    c_msgnextloc("* It Seems I Left Out^1 One Variable./", "obj_ch2_scene27_slash_Step_0_gml_30_7");
    c_msgnextloc("* What You Would Want^1 For Yourself./", "obj_ch2_scene27_slash_Step_0_gml_30_12");
    c_facenext("ivrana", "0");
    c_msgnextloc("\\E0* .../", "obj_ch2_scene27_slash_Step_0_gml_30_8");
    c_facenext("queen2", "0");
    c_msgnextloc("* Then Choose,^1 Ivrana./", "obj_ch2_scene27_slash_Step_0_gml_30_9");
    c_msgnextloc("* The World That Makes You Happy.^1 With Your Own Power./%", "obj_ch2_scene27_slash_Step_0_gml_30_10");
    // c_talk() lets the queue run on while the boxes are up, so looks can change in the middle of
    // a conversation; c_wait_talk() then waits for the end. c_talk_wait() does both in one and
    // leaves no room for cues.
    c_talk();
    // Box numbers start at 0 with c_msgsetloc(), and both c_msgnextloc() and c_facenext() take the
    // next one. Here the five lines by Ivrana are 0 to 4, the change of face is 5, and the Queen's
    // answer is 6. Adding or removing a line or a face change moves every later number in that
    // conversation. The numbers at the end of the text keys have no part in this.
    c_wait_box(6);  // her first answer
    req("queen_sad");
    c_wait_box(14);  // her first line after Ivrana's silence
    req("queen_happy");
    c_wait_talk();
    // 4. The battery runs out.
    c_shake();
    c_mus("free_all");
    c_soundplay_x("snd_impact", 1, 0.5);
    on_queen("damagedfx", 0);
    req("static_queen");
    req("zu_shocked");
    req("ak_look");
    c_wait(90.0);
    req("zu_look_right");
    c_sel(iv);
    c_facing("u");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* Queen?/", "obj_ch2_scene27_slash_Step_0_gml_40_0");
    c_msgnextloc("\\E8* Queen!?/", "obj_ch2_scene27_slash_Step_0_gml_40_1");
    c_msgnextloc("\\E6* Are you okay!?/", "obj_ch2_scene27_slash_Step_0_gml_40_2");
    c_facenext("akwen", "0");
    c_msgnextloc("* She ran out of battery./", "obj_ch2_scene27_slash_Step_0_gml_40_3");
    c_msgnextloc("* We can seal the fountain now./%", "obj_ch2_scene27_slash_Step_0_gml_40_4");
    c_talk();
    // Texts 0 to 2 are Ivrana's, so 3 is the change of face to Akwen, and the smile comes up
    // together with the first line about the battery.
    c_wait_box(3);
    req("ak_smile");
    c_wait_talk();
    c_wait(90.0);
    req("ak_look");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E1* ...Guys?/%", "obj_ch2_scene27_slash_Step_0_gml_41_0");
    c_talk_wait();
    c_wait(60.0);
    // 5. Wishing to stay.
    c_mus2("initloop", "ivrana_normal.ogg", 0.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E6* Without the Queen...^1 this world isn't so bad,^1 is it?/", "obj_ch2_scene27_slash_Step_0_gml_50_0");
    c_msgnextloc("\\E3* There's so much to do here./", "obj_ch2_scene27_slash_Step_0_gml_50_7");
    c_msgnextloc("\\E3* Right,^1 Zunka?/", "obj_ch2_scene27_slash_Step_0_gml_50_1");
    c_msgnextloc("\\E8* ...Zunka?/", "obj_ch2_scene27_slash_Step_0_gml_50_8");
    c_msgnextloc("\\E6* You had fun too,^1 didn't you?/", "obj_ch2_scene27_slash_Step_0_gml_50_9");
    c_facenext("akwen", "1");
    c_msgnextloc("* Huh?/", "obj_ch2_scene27_slash_Step_0_gml_50_10");
    c_facenext("zunka", "2");
    c_msgnextloc("* ...Heh./", "obj_ch2_scene27_slash_Step_0_gml_50_11");
    c_msgnextloc("* Honestly?^1 Yeah.^1 I did./", "obj_ch2_scene27_slash_Step_0_gml_50_12");
    c_msgnextloc("* Vrell,^1 you thinking what I'm thinking?/", "obj_ch2_scene27_slash_Step_0_gml_50_2");
    c_msgnextloc("* This place is kind of the best./", "obj_ch2_scene27_slash_Step_0_gml_50_13");
    c_msgnextloc("* The fights.^1 The magic./", "obj_ch2_scene27_slash_Step_0_gml_50_3");
    c_facenext("ivrana", "6");
    c_msgnextloc("* The healing spells!/", "obj_ch2_scene27_slash_Step_0_gml_50_4");
    c_msgnextloc("* I was actually good at something!/", "obj_ch2_scene27_slash_Step_0_gml_50_14");
    c_facenext("zunka", "2");
    c_msgnextloc("* Nobody telling us what to do./", "obj_ch2_scene27_slash_Step_0_gml_50_5");
    c_facenext("ivrana", "3");
    c_msgnextloc("* Nobody telling me where to sit.../", "obj_ch2_scene27_slash_Step_0_gml_50_15");
    c_facenext("zunka", "2");
    c_msgnextloc("* No teachers./", "obj_ch2_scene27_slash_Step_0_gml_50_16");
    c_msgnextloc("* No chalk!/", "obj_ch2_scene27_slash_Step_0_gml_50_17");
    c_facenext("ivrana", "8");
    c_msgnextloc("* We could just... stay./", "obj_ch2_scene27_slash_Step_0_gml_50_6");
    c_msgnextloc("* Couldn't we...?/", "obj_ch2_scene27_slash_Step_0_gml_50_18");
    c_msgnextloc("* .../%", "obj_ch2_scene27_slash_Step_0_gml_50_19");
    c_talk();
    // Each one's look as the talk goes round: Ivrana's pose (held still at some), Akwen's
    // word, Zunka's turn and grins.
    struct Cue {
        // Counted as in the other conversations, with face changes included: Akwen's "Huh?" is 6
        // because the switch to Akwen's face is 5.
        int msg;
        const char* ivrana;  // nullptr: her pose stays
        bool halt;
        const char* hand;    // a pose of the held two, or nullptr
    };
    static constexpr Cue cues[] = {
        {0, "spr_ivrana_smile_dw", false, nullptr},
        {2, "spr_ivrana_look_dw", false, nullptr},
        {3, "spr_ivrana_walk_up_headtilt_dw", false, nullptr},
        {4, "spr_ivrana_smile_dw", false, nullptr},
        {6, nullptr, false, "ak_huh"},
        {8, "spr_ivrana_look_dw", false, nullptr},
        {10, nullptr, false, "zu_look_left"},
        {12, nullptr, false, "zu_grin_1"},
        {15, "spr_ivrana_laugh_dw", true, nullptr},
        {19, "spr_ivrana_hand_mouth_dw", false, nullptr},
        {21, nullptr, false, "zu_grin_2"},
        {22, nullptr, false, "zu_grin_1"},
        {24, "spr_ivrana_walk_up_headtilt_dw", true, nullptr},
        {25, "spr_cutscene_27_ivrana_stand", true, "zu_look_right"},
        {26, "spr_ivrana_look_dw", false, nullptr},
    };
    // The loop queues the cues one after another, so the rows have to stay in rising order of msg.
    // A cue placed after a later one would be reached only when its box had already gone by.
    for (const Cue& c : cues) {
        c_wait_box(c.msg);
        if (c.ivrana) {
            c_sel(iv);
            c_autowalk(0);
            c_sprite(spr(c.ivrana));
            if (c.halt) {
                c_imageindex(0);
                c_imagespeed(0);
            }
        }
        if (c.hand) req(c.hand);
    }
    c_wait_talk();
    // 6. Ulwick arrives.
    c_wait(30.0);
    req("zu_squint_2");
    pose(ul, ul_pose("walk"));
    c_walkdirect(262, 222, 40);
    // Delayed by 41 frames, one more than the walk takes, so the legs stop just after he arrives.
    // The queue itself goes on meanwhile, with Ivrana noticing him halfway through.
    c_delaycmd(41, "imagespeed", 0.0);
    c_delaycmd(41, "imageindex", 0.0);
    // The fade lasts 40 frames, the same as the two waits of 20 that follow, so the music is
    // silent by the time it is freed.
    c_mus2("volume", 0.0, 40.0);
    c_wait(20.0);
    c_sel(iv);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_27_ivrana_stand"));
    c_imageindex(1);
    c_imagespeed(0);
    c_emote("!", 20);
    c_wait(20.0);
    c_mus("free");
    c_speaker("ulwick");
    c_msgsetloc(0, "* Is there any reason^1 not to stay,^1 then?/", "obj_ch2_scene27_slash_Step_0_gml_60_0");
    c_facenext("ivrana", "0");
    c_msgnextloc("* N-no?/", "obj_ch2_scene27_slash_Step_0_gml_60_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* Not that I know of./", "obj_ch2_scene27_slash_Step_0_gml_60_2");
    c_facenext("ulwick", "0");
    c_msgnextloc("* Then this shall be my true apology,^1 Ivrana./%", "obj_ch2_scene27_slash_Step_0_gml_60_3");
    c_talk_wait();
    req("zu_squint_2");
    // 7. The halberd.
    c_sel(ul);
    c_autowalk(0);
    c_sprite(ul_pose("halberd"));
    c_imageindex(0);
    c_soundplay("snd_weaponpull");
    // Creates the halberd a full 60 frames before the power-up request, which needs its stored id
    // to find it.
    req("ulwick_power_up_start");
    c_wait(60.0);
    req("ulwick_power_up");
    c_mus2("initloop", "ridodazuz_pre.ogg", 0.0);
    c_wait(60.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* I shall pour all my will^1 into this blade./", "obj_ch2_scene27_slash_Step_0_gml_70_0");
    c_msgnextloc("* And strike open^1 a new fountain!/", "obj_ch2_scene27_slash_Step_0_gml_70_1");
    c_msgnextloc("* A bright future,^1 born from the dark!/%", "obj_ch2_scene27_slash_Step_0_gml_70_2");
    c_talk_wait();
    // 8. Akwen stops him.
    req("ulwick_power_up_cancel");
    // Paused and not freed, because the same track resumes when Ulwick tries to explain himself.
    // It is freed for good when Akwen cuts him off.
    c_mus("pause");
    c_sel(ul);
    c_sprite(ul_pose("startled"));
    req("zu_concerned");
    c_emote("!", 30);
    c_sel(iv);
    c_emote("!", 30);
    c_soundplay("snd_sparkle_glock");
    req("ak_scared");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E7* STOP!!!/%", "obj_ch2_scene27_slash_Step_0_gml_80_0");
    c_talk_wait();
    c_wait(60.0);
    c_msgsetloc(0, "\\E7* What in the world^1 are you doing!?/", "obj_ch2_scene27_slash_Step_0_gml_81_0");
    c_msgnextloc("\\E7* A new fountain!?/%", "obj_ch2_scene27_slash_Step_0_gml_81_1");
    c_talk_wait();
    c_mus("resume");
    c_speaker("ulwick");
    c_msgsetloc(0, "* Fear not,^1 I merely-/%", "obj_ch2_scene27_slash_Step_0_gml_82_0");
    c_talk_wait();
    req("ak_shake");
    c_mus("free_all");
    c_soundplay("snd_bump");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E7* Stop!^1 Do you realise what would happen!?/", "obj_ch2_scene27_slash_Step_0_gml_83_0");
    c_facenext("ulwick", "0");
    c_msgnextloc("* Er... a brighter...?/", "obj_ch2_scene27_slash_Step_0_gml_83_1");
    c_facenext("akwen", "7");
    c_msgnextloc("* A new fountain would bring the calamity^1 of the legend!/%", "obj_ch2_scene27_slash_Step_0_gml_83_2");
    c_talk();
    c_wait_box(2);
    req("ak_stern");
    c_wait_talk();
    // 9. Black.
    c_var_instance(blackall, "image_blend", 0.0);
    c_var_lerp_instance(blackall, "image_alpha", 0.0, 1, 60);
    c_var_instance(id, "hide_border", true);
    c_wait(60.0);
    // Placed after the 60 frames of the fade, so the room changes only when the screen is fully
    // black. The queue stays here until step() calls c_waitcustom_end() on the return.
    c_waitcustom();
}

// ---- The second half: back from the legend ----

void obj_ch2_scene27::second_half() {
    eng::Instance* queen = giant_queen();
    (void)queen;
    // Everything from here to the fade is queued under the black curtain, so Ulwick's new place
    // and the restored border are already set when the roof comes back into view.
    c_var_instance(id, "hide_border", false);
    c_var_instance(id, "show_border", true);
    c_sel(ul);
    c_autowalk(1);
    c_setxy(220, 222);
    c_sprite(spr("spr_cutscene_27_ulwick_stand"));
    req("queen_surprised");
    req("zu_shocked");
    // The blend is still 0 from the end of the first half, so this time the roof appears out of
    // black and not out of white.
    c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 60);
    c_wait(165.0);
    req("ak_look");
    c_voice_offscreen(true);  // the giant head speaks for her; her actor waits below the view
    c_speaker("queen");
    c_msgsetloc(0, "\\E1* A New Fountain^1 Brings The Calamity?^1 I Did Not Know That/", "obj_ch2_scene27_slash_Step_0_gml_100_0");
    c_facenext("akwen", "1");
    c_msgnextloc("* You didn't know!?/", "obj_ch2_scene27_slash_Step_0_gml_100_1");
    c_msgnextloc("\\E7* You were going to end the world^1 and you didn't KNOW!?/%", "obj_ch2_scene27_slash_Step_0_gml_100_2");
    c_talk_wait();
    req("zu_squint_1");
    req("ak_mu");
    req("queen_laugh_start");
    c_soundplay("snd_queen_laugh_0");
    c_wait(15.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\E2* Ha Ha Ha^1 I Am Only A Computer/", "obj_ch2_scene27_slash_Step_0_gml_101_0");
    c_msgnextloc("* I Guessed From The Knight's Doings/", "obj_ch2_scene27_slash_Step_0_gml_101_1");
    c_msgnextloc("* I Have No Reason^1 To End Any World/%", "obj_ch2_scene27_slash_Step_0_gml_101_2");
    c_talk_wait();
    req("queen_laugh_stop");
    c_mus2("initloop", "ivrana_school.ogg", 0.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E6* Phew.../%", "obj_ch2_scene27_slash_Step_0_gml_102_0");
    c_talk_wait();
    c_sel(iv);
    c_facing("l");
    c_speaker("ulwick");
    c_msgsetloc(0, "* Ivrana.^1 I am sorry./", "obj_ch2_scene27_slash_Step_0_gml_103_0");
    c_msgnextloc("* For all of it./", "obj_ch2_scene27_slash_Step_0_gml_103_1");
    c_facenext("queen", "13");
    c_msgnextloc("* You Are Forgiven,^1 Knight\\f1/", "obj_ch2_scene27_slash_Step_0_gml_103_2");
    c_msgnextloc("* Ivrana Would Want That/%", "obj_ch2_scene27_slash_Step_0_gml_103_3");
    c_talk_wait();
    c_wait(5.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Do you understand how I feel,^1 Queen?/%", "obj_ch2_scene27_slash_Step_0_gml_103_4");
    c_talk_wait();
    req("queen_laugh_start");
    c_soundplay("snd_queen_laugh_0");
    c_sel(iv);
    c_facing("u");
    c_wait(15.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\E2* Ha Ha^1 I Do Not^1 I Only Want Ivrana Not To Be Sad/%", "obj_ch2_scene27_slash_Step_0_gml_103_5");
    c_talk_wait();
    req("queen_laugh_stop");
    c_sel(iv);
    c_sprite(spr("spr_ivrana_smile_dw"));
    c_halt();
    c_sel(ul);
    c_sprite(ul_pose("stand"));
    c_halt();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* I'm glad you two get it now./", "obj_ch2_scene27_slash_Step_0_gml_104_0");
    c_facenext("ulwick", "0");
    c_msgnextloc("* We made a good team,^1 didn't we?/%", "obj_ch2_scene27_slash_Step_0_gml_104_1");
    c_talk();
    // Box 0 is Ivrana's line and 1 is the change to Ulwick's face, so the proud pose starts as his
    // line begins.
    c_wait_box(1);  // his line
    pose(ul, ul_pose("proud"));
    c_wait_talk();
    pose(iv, spr("spr_ivrana_laugh_dw"));
    c_sel(ul);
    c_sprite(ul_pose("laugh"));
    c_imagespeed(0.25);
    req("queen_laugh_start");
    c_wait(99.0);
    req("queen_laugh_stop");
    c_sel(iv);
    c_halt();
    c_sel(ul);
    c_autowalk(1);
    c_sprite(ul_pose("stand"));
    c_halt();
    c_speaker("queen");
    c_msgsetloc(0, "* We Did Not/", "obj_ch2_scene27_slash_Step_0_gml_105_2");
    c_facenext("zunka", "0");
    c_msgnextloc("* Hey!^1 Let us go already!/", "obj_ch2_scene27_slash_Step_0_gml_105_0");
    c_facenext("queen", "0");
    c_msgnextloc("* Oh Yes/%", "obj_ch2_scene27_slash_Step_0_gml_105_1");
    c_talk();
    c_wait_box(1);
    req("zu_look_right");
    c_wait_talk();
    // The release.
    c_sel(iv);
    c_autowalk(1);
    c_facing("l");
    // Raised just before the three actors become visible, so the hand leaves as they take over
    // from the figures drawn in it.
    req("hand_leave");
    c_soundplay("snd_wing");
    c_soundplay("snd_hurt");
    // The starting points are where the heroes appear, and the ends are where they land. Vrell,
    // for one, drops from y 135 to 228.
    static const double held[3][5] = {
        // slot, from x, y, to x, y
        {0, 145, 135, 110, 228},
        {1, 65, 118, 54, 211},
        {2, 174, 90, 157, 216},
    };
    for (const auto& h : held) {
        c_sel(h[0]);
        c_visible(1);
        c_autowalk(0);
        c_setxy(h[1], h[2]);
        // Doesn't hold up the queue, so all three fall at the same time. The wait of 10 after the
        // loop matches the length of the fall, and only then do they get their walking sprites
        // back.
        c_walkdirect(h[3], h[4], 10);
    }
    req("queen_leave");
    c_wait(10.0);
    // Written as doubles because a braced list in a range-for needs a single type. In the later
    // lists that mix Vrell's slot with the slot members, a plain 0 wouldn't compile.
    for (double s : {0.0, 1.0, 2.0}) {
        c_sel(s);
        c_autowalk(1);
        c_facing("r");
    }
    c_wait(30.0);
    c_sel(zu);
    // Zunka steps down 13 pixels, crosses 266 to the right in 36 frames, and steps back up to the
    // height where the fall ended. The waiting form is used so the three legs follow each other.
    c_walkdirect_wait(54, 224, 4);
    c_walkdirect_wait(320, 224, 36);
    c_walkdirect_wait(320, 211, 4);
    c_facing("r");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E6* Zunka!/", "obj_ch2_scene27_slash_Step_0_gml_110_0");
    c_facenext("zunka", "2");
    c_msgnextloc("* You held your own out there./", "obj_ch2_scene27_slash_Step_0_gml_110_1");
    c_facenext("ivrana", "6");
    c_msgnextloc("* You mean it?/", "obj_ch2_scene27_slash_Step_0_gml_110_5");
    c_facenext("zunka", "2");
    c_msgnextloc("* ...^1 Yeah./", "obj_ch2_scene27_slash_Step_0_gml_110_6");
    c_msgnextloc("* You'd better wake up soon,^1 though./", "obj_ch2_scene27_slash_Step_0_gml_110_2");
    c_facenext("ivrana", "8");
    c_msgnextloc("* Wake...?^1 Oh.^1 It's my dream,^1 isn't it./", "obj_ch2_scene27_slash_Step_0_gml_110_3");
    c_msgnextloc("\\E6* I hope I have more like this one./", "obj_ch2_scene27_slash_Step_0_gml_110_4");
    c_msgnextloc("* With all of you in them again./", "obj_ch2_scene27_slash_Step_0_gml_110_7");
    c_facenext("zunka", "2");
    c_msgnextloc("* .../", "obj_ch2_scene27_slash_Step_0_gml_110_8");
    c_msgnextloc("* Hey,^1 when you wake up.../", "obj_ch2_scene27_slash_Step_0_gml_110_9");
    c_msgnextloc("* I mean,^1 when you wake up,^1 I.../%", "obj_ch2_scene27_slash_Step_0_gml_110_10");
    c_talk();
    // Told yes, Zunka turns away a few steps, then back.
    c_wait_box(6);
    c_sel(zu);
    // Mirrors the sprite for the steps to the left. The second c_flip() below undoes it, so the
    // two have to stay a pair or Zunka remains mirrored.
    c_flip("x");
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walk("l", 5, 5);
    // The walk lasts 5 frames, so this stops the animation one frame after it ends, while the
    // queue is in its wait of 10.
    c_delaycmd(6, "imagespeed", 0.0);
    c_wait(10.0);
    c_sel(zu);
    c_flip("x");
    c_autowalk(1);
    c_facing("r");
    c_wait_box(10);
    c_sel(iv);
    c_facing("d");
    c_sel(zu);
    c_facing("r");
    c_wait_box(13);
    c_sel(zu);
    c_facing("u");
    // Silent for a line, she steps up before she tries to say it.
    c_wait_box(14);
    c_sel(zu);
    c_walk_wait("r", 3, 4);
    c_wait_box(15);
    c_sel(zu);
    c_facing("d");
    c_wait_talk();
    c_wait(5.0);
    // The Queen, back on her own feet.
    c_sel(qu);
    c_autowalk(0);
    c_imageindex(0);
    c_imagespeed(0.25);
    c_walkdirect_wait(518, 342, 40);
    c_halt();
    c_wait(15.0);
    c_jump(452, 178, 45, 15);
    // One frame more than the 15 of the jump, so the landing is over before her facing and
    // position are set.
    c_wait(16.0);
    c_autowalk(1);
    c_facing("l");
    c_setxy(492, 178);
    c_shakeobj();
    c_wait(40.0);
    c_voice_offscreen(false);  // on her own feet, in the view
    c_speaker("queen");
    c_msgsetloc(0, "* It Is Time For Us All To Leave/", "obj_ch2_scene27_slash_Step_0_gml_120_0");
    c_msgnextloc("* Running Farewell Program/", "obj_ch2_scene27_slash_Step_0_gml_120_1");
    c_msgnextloc("* I Will Miss Each Of You/", "obj_ch2_scene27_slash_Step_0_gml_120_7");
    c_msgnextloc("* Ivrana:^1 Kind/", "obj_ch2_scene27_slash_Step_0_gml_120_2");
    c_msgnextloc("* Zunka:^1 Loud/", "obj_ch2_scene27_slash_Step_0_gml_120_3");
    c_msgnextloc("* Vrell:^1 Quiet/", "obj_ch2_scene27_slash_Step_0_gml_120_4");
    c_msgnextloc("* I Will Miss You All/", "obj_ch2_scene27_slash_Step_0_gml_120_5");
    c_msgnextloc("* And Ulwick:^1 ...^1 ERROR/%", "obj_ch2_scene27_slash_Step_0_gml_120_6");
    c_talk();
    c_wait_box(1);
    c_sel(qu);
    c_autowalk(0);
    c_soundplay("snd_wing");
    c_imageindex(0);
    c_imagespeed(0.4);
    // The pose plays for 15 frames and stops, and at frame 20 she faces left again. Both run on
    // their own clock, so the request for the farewell and the turning of the others don't wait
    // for them.
    c_delaycmd(15, "imagespeed", 0.0);
    c_delaycmd(20, "facing", "l");
    req("tender_goodbye");
    for (double who : {0.0, iv, zu}) {
        c_sel(who);
        c_facing("u");
    }
    c_sel(ul);
    c_sprite(ul_pose("stand"));
    c_halt();
    c_sel(ak);
    c_autowalk(1);
    c_facing("u");
    c_wait_box(2);
    c_sel(qu);
    c_facing("l");
    c_wait_box(3);
    // This conversation has no face changes, so its box numbers are simply the lines counted from
    // 0. Ivrana's is 3, Zunka's 4, Vrell's 5 and Ulwick's 7, and each screen appears with the line
    // that names its hero.
    req("ivrana_qs");
    c_wait_box(4);
    req("zunka_qs");
    c_wait_box(5);
    req("vrell_qs");
    c_wait_box(6);
    c_sel(qu);
    c_facing("d");
    c_wait_box(7);
    c_sel(qu);
    c_facing("l");
    req("ulwick_qs");
    c_wait_talk();
    c_wait(5.0);
    // Everyone turns to Akwen, who steps forward with his idea.
    c_sel(vr);
    c_facing("r");
    for (double who : {iv, zu}) {
        c_sel(who);
        c_facing("l");
    }
    c_sel(ul);
    c_autowalk(1);
    c_facing("l");
    c_sel(ak);
    c_autowalk(0);
    c_sprite(spr("spr_akwen_pose"));
    // Moves Akwen 5 pixels down for the pose. The opposite offset follows once the Queen has
    // answered, so the two have to be changed together.
    c_addxy(0, 5);
    c_halt();
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* This doesn't have to be goodbye./", "obj_ch2_scene27_slash_Step_0_gml_130_0");
    c_msgnextloc("* Vrell can take you to our castle town./", "obj_ch2_scene27_slash_Step_0_gml_130_1");
    c_msgnextloc("* You can live there with all our recruits!/", "obj_ch2_scene27_slash_Step_0_gml_130_2");
    c_facenext("queen", "1");
    c_msgnextloc("* Oh/%", "obj_ch2_scene27_slash_Step_0_gml_130_3");
    c_talk();
    c_wait_box(4);
    c_sel(qu);
    c_facing("d");
    c_wait_talk();
    c_sel(ak);
    c_autowalk(1);
    c_facing("r");
    c_addxy(0, -5);
    c_sel(qu);
    c_autowalk(1);
    // Doesn't wait, so she is still walking out while the farewell is called off and through the
    // 30 frames before her next line.
    c_walk("r", 10, 60);
    c_voice_offscreen(true);  // she deletes the program from off screen
    req("tender_cancel");
    // Clears the four farewell screens. It comes after their last request, which was raised at box
    // 7, so none can be made afterwards.
    req("tender_finish");
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Deleting Farewell Program/%", "obj_ch2_scene27_slash_Step_0_gml_131_0");
    c_talk_wait();
    c_wait(30.0);
    c_msgside("top");
    c_sel(iv);
    c_facing("l");
    for (double who : {ak, 0.0}) {
        c_sel(who);
        c_facing("r");
    }
    c_sel(zu);
    c_sprite(spr("spr_zunka_pose_a"));
    c_halt();
    c_speaker("zunka");
    c_msgsetloc(0, "* Time to do what we came for./", "obj_ch2_scene27_slash_Step_0_gml_140_0");
    c_facenext("ivrana", "0");
    c_msgnextloc("* .../", "obj_ch2_scene27_slash_Step_0_gml_140_5");
    c_facenext("zunka", "0");
    c_msgnextloc("* Ivrana.^1 If you see the real me.../", "obj_ch2_scene27_slash_Step_0_gml_140_1");
    c_msgnextloc("* There's something you should know about her./", "obj_ch2_scene27_slash_Step_0_gml_140_6");
    c_msgnextloc("* She.../%", "obj_ch2_scene27_slash_Step_0_gml_140_7");
    c_talk();
    c_wait_box(1);
    c_sel(iv);
    c_sprite(spr("spr_ivrana_look_dw"));
    c_wait_box(3);
    c_sel(zu);
    c_facing("r");
    c_sel(iv);
    c_halt();
    c_sel(zu);
    c_walk("r", 3, 5);
    c_wait_box(5);
    c_sel(zu);
    c_facing("l");
    c_wait_talk();
    c_wait(30.0);
    c_sel(zu);
    c_shakeobj();
    c_msgsetloc(0, "* The real one has NO TAIL!/", "obj_ch2_scene27_slash_Step_0_gml_140_2");
    c_facenext("ivrana", "6");
    c_msgnextloc("* Ha ha!^1 Got it!\\f0/", "obj_ch2_scene27_slash_Step_0_gml_140_3");
    c_facenext("zunka", "2");
    c_msgnextloc("* C'mon,^1 Vrell.^1 Let's go./%", "obj_ch2_scene27_slash_Step_0_gml_140_4");
    c_talk();
    c_wait_box(2);
    pose(iv, spr("spr_ivrana_laugh_dw"));
    c_wait_box(4);
    c_sel(zu);
    // This flip stays on through the last line and is undone by the first c_flip() of the exit,
    // before Zunka walks off.
    c_flip("x");
    c_shakeobj();
    c_wait_talk();
    // The exit.
    c_sel(zu);
    c_flip("x");
    c_walk_wait("d", 5, 5);
    c_walk_wait("l", 8, 32);
    c_walk_wait("u", 5, 5);
    // From here the walks of Zunka and Vrell overlap. The plain c_walk() lets the queue go on to
    // Vrell's move, and the waiting form on Vrell's side keeps the two in step, so that Vrell
    // follows behind.
    c_walk("r", 5, 5);
    c_sel(0);
    c_autowalk(0);
    c_walk_wait("d", 5, 5);
    c_sel(zu);
    c_walk("d", 5, 5);
    c_sel(0);
    c_walk_wait("r", 5, 5);
    c_sel(zu);
    c_walk("r", 8, 80);
    c_sel(0);
    c_walk_wait("r", 8, 80);
    c_mus2("volume", 0.0, 60.0);
    c_var_lerp_instance(blackall, "image_alpha", 0.0, 1, 60);
    c_var_instance(id, "show_border", false);
    c_var_instance(id, "hide_border", true);
    // The music and the view both fade over 60 frames, so the remaining 120 pass in silence behind
    // a black screen.
    c_wait(180.0);
    // The last three commands give control back from the actors, and they run behind the black
    // curtain. Vrell and the followers are taken from the actors' state first, and the actors are
    // removed only after that. With the queue then empty, step() can go through its last stage.
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}
