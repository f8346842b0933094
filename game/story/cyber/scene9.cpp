/*
 * Plays a scripted capture, a battle and its aftermath as one state machine kept in con. Crossing
 * x 540 makes step build a long list of queued commands, and while those play out they write small
 * counters such as screenmax, screencon, wirecon and zunkaattackcon back into the object, which
 * step and alarm 5 turn into motion, sound and pop-up screens. When the first queue is done the
 * battle starts. Once no battle controller is left, the party is rebuilt and a second queue runs.
 * Statements without a queued form take effect while a queue is being built, before its first line
 * is spoken.
 */
#include "game/story/cyber/scene9.h"

#include "engine/core/world.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/particles.h"
#include "game/hazards/queen_screens.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/story/cyber/capsule.h"
#include "game/text/lang.h"
#include "game/text/obj_face.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene9) { story_scene::fields(f); }

namespace {
// Each row is x, y and image number, with x and y at half scale, in the order the screens open.
// The screenmax values written by the queue are running totals into this table: 2, 4, 7, 10, 11,
// 16 and 18. Inserting a row therefore shifts which screens go with every later line of dialogue.
// The row count is repeated in create, in open_screens and in the array sizes in the header.
constexpr double kScreens[18][3] = {
    {117, 40, 0}, {80, 40, 2},  {210, 40, 1}, {245, 40, 2}, {30, 35, 3},  {63, 39, 0},
    {94, 35, 4},  {220, 35, 5}, {253, 39, 0}, {284, 35, 5}, {220, 35, 7}, {28, 67, 6},
    {73, 34, 6},  {95, 74, 6},  {224, 76, 6}, {282, 78, 6}, {253, 39, 0}, {284, 35, 8},
};
}  // namespace

// Clears the room's obj_npc_room instances before testing the plot, so they are gone even when the
// scene itself has nothing left to do. If it is still due, it puts two of them back and leaves con
// at 1 for step to watch the player. The explicit return is needed because destroying the instance
// does not leave the function.
void obj_ch2_scene9::create() {
    eng::with<obj_npc_room>([](obj_npc_room& n) { n.instance_destroy(); });
    if (!in_chapter() || global.plot >= 51) {
        instance_destroy();
        return;
    }
    auto* a = eng::instance_create<obj_npc_room>(260, 200);
    scr_depth(*a);
    npc1_o = a->id;
    auto* b = eng::instance_create<obj_npc_room>(380, 280);
    scr_depth(*b);
    npc2_o = b->id;
    con = 1;
    for (size_t i = 0; i < 18; ++i) {
        screenx[i] = kScreens[i][0];
        screeny[i] = kScreens[i][1];
        screenimage[i] = kScreens[i][2];
    }
    // Only the working copies in screenx are shifted, so the table stays the same for every
    // language. Row 1 goes from 80 to 74, which is 160 to 148 on screen, and row 3 from 245 to
    // 254, which is 490 to 508.
    if (global.lang == "ja") {
        screenx[1] -= 6;  // 12 pixels once doubled
        screenx[3] += 9;
    }
    alarm[5] = 1;
}

// Alarm 5 rearms itself every two steps for as long as the scene exists, even when no screen is
// due, because the queue may raise screenmax at any time. The other alarms must reach the base
// class: the header names alarm 4 as the one that moves the scene on.
void obj_ch2_scene9::alarm_event(int n) {
    if (n == 5) {
        open_screens();
        alarm[5] = 2;
        return;
    }
    story_scene::alarm_event(n);
}

// Opens at most one screen per call, so a raised limit shows as screens popping up two steps
// apart. With screencount at 4 and screenmax set to 7, three calls open rows 4, 5 and 6 and later
// calls do nothing. The count never goes back when screens are dismissed, so no row is shown
// twice.
void obj_ch2_scene9::open_screens() {
    if (screencount >= screenmax || screencount >= 18) return;
    const size_t i = size_t(screencount);
    // Table positions are doubled and added to the camera's place at this moment. A screen opened
    // during a pan would be placed by wherever the camera is on that step.
    auto* q = eng::instance_create<obj_queenscreen>(camerax() + 2 * screenx[i], cameray() + 2 * screeny[i]);
    q->sprite_index = scr_trel_get_sprite("spr_queenscreen");
    q->image_index = screenimage[i];
    screencount += 1;
}

// Creates the extra actors and markers at once, then queues everything from the cry for help to
// the moment before the battle. It must run after begin_queue and cast_party, since its slots
// follow those already taken. Object ids and the camera height are read here and stored in the
// commands, so the queue uses their values from this moment and not from when each line plays.
void obj_ch2_scene9::queue_first_part() {
    obj_npc_room* z1 = eng::get<obj_npc_room>(int(npc1_o));
    obj_npc_room* z2 = eng::get<obj_npc_room>(int(npc2_o));
    const double vx = camerax(), vy = cameray();
    // The count is read once, so all eight slots are offsets from the same number whatever happens
    // to actor_count afterwards. With a base of 2, Ivrana gets slot 3, the Queen 4, the capsule 5,
    // the Zapkids 6 and 7, their wires 8 and 9 and the flame 10.
    const double base = actor_count;
    iv_slot = base + 1;
    queen_slot = base + 2;
    capsule_slot = base + 3;
    obj_actor& iv = add_actor(iv_slot, 950, 208, "ivrana", "l");
    iv.sprite_index = spr("spr_ivrana_kneel");
    iv.auto_walk = 0;
    iv.auto_facing = 0;
    iv.specialsprite[5] = spr("spr_ivrana_shocked_dw");
    iv.specialsprite[6] = spr("spr_ivrana_startled");
    ivrana = iv.id;
    auto* chair = eng::instance_create<obj_actor>(725, 273);
    // The name given here matters later: start_battle picks out the actor called queen to fly her
    // away.
    scr_actor_setup_nofacing(queen_slot, *chair, "queen");
    chair->sprite_index = spr("spr_queen_chair");
    chair->auto_walk = 0;  // the chair keeps the picture it is given while it flies
    chair->auto_facing = 0;
    chair->visible = false;
    chair->depth = 1000300;
    const double flame_slot = base + 8, zap1_slot = base + 4, zap2_slot = base + 5, wire1_slot = base + 6,
                 wire2_slot = base + 7;
    obj_marker* fl = scr_marker(725, vy + 480 + 200, spr("spr_queen_chair_flame"));
    scr_actor_setup_nofacing(flame_slot, *fl, "qu_flame");
    fl->visible = false;
    fl->depth = chair->depth + 100;
    flame = fl->id;
    auto* cap = eng::instance_create<obj_ch2_capsule>(vx + 900, iv.y - 46);
    scr_actor_setup_nofacing(capsule_slot, *cap, "capsule");
    cap->visible = false;
    capsule = cap->id;
    // Two markers take the place of the room's characters, so that the queue and wire_drop can
    // move them freely. Their positions must be copied before the originals are destroyed below.
    // If an original is already gone, the marker falls back to the coordinates used in create.
    obj_marker* m1 = scr_dark_marker(z1 ? z1->x : 260, z1 ? z1->y : 200, spr("spr_zapkid_cower"));
    obj_marker* m2 = scr_dark_marker(z2 ? z2->x : 380, z2 ? z2->y : 280, spr("spr_zapkid_cower"));
    scr_depth(*m1);
    scr_depth(*m2);
    npc1_marker = m1->id;
    npc2_marker = m2->id;
    obj_marker* w1 = scr_dark_marker(m1->x, m1->y - 400, spr("spr_zapkid_plug"));
    obj_marker* w2 = scr_dark_marker(m2->x, m2->y - 400, spr("spr_zapkid_plug"));
    scr_actor_setup_nofacing(zap1_slot, *m1, "npc1");
    scr_actor_setup_nofacing(zap2_slot, *m2, "npc2");
    scr_actor_setup_nofacing(wire1_slot, *w1, "wire1");
    scr_actor_setup_nofacing(wire2_slot, *w2, "wire2");
    wire1 = w1->id;
    wire2 = w2->id;
    if (z1) z1->instance_destroy();
    if (z2) z2->instance_destroy();

    const char* K = "obj_ch2_scene9_slash_Step_0_gml_";
    auto key = [K](int a, int b) { return std::string(K) + std::to_string(a) + "_" + std::to_string(b); };
    const double chair_id = chair->id;
    // 1: the cry for help.
    c_mus2("volume", 0, 30);
    c_speaker("no_name");
    // A text that is followed by c_msgnextloc ends in a slash alone, and the last one before
    // c_talk_wait ends in slash and percent. Keep that pattern when adding or removing a line from
    // a conversation.
    c_msgsetloc(0, "* Help^1! Somebody help!/%", key(10, 0));
    c_talk_wait();
    // 2: the party steps closer; the flame waits under the chair. The camera holds where the
    // pans put it, not on the hidden player.
    c_pannable(1);
    c_pan(470, vy, 40);
    c_sel(flame_slot);
    // The flame is moved to its place, 80 above the chair's starting y, before it is stuck to the
    // chair. From then on only the chair is given walks.
    c_setxy(725, 273 - 80);
    c_imagespeed(0.25);
    c_stickto(chair_id, 100);
    c_sel(vr);
    c_walkdirect(600, 200, 20);
    c_delayfacing(21, "r");
    c_sel(zu);
    c_facing("zunkaunhappy");
    c_walkdirect(540, 223, 20);
    c_delayfacing(21, "r");
    c_wait(50.0);
    c_speaker("no_name");
    c_msgsetloc(0, "* Is anyone there^1? Please!/%", key(10, 1));
    c_talk_wait();
    // 3: Ivrana sees who came.
    c_sel(iv_slot);
    c_emote("!", 20);
    c_wait(20.0);
    c_specialsprite(5);
    c_autowalk(0);
    c_imagespeed(0);
    c_imageindex(0);
    c_wait(20.0);
    c_mus("free_all");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\EE* Zunka^1? Is that you?/%", key(20, 0));
    c_talk_wait();
    c_sel(iv_slot);
    c_imageindex(1);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* I've never been so happy to see you^1, honestly./", key(20, 2));
    c_facenext("ivrana", "B");
    c_msgnextloc("* You have to get away from here^1, before it's too late!/%", key(20, 1));
    c_talk_wait();
    // 4: the capsule flies in while the two run to her.
    c_sel(capsule_slot);
    c_visible(1);
    c_sel(zu);
    c_delaywalkdirect(80, 814, 179, 20);
    c_sel(vr);
    c_walkdirect(707, 194, 20);
    // The queue stops here until capture calls end_custom_wait. Zunka's delayed run was queued
    // just before, so it goes on while the capsule flies in.
    c_waitcustom();
    // 5: the Queen rises from below.
    c_msgside("bottom");
    c_speaker("zunka");
    c_msgsetloc(0, "\\EZ* IVRANA!!/%", key(30, 0));
    c_talk_wait();
    c_wait(21.0);
    c_mus2("initloop", "queen_intro.ogg", 0);
    c_sel(vr);
    c_facing("u");
    c_sel(zu);
    c_facing("u");
    c_sel(queen_slot);
    c_visible(1);
    c_sprite(spr("spr_queen_chair_rise"));
    c_imagespeed(0.1);
    c_sel(flame_slot);
    c_visible(1);
    c_sel(queen_slot);
    c_walkdirect(725, 90, 180);
    c_wait(180.0);
    c_sel(queen_slot);
    c_autodepth(1);
    c_wait(52.0);
    c_mus("free_all");
    c_wait(12.0);
    c_sel(queen_slot);
    c_sprite(spr("spr_queen_chair"));
    c_imagespeed(0);
    c_mus2("initloop", "queen.ogg", 0);
    // 6: her name.
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* Greetings Little Ones/", key(40, 0));
    c_facenext("zunka", "H");
    c_msgnextloc("* Who are YOU supposed to be!?/", key(40, 1));
    c_facenext("queen", "2");
    // The number is broken by hand into the box's three lines, keeping the message's steps.
    c_msgnextloc("* My Name Is 01001011&01010001.01010101.0100&0101.01000101.01001110/", key(40, 2));
    c_facenext("queen", "0");
    c_msgnextloc("* But You May Call Me.../%", key(40, 4));
    c_talk_wait();
    c_sel(queen_slot);
    c_sprite(spr("spr_queen_chair_pose"));
    c_imageindex(0);
    c_imagespeed(0.05);
    c_wait(50.0);
    c_sel(queen_slot);
    c_imagespeed(0);
    c_wait(15.0);
    // The field is named by a string, so renaming it in the header would not be caught here when
    // compiling. The same holds for every c_var_instance call in this scene.
    c_var_instance(id, "screenmax", 2);
    c_speaker("queen");
    c_msgsetloc(0, "\\E1* QUEEN/%", key(40, 3));
    c_talk_wait();
    // 7: Zunka is not impressed.
    c_sel(queen_slot);
    c_sprite(spr("spr_queen_chair"));
    c_sel(zu);
    c_sprite(spr("spr_zunka_pose_a"));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Queen^1? That's it^1? What happened to all the numbers?/%", key(41, 0));
    c_talk_wait();
    c_sel(zu);
    c_sprite(spr("spr_zunka_pose_b"));
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* Zero-one-zero-zero-one-&oh-forget it^1, I'm not saying all that./%", key(41, 1));
    c_talk_wait();
    c_var_instance(id, "screenmax", 4);
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* QUEEN^1. Say It With Me Now^1, Children^1. QUEEN/%", key(41, 2));
    c_talk_wait();
    c_sel(zu);
    c_facing("u");
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* HEY^1! We're not CHILDREN!/%", key(41, 3));
    c_talk_wait();
    // 8: children, teenagers, computers.
    c_var_instance(id, "screencon", 1);
    // The wait of one step lets step dismiss the screens already open before the limit is raised.
    // Without it a new screen could open first and be dismissed along with the old ones.
    c_wait(1.0);
    c_var_instance(id, "screenmax", 7);
    c_wait(5.0);
    // Her aside slides in at the right of the box, just clear of the ends of her short second and
    // third lines, in two lines of its own to keep inside the frame.
    scr_smallface(0, eng::Value("queen"), 3, eng::Value(lang_code() == "ja" ? 362.0 : 396.0), eng::Value("mid"),
                  stringsetloc("(Mostly Big\nOpinions)", "obj_ch2_scene9_slash_Step_0_gml_42_4"));
    c_speaker("queen");
    // The f0 code at the end of this text goes with index 0 in the scr_smallface call above. That
    // call is made while the queue is being built, not when this line comes up.
    c_msgsetloc(0, "\\E1* Teenagers Are Simply Big&Children With&Big Opinions\\f0/", key(42, 0));
    c_facenext("zunka", "K");
    c_msgnextloc("* Oh yeah^1? Well YOU'RE just a big... a big... chair!/%", key(42, 1));
    c_talk_wait();
    c_var_instance(id, "screenmax", 10);
    c_wait(2.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\EQ* Incorrect^1. I Am A Computer/", key(42, 2));
    c_facenext("zunka", "6");
    c_msgnextloc("* ...a computer^1? On a chair?/%", key(42, 3));
    c_talk_wait();
    // 9: she leaves and comes back.
    c_var_instance(id, "screencon", 1);
    c_speaker("queen");
    c_msgsetloc(0, "\\ED* Now If You Will Excuse Me/%", key(43, 0));
    c_sel(queen_slot);
    // The flight is queued before c_talk_wait, so she leaves while her line is still on screen.
    // Her exit to the right on "Goodbye" works the same way.
    c_walkdirect(725, -180, 15);
    c_wait(15.0);
    c_talk_wait();
    c_sel(zu);
    c_walk("u", 6, 4);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* Wait^1! Why did you take Ivrana!?/%", key(50, 0));
    c_talk_wait();
    c_sel(zu);
    c_delaywalk(20, "d", 3, 8);
    c_sel(queen_slot);
    c_walkdirect(725, 90, 30);
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "\\EO* I Ran Out Of Cages/%", key(50, 1));
    c_talk_wait();
    // 10: what she wants with her.
    c_sel(zu);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EH* That's not what I asked!/%", key(44, 0));
    c_talk_wait();
    c_var_instance(id, "screenmax", 11);
    c_sel(zu);
    c_facing("u");
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* Very Well^1. She Will Make A Willing Servant For My World Domination/", key(50, 2));
    c_msgnextloc("\\E6* A Girl With Her Talents Is Wasted On Homework/", key(44, 1));
    c_msgnextloc("\\E9* And Perhaps I Will Give Her A Robot Face/%", key(44, 2));
    c_talk_wait();
    c_var_instance(id, "screenmax", 16);
    c_wait(20.0);
    c_var_instance(id, "screenmax", 18);
    c_sel(zu);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* A ROBOT FACE!?/%", key(44, 3));
    c_talk_wait();
    c_sel(queen_slot);
    c_sprite(spr("spr_queen_chair_rise"));
    c_speaker("queen");
    c_msgsetloc(0, "\\EQ* Yes^1. It Would Be Very Cool/%", key(44, 4));
    c_talk_wait();
    c_speaker("zunka");
    c_msgsetloc(0, "\\E4* No^1. No way./%", key(50, 3));
    c_talk_wait();
    c_sel(zu);
    c_shakeobj();
    c_sel(queen_slot);
    c_sprite(spr("spr_queen_chair"));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E4* NOBODY'S face is turning into a robot's!/%", key(44, 5));
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "\\EE* Hm^1? Is That Dissent?/", key(50, 4));
    c_facenext("zunka", "6");
    c_msgnextloc("* ...is that a what?/", key(44, 6));
    c_facenext("queen", "1");
    c_msgnextloc("* Do You Wish To Fight?/%", key(44, 7));
    c_talk_wait();
    // 11: Zunka raises her arm; the Queen has better things to do.
    c_sel(zu);
    c_sprite(spr("spr_zunka_attackpose"));
    c_imageindex(0);
    // A speed of 0.25 from image 0 lands exactly on image 1, which the sound test in step compares
    // for equality. A speed such as 0.3 would step over it and the sound would be lost.
    c_imagespeed(0.25);
    c_var_instance(id, "zunkaattackcon", 1);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EH* Heck yeah I do!/%", key(45, 0));
    c_talk_wait();
    c_sel(zu);
    c_imagespeed(0);
    c_imageindex(3);
    c_var_instance(id, "screencon", 1);
    c_speaker("queen");
    c_msgsetloc(0, "\\E1* Goodbye/%", key(45, 1));
    c_sel(queen_slot);
    c_walkdirect(1125, 90, 40);
    c_talk_wait();
    c_sel(vr);
    c_facing("r");
    c_sel(zu);
    c_imagespeed(1);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* HEY^1! Get back here and WAIT!/%", key(45, 2));
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* Sorry^1, I Have No Time/", key(60, 0));
    c_facenext("queen", "1");
    c_msgnextloc("* But Perhaps Someone Else Could Entertain You/%", key(60, 1));
    c_talk_wait();
    // Turned off before the animation speed is set to 0 below. The test in step looks only at the
    // current image, so a picture left standing on image 1 with this still on would play the sound
    // again on every step.
    c_var_instance(id, "zunkaattackcon", 0);
    c_sel(zu);
    c_facing("r");
    c_imagespeed(0);
    // 12-13: the wires.
    c_var_instance(npc1_marker, "x", 380);
    c_var_instance(npc1_marker, "y", 200);
    c_var_instance(npc2_marker, "x", 430);
    c_var_instance(npc2_marker, "y", 280);
    c_pan_wait(280, vy, 20);
    c_mus2("volume", 0, 60);
    c_sel(vr);
    c_facing("l");
    c_sel(zu);
    c_facing("l");
    c_var_instance(id, "wirecon", 1);
    c_sel(zu);
    c_sprite(spr("spr_zunka_shock_r"));
    // The queue does not ask wire_drop whether it has finished. The fall, the hold of 8 steps and
    // the lift have to fit into this wait and the two waits of 5 after it, 70 steps in all,
    // because c_setxy then moves the same four markers. Slower gravity or a longer hold needs
    // longer waits here.
    c_wait(60.0);
    c_pan(620, vy, 30);
    c_wait(5.0);
    c_var_instance(id, "funcon", 1);
    c_wait(5.0);
    c_sel(vr);
    c_autofacing(0);
    c_facing("r");
    c_sel(zu);
    c_autofacing(0);
    c_facing("r");
    c_sel(zap1_slot);
    c_setxy(900, -320);
    c_walkdirect(900, 120, 30);
    c_sel(zap2_slot);
    c_setxy(1060, -210);
    c_walkdirect(1060, 170, 30);
    c_sel(wire1_slot);
    // Each wire starts 2 to the right of its Zapkid and ends 4 below it, over the same 30 steps,
    // so the pair comes down together.
    c_setxy(902, -320);
    c_walkdirect(902, 124, 30);
    c_sel(wire2_slot);
    c_setxy(1062, -210);
    c_walkdirect(1062, 174, 30);
    c_wait(10.0);
    c_sel(zap1_slot);
    c_animate(18, 23, 0.5);
    c_sel(zap2_slot);
    c_animate(18, 23, 0.5);
    c_wait(60.0);
    c_mus("free_all");
    c_speaker("queen");
    c_msgsetloc(0, "\\E0* Enjoy Your Assimilation/%", key(70, 0));
    c_talk_wait();
    c_actortovrell();
    c_actortocaterpillar();
    c_var_instance(id, "con", 2);
    c_terminatekillactors();
}

// Runs once per step in two stages while the queue waits: the capsule slides in, then a timer
// closes and lifts it. If the capsule or Ivrana is missing it ends the wait at once, since
// otherwise the queue would stand still for good.
void obj_ch2_scene9::capture() {
    auto* cap = eng::get<obj_ch2_capsule>(int(capsule));
    eng::Instance* iv = inst(ivrana);
    if (!cap || !iv) {
        end_custom_wait(true);
        return;
    }
    if (customcon == 1) {
        cap->depth = 5000;
        cap->x -= 8;
        // The capsule moves 8 at a time and may pass the mark, so its final place is set outright.
        // With Ivrana at 950 the test succeeds at 938 or less and the capsule is put at 934.
        if (cap->x <= iv->x - 12) {
            cap->x = iv->x - 16;
            cap->con = 1;
            customtimer = 0;
            customcon = 2;
        }
        return;
    }
    if (customcon == 2) {
        customtimer += 1;
        if (customtimer == 14) {
            if (eng::Instance* z = inst(zu_actor)) z->sprite_index = spr("spr_zunka_shock_r");
            iv->sprite_index = spr("spr_ivrana_shocked_dw");
        }
        if (customtimer == 49) {
            // The capsule and Ivrana get the same upward gravity on the same step, so they rise as
            // one while the queue goes on. Setting customcon to 3 comes last, so that neither test
            // in step calls this method again.
            snd_play(snd_find("snd_capsule_open"));
            cap->gravity = -1;
            iv->gravity = -1;
            end_custom_wait(true);
            customcon = 3;
        }
    }
}

// Called on every step, and does nothing until all four markers exist and again once any of them
// is destroyed. The chain of else branches advances at most one stage per call, and a timer only
// counts while its own stage is active.
void obj_ch2_scene9::wire_drop() {
    obj_marker* w1 = eng::get<obj_marker>(int(wire1));
    obj_marker* w2 = eng::get<obj_marker>(int(wire2));
    eng::Instance* z1 = inst(npc1_marker);
    eng::Instance* z2 = inst(npc2_marker);
    if (!w1 || !w2 || !z1 || !z2) return;
    if (wirecon == 1) {
        for (eng::Instance* z : {z1, z2}) {
            z->sprite_index = spr("spr_zapkid_shock");
            z->image_index = 1;
        }
        for (auto [w, z] : {std::pair{w1, z1}, std::pair{w2, z2}}) {
            w->sprite_index = spr("spr_zipcoil_plug_vertical");
            w->image_index = 1;
            // Each wire starts 300 above its own Zapkid with the same gravity, so both have the
            // same distance to fall although the Zapkids stand at different heights. That is why
            // the next stage tests only the first wire: from y -100 it must reach 210, and the
            // second, from -20, reaches 290 on the same step.
            w->x = z->x + 20;
            w->y = z->y - 300;
            w->gravity = 1;
            w->depth = -400;
        }
        wirecon = 2;
    } else if (wirecon == 2 && w1->y >= z1->y + 10) {
        for (auto [w, z] : {std::pair{w1, z1}, std::pair{w2, z2}}) {
            w->gravity = 0;
            w->set_vspeed(0);
            w->y = z->y + 20;
        }
        snd_play(snd_find("snd_impact"));
        wiretimer = 0;
        wirecon = 3;
    } else if (wirecon == 3 && ++wiretimer >= 8) {
        for (eng::Instance* m : {(eng::Instance*)w1, (eng::Instance*)w2, z1, z2}) m->gravity = -2;
        wirecon = 4;
    } else if (wirecon == 4 && w1->y <= -140) {
        // Clearing gravity alone would leave the markers drifting at the speed they have gained,
        // so both are reset. They then stay put until the queue sets new positions for them.
        for (eng::Instance* m : {(eng::Instance*)w1, (eng::Instance*)w2, z1, z2}) {
            m->gravity = 0;
            m->set_speed(0);
        }
        w1->sprite_index = w2->sprite_index = spr("spr_zapkid_plug");
        z1->sprite_index = z2->sprite_index = spr("spr_zapkid_transform");
        wiretimer = 0;
        wirecon = 5;
    } else if (wirecon == 5 && ++wiretimer >= 70) {
        snd_play(snd_find("snd_electric_crackle"));
        wirecon = 6;
    }
}

// Opens the battle and slides the four markers to the fighting positions, which are read only
// after scr_encountersetup has run. The markers take 15 steps and the wait is 25, so they have
// arrived 10 steps before step destroys them together with the actors.
void obj_ch2_scene9::start_battle() {
    global.specialbattle = 3;
    global.flag[velflags::battlemusic] = 1;
    global.batmusic[0] = snd_init("battle.ogg");
    eng::instance_create<obj_battleback>(0, 0);
    eng::instance_create<obj_encounterbasic>(0, 0);
    global.flag[velflags::encounterflagno] = 552;
    global.encounterno = 53;
    scr_encountersetup(53);
    eng::with<obj_actor>([](obj_actor& a) {
        if (a.name == "queen") {
            a.sprite_index = spr("spr_queen_chair_ohoho_1");
            a.set_hspeed(6);
        }
    });
    const double pairs[2][2] = {{npc1_marker, wire1}, {npc2_marker, wire2}};
    for (size_t s = 0; s < 2; ++s)
        for (double m : pairs[s])
            if (eng::Instance* i = inst(m)) {
                scr_move_to_point_over_time(*i, global.monstermakex[s] - 2, global.monstermakey[s] - 34, 15);
                // The second entry of each pair is the wire. It gets the same depth as in
                // wire_drop, so it keeps its layer in front of the Zapkid.
                if (m == pairs[s][1]) i->depth = -400;
            }
    wait_then(3, 25);
}

// Puts the party back where the first queue left it: Vrell at 707, 194, his last walking target,
// and the camera at 620, its last pan. Akwen starts at 540, left of the view, so she stays out of
// sight until she walks in.
void obj_ch2_scene9::after_battle() {
    global.interact = interact::scene;
    if (obj_mainchara* p = player()) {
        p->x = 707;
        p->y = 194;
        p->cutscene = 1;
    }
    camerax_set(620);
    scr_losechar();
    // The old followers must go before the new ones are made, as this loop would destroy those
    // too. The new ones are given characters 2 and 3, in the same order as they join the party.
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    scr_getchar(2);
    scr_getchar(3);
    if (auto* z = scr_makecaterpillar(814, 176, 2, 0)) global.cinstance[0] = z->id;
    if (auto* a = scr_makecaterpillar(540, 180, 3, 1)) global.cinstance[1] = a->id;
    wait_then(8.5, 30);
}

// Builds the second conversation with a fresh cast taken from the rebuilt party. Nothing has
// played yet when it returns. It sets con to 10 directly, and step waits in that state until the
// queue is done.
void obj_ch2_scene9::queue_second_part() {
    begin_queue();
    cast_party();
    const char* K = "obj_ch2_scene9_slash_Step_0_gml_";
    auto key = [K](int a, int b) { return std::string(K) + std::to_string(a) + "_" + std::to_string(b); };
    c_sel(vr);
    c_facing("r");
    c_sel(ak);
    c_facing("r");
    c_sel(zu);
    c_facing("l");
    // 1: Zunka wants more.
    c_speaker("zunka");
    c_msgsetloc(0, "\\E9* Heh^1, that felt good^1. I missed this./%", key(100, 0));
    c_talk_wait();
    c_sel(zu);
    c_facing("r");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Now let's catch up with that Queen!/%", key(100, 1));
    c_talk_wait();
    // 2: the Zipcoils drop in again.
    c_var_instance(id, "wirecon", 10);
    c_wait(30.0);
    c_sel(zu);
    c_sprite(spr("spr_zunka_shock_r"));
    c_shakeobj();
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EZ* ...nevermind!/%", key(110, 0));
    c_talk_wait();
    // 3: they fall asleep.
    c_var_instance(id, "wirecon", 15);
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* Huh^1? Why'd they calm down?/%", key(120, 0));
    c_talk_wait();
    c_sel(zu);
    c_facing("r");
    c_wait(10.0);
    c_sel(zu);
    c_facing("l");
    c_sel(vr);
    c_facing("l");
    // 4: Akwen steps out.
    c_sel(ak);
    c_walk("r", 3, 20);
    // The camera moves left by 8 for 25 steps, from 620 to 420, while Akwen walks 60 to the right,
    // from 540 to 600. She ends up 180 inside the view.
    c_panspeed(-8, 0, 25);
    c_wait(25.0);
    c_wait(10.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\EH* My pacifying spell put them into sleep mode!/", key(130, 0));
    c_facenext("zunka", "7");
    c_msgnextloc("* Akwen!/%", key(130, 1));
    c_talk_wait();
    // 5: the three close up.
    c_sel(vr);
    c_facing("d");
    c_autofacing(0);
    c_walk("u", 4, 10);
    c_sel(ak);
    c_walk("r", 4, 15);
    c_sel(zu);
    c_walk_wait("l", 8, 9);
    c_wait(15.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\E0* I felt a dark presence and came as fast as I could./%", key(130, 6));
    c_talk_wait();
    c_sel(ak);
    c_facing("u");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E9* A new dark fountain has appeared here./%", key(130, 2));
    c_talk_wait();
    // 6: what happened to Ivrana.
    c_sel(ak);
    c_facing("r");
    c_sel(zu);
    c_facing("zunkaunhappy");
    c_facing("r");
    c_speaker("zunka");
    c_msgsetloc(0, "\\ER* Akwen^1, the Queen took Ivrana./%", key(130, 3));
    c_talk_wait();
    c_sel(zu);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EN* Ugh^1! She had to go and stick her nose into OUR dark world!/%", key(131, 0));
    c_talk_wait();
    c_sel(zu);
    c_facing("u");
    c_wait(5.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EO* ...what if they really give her a robot face?/%", key(131, 1));
    c_talk_wait();
    c_sel(zu);
    c_facing("l");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E0* We only need to seal the fountain^1, and get her back on the way./", key(130, 4));
    c_facenext("zunka", "Q");
    c_msgnextloc("* Yeah^1. Yeah^1, you're right./%", key(131, 2));
    c_talk_wait();
    c_sel(zu);
    c_facing("zunka");
    c_speaker("zunka");
    c_msgsetloc(0, "\\EA* Another adventure^1, huh^1? Heh^1. Bring it on./%", key(130, 5));
    c_talk_wait();
    c_sel(zu);
    c_facing("u");
    c_sel(ak);
    c_facing("u");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E9* Come on^1, Vrell!/%", key(131, 3));
    c_talk_wait();
    // 7: the jump into a row, a spin, and a battle-ready landing.
    c_soundplay(snd_find("snd_jump"));
    const struct {
        double slot, x, y, shift;
        const char *land, *roll, *ready;
    } jumpers[3] = {
        {vr, 720, 193, 2, "spr_vrell_jump_land", "spr_vrell_roll", "spr_vrell_land"},
        {zu, 635, 178, 2, "spr_zunka_jump_land", "spr_zunka_roll", "spr_zunka_land"},
        {ak, 564, 184, 10, "spr_akwen_jump_land", "spr_akwen_roll", "spr_akwen_land"},
    };
    // The same three loops run over all jumpers so that they move together, with the waits and
    // sounds queued between the loops.
    for (const auto& j : jumpers) {
        c_sel(j.slot);
        c_jump_sprite(j.x, j.y, 16, 17, spr(j.roll), spr(j.land));
        c_delayfacing(16, "r");
    }
    c_wait(20.0);
    c_soundplay(snd_find("snd_impact"));
    c_wait(16.0);
    c_soundplay(snd_find("snd_wing"));
    for (const auto& j : jumpers) {
        c_sel(j.slot);
        c_autowalk(0);
        c_sprite(spr(j.roll));
        c_imagespeed(0.5);
    }
    c_wait(16.0);
    c_soundplay(snd_find("snd_bell"));
    for (const auto& j : jumpers) {
        c_sel(j.slot);
        c_sprite(spr(j.ready));
        c_imageindex(0);
        c_imagespeed(0);
        // The landing picture needs a small shift to the left, which is undone in the last loop
        // before the actors hand over to the player and followers. Akwen goes from 564 to 554 and
        // back. Without the second shift the party would be left out of place.
        c_addxy(-j.shift, 0);
    }
    c_wait(15.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Let's go!/%", key(140, 0));
    c_talk_wait();
    for (const auto& j : jumpers) {
        c_sel(j.slot);
        c_addxy(j.shift, 0);
    }
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    con = 10;
}

// Carries con through the scene: 1 waits for the player, 2 plays the first queue, 4 clears the
// stage, 6 waits for the battle to end, 9.5 starts the second queue and 10 waits for it. The
// states reached through wait_then lie one below the state tested next, as with 3 and 4, 5 and 6,
// or 8.5 and 9.5.
void obj_ch2_scene9::step() {
    if (con == 1 && player() && player()->x >= 540) {
        // Leaves state 1 at once, so the trigger cannot fire twice. If building the queue has not
        // chosen another state, con becomes 2, where the custom wait and the end of the queue are
        // watched.
        con = 99;
        global.interact = interact::scene;
        take_control(2);
        begin_queue();
        cast_party();
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) v->sprite_index = spr("spr_vrellr_dark");
        queue_first_part();
        if (con == 99) con = 2;
        customcon = 0;
    }
    // Works once for each time the queue writes 1: the screens open at that moment are dismissed
    // and the value moves on to 2. Screens opened later are not touched until the queue writes 1
    // again.
    if (screencon == 1) {
        eng::with<obj_queenscreen>([](obj_queenscreen& q) { q.dismiss = 1; });
        screencon = 2;
    }
    // The first stage needs the queue to be held at its custom wait, while the second goes by
    // customcon alone. The else keeps both from running on the same step when the first one
    // finishes.
    if (con == 2 && custom_wait() && customcon == 1) capture();
    else if (customcon == 2) capture();
    if (zunkaattackcon == 1)
        if (eng::Instance* z = inst(zu_actor); z && z->image_index == 1) snd_play(snd_find("snd_laz_c"));
    if (funcon == 1) {
        global.encounterno = 53;
        scr_encountersetup(53);
        funcon = 2;
    }
    wire_drop();
    // Brings the enemies back without starting a battle. With the camera at 620 they fall at x 900
    // and 1060 and stop at y 120 and 170, exactly where the Zapkids were set down earlier. If the
    // named enemy cannot be created, a plain marker takes its place and falls the same way.
    if (wirecon == 10) {
        global.encounterno = 53;
        scr_encountersetup(53);
        global.monsterstatus[0] = global.monsterstatus[1] = 0;
        const double vx = camerax();
        for (int s = 0; s < 2; ++s) {
            eng::Instance* e = ow::create_named("obj_zipcoil_enemy", vx + (s == 0 ? 280 : 440), s == 0 ? -280 : -160);
            if (!e) e = scr_dark_marker(vx + (s == 0 ? 280 : 440), s == 0 ? -280 : -160, spr("spr_zipcoil_idle"));
            e->gravity = 2;
            (s == 0 ? monster1 : monster2) = e->id;
        }
        wirecon = 11;
    }
    if (wirecon == 11) {
        const double stop[2] = {120, 170};
        double* landed[2] = {&landeda, &landedb};
        const double ids[2] = {monster1, monster2};
        // The two land at different times, so each has its own flag. Without the flag, the impact
        // sound would repeat on every step after the landing, since an enemy at rest still meets
        // the height test.
        for (int s = 0; s < 2; ++s) {
            eng::Instance* e = inst(ids[s]);
            if (!e || *landed[s] || e->y < stop[s]) continue;
            e->gravity = 0;
            e->set_vspeed(0);
            e->y = stop[s];
            *landed[s] = 1;
            if (s == 0) eng::instance_create<obj_shake>(0, 0);
            snd_play(snd_find("snd_impact"));
        }
    }
    if (wirecon == 15) {
        snd_play(snd_find("snd_spellcast"));
        // The effect and the sleeping picture are placed from the enemy's position, so the enemy
        // is destroyed last. An enemy that no longer exists is skipped and the other is still
        // replaced.
        for (double m : {monster1, monster2})
            if (eng::Instance* e = inst(m)) {
                eng::instance_create<obj_visualEffect_pacify>(e->x + 36, e->y + 4);
                obj_marker* s = scr_dark_marker(e->x, e->y - 42, spr("spr_zipcoil_spare"));
                s->image_speed = 0.25;
                e->instance_destroy();
            }
        wirecon = 16;
    }
    if (con == 2 && queue_done()) start_battle();
    if (con == 4) {
        eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
        eng::with<obj_marker>([](obj_marker& m) { m.instance_destroy(); });
        wait_then(5, 30);
    }
    // The absence of a battle controller is taken to mean the battle is over, so one must exist by
    // the time con reaches 6, some 55 steps after start_battle. The state is set to 8 before
    // after_battle is called, because that method starts a wait and sets con itself. In the other
    // order the wait's state would be overwritten.
    if (con == 6 && !eng::exists<obj_battlecontroller>()) {
        con = 8;
        after_battle();
    }
    if (con == 9.5) {
        con = 9.6;
        queue_second_part();
    }
    // Ends the scene: 51 is the same plot value from which create removes the scene on a later
    // visit. Control is given back before scr_tempsave, so the save is made with the scene already
    // finished. No test in step matches con 11, so the scene does not start again.
    if (con == 10 && queue_done()) {
        con = 11;
        hand_back(51);
        if (obj_mainchara* p = player()) p->cutscene = 0;
        scr_tempsave();
    }
}
