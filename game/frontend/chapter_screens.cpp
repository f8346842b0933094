/*
 * Draws a black loading screen while a chapter switch is pending, and runs a looping song with
 * sprites that cross the room in time with it. For the first, the caller creates the instance and
 * then calls show_loading_screen, which builds the text and starts alarm 0; draw shows the text,
 * and the alarm hands the chapter to the stored callback. For the second, create starts the song
 * and draw does the rest, moving sprites by the song's position instead of a frame count.
 */
#include "game/frontend/chapter_screens.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_basic.h"
#include "game/state/globals.h"
#include "game/core/chapter.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/overworld/camera.h"
#include "game/overworld/markers.h"
#include "game/core/room_ids.h"
#include "game/core/ossafe.h"
#include "game/text/lang.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

// ---- obj_screen_loading ----

VEL_REGISTER(obj_screen_loading) {}

void obj_screen_loading::create() { _font = eng::font_find(font_name("mainbig", false)); }

void obj_screen_loading::show_loading_screen(double chapter, std::function<void(double)> callback) {
    _target_chapter = chapter;
    _callback = std::move(callback);
    const std::string n = eng::number_to_string(chapter);
    if (chapter == 0)
        _initialize_text = langopt(std::string("LOADING\nCHAPTER\nSELECT"),
                                   std::string("チャプター\n選択画面\nよみこみ中"));
    else
        _initialize_text = langopt("INITIALIZING\nCHAPTER " + n, "CHAPTER " + n + "を\nはじめます");
    _font = scr_trel_get_font(room_name() == "room_chapter_continue" ? "mainbig" : "main");
    _init = true;
    // The callback runs from the alarm, not from here, so this call returns to its caller before
    // the switch begins.
    alarm[0] = 1;
    // Queued trophies get time to reach the console before the program ends.
    if (auto* em = eng::find<obj_event_manager>(); em && em->has_pending_trophies()) {
        alarm[0] = 30;
        em->resolve_trophies();
    }
}

void obj_screen_loading::alarm_event(int n) {
    if (n != 0) return;
    // An empty std::function throws when called, so a missing callback is passed over.
    if (_callback) _callback(_target_chapter);
}

void obj_screen_loading::draw() {
    if (!_init) return;
    eng::draw_set_colour(eng::c_black);
    ossafe_fill_rectangle(0, 0, eng::world().room_width(), eng::world().room_height());
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_font(int(_font));
    const eng::HAlign h = eng::draw_get_halign();
    eng::draw_set_halign(eng::fa_center);
    eng::draw_text(camerax() + 320, cameray() + 240 + _y_offset, _initialize_text);
    eng::draw_set_halign(h);
}

// ---- obj_dogcheck2 ----

VEL_REGISTER(obj_dogcheck2) {}

void obj_dogcheck2::create() {
    snd_free_all();
    global.currentsong[0] = snd_init("alarm_titlescreen.ogg");
    global.currentsong[1] = mus_loop(global.currentsong[0]);
    maindog = eng::noone;
}

void obj_dogcheck2::wave(int low, int high, double x0, double dir) {
    const int n = eng::irandom_range(low, high);
    const int dog = eng::sprite_find("spr_dogcar");
    for (int i = 0; i < n; ++i) {
        auto* d = eng::instance_create<obj_marker>(x0, 120 + eng::random_range(-40, 40));
        d->sprite_index = dog;
        d->set_hspeed(dir * eng::random_range(5, 8));
        d->image_xscale = -0.5 * dir;
        d->image_yscale = 0.5;
        d->friction = eng::random_range(-0.01, 0.01);
        d->image_speed = 0.25;
        scr_depth(*d);
    }
}

void obj_dogcheck2::draw() {
    const int song = eng::to_int(global.currentsong[1]);
    const double t = eng::sound_get_position(song);
    // A window of 0.04 seconds, since a draw seldom falls on the exact time: at(14) holds from
    // 13.97 to 14.01. A turn that matches in two draws just sets the same place and speed again.
    auto at = [t](double p) { return p - 0.03 <= t && t <= p + 0.01; };
    if (eng::keyboard_check_pressed('R')) eng::world().room_restart();
    // t was read above, so the cues below follow the jump from the next draw on.
    if (eng::keyboard_check_pressed('N')) eng::sound_set_position(song, 10);
    obj_marker* main = eng::get<obj_marker>(int(maindog));
    if (!main) {
        main = eng::instance_create<obj_marker>(0, 120);
        main->sprite_index = eng::sprite_find("spr_dogcar");
        main->set_hspeed(5);
        main->image_xscale = -1;
        main->image_yscale = 1;
        main->image_speed = 0.25;
        scr_depth(*main);
        maindog = main->id;
    }
    if (at(11.375)) wave(4, 8, 0, 1);
    if (at(14)) wave(5, 12, 320, -1);
    // The main sprite is left out because main is still written to below.
    eng::with<obj_marker>([this](obj_marker& m) {
        if (m.id != maindog && m.x > 384) m.instance_destroy();
    });
    // Each row is song time, horizontal speed and starting x. At 2.74 the main sprite is put at x
    // 320 with speed -5 and xscale 1; at 5.643 it starts from 0 with speed 5 and xscale -1.
    static const double turns[6][3] = {{2.74, -5, 320}, {5.643, 5, 0}, {8.653, -5, 320},
                                       {11.375, 6, 0},  {14, -6, 320}, {16.557, 4, 0}};
    for (const auto& tr : turns) {
        if (!at(tr[0])) continue;
        main->x = tr[2];
        main->set_hspeed(tr[1]);
        main->image_xscale = tr[1] > 0 ? -1 : 1;
    }
}
