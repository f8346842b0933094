/*
 * Runs the defeat sequence as a numbered state machine in EVENT. Timed waits are made with alarm
 * 4, which adds one to EVENT; other waits end when no text writer is left or when DEVICE_CHOICE
 * puts an answer in global.choice. Continuing goes through states 6 to 11, with a white fade and a
 * reload, while giving up goes through 26 to 28, with a closing text and a song that end the game.
 * The fade level itself advances in draw().
 */
#include "game/frontend/device_failure.h"

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_basic.h"
#include "game/core/caption.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/frontend.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(DEVICE_FAILURE) {}
VEL_REGISTER(obj_gameoverbg) {}

namespace {
std::string key(int n) { return "DEVICE_FAILURE_slash_Step_0_line_" + std::to_string(n) + "_0"; }

// A writer made here always types at the front-end's own scale, whichever world the battle
// was lost in.
obj_writer* writer(double x, double y) {
    auto* w = eng::instance_create<obj_writer>(x, y);
    w->f = 1;
    return w;
}
}  // namespace

void obj_gameoverbg::create() {
    sprite_index = eng::sprite_find("spr_gameoverbg");
    image_alpha = 0;
    image_speed = 0;
}

void obj_gameoverbg::step() {
    if (image_alpha < 1) image_alpha += 0.02;
}

// Resets the state machine and puts up the backdrop. The caption and the flags are set here,
// before the first step runs.
void DEVICE_FAILURE::create() {
    EVENT = 0;
    text_timer = 30;
    FADEFACTOR = FADEUP = WHITEFADE = 0;
    DARK_WAIT = 0;
    restart = false;
    restart_timer = 0;
    // These are the buttons end_wait() scans on a console; being listed here is not enough, as it
    // also compares each with the configured ones.
    gamepad_controls = {
        eng::gp_face1,     eng::gp_face2,     eng::gp_face3,      eng::gp_face4,
        eng::gp_shoulderl, eng::gp_shoulderr, eng::gp_shoulderlb, eng::gp_shoulderrb,
        eng::gp_select,    eng::gp_start,     eng::gp_stickl,     eng::gp_stickl + 1,
        eng::gp_padl - 2,  eng::gp_padl - 1,  eng::gp_padl,       eng::gp_padl + 1};
    global.flag[textlock] = 1;
    global.flag[writercue] = 0;
    global.typer = 667;
    scr_windowcaption(stringsetloc("THE DEATH", key(1)));
    auto* bg = eng::instance_create<obj_gameoverbg>(0, 20);
    scr_depth(*bg);
    if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(0, 13);
    // Over the picture and every text, so the white fade covers them.
    depth = -20000;
}

void DEVICE_FAILURE::alarm_event(int n) {
    // Moves a timed state on by one: 3 to 4, 7 to 8 and 9 to 10. A new timed state therefore needs
    // its successor to be the next number.
    if (n == 4) EVENT += 1;
}

// Picks one of two companions at random, but the one who is present speaks if the other is
// missing. With neither, no writer is made and speaker stays at -1, so step() finds no text to
// wait for and goes on to the choice once the alarm has run.
void DEVICE_FAILURE::encourage() {
    double pick = eng::random(1) < 0.5 ? 0 : 1;
    const bool zunka = scr_havechar(2) != 0, akwen = scr_havechar(3) != 0;
    if (!zunka)
        pick = 1;
    else if (!akwen)
        pick = 0;
    if (!zunka && !akwen) return;
    speaker = pick;
    scr_speaker("no_name");
    if (pick == 0) {
        msgsetloc(0, "Vrell...^1 hey,^1 &get up!/", key(10));
        msgnextloc("We're not done&yet!^1 Come on!/%", key(11));
        global.typer = 61;
    } else {
        msgsetloc(0, "Vrell...^1 please,^1 &don't give up.../", key(12));
        msgnextloc("Stand up...^1 &We need you!/%", key(13));
        global.typer = 60;
    }
    global.fc = 0;
    W = writer(lang_code() == "ja" ? 44 : 50, 150)->id;
}

// Runs once per step in state 28 and ends the game after 2040 steps or when the song stops,
// whichever is first. On a console a button can shorten this.
void DEVICE_FAILURE::end_wait() {
    DARK_WAIT += 1;
    if (DARK_WAIT >= 2040 || !snd_is_playing(global.currentsong[1])) {
        ossafe_game_end();
        return;
    }
    if (!global.is_console) return;
    // Presses count only after 90 steps, so one left over from the closing text does not cut the
    // song short.
    if (DARK_WAIT >= 90 && !restart) {
        // Falls back to pad 0 when there is no controller object.
        const int pad = [] {
            if (auto* gc = eng::find<obj_gamecontroller>()) return int(gc->gamepad_id);
            return 0;
        }();
        for (double b : gamepad_controls) {
            if (!eng::gamepad_button_check_pressed(pad, int(b))) continue;
            if (b == global.button0 || b == global.button1 || b == global.button2 ||
                b == eng::gp_shoulderlb) {
                // Fades the music; the game ends 100 steps later, or sooner if the song stops
                // playing first. Despite its name, restart leads to ossafe_game_end().
                mus_volume(global.currentsong[1], 0, 80);
                restart = true;
                break;
            }
        }
    }
    if (restart) {
        restart_timer += 1;
        if (restart_timer >= 100) ossafe_game_end();
    }
}

// The states are separate ifs in rising order, so one step can pass through several: an answer
// read in state 5 moves to 6, which the next block handles at once and leaves at 7.
void DEVICE_FAILURE::step() {
    if (EVENT == 1) {
        snd_free_all();
        // Sounds are stopped again on each of these steps, so nothing started meanwhile plays on
        // before the defeat music begins.
        if (text_timer > 0) {
            text_timer -= 1;
        } else {
            alarm[4] = 30;
            global.currentsong[0] = snd_init("AUDIO_DEFEAT.ogg");
            global.currentsong[1] = mus_loop(global.currentsong[0]);
            encourage();
            EVENT = 3;
        }
    }
    // Stands below the state 1 block, so that block first runs on the following step.
    if (EVENT == 0) EVENT = 1;
    if (EVENT == 4 && !eng::exists<obj_writer>()) {
        auto* c = eng::instance_create<DEVICE_CHOICE>(100, 120);
        // Replaces the default labels. Entry 0 is CONTINUE, so an answer of 0 means going on and 1
        // means giving up.
        c->set_entry(0, stringsetloc("CONTINUE", key(20)), 80, 180);
        c->set_entry(1, stringsetloc("GIVE UP", key(21)), 190, 180);
        c->XMAX = 1;
        c->depth = -100;
        choice = c->id;
        EVENT = 5;
    }
    if (EVENT == 5) {
        // DEVICE_CHOICE::create() sets global.choice to -1, which matches neither answer, so this
        // waits until the player confirms.
        if (global.choice == 0 || global.choice == 1) {
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
            EVENT = global.choice == 0 ? 6 : 26;
        }
    }
    if (EVENT == 6) {
        snd_free_all();
        alarm[4] = 30;
        EVENT = 7;
    }
    if (EVENT == 8) {
        WHITEFADE = 1;
        // The first defeat gets the slow fade and the chime: at 0.01 per draw it needs 100 draws
        // and the alarm allows 120 steps. Later ones need 34 draws at 0.03 and get 45 steps, so
        // the screen is fully white before state 10 loads.
        if (global.tempflag[tempflags::gameoverseen].num() == 0) {
            FADEUP = 0.01;
            alarm[4] = 120;
            frontend::play("snd_whitefade_chime");
        } else {
            FADEUP = 0.03;
            alarm[4] = 45;
        }
        global.tempflag[tempflags::gameoverseen] =
            global.tempflag[tempflags::gameoverseen].num() + 1;
        EVENT = 9;
    }
    if (EVENT == 10) {
        scr_windowcaption(stringsetloc("THE DARK", key(2)));
        // Set before the load so that this block is not entered a second time.
        EVENT = 11;
        // Without a checkpoint there is nothing to go back to; the run starts over rather
        // than leaving the player on a white screen.
        if (!scr_tempload()) game_restart_true();
    }
    if (EVENT == 26) {
        snd_free_all();
        eng::with<obj_gameoverbg>([](obj_gameoverbg& b) { b.instance_destroy(); });
        global.typer = 667;
        msgsetloc(0, "\\M0 THEN THE WORLD^5 & WAS COVERED^5 & IN DARKNESS./%", key(30));
        W = writer(60, 80)->id;
        EVENT = 27;
    }
    if (EVENT == 27 && !eng::exists<obj_writer>()) {
        global.currentsong[0] = snd_init("AUDIO_DARKNESS.ogg");
        // Played once rather than looped, because end_wait() takes the end of the song as the end
        // of the game.
        global.currentsong[1] = mus_play(global.currentsong[0]);
        DARK_WAIT = 0;
        EVENT = 28;
    } else if (EVENT == 28) {
        end_wait();
    }
    // Holding the button adds 2 extra characters per step. It stops 3 short of the end: with a
    // length of 40, the last jump starts below 37 and so cannot pass 40. The closing text in state
    // 27 is not hurried.
    if (EVENT <= 4 && button2_h()) {
        eng::with<obj_writer>([](obj_writer& w) {
            if (w.pos < w.length - 3) w.pos += 2;
        });
    }
}

// The level is raised after drawing, so the fade moves once per draw, and FADEUP at 0 leaves the
// screen uncovered.
void DEVICE_FAILURE::draw() {
    eng::draw_set_colour(WHITEFADE == 1 ? 16777215 : 0);
    eng::draw_set_alpha(FADEFACTOR);
    if (FADEFACTOR > 0) eng::draw_rectangle(-10, -10, 999, 999, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(16777215);
    if (FADEUP > 0 && FADEFACTOR < 1) FADEFACTOR += FADEUP;
}
