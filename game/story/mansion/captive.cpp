/*
 * Runs the scene in which Vrell is locked in a capsule, talks with Zunka through a tube, and is
 * let out by Hoxby. The stage number con drives it: step() sets up actors, has one of the queue_
 * methods line up cutscene commands, then polls until they have played before moving on. Between
 * cutscenes the player waits while timers trigger Hoxby's calls and Zunka's reminders. Queued
 * commands change things outside the queue by setting flags on the scene, which relays() turns
 * into changes on the monitor display and the capsule. Finishing raises global.plot to 100, and
 * that value keeps the scene from being set up again.
 */
#include "game/story/mansion/captive.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/screens.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/mansion/mansion_kit.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene17b) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene17b_hoxby_type) {}

namespace {

// Looked up on each call instead of being stored, so callers have to cope with a null result.
obj_ch2_scene17b_hoxby_type* display() { return eng::find<obj_ch2_scene17b_hoxby_type>(); }

// Gives the unscaled height, or 0 when the sprite can't be found. The props here are drawn at
// double size, so callers multiply by 2 themselves.
double sprite_h(const char* name) {
    const eng::Sprite* s = eng::sprite_info(spr(name));
    return s ? s->height : 0;
}

double sprite_w(const char* name) {
    const eng::Sprite* s = eng::sprite_info(spr(name));
    return s ? s->width : 0;
}

}  // namespace

void obj_ch2_scene17b::create() {
    con = -1;
    // The limit of 100 matches the value step() writes at the end of the rescue, so a finished
    // scene removes itself on re-entry. The return matters, because destroying the instance
    // doesn't leave this function and the props would still be made.
    if (!in_chapter() || global.plot >= 100) {
        instance_destroy();
        return;
    }
    scr_losechar();
    drop_followers();
    // The waiting stage relies on the player holding key item 8, so it is given here if absent.
    // The check avoids a second copy, and step() takes the item away once the rescue has played.
    if (scr_keyitemcheck(8) == 0) scr_keyitemget(8);
    make_props();
}

void obj_ch2_scene17b::make_props() {
    // A single sprite stretched 999 times and tinted black serves as the blackout. It starts just
    // outside the top left corner, and queue_greeting() fades its alpha from 1 to 0.
    blackall = mansion::still(-10, -10, "spr_pixel_white", 100);
    if (auto* b = inst(blackall)) {
        b->image_xscale = 999;
        b->image_yscale = 999;
        b->image_blend = eng::c_black;
    }
    // This is the wall that rescue removes. The thin one made at the end of this method is a
    // separate instance and is left standing when the capsule opens.
    cage_collider = mansion::wall(280, 168, 2, 3.5);
    cagetop = mansion::still(280, 168, "spr_cutscene_17b_capsule_top", 96830);
    // The tube exists twice, as this sign and as the actor from zunka_tube_actor(), at the same
    // spot with the same sprite. The sign stays hidden while the actor plays, so the two are never
    // shown over each other in the greeting.
    auto* tube = eng::instance_create<obj_npc_sign>(437, 150);
    tube->sprite_index = spr("spr_dw_mansion_room_vrell_talk_tube");
    tube->image_speed = 0;
    tube->visible = false;
    talktube = tube->id;
    queen_monitor_frame = mansion::still(142, 24, "spr_dw_mansion_monitor_frame", -1);
    auto* frame = inst(queen_monitor_frame);
    auto* q = eng::instance_create<obj_queenmonitor>(142 + 175, 24 + 60);
    // Larger depths draw further back, so the order from front to back is frame, Queen, then the
    // computer another 100 behind her. The depth is taken from the frame so that the order holds
    // whatever depth the frame ended up with.
    q->depth = (frame ? frame->depth : 0) + 100;
    queen_monitor = q->id;
    auto* computer = eng::instance_create<obj_npc_room>(130, 24);
    computer->sprite_index = spr("spr_dw_mansion_room_vrell_monitor");
    computer->depth = q->depth + 100;
    double h = sprite_h("spr_cutscene_17b_capsule_top");
    // The capsule is drawn at double scale, so its foot lies 2 * h below y 168, and the wall sits
    // 4 pixels above that. A lid sprite 50 high would put the wall at 168 + 100 - 4 = 264.
    cage_collider_bottom = mansion::wall(280 + 12, 168 + 2 * h - 4, 1.4, 0.1);
}

// Puts Zunka in actor slot 2, which is why the queues address her with c_sel(2). Walking animation
// is off, so her frames move only when a queue sets the image speed, which it does around her
// lines.
void obj_ch2_scene17b::zunka_tube_actor() {
    obj_actor* z = actor(2, 437, 150, "zunka", "spr_dw_mansion_room_vrell_talk_tube");
    z->image_index = 0;
    z->image_speed = 0;
    z->auto_walk = 0;
    zu = 2;
    zu_actor = z->id;
}

// The stages are separate ifs in ascending order, not an else chain, so one call can pass through
// several. The first call goes from -1 through 1 and 2 to 3, with the greeting already queued.
// Moving a block would add a step's delay or change which stages run together.
void obj_ch2_scene17b::step() {
    obj_mainchara* p = player();
    if (con == -1) {
        take_control(0);
        con = 1;
    }
    if (con == 1) {
        if (p) setxy(*p, 300, 226);
        cagebars = mansion::still(280, 168, "spr_cutscene_17b_capsule_bars", 96830);
        begin_queue();
        cast_party();
        if (auto* t = inst(talktube)) t->visible = false;
        zunka_tube_actor();
        con = 2;
    }
    if (con == 2) {
        queue_greeting();
        con = 3;
    }
    // Shared by the greeting and the reminders: both park con at 3 and come back to the waiting
    // stage once their queue has played.
    if (con == 3 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        con = 6;
    }
    if (con == 6) waiting();
    // A reminder waits for any open text box to close before it takes control. The Zunka actor is
    // not made here, since queue_reminder() animates the tube sign itself.
    if (con == 7 && no_box()) {
        take_control();
        begin_queue();
        cast_party();
        queue_reminder();
        con = 3;
    }
    // None of the stages above lead to 10, so the rescue starts only when con is set from outside
    // step(). Setting hoxbycon to -1 silences the calls for good, because waiting() restarts them
    // only from 0.
    if (con == 10) {
        take_control();
        hoxbycon = -1;
        begin_queue();
        cast_party();
        if (auto* t = inst(talktube)) t->visible = false;
        zunka_tube_actor();
        queue_rescue();
        con = 12;
    }
    // queue_rescue() doesn't end with the two closing commands that the other queues carry. They
    // are appended here, behind everything it lined up, and stage 50 then waits for the whole
    // queue.
    if (con == 12 && no_box()) {
        safe_delete(cage_collider);
        c_actortovrell();
        c_terminatekillactors();
        con = 50;
    }
    if (con == 50 && queue_done()) {
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
        scr_keyitemremove(8);
        // Taking the maximum keeps a plot value that is already past 100 from being set back.
        global.plot = std::max(global.plot, 100.0);
    }
    // These two run at every stage, since the calls have their own timers and the relay flags are
    // raised by commands in the middle of a queue.
    hoxby_calls();
    relays();
    // con is 0 only after the rescue, so leaving to the left counts only then, while reaching x
    // 360 ends the scene at any stage. The player is placed at x 300, between the two limits.
    if (p && ((con == 0 && p->x <= 260) || p->x >= 360)) instance_destroy();
}

// Time stands still while the field menu is open, and also during a reminder, because only stage 6
// calls this. Hoxby starts calling at 300 counts. Reminders fall at 450, 900 and 1350; later
// multiples still raise the counter but no longer change con.
void obj_ch2_scene17b::waiting() {
    if (global.interact != interact::field_menu) {
        hoxbytimer += 1;
        if (hoxbytimer >= 300 && hoxbycon == 0) hoxbycon = 1;
        if (std::fmod(hoxbytimer, 450) == 0) {
            reminder += 1;
            if (reminder <= 3) con = 7;
        }
    }
}

// Makes short bursts of Hoxby's voice while the player is free to move. Each burst plays the sound
// on six steps, from talkstart to talkstart + 5. The next one starts at a multiple of the new
// interval, not a full interval later: a burst from 90 to 95 that draws 150 is followed by one at
// 150, only 55 steps on.
void obj_ch2_scene17b::hoxby_calls() {
    if (hoxbycon != 1 || global.interact != interact::free) return;
    talktimer += 1;
    if (!hoxbytalking && std::fmod(talktimer, talkinterval) == 0) {
        hoxbytalking = true;
        talkstart = talktimer;
    }
    if (hoxbytalking) {
        snd_play_name("snd_txthox");
        if (talktimer >= talkstart + 5) {
            hoxbytalking = false;
            talkinterval = eng::choose(90, 150, 240);
        }
    }
}

// Passes requests from the queue on to other instances. The queue holds only this scene's id for
// these effects, so it sets a flag here. The first four are cleared as soon as they are seen, even
// if no display is found, so each request acts once.
void obj_ch2_scene17b::relays() {
    auto* d = display();
    if (hoxby_typing_start) {
        hoxby_typing_start = false;
        if (d) d->typing = true;
    }
    if (hoxby_typing_stop) {
        hoxby_typing_stop = false;
        if (d) d->typing = false;
    }
    if (monitor_on) {
        monitor_on = false;
        if (d) d->monitor_on = true;
    }
    if (overload) {
        overload = false;
        if (d) d->overload = true;
    }
    // Unlike the other flags, this one stays up over many steps, until the lid reaches frame 5.
    // The lid is then frozen on that frame and given upward gravity, so it flies off. With no lid
    // the request ends at once instead of staying raised.
    if (open_capsule) {
        auto* lid = inst(cagetop);
        auto* bars = inst(cagebars);
        if (lid) lid->image_speed = 0.25;
        if (bars) bars->image_speed = 0.25;
        if (!lid || lid->image_index >= 5) {
            if (lid) {
                lid->image_speed = 0;
                lid->image_index = 5;
                lid->gravity = 1;
                lid->gravity_direction = 90;
            }
            if (bars) bars->image_speed = 0;
            open_capsule = false;
        }
    }
}

// Only lines up commands; nothing here has played when it returns. Actor 0 is Vrell and 2 is Zunka
// in the tube, and each c_sel applies to the commands after it until the next one.
void obj_ch2_scene17b::queue_greeting() {
    c_msgside("top");
    c_sel(0);
    c_facing("d");
    c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 30);
    c_wait(90.0);
    c_var_instance(queen_monitor, "turnon", 1.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Welcome to your room,^1 Vrell./", "obj_ch2_scene17b_slash_Step_0_gml_1_0");
    c_msgnextloc("* I furnished it from your search history./", "obj_ch2_scene17b_slash_Step_0_gml_1_1");
    c_msgnextloc("* Everything you could ever want is here./", "obj_ch2_scene17b_slash_Step_0_gml_1_2");
    c_msgnextloc("* So you won't want to leave./", "obj_ch2_scene17b_slash_Step_0_gml_1_3");
    c_msgnextloc("* Be a dear and wait here./", "obj_ch2_scene17b_slash_Step_0_gml_1_4");
    c_msgnextloc("* Mommy has a world to take over./", "obj_ch2_scene17b_slash_Step_0_gml_1_5");
    c_msgnextloc("* Ta-ta!/%", "obj_ch2_scene17b_slash_Step_0_gml_1_6");
    c_talk_wait();
    c_var_instance(queen_monitor, "turnoff", 1.0);
    c_wait(60.0);
    c_sel(0);
    c_facing("r");
    c_sel(2);
    c_imagespeed(0.25);
    c_speaker("zunka");
    c_msgsetloc(0, "* Vrell!?^1 Can you hear me!?/", "obj_ch2_scene17b_slash_Step_0_gml_2_0");
    c_msgnextloc("* Huh.^1 The rooms can talk to each other./%", "obj_ch2_scene17b_slash_Step_0_gml_2_1");
    c_talk_wait();
    c_imagespeed(0);
    c_imageindex(0);
    c_var_instance(queen_monitor, "turnon", 1.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Of course they can.^1 I thought of everything./%", "obj_ch2_scene17b_slash_Step_0_gml_3_0");
    c_talk_wait();
    c_var_instance(queen_monitor, "turnoff", 1.0);
    c_sel(2);
    c_imagespeed(0.25);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* Shut up!/", "obj_ch2_scene17b_slash_Step_0_gml_4_0");
    c_msgnextloc("* We need a way out of here./", "obj_ch2_scene17b_slash_Step_0_gml_4_1");
    c_msgnextloc("* Akwen,^1 any ideas?/", "obj_ch2_scene17b_slash_Step_0_gml_4_2");
    c_msgnextloc("* ... Akwen?/", "obj_ch2_scene17b_slash_Step_0_gml_4_3");
    c_msgnextloc("* He's not here./%", "obj_ch2_scene17b_slash_Step_0_gml_4_4");
    c_talk_wait();
    c_imagespeed(0);
    c_imageindex(0);
    c_sel(0);
    c_facing("d");
    c_soundplay("snd_scream_distant");
    c_sel(2);
    c_emote("!", 60);
    c_sel(0);
    c_facing("r");
    c_wait(60.0);
    c_sel(2);
    c_imagespeed(0.25);
    c_speaker("zunka");
    c_msgsetloc(0, "* That scream...^1 that had to be Akwen!/", "obj_ch2_scene17b_slash_Step_0_gml_5_0");
    c_msgnextloc("* We have to get out of here!/", "obj_ch2_scene17b_slash_Step_0_gml_5_1");
    c_msgnextloc("* Vrell,^1 did you sneak anything in?/", "obj_ch2_scene17b_slash_Step_0_gml_5_2");
    c_msgnextloc("* Anything that could help?/%", "obj_ch2_scene17b_slash_Step_0_gml_5_3");
    c_talk_wait();
    c_imagespeed(0);
    c_imageindex(0);
    // The sign takes over the tube just before the actors are removed, so the tube doesn't vanish
    // when control goes back to the player.
    c_var_instance(talktube, "visible", true);
    c_actortovrell();
    c_terminatekillactors();
}

void obj_ch2_scene17b::queue_reminder() {
    c_msgside("top");
    c_var_instance(talktube, "visible", true);
    // No Zunka actor exists during a reminder, so the sign's own image speed makes her talk. It is
    // put back to 0 on frame 0 after the lines, or the tube would go on moving while she is
    // silent.
    c_var_instance(talktube, "image_speed", 0.25);
    c_sel(0);
    c_facing("r");
    c_speaker("zunka");
    // waiting() raises the counter before it asks for a reminder and stops asking after 3, so the
    // last branch is the third reminder.
    if (reminder == 1) {
        c_msgsetloc(0, "* Hey...^1 what's that noise?/", "obj_ch2_scene17b_slash_Step_0_gml_6_0");
        c_msgnextloc("* It's coming from your pocket./", "obj_ch2_scene17b_slash_Step_0_gml_6_1");
        c_msgnextloc("* Is your phone going off?/%", "obj_ch2_scene17b_slash_Step_0_gml_6_2");
    } else if (reminder == 2) {
        c_msgsetloc(0, "* Does your phone usually yell like that?/", "obj_ch2_scene17b_slash_Step_0_gml_7_0");
        c_msgnextloc("* Check your pocket,^1 Vrell./%", "obj_ch2_scene17b_slash_Step_0_gml_7_1");
    } else {
        c_msgsetloc(0, "* Just answer your phone already!/", "obj_ch2_scene17b_slash_Step_0_gml_8_0");
        c_msgnextloc("* It's with your KEYs,^1 isn't it?/%", "obj_ch2_scene17b_slash_Step_0_gml_8_1");
    }
    c_talk_wait();
    c_var_instance(talktube, "image_speed", 0.0);
    c_var_instance(talktube, "image_index", 0.0);
    c_actortovrell();
    c_terminatekillactors();
}

void obj_ch2_scene17b::queue_rescue() {
    // The scene's own id is kept for the c_var_instance commands below, which raise the flags that
    // relays() reads while the queue plays.
    const double me = id;
    auto* bars = inst(cagebars);
    obj_actor* h = actor(3, 319, 252, "hoxby", "spr_cutscene_06_hoxby_card");
    // Automatic depth is off so that Hoxby can be held 10 in front of the bars as he comes out. It
    // is turned back on after he has walked clear.
    h->auto_depth = 0;
    h->depth = (bars ? bars->depth : 96830) - 10;
    h->auto_walk = 0;
    h->image_speed = 0.5;
    c_msgside("top");
    c_sel(0);
    c_facing("d");
    c_wait(15.0);
    c_soundplay("snd_hoxby_out");
    c_sel(3);
    c_walk_wait("d", 2, 45);
    c_autodepth(1);
    c_sprite(spr("spr_hoxby_dt"));
    c_setxy(281, 307);
    c_autowalk(1);
    c_spin(2);
    c_wait(30.0);
    c_spin(0);
    c_facing("u");
    c_mus2("initloop", eng::Value("hoxby.ogg"), eng::Value(0.0));
    c_speaker("hoxby");
    c_msgsetloc(0, "* Hiya,^1 pals!^1 Hoxby's here!/", "obj_ch2_scene17b_slash_Step_0_gml_9_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Hoxby!?^1 Is that really you?^1 I thought you'd left us!/", "obj_ch2_scene17b_slash_Step_0_gml_9_1");
    c_facenext("hoxby", "0");
    c_msgnextloc("* Never!^1 I was just hibernating in Vrell's pocket!/", "obj_ch2_scene17b_slash_Step_0_gml_9_2");
    c_facenext("zunka", "K");
    c_msgnextloc("* You mean napping./%", "obj_ch2_scene17b_slash_Step_0_gml_9_3");
    c_talk_wait();
    c_sel(3);
    c_walkdirect(200, 253, 10);
    // The turn is delayed to 11, one past the 10 of the walk, so that it comes after he has
    // arrived.
    c_delayfacing(11, "r");
    c_wait(11.0);
    c_speaker("hoxby");
    c_msgsetloc(0, "* I saw EVERYTHING from in there!/", "obj_ch2_scene17b_slash_Step_0_gml_10_0");
    c_msgnextloc("* They put you in shock cages!/", "obj_ch2_scene17b_slash_Step_0_gml_10_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* Yeah,^1 we're trapped.^1 Did you see that coaster ride?/%", "obj_ch2_scene17b_slash_Step_0_gml_10_2");
    c_talk_wait();
    c_sel(3);
    c_facing("r");
    c_soundplay("snd_jump");
    c_jump(220, 239, 10, 10);
    c_wait(10.0);
    c_speaker("hoxby");
    c_msgsetloc(0, "* My first coaster ride!/", "obj_ch2_scene17b_slash_Step_0_gml_11_0");
    c_msgnextloc("* I love getting sick with friends!/%", "obj_ch2_scene17b_slash_Step_0_gml_11_1");
    c_sel(3);
    // The spin is queued before the command that shows the text, so he is already turning while
    // his lines are up. It goes on through Zunka's reaction, until the later c_spin(0).
    c_spin(2);
    c_talk_wait();
    c_sel(2);
    c_imagespeed(0.25);
    // Zunka's groan and gag through the tube at his joke.
    c_soundplay("snd_swallow");
    c_soundplay("snd_splat");
    c_wait(60.0);
    c_imagespeed(0);
    c_sel(3);
    c_spin(0);
    c_facing("d");
    c_wait(30.0);
    c_facing("r");
    c_speaker("zunka");
    c_msgsetloc(0, "* Hoxby,^1 can you get us out?/%", "obj_ch2_scene17b_slash_Step_0_gml_12_0");
    c_talk_wait();
    c_speaker("hoxby");
    c_msgsetloc(0, "* You bet!/", "obj_ch2_scene17b_slash_Step_0_gml_12_1");
    c_msgnextloc("* I'll set you free or my name isn't Hoxby!/%", "obj_ch2_scene17b_slash_Step_0_gml_12_2");
    c_talk_wait();
    c_sel(0);
    c_facing("u");
    c_sel(3);
    c_walk_wait("u", 10, 12);
    c_wait(5.0);
    c_var_instance(me, "monitor_on", true);
    c_soundplay("snd_monitor_on");
    c_wait(30.0);
    // Hoxby is now up by the monitor, so the text box moves to the bottom to leave it in view. It
    // returns to the top once he has walked down again.
    c_msgside("bottom");
    c_sel(3);
    c_facing("d");
    c_speaker("hoxby");
    c_msgsetloc(0, "* Uh.^1 I have no idea how to use this./%", "obj_ch2_scene17b_slash_Step_0_gml_13_0");
    c_talk_wait();
    c_facing("u");
    c_soundplay("snd_jump");
    c_jump(220, 79, 10, 10);
    c_wait(10.0);
    c_sprite(spr("spr_cutscene_17b_hoxby_keyboard"));
    c_msgsetloc(0, "* \"Request a new item for your room.\"^1 Ooh!/%", "obj_ch2_scene17b_slash_Step_0_gml_14_0");
    c_talk_wait();
    c_sel(3);
    c_autowalk(0);
    c_sprite(spr("spr_cutscene_17b_hoxby_typing"));
    c_imagespeed(0.25);
    // Walking, typing and text overlap here: c_walk and c_talk don't wait, unlike their _wait
    // forms. He covers 5 * 20 = 100 pixels while the display types, and the wait of 20 stops both
    // together. c_wait_talk then holds the queue until the box is closed, and the second item runs
    // the same way back.
    c_walk("r", 5, 20);
    c_var_instance(me, "hoxby_typing_start", true);
    c_msgsetloc(0, "* Item:^1 SHOVEL./%", "obj_ch2_scene17b_slash_Step_0_gml_15_0");
    c_talk();
    c_wait(20.0);
    c_var_instance(me, "hoxby_typing_stop", true);
    c_wait_talk();
    c_walk("l", 5, 20);
    c_var_instance(me, "hoxby_typing_start", true);
    c_msgsetloc(0, "* Quantity:^1 999./%", "obj_ch2_scene17b_slash_Step_0_gml_16_0");
    c_talk();
    c_wait(20.0);
    c_var_instance(me, "hoxby_typing_stop", true);
    c_wait_talk();
    c_soundplay("snd_jump");
    c_jump(220, 143, 10, 10);
    c_wait(10.0);
    c_sprite(spr("spr_hoxby_dt"));
    c_autowalk(1);
    c_soundplay("snd_error");
    c_var_instance(me, "overload", true);
    c_wait(15.0);
    // The wait of 20 below fits the lid's opening: at 0.25 frames a step, five frames take 20
    // steps, so the impact sound and the shake come as it flies off.
    c_var_instance(me, "open_capsule", true);
    c_soundplay("snd_monitor_on");
    c_wait(20.0);
    c_soundplay("snd_impact");
    c_shake();
    c_wait(30.0);
    c_sel(0);
    c_facing("d");
    c_sel(3);
    c_facing("d");
    c_speaker("hoxby");
    c_msgsetloc(0, "* It worked!/%", "obj_ch2_scene17b_slash_Step_0_gml_17_0");
    c_talk_wait();
    c_sel(3);
    c_walkdirect_wait(198, 285, 15);
    c_walkdirect_wait(282, 284, 10);
    c_facing("u");
    c_msgside("top");
    c_speaker("hoxby");
    c_msgsetloc(0, "* C'mon,^1 Vrell!^1 Let's go get Zunka!/%", "obj_ch2_scene17b_slash_Step_0_gml_18_0");
    c_talk_wait();
    // The fade takes 30 and the walk after it 40, so the music is already silent when it is freed.
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    c_sel(3);
    c_spin(2);
    c_walk_wait("d", 6, 40);
    c_mus("free_all");
    c_var_instance(talktube, "visible", true);
}

// ---- What Hoxby types ----

obj_ch2_scene17b_hoxby_type::obj_ch2_scene17b_hoxby_type() { depth = 98600; }

void obj_ch2_scene17b_hoxby_type::create() {
    // Replaces whatever y the instance was placed with, so the typed row lines up with the fixed
    // monitor position used in draw().
    y = 80;
    y_pos = y;
}

// Adds a letter each type_time steps while typing is on. The count is not cleared between the two
// items, so the second carries on the same row.
void obj_ch2_scene17b_hoxby_type::step() {
    if (!typing) return;
    type_timer += 1;
    if (type_timer >= type_time) {
        type_timer = 0;
        l_amount += 1;
    }
}

void obj_ch2_scene17b_hoxby_type::draw() {
    // A larger depth than the capsule's 96830 keeps the screen behind it.
    depth = 98600;
    if (!monitor_on) return;
    double w = sprite_w("spr_queenmonitor_bg"), h = sprite_h("spr_queenmonitor_bg");
    eng::draw_set_colour(overload ? eng::make_color_rgb(255, 0, 0) : eng::make_color_rgb(60, 120, 190));
    eng::draw_rectangle(145, 34, 145 + 2 * w, 34 + 2 * h, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_sprite_ext(spr("spr_dw_mansion_monitor_frame"), 0, 142, 24, 2, 2, 0, eng::c_white, 1);
    fade += 0.1;
    // The value swings from 0 to 2 and is cut off at 1. With fade rising by 0.1 a full blink takes
    // 20 draws, of which about half, from fade 0.5 to 1.5, are fully opaque.
    double blink = std::min(1.0, 1 - std::cos(M_PI * fade));
    if (!overload) {
        double lw = sprite_w("spr_cutscene_17b_hoxby_letter"), lh = sprite_h("spr_cutscene_17b_hoxby_letter");
        for (int i = 0; i < int(l_amount); ++i)
            eng::draw_sprite_ext(spr("spr_cutscene_17b_hoxby_letter"), 0, x + x_start_pos + i * 2 * lw, y_pos, 2, 2, 0,
                                 eng::c_white, 1);
        double cx = x_start_pos + l_amount * 2 * lw;
        eng::draw_set_alpha(blink);
        eng::draw_rectangle(cx, 79, cx + 2 * lw, 79 + 2 * lh, false);
        eng::draw_set_alpha(1);
    } else {
        eng::draw_set_font(scr_trel_get_font("mainbig"));
        eng::draw_set_halign(eng::fa_center);
        eng::draw_set_alpha(blink);
        // The warning is centred on the camera, unlike the monitor, which uses fixed room
        // positions.
        eng::draw_text(camerax() + camerawidth() / 2, cameray() + 70,
                       stringsetloc("QUANTITY OVERLOAD", "obj_ch2_scene17b_hoxby_type_slash_Draw_0_gml_1_0"));
        // Alpha and alignment are shared drawing state, so they are put back here, or whatever is
        // drawn next would blink and be centred too.
        eng::draw_set_alpha(1);
        eng::draw_set_halign(eng::fa_left);
    }
}
