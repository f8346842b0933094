/*
 * Runs the arcade cutscene as a state machine on con, which step() tests on each call. The queue_
 * methods do not act the scene out at once: they line up c_ commands that play over later steps,
 * and at each c_waitcustom the queue stands still until code called from step() has done its own
 * work and calls end_custom_wait(). Actor, prop and marker ids are kept in fields such as zu_actor
 * and ar_npc, so that one part can find what an earlier part left behind. step() has no branch for
 * con 3 or 9; there the scene rests until con is set to 4 or 10 from outside these methods.
 */
#include "game/story/arcade/scene10.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/base/mathx.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/fx/forcefield.h"
#include "game/fx/speedlines.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/musicers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/arcade/arcade_frame.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_scene10) { story_scene::fields(f); }

namespace {

// Actor slots, used by c_sel to choose whom the next commands move. Slots 0 to 3 keep the same
// four characters in all four parts; 4 to 9 are filled just in the first.
constexpr double kVr = 0, kZu = 1, kAk = 2, kQu = 3, kIv = 4, kCap = 5, kSw = 6, kPb = 7, kPt = 8, kAr = 9;

// Built in one kept string: the key is longer than a short string, and each line is copied
// out of it before the next is asked for.
const std::string& key(int n, int part = 0) {
    // The returned reference points at this one string, so a second call overwrites what the first
    // one returned. For example key(5, 1) gives "obj_ch2_scene10_slash_Step_0_gml_5_1", and
    // leaving out part gives a final 0.
    static std::string k;
    k.assign("obj_ch2_scene10_slash_Step_0_gml_").append(std::to_string(n));
    k.append("_").append(std::to_string(part));
    return k;
}

// Queues a speech of one page and holds the queue until it has been read. Such a page ends in
// "/%"; in longer speeches, written out with c_msgnextloc, the earlier pages end in "/" and the
// last one in "/%".
void line(const char* who, const char* text, int n) {
    c_speaker(who);
    c_msgsetloc(0, text, key(n));
    c_talk_wait();
}

// Ids are kept as doubles in the fields and may outlive their actor, so callers test the result
// for null before using it.
obj_actor* act(double id) { return eng::get<obj_actor>(eng::to_int(id)); }

// For actors that show one named sprite however they are moved, such as the capsule and the
// platter. The automatic walking and facing are off, so a sprite change has to be queued with
// c_sprite.
obj_actor& fixed_actor(double slot, double x, double y, const char* name, const char* sprite) {
    auto* a = eng::instance_create<obj_actor>(x, y);
    scr_actor_setup_nofacing(slot, *a, name);
    a->sprite_index = spr(sprite);
    a->auto_walk = 0;
    a->auto_facing = 0;
    return *a;
}

// The real player and followers stay in the room unseen while actors play their roles. finish()
// makes them visible again.
void hide_party() {
    if (obj_mainchara* p = player()) p->visible = false;
    hide_followers();
}

double follower_y(int k, double fallback) {
    if (auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[size_t(k)]))) return c->y;
    return fallback;
}

obj_forcefield* forcefield(double x) {
    auto* f = eng::instance_create<obj_forcefield>(x, 120);
    f->image_xscale = 2;
    f->image_yscale = 8;
    return f;
}

}  // namespace

// Springy easing from b to b + c over d: it shoots past the target and swings back in shrinking
// waves.
double arcade_ease_out_elastic(double t, double b, double c, double d) {
    if (t <= 0) return b;
    const double s = t / d;
    // Ends on exactly b + c. The formula alone would give about 1.0005 for t = 20, b = 0, c = 1, d
    // = 20, and the h == 1 test in spring_step() would fail.
    if (s >= 1) return b + c;
    // A quarter-wave shift makes the sine -1 at t = 0, so the curve starts at b without a jump.
    const double p = d * 0.3, q = p / 4;
    // With b = 0, c = 1 and d = 20, p is 6 and q is 1.5: t = 1 gives about 0.65, t = 3 overshoots
    // to about 1.35, and t = 6 falls back to 0.875.
    return c * std::pow(2, -10 * s) * std::sin((s * d - q) * (2 * M_PI) / p) + c + b;
}

obj_ch2_scene10::obj_ch2_scene10() = default;

// Sets up one of three outcomes: gone at once outside the chapter, the aftermath if the scene has
// been played, or con 0 to wait for its start.
void obj_ch2_scene10::create() {
    vr_x_save = zu_x_save = ak_x_save = x;
    vr_y_save = zu_y_save = ak_y_save = y;
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    pause_music = false;
    // finish() sets plot to 55, so from then on a visit builds the aftermath and this object
    // removes itself. A con of -1 matches no branch in step().
    if (global.plot >= 55) {
        after_state();
        con = -1;
        instance_destroy();
        return;
    }
    con = 0;
}

// What the party finds on later visits.
void obj_ch2_scene10::after_state() {
    eng::instance_create<obj_savepoint>(458, 127);
    obj_marker* pb = scr_marker(290, 145, spr("spr_cutscene_10_platter_bottom"));
    pb->image_xscale = pb->image_yscale = 2;
    // The rubble lies here until plot reaches 65. While it does, the platter gets depth 95000 +
    // 5000 = 100000 to lie beneath it; afterwards it takes its depth from scr_depth like the
    // sweeping Tuxlet.
    if (global.plot < 65) {
        auto* rubble = eng::instance_create<obj_npc_sign>(325, 200);
        rubble->sprite_index = spr("spr_cutscene_10_arcade_rubble");
        rubble->image_xscale = rubble->image_yscale = 2;
        rubble->depthbonus = 2000;
        rubble->depth = 95000;
        pb->depth = rubble->depth + 5000;
    } else {
        scr_depth(*pb);
    }
    auto* sw = eng::instance_create<obj_npc_room_animated>(300, 110);
    sw->sprite_index = spr("spr_npc_tuxlet_sweep");
    sw->image_speed = 0.1;
    scr_depth(*sw);
}

// The order of the tests matters: a con set by one branch can be picked up by a later one in the
// same call, as 8 to 20 to start_game(), or 14 to 15 to the clean-up. It also means that
// queue_done() must already be false right after a queue_ method returns, or the part just queued
// would be taken as finished.
void obj_ch2_scene10::step() {
    // Set by the first command of the first part. The flag is cleared so that the sound is stopped
    // once; a second stop would cut off the Queen's song, which starts after the queued wait.
    if (pause_music) {
        pause_music = false;
        snd_free_all();
    }
    // Starts by itself as soon as the player is free to move and plot is below 54, the value set
    // when the duel begins.
    if (con == 0 && global.interact == interact::free && global.plot < 54) {
        global.interact = interact::scene;
        global.facing = 0;
        con = 1;
    }
    if (con == 1) {
        con = 2;
        queue_first_part();
    }
    // The first part has two custom waits. morphDone tells them apart: at 0 the machine is still
    // springing up, and after that the wait is the one for the hand-over to the player.
    if (con == 2 && custom_wait()) {
        if (morphDone == 0) spring_step();
        else hand_over();
    }
    if (con == 2 && queue_done()) close_room();
    if (con == 4) {
        con = 5;
        queue_second_part();
    }
    if (con >= 5 && con <= 8) second_part_waits();
    if (con == 20) start_game();
    if (con == 10) {
        con = 11;
        queue_third_part();
    }
    if (con == 11 || con == 12) third_part_waits();
    if (con == 13 && queue_done()) {
        con = 14;
        queue_fourth_part();
    }
    if (con == 14 && queue_done()) finish();
    // finish() has just stopped all sound in this same call. Any old musicer is destroyed before
    // the new one is made, so one remains, and then the scene object goes too.
    if (con == 15) {
        ow::destroy_all("obj_musicer_cyber");
        eng::instance_create<obj_musicer_cyber>(x, y);
        con = 16;
        instance_destroy();
    }
}

// Akwen's white glow, drawn just while specialDraw is 1, which is during con 5. The third part
// uses the same field as a step counter with 69, 70 and 71, and those values draw nothing here.
void obj_ch2_scene10::draw() {
    if (specialDraw != 1) return;
    if (obj_actor* a = act(ak_actor))
        draw_sprite_ext_flash(a->sprite_index, a->image_index, a->x, a->y, a->image_xscale, a->image_yscale,
                              a->image_angle, a->image_blend, glowValue);
}

// ---- the first part: the Queen's dare ----

void obj_ch2_scene10::queue_first_part() {
    obj_mainchara* p = player();
    // Without a player object the scene still plays, from a fixed spot.
    const double px = p ? p->x : 100, py = p ? p->y : 200;
    hide_party();
    begin_queue();
    // The three start 100, 160 and 200 to the left of the player, so that they run in one behind
    // the other.
    obj_actor& v = add_actor(kVr, px - 100, py - 16, "vrell", "r");
    v.sprite_index = spr("spr_vrellr_dark");
    vr = kVr;
    vr_actor = v.id;
    obj_actor& z = add_actor(kZu, px - 160, follower_y(0, py) - 16, "zunkadarkeyes", "r");
    zu = kZu;
    zu_actor = z.id;
    obj_actor& a = add_actor(kAk, px - 200, follower_y(1, py) - 16, "akwennohat", "r");
    ak = kAk;
    ak_actor = a.id;
    obj_actor& q = add_actor(kQu, 400, 100, "queen", "l");
    qu_actor = q.id;
    obj_actor& iv = fixed_actor(kIv, 297, 50, "ivranadark", "spr_ivrana_shocked_dw");
    obj_actor& cap = fixed_actor(kCap, 280, 10, "capsule", "spr_cutscene_09_capsule_1");
    obj_actor& sw = fixed_actor(kSw, 240, -160, "tuxlet", "spr_tuxlet_cannonball");
    sw_actor = sw.id;
    obj_actor& pb = fixed_actor(kPb, 290, -160, "platter_bottom", "spr_tuxlet_platter_plate");
    pb_actor = pb.id;
    obj_actor& pt = fixed_actor(kPt, 290, -160, "platter_top", "spr_tuxlet_platter_lid");
    pt_actor = pt.id;
    obj_actor& ar = fixed_actor(kAr, 290, -200, "arcade", "spr_cutscene_10_arcade_off");
    // The machine starts hidden and squashed. This 0.25 must match the starting height in
    // spring_step(), or it would jump on the first step of the spring.
    ar.image_yscale = 0.25;
    ar.visible = false;
    ar_actor = ar.id;
    actor_count = 10;
    (void)iv;
    (void)cap;

    // 1: the Queen's own song.
    c_var_instance(id, "pause_music", 1.0);
    // Leaves time for step() to see pause_music and stop the old sound before the Queen's song
    // begins.
    c_wait(25.0);
    c_mus2("initloop", "queen.ogg", 0);
    c_wait(5.0);
    // 2: the Queen presses Ivrana.
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* Sign Up As My Willing Servant^1, Ivrana/", key(1));
    c_msgnextloc("\\E0* And You Shall Be Free/%", key(1, 1));
    c_talk_wait();
    line("ivrana", "\\EC* I-I don't want to be anybody's servant!/%", 2);
    line("queen", "\\E1* Have You Never Signed A Form Before/%", 3);
    line("ivrana", "\\EE* It's the rest of it that scares me!/%", 4);
    c_speaker("queen");
    c_msgsetloc(0, "\\ED* Now Now^1. No More Sad Faces/", key(5));
    c_msgnextloc("\\E1* Smile^1! Servitude Is Very Rewarding/%", key(5, 1));
    c_talk_wait();
    // 3: the party runs in.
    c_sel(kVr);
    c_walk("r", 12, 25);
    c_sel(kZu);
    c_walk("r", 12, 20);
    c_sel(kAk);
    c_walk("r", 12, 20);
    c_wait(20.0);
    c_sel(kZu);
    c_walkdirect(159, 117, 5);
    c_sel(kAk);
    c_walkdirect(110, 150, 5);
    c_wait(10.0);
    // 4: Zunka calls out.
    line("zunka", "\\EJ* IVRANA!/%", 6);
    line("ivrana", "\\EB* Zunka!? You came!/%", 7);
    line("zunka", "\\E2* Hang on^1! We won't let her turn your face into a robot's!/%", 8);
    c_wait(5.0);
    c_sel(kIv);
    c_shakeobj();
    line("ivrana", "\\EE* She's going to WHAT!?/%", 9);
    line("zunka", "\\EP* Oh^1. I thought you knew./%", 10);
    // 5: the Queen shrugs.
    c_wait(5.0);
    c_sel(kQu);
    c_facing("d");
    c_wait(5.0);
    line("queen", "\\EF* That Was Meant To Be A Surprise/%", 11);
    c_wait(5.0);
    c_sel(kQu);
    c_facing("l");
    c_wait(5.0);
    line("queen", "\\E0* Oh Well/%", 12);
    // 6: the capsule flies off with Ivrana.
    c_wait(5.0);
    c_soundplay("snd_wing");
    c_wait(5.0);
    c_soundplay("snd_boost");
    c_wait(8.0);
    c_sel(kIv);
    // c_walk does not hold the queue, so Ivrana and the capsule, given the same walk one after the
    // other, rise together.
    c_walk("u", 30, 30);
    c_sel(kCap);
    c_walk("u", 30, 30);
    c_wait(8.0);
    for (double s : {kVr, kZu, kAk}) {
        c_sel(s);
        c_facing("u");
    }
    c_wait(14.0);
    // 7: Zunka cries out after her.
    c_sel(kZu);
    c_walk("u", 16, 5);
    line("zunka", "\\ER* IVRANA!!!/%", 13);
    c_wait(5.0);
    // 8: the Queen explains.
    for (double s : {kVr, kZu, kAk, kQu}) {
        c_sel(s);
        c_facing(s == kQu ? "l" : "r");
    }
    c_speaker("queen");
    c_msgsetloc(0, "\\E3* A Servant Must Be Willing/", key(14));
    c_msgnextloc("\\EF* And Ivrana Will Be More Willing With Fellow Servants Beside Her/", key(15));
    c_msgnextloc("\\E5* To Encourage Her/%", key(16));
    c_talk_wait();
    line("zunka", "\\EK* ...So what?/%", 17);
    // 9: an awkward request.
    c_wait(5.0);
    c_sel(kQu);
    c_walk("l", 6, 8);
    c_wait(15.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\ED* So^1, Um/", key(18));
    c_msgnextloc("\\E9* Are You Three Busy At All/", key(19));
    c_msgnextloc("\\E1* Just Asking/", key(20));
    c_msgnextloc("\\ED* No Particular Reason/", key(20, 1));
    c_msgnextloc("\\E1* It Is Only That Ivrana Could Use Some Company/", key(20, 2));
    c_msgnextloc("\\ED* As Fellow Servants^1. Hypothetically/%", key(20, 3));
    c_talk_wait();
    line("akwen", "\\EW* We're not helping you!/%", 21);
    // 10: the protocol.
    c_wait(5.0);
    c_sel(kQu);
    c_walk("r", 10, 10);
    line("queen", "\\E6* Then Commence The Mind-Changing Protocol/%", 22);
    c_wait(5.0);
    // 11: the Tuxlet lands.
    c_sel(kSw);
    c_jump(270, 120, 20, 15);
    c_wait(16.0);
    c_shake();
    c_soundplay("snd_impact");
    for (double s : {kZu, kAk}) {
        c_sel(s);
        c_walk("l", 14, 3);
    }
    c_sel(kVr);
    c_walk("l", 14, 4);
    c_sel(kSw);
    c_sprite(spr("spr_tuxlet_cannonball_uncurl"));
    c_addxy(-40, -30);
    c_wait(30.0);
    // 12: the platter lands.
    c_sel(kSw);
    c_addxy(-14, -22);
    c_sel(kPt);
    c_depth(-501);
    // Lid and plate get the same jump back to back, so they travel as one piece. The next throw,
    // to 165, is paired in the same way.
    c_jump(290, 20, 20, 15);
    c_sel(kPb);
    c_jump(290, 20, 20, 15);
    c_wait(16.0);
    c_shake();
    c_soundplay("snd_impact");
    for (double s : {kPt, kPb, kSw}) {
        c_sel(s);
        c_shakeobj();
    }
    c_wait(30.0);
    // 13-14: the platter is set down in the middle.
    c_sel(kSw);
    // Takes back the shift of -14, -22 made for the landing above, before the Tuxlet walks on.
    c_addxy(14, 22);
    c_walk("l", 14, 7);
    c_wait(7.0);
    c_sel(kPt);
    c_jump(290, 165, 5, 15);
    c_sel(kPb);
    c_jump(290, 165, 5, 15);
    c_wait(16.0);
    c_shake();
    c_soundplay("snd_impact");
    c_wait(20.0);
    // 15: the lid lifts and the machine springs up.
    c_sel(kSw);
    // While the machine springs up the layers are set by hand: the Tuxlet at 90000 in front of the
    // machine at 95000. The plate is moved to 100000, behind both, once the Tuxlet has jumped
    // away.
    c_depth(90000);
    c_sel(kPt);
    c_walk("u", 40, 60);
    c_sel(kAr);
    c_depth(95000);
    // Keeps the depth given above from being replaced while the machine grows. It is switched on
    // again after the Tuxlet has left.
    c_autodepth(0);
    c_setxy(322, 210);
    c_visible(1);
    c_shakeobj();
    c_wait(5.0);
    c_shakeobj();
    c_soundplay("snd_boost");
    // Holds the queue while spring_step() stretches the machine.
    c_waitcustom();
    // 16: the Tuxlet leaves.
    c_wait(30.0);
    c_sel(kSw);
    c_jump(200, -300, 20, 10);
    c_soundplay("snd_jump");
    c_wait(20.0);
    c_sel(kAr);
    c_autodepth(1);
    c_sel(kPb);
    c_depth(100000);
    c_wait(15.0);
    // 17: it lights up; the party gathers round.
    c_sel(kAr);
    c_sprite(spr("spr_cutscene_10_arcade_on"));
    c_soundplay("snd_power");
    c_wait(15.0);
    c_sel(kVr);
    c_walkdirect(307, 151, 24);
    c_sel(kAk);
    c_walkdirect(255, 175, 28);
    c_sel(kZu);
    // Zunka goes round in two legs, and the waiting form keeps the second from replacing the
    // first. Zunka's walk is the longest, so it is queued last and the queue goes on when all
    // three are in place.
    c_walkdirect_wait(89, 175, 15);
    c_walkdirect_wait(345, 175, 32);
    for (double s : {kVr, kZu, kAk}) {
        c_sel(s);
        c_facing("u");
    }
    c_wait(30.0);
    for (double s : {kVr, kZu, kAk}) {
        c_sel(s);
        c_facing("r");
    }
    c_wait(5.0);
    // 18: the dare.
    line("zunka", "\\E6* Whoa^1! A giant arcade game!/%", 23);
    c_speaker("queen");
    c_msgsetloc(0, "\\E1* I Shall Humiliate You At A Children's Game/", key(24));
    c_msgnextloc("\\EC* And Erase What Is Left Of Your Self-Esteem/%", key(25));
    c_talk_wait();
    c_sel(kAr);
    c_imagespeed(0.25);
    c_sel(kQu);
    c_sprite(spr("spr_queen_laugh"));
    c_imagespeed(0.25);
    line("queen", "\\E7* And Then You Will Have No Choice But To Serve Me/%", 26);
    c_wait(5.0);
    c_sel(kAr);
    c_imagespeed(0);
    c_sel(kQu);
    c_sprite(spr("spr_queen_walk_left"));
    c_imagespeed(0);
    // 19: the party sizes it up.
    c_sel(kZu);
    c_facing("u");
    line("zunka", "\\E5* I've never played this one.../%", 27);
    c_wait(5.0);
    c_sel(kAk);
    c_facing("r");
    line("akwen", "\\E2* Don't worry^1. Vrell is great at games!/%", 28);
    c_wait(5.0);
    c_sel(kZu);
    c_facing("l");
    line("zunka", "\\E2* Go on^1, Vrell^1! Show her!/%", 29);
    // 20: the party steps back; the player takes over.
    c_wait(5.0);
    c_sel(kZu);
    c_walk("d", 6, 7);
    c_sel(kAk);
    c_walk_wait("d", 6, 8);
    for (double s : {kZu, kAk}) {
        c_sel(s);
        c_facing("u");
    }
    c_wait(5.0);
    c_sel(kVr);
    c_facing("d");
    c_wait(5.0);
    // hand_over() runs here. It must come before c_terminatekillactors, because it reads places,
    // sprites and depths from the actors.
    c_waitcustom();
    c_actortovrell();
    c_terminatekillactors();
}

// One step of the spring per call, until the machine stands at twice its size both ways.
void obj_ch2_scene10::spring_step() {
    obj_actor* a = act(ar_actor);
    time += 1;
    const double h = arcade_ease_out_elastic(time, 0, 1, 20);
    lerpValue = h;
    lerpValue2 = arcade_ease_out_elastic(time, 0, 1, 15);
    if (a) {
        // Height and width run on separate clocks, 20 and 15 steps, so the width settles first. At
        // time 3 the curve is at about 1.35, which makes the height 0.25 + 1.75 * 1.35, about 2.6,
        // before it sinks back to 2.
        a->image_yscale = 0.25 + (2 - 0.25) * h;
        a->image_xscale = 1 + (2 - 1) * lerpValue2;
    }
    // The exact comparison works because time moves in whole steps: the curve crosses 1 at 1.5,
    // 4.5 and so on, between steps, and then lands on exactly 1 at step 20.
    if (h == 1) {
        morphDone = 1;
        end_custom_wait();
    }
}

// Replaces the actors the player will see while walking about with lasting objects in the same
// places, and keeps their ids for the second part. Actors that are already gone are skipped.
void obj_ch2_scene10::hand_over() {
    const double slots[3][2] = {{zu_actor, 0}, {ak_actor, 1}, {qu_actor, 2}};
    for (const auto& s : slots) {
        obj_actor* a = act(s[0]);
        if (!a) continue;
        auto* n = eng::instance_create<obj_npc_facing>(a->x, a->y);
        (s[1] == 0 ? zu_npc : s[1] == 1 ? ak_npc : qu_npc) = n->id;
        a->instance_destroy();
    }
    if (obj_actor* a = act(ar_actor)) {
        auto* n = eng::instance_create<obj_npc_sign>(a->x, a->y);
        n->sprite_index = spr("spr_cutscene_10_arcade_on");
        n->image_xscale = a->image_xscale;
        n->image_yscale = a->image_yscale;
        n->depthbonus = 2000;
        n->depth = a->depth;
        ar_npc = n->id;
        a->instance_destroy();
    }
    if (obj_actor* a = act(pb_actor)) {
        obj_marker* m = scr_marker(a->x, a->y, a->sprite_index);
        m->image_xscale = m->image_yscale = 2;
        m->depth = a->depth;
        pb_marker = m->id;
        a->instance_destroy();
    }
    end_custom_wait();
}

// Gives control back, but with a force field on each side to keep the player near the machine.
// Their ids are kept so that finish() can take them down.
void obj_ch2_scene10::close_room() {
    global.interact = interact::free;
    global.plot = 33;
    con = 3;
    obj_forcefield* l = forcefield(20);
    l->depth = 80000;
    forcefield_left = l->id;
    obj_forcefield* r = forcefield(580);
    r->depth = 8000;
    forcefield_right = r->id;
}

// ---- the second part: too small for the machine ----

void obj_ch2_scene10::queue_second_part() {
    global.interact = interact::scene;
    obj_mainchara* p = player();
    const double px = p ? p->x : 271, py = p ? p->y : 160;
    hide_party();
    // The NPCs are hidden, not destroyed, because place() below still reads their positions.
    // finish() removes them.
    for (double id : {zu_npc, ak_npc, qu_npc})
        if (eng::Instance* n = inst(id)) n->visible = false;
    // Where an NPC now stands, or the given spot if it no longer exists.
    auto place = [](double id, double fx, double fy) {
        eng::Instance* n = inst(id);
        return std::pair<double, double>{n ? n->x : fx, n ? n->y : fy};
    };
    begin_queue();
    obj_actor& v = add_actor(kVr, px, py, "vrell", "u");
    v.sprite_index = spr("spr_vrellu_dark");
    vr_actor = v.id;
    const auto zp = place(zu_npc, 345, 175), ap = place(ak_npc, 255, 175), qp = place(qu_npc, 460, 100);
    zu_actor = add_actor(kZu, zp.first, zp.second, "zunkadarkeyes", "u").id;
    ak_actor = add_actor(kAk, ap.first, ap.second, "akwennohat", "u").id;
    qu_actor = add_actor(kQu, qp.first, qp.second, "queen", "l").id;
    actor_count = 4;

    // 1-2: the protagonist tries the controls.
    c_sel(kVr);
    c_walkdirect_wait(271, 144, 10);
    c_facing("u");
    c_wait(5.0);
    c_autowalk(0);
    line("no_name", "* (You tried to use the machine.)/%", 30);
    c_sel(kVr);
    c_halt();
    c_shakeobj();
    c_soundplay("snd_bump");
    c_wait(5.0);
    line("no_name", "* (You weren't tall enough^1, or strong enough^1, to work the controls.)/%", 31);
    // 3: the Queen gloats.
    c_wait(25.0);
    for (double s : {kAk, kZu}) {
        c_sel(s);
        c_facing("r");
    }
    c_speaker("queen");
    c_msgsetloc(0, "\\EC* Ah Ha/", key(32));
    c_msgnextloc("\\EC* Self-Esteem^1: Erased/%", key(33));
    c_talk_wait();
    c_sel(kQu);
    c_sprite(spr("spr_queen_laugh"));
    c_imagespeed(0.25);
    c_soundplay("snd_queen_laugh");
    line("queen", "\\EP* Ha Ha Ha Ha Ha/%", 34);
    // 4-5: Akwen has an idea.
    c_wait(5.0);
    for (double s : {kAk, kZu}) {
        c_sel(s);
        c_facing("u");
    }
    c_wait(5.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\EQ* Vrell^1, it's not your fault./", key(35));
    c_msgnextloc("\\EK* ...Wait^1, I have an idea!/%", key(36));
    c_talk_wait();
    c_wait(5.0);
    c_sel(kVr);
    c_facing("l");
    c_sel(kAk);
    c_walk("u", 8, 9);
    c_wait(4.0);
    c_sel(kVr);
    // Vrell backs away to the right while still looking left at Akwen; with automatic facing on,
    // the walk would turn the sprite round.
    c_autofacing(0);
    c_walk("r", 8, 6);
    c_wait(11.0);
    c_sel(kAk);
    c_facing("r");
    c_sel(kVr);
    c_facing("l");
    c_speaker("akwen");
    c_msgsetloc(0, "\\EJ* If we combine our powers^1, we can reach it together!/", key(37));
    c_msgnextloc("\\EH* Look what I've been practising!/%", key(38));
    c_talk_wait();
    // 6: Akwen glows.
    c_wait(5.0);
    // The fade is only scheduled here, and the queue goes straight on to the custom wait. A delay
    // of 20 and a fade of 20 turn the screen white by 40, inside the 60 steps of glow, so the
    // changes of place and pose that follow happen unseen until c_fadein.
    c_delaycmd4(20, "fadeout", 20.0, double(eng::c_white), 0.0, 0.0);
    c_soundplay("snd_power");
    c_waitcustom();
    // 7: the stool.
    c_sel(kVr);
    c_setxy(335, 141);
    c_sel(kAk);
    c_autowalk(0);
    c_sprite(spr("spr_akwen_pose"));
    c_setxy(275, 139);
    c_fadein(15);
    c_wait(2.0);
    c_soundplay("snd_item");
    line("akwen", "\\EH* Ta-da^1! Akwen^1, the stool!/%", 39);
    line("zunka", "\\E2* That's perfect^1! Leave the rest to me!/%", 40);
    // 8: arms out.
    c_wait(5.0);
    c_sel(kZu);
    c_walkdirect_wait(385, 125, 15);
    c_facing("l");
    c_sel(kVr);
    c_facing("r");
    c_wait(5.0);
    line("zunka", "\\E2* Vrell^1, put your arms out!/%", 41);
    c_wait(5.0);
    c_sel(kVr);
    // From here Vrell's depth is set by hand: con 6 puts it at 15, in front of the speed lines at
    // 19. Zunka gets 16 below and so lies between the two.
    c_autodepth(0);
    c_autowalk(0);
    c_waitcustom();
    // 9: Zunka dives onto the protagonist's shoulders.
    c_sel(kVr);
    c_walkdirect_wait(282, 180, 15);
    c_wait(30.0);
    c_sel(kZu);
    c_autodepth(0);
    c_depth(16);
    c_setxy(272, -100);
    c_walkdirect_wait(272, 160, 30);
    c_wait(5.0);
    c_soundplay("snd_impact");
    c_wait(30.0);
    c_sel(kVr);
    // From now on the Zunka actor carries the picture of both, so Vrell's own actor is hidden.
    c_visible(0);
    c_sel(kZu);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_10_zunka_vrell_t_pose_back"));
    c_wait(1.0);
    c_soundplay("snd_locker");
    c_wait(30.0);
    c_soundplay("snd_locker");
    c_wait(5.0);
    line("zunka", "\\E2* Behold^1! ZUNKA-VRELL!/%", 42);
    c_wait(5.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* I'll move my arms when you move yours!/", key(43));
    c_msgnextloc("\\E2* Let's go!/%", key(44));
    c_talk_wait();
    // 10: the speed lines go.
    c_sel(kQu);
    c_setxy(335, 94);
    c_sprite(spr("spr_queen_walk_left"));
    c_autowalk(1);
    c_wait(5.0);
    c_waitcustom();
    // 11: into position.
    c_sel(kZu);
    c_jump(255, 113, 20, 15);
    c_wait(15.0);
    c_soundplay("snd_impact");
    c_sel(kAk);
    c_autodepth(0);
    c_setxy(245, 183);
    c_wait(15.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* Remarkable/", key(45));
    c_msgnextloc("\\ED* A Transformation That Combines All Of Your Weak Points/", key(46));
    c_msgnextloc("\\E1* My Self-Esteem-Crushing Efficiency Is Rising/%", key(47));
    c_talk_wait();
    c_sel(kQu);
    c_facing("u");
    line("queen", "\\E7* Commence Virtual Combat/%", 48);
    // 12: silence, then the game.
    c_wait(5.0);
    // The wait is as long as the fade, so the music is silent before it is stopped.
    c_mus2("volume", 0, 15);
    c_wait(15.0);
    c_mus("free_all");
    c_actortovrell();
    c_terminatekillactors();
}

// Serves the three custom waits of the second part in order: con 5 is the glow, 6 brings the speed
// lines in, 7 takes them out. A wait added to the queue needs its own con value here, or the later
// ones would answer the wrong wait.
void obj_ch2_scene10::second_part_waits() {
    if (con == 8) {
        if (!queue_done()) {
            // The queue ends by removing its actors, so their places are noted on each step while
            // they exist. The last ones noted are what start_game() uses.
            if (obj_actor* a = act(vr_actor)) vr_x_save = a->x, vr_y_save = a->y;
            if (obj_actor* a = act(zu_actor)) zu_x_save = a->x, zu_y_save = a->y;
            if (obj_actor* a = act(ak_actor)) ak_x_save = a->x, ak_y_save = a->y;
            return;
        }
        global.plot = 54;
        con = 20;
        return;
    }
    if (!custom_wait()) return;
    if (con == 5) {
        specialDraw = 1;
        // Full white after about 20 steps, then held until the count of 60 ends the wait.
        glowValue = std::min(glowValue + 0.05, 1.0);
        specialTimer += 1;
        if (specialTimer >= 60) {
            specialDraw = 0;
            specialTimer = 0;
            con = 6;
            end_custom_wait();
        }
    } else if (con == 6) {
        auto* bg = eng::get<obj_anime_bg_controller>(eng::to_int(animeBG));
        // Made on the first step of con 6 and found again by its id on the later ones. Starting
        // from alpha 0 it needs about 20 steps to appear and, in con 7, about half as many to
        // vanish.
        if (!bg) {
            bg = eng::instance_create<obj_anime_bg_controller>(0, 0);
            bg->image_alpha = 0;
            bg->depth = 19;
            animeBG = bg->id;
            if (obj_actor* v = act(vr_actor)) v->depth = 15;
        }
        bg->image_alpha = std::min(bg->image_alpha + 0.05, 1.0);
        if (bg->image_alpha >= 1) {
            con = 7;
            end_custom_wait();
        }
    } else if (con == 7) {
        auto* bg = eng::get<obj_anime_bg_controller>(eng::to_int(animeBG));
        if (bg) bg->image_alpha = std::max(bg->image_alpha - 0.1, 0.0);
        // A missing background counts as faded out, so the queue cannot hang here.
        if (!bg || bg->image_alpha <= 0) {
            if (bg) bg->instance_destroy();
            if (auto* s = eng::get<obj_npc_sign>(eng::to_int(ar_npc))) s->depthbonus = 3000;
            if (eng::Instance* m = inst(pb_marker)) m->depth = 99999;
            if (obj_actor* a = act(ak_actor)) a->depthbonus = 450;
            con = 8;
            end_custom_wait();
        }
    }
}

// ---- the game ----

void obj_ch2_scene10::start_game() {
    hide_party();
    auto prop = [](double px, double py, const char* sprite) {
        obj_marker* m = scr_marker(px, py, spr(sprite));
        m->image_xscale = m->image_yscale = 2;
        // The animation is stopped, so a prop stays on its frame until other code picks one.
        m->image_speed = 0;
        return m;
    };
    // Both props use Zunka's saved place, because that actor was carrying the joint pose when the
    // second part ended.
    obj_marker* v = prop(zu_x_save, zu_y_save, "spr_cutscene_10_zunka_vrell_t_pose_back");
    obj_marker* z = prop(zu_x_save, zu_y_save, "spr_cutscene_10_zunka_vrell_t_pose_back");
    scr_depth(*v);
    z->depth = v->depth;
    obj_marker* a = prop(ak_x_save, ak_y_save, "spr_cutscene_10_akwen_splat");
    a->depth = z->depth + 1;
    obj_marker* q = prop(335, 90, "spr_queen_walk_up");
    scr_depth(*q);
    vr_actor = v->id;
    zu_actor = z->id;
    ak_actor = a->id;
    qu_actor = q->id;
    eng::instance_create<obj_ch2_scene10_arcade_bg>(x, y);
    con = 9;
}

// ---- the third part: the machine blows ----

void obj_ch2_scene10::queue_third_part() {
    // Clears the machine left by hand_over(), since a new one is made below.
    ow::destroy_all("obj_npc_sign");
    hide_party();
    begin_queue();
    obj_actor& v = add_actor(kVr, 261, 143, "vrell", "u");
    v.sprite_index = spr("spr_vrellu_dark");
    vr_actor = v.id;
    zu_actor = add_actor(kZu, 282, 143, "zunkadarkeyes", "u").id;
    ak_actor = add_actor(kAk, 231, 147, "akwennohat", "u").id;
    qu_actor = add_actor(kQu, 325, 90, "queen", "u").id;
    actor_count = 4;
    auto* sign = eng::instance_create<obj_npc_sign>(322, 190);
    sign->sprite_index = spr("spr_cutscene_10_arcade_on");
    sign->image_xscale = sign->image_yscale = 2;
    sign->depthbonus = 2000;
    sign->setdepth = 0;
    sign->depth = v.depth + 5;
    ar_npc = sign->id;
    obj_marker* pb = scr_marker(290, 145, spr("spr_cutscene_10_platter_bottom"));
    pb->image_xscale = pb->image_yscale = 2;
    pb->depth = sign->depth + 5000;
    pb_marker = pb->id;

    // 1: the machine gives out.
    c_wait(30.0);
    c_soundplay("snd_badexplosion");
    c_waitcustom();
    // 2: everyone is thrown back.
    for (double s : {kVr, kZu, kAk}) {
        c_sel(s);
        c_autofacing(0);
        c_walk("d", 16, 2);
    }
    c_sel(kQu);
    c_walk("u", 22, 2);
    c_wait(30.0);
    for (double s : {kVr, kZu, kAk}) {
        c_sel(s);
        c_facing("r");
    }
    c_wait(15.0);
    line("zunka", "\\EQ* Ha^1! Thought you could beat us^1, huh!?/%", 49);
    // 3: the Queen laughs it off and makes her offer.
    c_wait(5.0);
    c_mus2("initloop", "queen.ogg", 0);
    c_sel(kQu);
    c_autowalk(0);
    c_sprite(spr("spr_queen_laugh"));
    c_imagespeed(0.25);
    c_addxy(20, 0);
    // The queue ends here without c_terminatekillactors. The actors have to live on, because the
    // fourth part takes them over by their ids.
    c_waitcustom();
}

// Runs the explosion and the Queen's offer. specialDraw counts the stages: 69 exploding, 70
// finished, 71 the offer on screen.
void obj_ch2_scene10::third_part_waits() {
    // Comes before the custom_wait() test so that the explosion runs on while the queue throws
    // everyone back.
    if (specialDraw == 69) {
        eng::Instance* e = inst(explosion_marker);
        auto* s = eng::get<obj_npc_sign>(eng::to_int(ar_npc));
        // The machine turns to rubble once the explosion has moved past its first picture. Testing
        // for the old sprite makes the change happen once.
        if (e && e->image_index > 0 && s && s->sprite_index == spr("spr_cutscene_10_arcade_on")) {
            s->sprite_index = spr("spr_cutscene_10_arcade_rubble");
            s->y = 200;
        }
        explosiontimer += 1;
        if (explosiontimer >= 32) {
            if (e) e->instance_destroy();
            specialDraw = 70;
        }
    }
    if (!custom_wait()) return;
    // The blast also waits until the battle controller is gone.
    if (con == 11 && !eng::exists<obj_battlecontroller>()) {
        auto* s = eng::get<obj_npc_sign>(eng::to_int(ar_npc));
        obj_actor* q = act(qu_actor);
        obj_marker* e = scr_marker(s ? s->x : 322, (s ? s->y : 190) - 90, spr("spr_vector_explosion"));
        e->image_xscale = e->image_yscale = 4;
        e->image_speed = 0.1333;
        e->depth = (q ? q->depth : 0) + 1;
        explosion_marker = e->id;
        specialDraw = 69;
        con = 12;
        end_custom_wait();
    } else if (con == 12) {
        // If the queue gets here before the 32 explosion steps are over, nothing happens until the
        // stage is 70, so the text cannot open over the blast.
        if (specialDraw == 70) {
            global.msc = 1014;
            scr_text(*this, 1014);
            mydialoguer = d_make() ? 1 : -4;
            specialDraw = 71;
        } else if (specialDraw == 71 && !eng::exists<obj_dialoguer>()) {
            // The offer is over when its dialoguer has gone. The fourth part then reads the answer
            // from global.choice.
            con = 13;
            end_custom_wait();
        }
    }
}

// ---- the fourth part: the Queen flies off ----

void obj_ch2_scene10::queue_fourth_part() {
    begin_queue();
    const double slots[4] = {kVr, kZu, kAk, kQu};
    const double ids[4] = {vr_actor, zu_actor, ak_actor, qu_actor};
    const char* names[4] = {"vrell", "zunkadarkeyes", "akwennohat", "queen"};
    // The actors still stand where the third part left them. The new queue needs them signed up
    // again under the same slots.
    for (int k = 0; k < 4; ++k)
        if (obj_actor* a = act(ids[k])) scr_actor_setup(slots[k], *a, names[k]);
    actor_count = 4;
    // Queues its commands at the place where it is called, so each branch can choose the moment
    // the Queen stops laughing.
    auto stop_laughing = [] {
        c_sel(kQu);
        c_sprite(spr("spr_queen_walk_left"));
        c_imagespeed(0);
        c_facing("l");
    };
    // Choice 0 and any other answer differ in the talk alone; both lead to the same exit below.
    if (global.choice == 0) {
        line("akwen", "\\ED* W-wait^1, join your... your reign-ing... thing?/%", 50);
        stop_laughing();
        line("queen", "\\E1* Yes^1. You Would Work For Me Forever^1. For Free/%", 51);
        c_speaker("zunka");
        c_msgsetloc(0, "\\EH* We KNOW what it means!/", key(52));
        c_msgnextloc("\\E5* And we're not helping you!/%", key(53));
        c_talk_wait();
        line("queen", "\\E1* Very Well^1. Preferences Set To^1: Perish/%", 54);
    } else {
        line("zunka", "\\EH* Vrell^1, why'd you pick that one so fast!?/%", 55);
        line("akwen", "\\E2* Um^1, are there any other options?/%", 56);
        stop_laughing();
        line("queen", "\\E9* I Could Offer A Bigger Way To Perish/%", 57);
        line("zunka", "\\E4* No thanks!/%", 58);
        line("queen", "\\EQ* Then Perish The Thought/%", 59);
        line("zunka", "\\EH* Just leave already!/%", 60);
        line("queen", "\\EC* Fine^1. Preferences Set To^1: Perish/%", 61);
    }
    c_wait(5.0);
    c_mus2("volume", 0, 40);
    c_sel(kQu);
    c_autowalk(0);
    c_walk_wait("u", 16, 3);
    c_walk_wait("r", 16, 18);
    c_wait(60.0);
    line("zunka", "\\EH* After her!/%", 62);
    c_sel(kVr);
    c_facing("d");
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

void obj_ch2_scene10::finish() {
    global.interact = interact::free;
    // The value create() checks on the next visit to build the aftermath instead of the scene.
    global.plot = 55;
    con = 15;
    // Same spot as in after_state(), so the save point does not move between this visit and the
    // next.
    eng::instance_create<obj_savepoint>(458, 127);
    snd_free_all();
    for (double id : {forcefield_left, forcefield_right})
        if (eng::Instance* f = inst(id)) f->instance_destroy();
    ow::destroy_all("obj_forcefield");
    ow::destroy_all("obj_npc_facing");
    // Undoes hide_party(), for the followers too, after the actors have been cleared away.
    if (obj_mainchara* p = player()) p->visible = true;
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
}
