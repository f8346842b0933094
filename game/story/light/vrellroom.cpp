/*
 * Runs the bedroom as a sequence of stages numbered by con, which step() checks and alarm[4] moves
 * on. Below 100 it is the waking scene: lines in the dark, a white flash, the bedside cutscene,
 * then the player walking out of bed. From 100 to 149 it is the shortcut, which hands out items,
 * fades out and goes to another room. When global.plot is already above 0, create() just sets the
 * daytime pictures and leaves con at 0, where no stage matches.
 */
#include "game/story/light/vrellroom.h"

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_vrellroom) {}

namespace {

bool no_writer() { return !eng::exists<obj_writer>(); }

obj_writer* centred_writer(double rate, double shake) {
    auto* w = eng::instance_create<obj_writer>(100, 100);
    w->autocenter = 1;
    w->rate = rate;
    w->shake = shake;
    return w;
}

// The five lines spoken in the dark: the first waits for a press, the rest close by themselves.
void opening_line(double n) {
    // n runs from 0 to 4, so the default case is the fifth line.
    switch (eng::to_int(n)) {
        case 0: msgsetloc(0, "Are you awake yet?/%", "obj_vrellroom_slash_Step_0_gml_21_0"); break;
        case 1: msgsetloc(0, "You'll be late again.^9%%", "obj_vrellroom_slash_Step_0_gml_22_0"); break;
        case 2: msgsetloc(0, "The sun's been up for hours.^9%%", "obj_vrellroom_slash_Step_0_gml_23_0"); break;
        case 3: msgsetloc(0, "I'm opening the curtains.^9%%", "obj_vrellroom_slash_Step_0_gml_24_0"); break;
        default: msgsetloc(0, "Three...^5 two...^5 one...^9%%", "obj_vrellroom_slash_Step_0_gml_25_0"); break;
    }
}

}  // namespace

void obj_vrellroom::create() {
    con = 0;
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_vrellroom_bed");
    image_speed = 0;
    obj_marker* win = scr_marker(140, 40, eng::sprite_find("spr_vrellroom_window"));
    scr_depth(*win);
    wallwindow = win->id;
    show_border = false;
    scr_depth(*this);  // behind the black cover of the opening, sorted with the room after it
    // Already woken: both pictures switch to their second image and the scene is skipped, before
    // any of the darkness is built.
    if (global.plot > 0) {
        win->image_index = 1;
        image_index = 1;
        return;
    }
    global.msc = 0;
    scr_speaker("ylvane");
    obj_marker* black = scr_dark_marker(-10, -10, eng::sprite_find("spr_pxwhite"));
    black->image_xscale = black->image_yscale = 999;
    black->depth = 100;
    black->image_blend = eng::c_black;
    blackall = black->id;
    con = 1;
    // con 1 has no branch of its own; ten frames later the alarm makes it 2 and the scene starts.
    alarm[4] = 10;
    global.interact = interact::scene;
    global.facing = 3;
    // Vrell is still in the bed's picture until he gets up beside it.
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        p->x = x + 20;
        p->y = y + 20;
        p->visible = false;
    }
}

void obj_vrellroom::alarm_event(int n) {
    // Each timed stage parks con on a number without a branch and relies on this step of one to
    // reach the next. They all share alarm[4], so a new wait replaces one still running.
    if (n == 4) con += 1;
}

void obj_vrellroom::step() {
    // 150, the value shortcut() ends on, lands in opening() again, where nothing matches it.
    if (con >= 100 && con < 150) shortcut();
    else opening();
}

void obj_vrellroom::opening() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    auto wait = [&](double next, int frames) {
        con = next;
        alarm[4] = frames;
    };
    if (con == 2) {
        talkedtimes = 0;
        // Set to 1 for the lines in the dark unless tempflag chapterselect is set, and cleared
        // again at stage 8.
        global.flag[textlock] = global.tempflag[tempflags::chapterselect] == 0 ? 1 : 0;
        scr_speaker("ylvane");
        wait(3, 50);
    }
    if (con == 4 && no_writer()) {
        opening_line(talkedtimes);
        centred_writer(3, 0);
        talkedtimes += 1;
        // Lines one to four go to 5, which waits 15 frames and comes back to 4; the fifth leaves
        // for 6. The 15 frames count from the start of a line, and stage 4 also needs the last
        // writer gone, so the longer of the two sets the pace.
        con = talkedtimes >= 5 ? 6 : 5;
    }
    if (con == 5) wait(3, 15);
    if (con == 6 && no_writer()) {
        snd_free_all();
        auto* f = eng::instance_create<obj_fadeout>(0, 0);
        // 0.01 a frame over the 100 frames of the wait adds up to 1.
        f->fadespeed = 0.01;
        f->image_blend = eng::c_white;
        whitefade = f->id;
        msgsetloc(0, "AAAAAAAAAAAAAH!!^9%%", "obj_vrellroom_slash_Step_0_gml_40_0");
        centred_writer(8, 1);
        wait(7, 100);
    }
    if (con == 8 && no_writer()) {
        global.flag[textlock] = 0;
        if (auto* f = eng::get<eng::Instance>(int(whitefade))) f->instance_destroy();
        // Clears by type, not by the stored id, so every obj_marker goes, and the black cover with
        // them.
        eng::with<obj_marker>([](obj_marker& m) { m.instance_destroy(); });
        show_border = true;
        queue_bedside();
        con = 9;
    }
    // Holds while the cutscene made by queue_bedside() exists. Its last command, terminate, lets
    // con jump to 22, which is handled in this same step.
    if (con == 9 && !eng::exists<obj_cutscene_master>()) con = 22;
    if (con == 22) {
        ow::sound("snd_wing");
        image_index = 1;
        wait(23, 40);
    }
    if (con == 24 && p) {
        p->visible = true;
        p->fun = 1;
        p->sprite_index = eng::sprite_find("spr_vrelll");
        p->image_speed = 0.25;
        // Read once, so letting go of the button midway changes nothing. Both paces cover the same
        // ground: 4 pixels for 10 frames or 1 pixel for 40.
        const bool hurry = button2_h();
        p->set_hspeed(hurry ? -4 : -1);
        wait(25, hurry ? 10 : 40);
    }
    if (con == 26 && p) {
        global.facing = 3;
        p->image_index = 0;
        p->set_hspeed(0);
        p->image_speed = 0;
        p->fun = 0;
        wait(27, button2_h() ? 5 : 20);
    }
    if (con == 28 && p) {
        global.facing = 0;
        p->sprite_index = eng::sprite_find("spr_vrelld");
        p->image_speed = 0;
        p->fun = 0;
        scr_depth(*this);
        global.interact = interact::free;
        scr_tempsave();  // the checkpoint keeps the story as it was before waking
        if (global.plot < 1) global.plot = 1;
        con = 30;
    }
}

// Fills the whole queue in one call; the commands play out over the following frames, in the order
// given here.
void obj_vrellroom::queue_bedside() {
    scr_cutscene_make(*this);
    auto* y = eng::instance_create<obj_actor>(151, 207);
    scr_actor_setup(0, *y, "ylvane");
    y->sprite_index = eng::sprite_find("spr_ylvane_u");
    c_sel(0);
    // c_walk does not hold the queue, so each walk is followed by a wait about as long: 4 pixels
    // for 27.5 frames, 110 pixels, then a wait of 28.
    c_walk("u", 4, 27.5);
    c_wait(28.0);
    c_walk("r", 4, 12.5);
    c_wait(13.0);
    c_halt();
    c_sprite(eng::sprite_find("spr_ylvane_pose_1"));
    c_wait(30.0);
    c_speaker("ylvane");
    c_msgsetloc(0, "* Good morning, sleepyhead./%", "obj_vrellroom_slash_Step_0_gml_60_0");
    c_talk_wait();
    c_sprite(eng::sprite_find("spr_ylvane_pose_2"));
    c_soundplay(snd_find("snd_wing"));
    c_wait(60.0);
    c_sprite(eng::sprite_find("spr_ylvane_pose_3"));
    // This text ends in a slash without the percent sign because another message follows it; the
    // last one of each talk carries both.
    c_msgsetloc(0, "* You were talking in your sleep again./", "obj_vrellroom_slash_Step_0_gml_66_0");
    c_msgnextloc("* Something about a door in the dark.^1 Silly./%", "obj_vrellroom_slash_Step_0_gml_67_0");
    c_talk_wait();
    c_sprite(eng::sprite_find("spr_ylvane_pose_4"));
    c_msgsetloc(0, "* Breakfast is on the table.^1 Don't let it go cold./%", "obj_vrellroom_slash_Step_0_gml_70_0");
    c_talk_wait();
    c_sprite(eng::sprite_find("spr_ylvane_pose_5"));
    c_walk("l", 2, 25);
    c_wait(25.0);
    c_halt();
    c_sprite(eng::sprite_find("spr_ylvane_pose_6"));
    c_msgsetloc(0, "* And wear something warm!/%", "obj_vrellroom_slash_Step_0_gml_76_0");
    c_talk_wait();
    c_walk("d", 2, 75);
    c_wait(75.0);
    c_cmd("terminate");
}

// None of the waking stages lead to 100, so con has to be set to it to start this path. The three
// globals below are then written again on every step until con is 150.
void obj_vrellroom::shortcut() {
    global.tempflag[tempflags::sleptin] = 1;
    global.interact = interact::scene;
    global.facing = 1;
    if (con == 100 && no_box()) {
        // Each item is given only if it is missing, so a player who already has it does not get a
        // second.
        if (scr_keyitemcheck(8) == 0) scr_keyitemget(8);
        if (scr_litemcheck(5) == 0) scr_litemget(5);
        if (scr_litemcheck(9) == 0) scr_litemget(9);
        global.flag[headobject] = 2;
        global.flag[castle2fevent] = 1;
        mus_volume(global.currentsong[1], 0, 50);
        auto* f = eng::instance_create<obj_fadeout>(0, 0);
        // 0.02 a frame for 50 frames adds up to 1, the same 50 that the music's volume change is
        // given, so stage 102 stops the sound when both are through.
        f->fadespeed = 0.02;
        f->depth = 10000;
        fade = f->id;
        con = 101;
        alarm[4] = 50;
    }
    if (con == 102) {
        snd_free_all();
        con = 103;
        alarm[4] = 50;
    }
    if (con == 104) {
        global.typer = 5;
        global.fc = 0;
        msgsetloc(0, "* (You closed your eyes and let the day go on without you...)/%",
                  "obj_vrellroom_slash_Step_0_gml_110_0");
        eng::instance_create<obj_dialoguer>(0, 0);
        con = 105;
    }
    if (con == 105 && no_box()) {
        eng::instance_create<obj_persistentfadein>(0, 0);
        global.plot = 49;
        scr_become_dark();
        eng::world().goto_room(ow::room_index_by_name("room_dw_cyber_intro_1"));
        // Leaves the range that step() sends here, so the room change is asked for once.
        con = 150;
    }
}
