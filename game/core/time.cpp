/*
 * Runs the game-wide duties of one persistent obj_time: window size and fullscreen, the settings
 * file, quitting by a held key, input polling and the console pause. create settles the window and
 * the input state. After that begin_step counts time, notices a pause and polls input, while
 * draw_gui_end freezes the world and later wakes it. The fullscreen toggle and the centring are
 * put off to alarms, and post_draw saves the mode whenever it differs from the last one seen.
 */
#include "game/core/time.h"

#include <cstdio>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/surface.h"
#include "game/core/border.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/ossafe.h"

#if __has_include("engine/audio/audio.h")
#include "engine/audio/audio.h"
#include "engine/base/events.h"
#define VEL_HAVE_AUDIO 1
#endif

// Alarms: 0 centres the window, 1 runs the fullscreen toggle, 2 frees the screenshot.

VEL_REGISTER(obj_time) {}

FrameTextCalls& frame_text_calls() {
    static FrameTextCalls calls;
    return calls;
}

double scr_window_multiplier(int w, int h) { return eng::choose_window_scale(w, h); }

void obj_time::write_fullscreen(double v) {
    eng::ini_open("true_config.ini");
    eng::ini_write_real("SCREEN", "FULLSCREEN", v);
    eng::ini_close();
}

void obj_time::size_window() {
    // The base size is 640 by 480, so a multiplier of 2 gives 1280 by 960. Centring waits for
    // alarm 0, after the resize.
    eng::window_set_size(int(640 * window_size_multiplier), int(480 * window_size_multiplier));
    alarm[0] = 1;
}

void obj_time::create() {
    persistent = true;
    visible = true;
    if (global.is_console) {
        if (!eng::exists<obj_gamecontroller>()) eng::instance_create<obj_gamecontroller>(0, 0);
        if (!eng::exists<obj_border_controller>())
            eng::instance_create<obj_border_controller>(0, 0);
    }
    // The count includes this instance, so a second one removes itself here, before it can read
    // the file or reset the inputs.
    if (eng::count<obj_time>() > 1) {
        instance_destroy();
        return;
    }
    bool want_full = false;
    if (!global.is_console) {
        eng::ini_open("true_config.ini");
        const std::string section = "SCREEN";
        // -1 comes back both for a missing key and for text that is no number; the key check below
        // tells them apart, and only the second is reported.
        const double full = eng::ini_read_real(section, "FULLSCREEN", -1);
        if (full == -1 && eng::ini_key_exists(section, "FULLSCREEN"))
            // "nan", "inf", text: no window mode, so the window stays what it is by default.
            eng::report_once("true_config FULLSCREEN",
                             "true_config.ini: FULLSCREEN \"" + eng::ini_read_string(section, "FULLSCREEN", "") +
                                 "\" is not 0 or 1; the game opens windowed");
        want_full = full != -1 && full != 0;
        // The file holds the window mode and the language only; anything else in it (a volume,
        // say) would be taken for a setting that does nothing, so it is named once.
        std::string unknown;
        for (const std::string& sec : eng::ini_section_names())
            for (const std::string& key : eng::ini_section_keys(sec))
                if (!(sec == "SCREEN" && key == "FULLSCREEN") && !(sec == "LANG" && key == "LANG"))
                    unknown += (unknown.empty() ? "" : ", ") + ("[" + sec + "] " + key);
        if (!unknown.empty())
            eng::report_once("true_config unknown",
                             "true_config.ini: " + unknown + ": no such setting; the file holds FULLSCREEN and LANG only");
        eng::ini_close();
        if (want_full) eng::window_set_fullscreen(true);
    }
    window_size_multiplier =
        scr_window_multiplier(eng::display_usable_width(), eng::display_usable_height());
    if (window_size_multiplier > 1 && !want_full && !global.launcher) size_window();
    scr_controls_default();
    frame_text_calls().input_names();
    for (int i = 0; i < 10; ++i) {
        global.input_pressed[i] = 0;
        global.input_held[i] = 0;
        global.input_released[i] = 0;
    }
    if (global.is_console) eng::application_surface_draw_enable(false);
    scr_enable_screen_border(global.is_console);
}

void obj_time::begin_step() {
    if (paused) return;
    global.time += 1;
    if (global.is_console && eng::console_system_paused()) {
        // Only the mark and the picture are made here. The world is frozen in draw_gui_end, and
        // the early return at the top skips time and input until that method clears the mark.
        paused = true;
        if (!eng::sprite_exists(int(screenshot))) {
            int s = eng::application_surface();
            screenshot = eng::sprite_create_from_surface(s, 0, 0, eng::surface_get_width(s),
                                                         eng::surface_get_height(s), 0, 0);
        }
        return;
    }
    if (eng::keyboard_check(eng::vk_escape)) {
        // On release the timer falls by 2 a frame and goes on below zero, so a new hold has to
        // start from 0. 30 held frames in a row quit; 10 held frames are gone after 5.
        if (quit_timer < 0) quit_timer = 0;
        quit_timer += 1;
        if (quit_timer >= 30) ossafe_game_end();
    } else {
        quit_timer -= 2;
    }
    if (eng::keyboard_check_pressed(eng::vk_f4) || fullscreen_toggle == 1) alarm[1] = 1;
    scr_input_poll(gamepad_check_timer);
}

void obj_time::alarm_event(int n) {
    if (n == 0) {
        eng::window_center();
    } else if (n == 1) {
        if (eng::window_get_fullscreen()) {
            eng::window_set_fullscreen(false);
            write_fullscreen(0);
            size_window();
        } else {
            eng::window_set_fullscreen(true);
            write_fullscreen(1);
        }
        fullscreen_toggle = 0;
    } else if (n == 2) {
        if (eng::sprite_exists(int(screenshot))) eng::sprite_delete(int(screenshot));
        // begin_step takes a new picture only when none exists, so the old one has to be dropped
        // between pauses.
        screenshot = -1;
    }
}

void obj_time::post_draw() {
    if (global.is_console) return;
    const double full = eng::window_get_fullscreen() ? 1 : 0;
    // Catches a mode change from any source, not just the toggle above, by comparing with the mode
    // seen at the last draw.
    if (full != isfullscreen) {
        write_fullscreen(full);
        std::printf("fullscreen switched:%g\n", full);
        if (full == 0) size_window();
    }
    isfullscreen = full;
}

void obj_time::draw_gui() {
    if (quit_timer >= 1) {
        const int spr = frame_text_calls().language_sprite("spr_quitmessage");  // the language's variant
        // The message grows stronger as the key is held: a timer of 14 shows frame 2, and 15 gives
        // full alpha.
        eng::draw_sprite_ext(spr, quit_timer / 7, 4, 4, 2, 2, 0, eng::c_white, quit_timer / 15);
    }
}

void obj_time::draw_gui_end() {
    // pausing marks that the freeze has been done, so it happens once per pause. This object must
    // stay active, since the check below is what ends the pause.
    if (paused && !pausing) {
        pausing = true;
#ifdef VEL_HAVE_AUDIO
        eng::sound_pause_all();
#endif
        eng::Instance* border = eng::find<obj_border_controller>();
        eng::world().deactivate_all(true, this);
        // The border keeps drawing the screenshot while everything else is frozen.
        if (global.is_console && border) eng::world().set_active(*border, true);
    }
    if (pausing && !eng::console_system_paused()) {
        paused = false;
        pausing = false;
        eng::world().activate_all();
#ifdef VEL_HAVE_AUDIO
        eng::sound_resume_all();
#endif
        alarm[2] = 1;
    }
}

void obj_time::async_event(eng::AsyncKind kind, const eng::ValueMap& data) {
    // Only save and load results are passed on; other kinds of event are ignored.
    if (kind != eng::AsyncKind::save_load) return;
    ossafe_savedata_async_result(data);
}
