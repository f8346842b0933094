/*
 * Plays the dining room scene once and leaves a pushable Hoxby behind. create picks between a
 * finished room and an armed trigger by global.plot. Once the player passes the object's x,
 * trigger rebuilds the party and sets out the actors, and queue_scene then fills the command queue
 * in a single call. step watches con: -1 is armed, 3 adds the closing commands, and 4 waits for
 * the queue to drain before it frees the player and swaps the stone marker for the real statue.
 * The queue refers to actors by slot and to markers by id, so trigger has to run before
 * queue_scene.
 */
#include "game/story/mansion/stone.h"

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/mansion/mansion_kit.h"
#include "game/story/mansion/statue.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene20) { story_scene::fields(f); }

namespace {
// Hoxby's actor and the stone marker share this spot so that one can fade in exactly over the
// other. It is also the fallback place for the statue if the marker is gone when the scene ends.
constexpr double stone_x = 1606, stone_y = 236;
// Entry i belongs to the butler in actor slot 4 + i, so the five rows fill slots 4 to 8. A sixth
// row would run into slot 9, which is Hoxby's, and the loops over 5 would have to change as well.
const double butler_spots[5][2] = {{1788, 188}, {1880, 188}, {1733, 150}, {1812, 150}, {1890, 150}};
}  // namespace

// ---- The scene ----

void obj_ch2_scene20::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    // A plot of 120 or more means the scene has been played. con becomes 0, which no branch of
    // step answers to, so the object stays in the room but does nothing. The statue is put back
    // only while its flag is still 0.
    if (global.plot >= 120) {
        con = 0;
        if (flag(velflags::hoxby_statue) == 0) eng::instance_create<obj_pushable_hoxby>(1605, 231);
        return;
    }
    // -1 is the armed state that step looks for. The party is reduced here because Zunka is shown
    // by a still marker until the scene begins.
    con = -1;
    scr_losechar();
    drop_followers();
    zunka_marker = mansion::still(1184, 231, "spr_cutscene_18_zunka_hoxby_carry_walk_left", -1);
}

// Sets the stage in one go: control is taken, the party is rebuilt with characters 2 and 3, and
// the actors get their slots. Slots 0 to 2 are the party, 3 is Ulwick, 4 to 8 are the butlers and
// 9 is Hoxby. queue_scene relies on these numbers throughout.
void obj_ch2_scene20::trigger() {
    con = 1;
    take_control(1);
    scr_losechar();
    scr_getchar(2);
    scr_getchar(3);
    drop_followers();
    // The followers are made now but kept invisible, because actors play their parts until the
    // scene closes. The old followers are dropped first so that these two take places 0 and 1.
    if (auto* z = scr_makecaterpillar(1750, 240, 2, 0)) z->visible = false;
    if (auto* a = scr_makecaterpillar(1750, 240, 3, 1)) a->visible = false;
    begin_queue();
    cast_party();
    c_sel(0);
    c_facing("r");
    // Zunka's actor takes the marker's place and sprite, so the change from one to the other does
    // not show. If the marker is missing, the same coordinates that create used stand in for it.
    auto* zm = inst(zunka_marker);
    c_sel(1);
    c_setxy(zm ? zm->x : 1184, zm ? zm->y : 231);
    c_sprite(spr("spr_cutscene_18_zunka_hoxby_carry_walk_left"));
    c_autowalk(0);
    c_halt();
    c_sel(2);
    c_sprite(spr("spr_cutscene_20_akwen_butler"));
    c_autowalk(0);
    c_halt();
    // Ulwick waits far from the action at x 340. The queue moves him to x 1250 just before he
    // walks in.
    obj_actor* u = actor(3, 340, 180, "ulwick", "spr_ulwick_walk_down_dw");
    ul = 3;
    ul_actor = u->id;
    for (int i = 0; i < 5; ++i) {
        actor(4 + i, butler_spots[i][0], butler_spots[i][1], "butler", "spr_npc_butler");
        c_sel(4 + i);
        c_halt();
    }
    // Hoxby's actor has a fixed depth instead of an automatic one and stays hidden until the stone
    // step shows him.
    obj_actor* h = actor(9, stone_x, stone_y, "hoxby", "spr_cutscene_20_hoxby_desaturated");
    h->auto_depth = 0;
    h->depth = 98000;
    h->visible = false;
    hx = 9;
    hx_actor = h->id;
    // The marker starts fully transparent rather than invisible, since the queue brings it in by
    // raising image_alpha from 0 to 1.
    stone_marker = mansion::still(stone_x, stone_y, "spr_cutscene_20_hoxby_stone", -1);
    if (auto* s = inst(stone_marker)) s->image_alpha = 0;
}

void obj_ch2_scene20::step() {
    obj_mainchara* p = player();
    // Fires once: trigger moves con off -1 at once, and it is 2 by the end of this block. The
    // player must be strictly to the right of this object's x.
    if (con == -1 && p && p->x > x) {
        trigger();
        con = 2;
        alarm[0] = 30;
        queue_scene();
    }
    // These closing commands go through the queue like the rest of the scene, which is why con 4
    // waits for queue_done instead of ending here.
    if (con == 3 && no_box()) {
        c_pannable(0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        con = 4;
    }
    if (con == 4 && queue_done()) {
        con = 0;
        // Gives back the control that trigger took. Without it the player would stay locked after
        // the object is destroyed.
        global.interact = interact::free;
        global.facing = 0;
        // The maximum keeps the plot from moving backwards: 100 becomes 120, while 130 stays 130.
        global.plot = std::max(global.plot, 120.0);
        // The marker's position has to be read before the marker is deleted below. The statue then
        // appears where the stone was standing, and with the plot now at 120 create will handle
        // later visits.
        auto* s = inst(stone_marker);
        eng::instance_create<obj_pushable_hoxby>(s ? s->x : stone_x, s ? s->y : stone_y);
        safe_delete(stone_marker);
        safe_delete(zunka_marker);
        instance_destroy();
        return;
    }
    // The marker has no code here to sort itself, so its depth is refreshed on every step while it
    // exists.
    if (auto* s = inst(stone_marker)) scr_depth(*s);
}

// Nothing plays during this call; it only lines up commands that run over the following frames.
// c_sel picks the actor that the next commands act on, so a command placed before the wrong c_sel
// moves somebody else. Inside a conversation c_msgsetloc starts the batch and c_msgnextloc adds to
// it. The last line of a batch ends in "/%", the others in "/".
void obj_ch2_scene20::queue_scene() {
    c_msgside("top");
    // 1. The scream.
    c_soundplay("snd_scream_distant");
    c_sel(1);
    c_emote("!", 30);
    // Until this point the marker and Zunka's actor overlap. The marker must go before the actor
    // walks, or a second Zunka would be left standing in the hall.
    c_var_instance(zunka_marker, "visible", false);
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EZ* That scream...^1 AKWEN!?/%", "obj_ch2_scene20_slash_Step_0_gml_1_0");
    c_talk_wait();
    // 2. Into the dining room.
    c_sel(0);
    c_walkdirect(1440, 247, 35);
    c_sel(1);
    c_imagespeed(0.25);
    c_walkdirect(1490, 221, 35);
    // The music fades to 0 over 30 frames here and is brought back to 1 in the last step of the
    // scene.
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    // Panning has to be allowed before the camera is moved; step turns it off again at the end.
    // This first pan covers 18 x 30 = 540 pixels to the right.
    c_pannable(1);
    c_panspeed(18, 0, 30);
    c_wait(31.0);
    c_sel(1);
    c_halt();
    // 3. Akwen the butler.
    c_speaker("akwen");
    c_msgsetloc(0, "* You don't have to scream just because you like my outfit./%", "obj_ch2_scene20_slash_Step_0_gml_2_0");
    c_talk_wait();
    // 4. The butlers scatter.
    c_soundplay("snd_startle");
    c_sel(2);
    // Akwen's depth is pinned while the butlers scatter. The greeting turns automatic depth back
    // on.
    c_autodepth(0);
    c_depth(5000);
    for (int i = 0; i < 5; ++i) {
        c_sel(4 + i);
        c_sprite(spr("spr_npc_butler_startled"));
        // The startled butlers are raised by 18 pixels. The next loop adds the same 18 back before
        // they run, so a change to one offset needs the same change to the other.
        c_addxy(0, -18);
        c_shakeobj();
    }
    c_wait(30.0);
    c_panspeed(-4, 0, 20);
    for (int i = 0; i < 5; ++i) {
        c_sel(4 + i);
        c_flip("x");
        c_autowalk(0);
        c_sprite(spr("spr_npc_butler_walk"));
        c_imagespeed(0.25);
        c_addxy(0, 18);
        // Each butler covers 8 x 60 = 480 pixels. No wait follows for the full 60 frames, so they
        // are still running when Akwen starts to speak.
        c_walk("r", 8, 60);
    }
    c_wait(15.0);
    // 5. The greeting.
    c_sel(2);
    c_autodepth(1);
    c_walk("l", 8, 5);
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* Vrell!^1 Zunka!^1 You're all right!/", "obj_ch2_scene20_slash_Step_0_gml_3_0");
    c_facenext("zunka", "K");
    c_msgnextloc("* Akwen!?^1 What are you DOING?/", "obj_ch2_scene20_slash_Step_0_gml_3_1");
    c_facenext("akwen", "1");
    c_msgnextloc("* The Queen didn't have a room for me./", "obj_ch2_scene20_slash_Step_0_gml_3_2");
    c_msgnextloc("* So she made me one of her butlers./%", "obj_ch2_scene20_slash_Step_0_gml_3_3");
    c_talk_wait();
    // 6. Heal him.
    c_sel(1);
    c_walk("r", 12, 8);
    c_sprite(spr("spr_cutscene_20_zunka_offer"));
    c_animate(0, 3, 0.2);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EZ* Akwen,^1 please!^1 You have to heal Hoxby!/", "obj_ch2_scene20_slash_Step_0_gml_4_0");
    c_facenext("akwen", "Z");
    c_msgnextloc("* Hoxby!?/", "obj_ch2_scene20_slash_Step_0_gml_4_1");
    c_facenext("hoxby", "0");
    c_msgnextloc("* S-so...^1 cold.../%", "obj_ch2_scene20_slash_Step_0_gml_4_2");
    c_talk_wait();
    // 7. He cannot.
    c_sel(2);
    c_walk("l", 3, 9);
    c_wait(60.0);
    c_speaker("akwen");
    c_msgsetloc(0, "\\E1* This...^1 this isn't something I can heal./", "obj_ch2_scene20_slash_Step_0_gml_5_0");
    c_facenext("zunka", "K");
    c_msgnextloc("* What do you mean!?/", "obj_ch2_scene20_slash_Step_0_gml_5_1");
    c_facenext("akwen", "1");
    c_msgnextloc("* Hoxby is.../%", "obj_ch2_scene20_slash_Step_0_gml_5_2");
    c_talk_wait();
    // 8. The stone.
    c_sel(2);
    c_walk("r", 4, 5);
    c_sel(9);
    c_setxy(stone_x, stone_y);
    c_visible(1);
    c_sel(1);
    c_specialsprite(4);
    c_walk("l", 5, 8);
    c_sel(9);
    c_sprite(spr("spr_cutscene_20_hoxby_reach"));
    // The stone fades in over 15 frames while Hoxby's actor is still visible underneath. The two
    // waits of 10 add up to 20, so the stone is opaque before the actor is hidden. Shorter waits
    // would leave a gap where he looks half transparent.
    c_var_lerp_instance(stone_marker, "image_alpha", 0.0, 1, 15);
    c_wait(10.0);
    c_soundplay("snd_freeze");
    c_wait(10.0);
    c_sel(1);
    c_specialsprite(4);
    c_sel(9);
    c_visible(0);
    c_wait(60.0);
    // 9. Zunka rushes to him.
    c_sel(1);
    c_facing("zunkaunhappy");
    // Zunka's depth is fixed at 95000, against 98000 for Hoxby's actor, and stays so until
    // automatic depth returns after the deal is agreed.
    c_autodepth(0);
    c_depth(95000);
    c_walkdirect_wait(1572, 216, 6);
    c_sprite(spr("spr_cutscene_20_zunka_clutch"));
    c_imagespeed(0.25);
    // The marker is hidden, not deleted, while the clutch sprite is up. It is shown again when
    // Zunka turns left, and step still needs its position at the end.
    c_var_instance(stone_marker, "visible", false);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EZ* HOXBY!/%", "obj_ch2_scene20_slash_Step_0_gml_6_0");
    c_talk_wait();
    // 10. Worlds.
    c_speaker("akwen");
    c_msgsetloc(0, "\\E1* Every dark fountain makes a world of its own./", "obj_ch2_scene20_slash_Step_0_gml_7_0");
    c_msgnextloc("* And the Shadeborn of a world are a reflection of it./", "obj_ch2_scene20_slash_Step_0_gml_7_1");
    c_msgnextloc("* Hoxby came from our world's fountain./", "obj_ch2_scene20_slash_Step_0_gml_7_2");
    c_msgnextloc("* He may not be able to live in this one./%", "obj_ch2_scene20_slash_Step_0_gml_7_3");
    c_talk_wait();
    // 11. What can be done.
    c_speaker("zunka");
    c_msgsetloc(0, "* Can we help him?/", "obj_ch2_scene20_slash_Step_0_gml_8_0");
    c_facenext("akwen", "2");
    c_msgnextloc("* Yes.^1 The great fountain of castle town is pure darkness./", "obj_ch2_scene20_slash_Step_0_gml_8_1");
    c_msgnextloc("* Any Shadeborn can live there.^1 If we bring him back,^1 he'll be well./", "obj_ch2_scene20_slash_Step_0_gml_8_2");
    c_facenext("zunka", "1");
    c_msgnextloc("* Then we have to get out of this mansion./", "obj_ch2_scene20_slash_Step_0_gml_8_3");
    c_facenext("akwen", "1");
    c_msgnextloc("* Right./", "obj_ch2_scene20_slash_Step_0_gml_8_4");
    c_facenext("zunka", "1");
    c_msgnextloc("* Hang in there,^1 Hoxby.^1 We'll come back for you./%", "obj_ch2_scene20_slash_Step_0_gml_8_5");
    c_talk_wait();
    c_wait(30.0);
    // 12. A voice.
    c_sel(1);
    c_facing("l");
    c_emote("!", 30);
    c_autowalk(1);
    c_var_instance(stone_marker, "visible", true);
    c_sel(2);
    c_emote("!", 30);
    c_speaker("ulwick");
    c_fefc(0, 0);
    c_msgsetloc(0, "* If we defeat the Queen...^1 can we save your friend?/%", "obj_ch2_scene20_slash_Step_0_gml_9_0");
    c_talk_wait();
    // 13. Ulwick.
    c_sel(0);
    c_facing("l");
    c_sel(1);
    c_facing("l");
    c_sel(3);
    c_facing("ulwickunhappy");
    // Ulwick is moved from his waiting place first, so the walk that follows is only 48 pixels
    // long, from 1250 to 1298.
    c_setxy(1250, 230);
    c_walkdirect(1298, 230, 15);
    c_panspeed(-8, 0, 10);
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "* ... yes./", "obj_ch2_scene20_slash_Step_0_gml_10_0");
    c_facenext("ulwick", "0");
    c_msgnextloc("* With me gone^1, the Queen can make Ivrana do anything she likes./", "obj_ch2_scene20_slash_Step_0_gml_10_1");
    c_msgnextloc("* She might even turn her face into a robot's!/%", "obj_ch2_scene20_slash_Step_0_gml_10_2");
    // c_talk does not hold the queue, so the commands after it can change his pose between boxes.
    // c_wait_talk then holds it until the conversation is over. The box numbers depend on this
    // batch, so adding or removing a line means adjusting them.
    c_talk();
    // He looks down as he speaks, then sinks into himself at the thought of the robot.
    c_wait_box(2);
    c_sel(3);
    c_facing("d");
    c_wait_box(3);
    c_sel(3);
    c_autowalk(0);
    c_sprite(spr("spr_ulwick_downcast_dw"));
    c_wait_talk();
    // 14. The plan.
    c_sel(3);
    c_walkdirect(1505, 230, 40);
    c_panspeed(4, 0, 15);
    c_wait(20.0);
    c_sel(0);
    c_facing("r");
    c_wait(20.0);
    c_sel(3);
    c_autowalk(0);
    c_sprite(spr("spr_ulwick_downcast_dw"));
    c_speaker("ulwick");
    c_msgsetloc(0, "* Zunka,^1 help me save her.^1 I can't do it alone./", "obj_ch2_scene20_slash_Step_0_gml_11_0");
    c_msgnextloc("* On the Queen's tour I saw a secret shortcut on the third floor./", "obj_ch2_scene20_slash_Step_0_gml_11_1");
    c_msgnextloc("* While Vrell distracts the Queen,^1 you take the shortcut to Ivrana./", "obj_ch2_scene20_slash_Step_0_gml_11_2");
    c_msgnextloc("* Bring her to me on the roof,^1 and I'll hide her somewhere safe./", "obj_ch2_scene20_slash_Step_0_gml_11_3");
    c_msgnextloc("* Then,^1 together,^1 we defeat the Queen./%", "obj_ch2_scene20_slash_Step_0_gml_11_4");
    c_talk();
    // He perks up as the plan takes shape; Zunka looks away to think it over.
    c_wait_box(1);
    c_sel(3);
    c_sprite(spr("spr_ulwick_gesture_dw"));
    c_imagespeed(0.25);
    c_sel(1);
    c_facing("d");
    c_wait_box(2);
    c_sel(3);
    c_facing("ulwick");
    c_facing("d");
    c_imagespeed(0);
    c_wait_box(3);
    c_sel(3);
    c_sprite(spr("spr_ulwick_gesture_dw"));
    c_imagespeed(0.25);
    c_wait_box(4);
    c_sel(3);
    c_autowalk(1);
    c_facing("ulwick");
    c_facing("l");
    c_sel(1);
    c_facing("l");
    c_wait_talk();
    // 15. Agreed.
    c_sel(1);
    c_facing("u");
    c_speaker("zunka");
    c_msgsetloc(0, "* .../", "obj_ch2_scene20_slash_Step_0_gml_12_0");
    c_msgnextloc("* ... okay.^1 Deal./%", "obj_ch2_scene20_slash_Step_0_gml_12_1");
    c_talk_wait();
    c_sel(1);
    c_facing("l");
    c_autodepth(1);
    c_sel(3);
    c_facing("r");
    c_halt();
    c_speaker("ulwick");
    c_msgsetloc(0, "* Splendid!/%", "obj_ch2_scene20_slash_Step_0_gml_13_0");
    c_talk_wait();
    c_sel(3);
    c_walk("d", 6, 5);
    // The delay of 5 equals the length of the walk down, so the two walks follow each other
    // without overlapping: 30 pixels down, then 12 x 25 = 300 to the right.
    c_delaywalk(5, "r", 12, 25);
    c_delayfacing(51, "l");
    c_wait(15.0);
    c_sel(0);
    c_facing("r");
    c_sel(2);
    c_sprite(spr("spr_cutscene_20_akwen_butler"));
    c_sel(1);
    c_facing("r");
    c_wait(30.0);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Until the roof,^1 then!/%", "obj_ch2_scene20_slash_Step_0_gml_14_0");
    c_talk_wait();
    // 16. Off he goes.
    c_sel(3);
    c_walk("r", 10, 30);
    // The earlier pans add up to 540 - 80 - 80 + 60 = 440 pixels to the right. This one aims at
    // Vrell's actor instead of adding another offset, so the sum need not be undone by hand.
    c_panobj(vr_actor, 30);
    c_wait(15.0);
    c_sel(1);
    c_facing("l");
    c_sel(2);
    c_sprite(spr("spr_cutscene_20_akwen_butler_bow"));
    c_wait(15.0);
    c_speaker("zunka");
    c_msgsetloc(0, "* Let's go,^1 everyone./%", "obj_ch2_scene20_slash_Step_0_gml_15_0");
    c_talk_wait();
    c_sel(1);
    c_walkdirect(1360, 230, 25);
    // The walk takes 25 frames and the turn comes on the 26th, so Zunka is not turned around while
    // still moving.
    c_delayfacing(26, "r");
    c_sel(2);
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walkdirect(1290, 242, 25);
    c_wait(26.0);
    c_sel(2);
    c_halt();
    c_sprite(spr("spr_cutscene_20_akwen_butler"));
    c_wait(34.0);
    // 17. The outfit.
    c_sel(1);
    c_facing("l");
    c_speaker("zunka");
    c_msgsetloc(0, "* Akwen.^1 Take that outfit off./", "obj_ch2_scene20_slash_Step_0_gml_16_0");
    c_facenext("akwen", "1");
    c_msgnextloc("* Sorry./%", "obj_ch2_scene20_slash_Step_0_gml_16_1");
    c_talk_wait();
    c_wait(16.0);
    // 18. The spin.
    c_soundplay("snd_spin");
    c_sel(2);
    c_addxy(0, -5);
    // Slots 0 to 2 are the party, so one loop starts all three spinning. Each is stopped
    // separately below, because each gets its own pose and offset.
    for (int i = 0; i < 3; ++i) {
        c_sel(i);
        c_spin(2);
    }
    c_wait(16.0);
    c_soundplay("snd_spin_stop");
    c_sel(0);
    c_spin(0);
    c_sprite(spr("spr_cutscene_20_vrell_pose"));
    c_addxy(-2, -2);
    c_sel(1);
    c_spin(0);
    c_sprite(spr("spr_cutscene_20_zunka_pose"));
    c_addxy(2, 2);
    c_sel(2);
    c_spin(0);
    c_sprite(spr("spr_cutscene_20_akwen_pose"));
    c_addxy(-10, 0);
    c_mus2("volume", eng::Value(1.0), eng::Value(15.0));
    c_wait(15.0);
}
