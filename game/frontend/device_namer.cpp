/*
 * Runs the naming of a new file as a chain of states held in EVENT: 70 opens the letter grid, 71
 * follows the typing, 73 and 74 ask for confirmation, 75 waits out a fade and 76 enters the first
 * room. The name passes through global.truename and the yes or no through global.choice. Normally
 * the drawing drives the chain; with drawing switched off, the end step does.
 */
#include "game/frontend/device_namer.h"

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/screen_fx.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/device_menu.h"
#include "game/frontend/frontend.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(DEVICE_NAMER) {}

// An exact comparison, made in frame() while the grid is open, so the restart comes as soon as the
// name matches, without confirmation.
bool scr_namer_is_restart_name(const std::string& name) {
    return name == "VORRICK" || name == "ぼりっく" || name == "ボリック";
}

void DEVICE_NAMER::create() {
    EVENT = 0;
    TIMER = 0;
    global.flag[writercue] = 0;
    global.flag[textlock] = 0;
    global.typer = 666;
    if (lang_code() == "ja") global.flag[initlang] = 1;
    depth = -10000;
}

// Removes existing writers first, so prompts never overlap, and keeps the new writer's id in W.
void DEVICE_NAMER::prompt(const char* text, const char* key, double x, double y) {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    msgsetloc(0, text, key);
    auto* w = eng::instance_create<obj_writer>(x, y);
    w->hspace *= 0.8;
    w->skipme = 1;
    W = w->id;
}

// Reopens the grid after a "no". The writers must go, because state 70 waits until none exist.
void DEVICE_NAMER::back_to_grid() {
    DRAWNAME = 0;
    EVENT = 70;
    if (auto* m = eng::find<DEVICE_MENU>()) {
        m->ONEBUFFER = 3;
        m->TWOBUFFER = 3;
    }
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    eng::with<DEVICE_CHOICE>([](DEVICE_CHOICE& c) { c.instance_destroy(); });
}

// Returns to the slot list and destroys this instance, so callers must return right after it.
void DEVICE_NAMER::back_to_menu() {
    DRAWNAME = 0;
    if (auto* m = eng::find<DEVICE_MENU>()) {
        m->MENU_NO = 0;
        m->ONEBUFFER = 3;
        m->TWOBUFFER = 3;
    }
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    instance_destroy();
}

void DEVICE_NAMER::frame(bool paint) {
    // Lets the chain advance once per world frame, however often it is called; otherwise timers
    // would run fast.
    if (last_frame_ == eng::world().frame()) return;
    last_frame_ = eng::world().frame();
    if (EVENT == 0) {
        DRAWNAME = 0;
        EVENT = 70;
    }
    if (EVENT == 70 && !eng::exists<obj_writer>()) {
        const bool ja = lang_code() == "ja";
        JA_XOFF = ja ? -50 : -12;
        JA_YOFF = ja ? 10 : 0;
        prompt("ENTER YOUR OWN NAME.", "DEVICE_NAMER_slash_Step_0_line_12_0", 80 + JA_XOFF,
               20 + JA_YOFF);
        auto* grid = eng::instance_create<DEVICE_CHOICE>(0, 0);
        grid->user_event(0);
        grid->depth = -100;
        if (ja) grid->STRINGMAX = 7;
        CHOICE = grid->id;
        EVENT = 71;
    }
    // The grid's name is copied at each frame because the grid vanishes when typing is finished;
    // the last copy is then the result. Its absence is what leads to state 73.
    if (EVENT == 71) {
        if (auto* grid = eng::get<DEVICE_CHOICE>(int(CHOICE))) {
            global.truename = grid->NAMESTRING;
            if (scr_namer_is_restart_name(global.truename)) {
                snd_free_all();
                game_restart_true();
                return;
            }
            if (grid->backout == 1) {
                grid->instance_destroy();
                back_to_menu();
                return;
            }
        } else {
            EVENT = 73;
        }
    }
    if (EVENT == 73) {
        if (lang_code() == "ja") JA_XOFF = -30;
        prompt("THIS IS YOUR NAME.", "DEVICE_NAMER_slash_Step_0_line_40_0", 78 + JA_XOFF,
               20 + JA_YOFF);
        DRAWNAME = 1;
        FIXY = 0;
        // Cleared before state 74, which runs in this same call and would otherwise act on an old
        // answer.
        global.choice = -1;
        auto* c = eng::instance_create<DEVICE_CHOICE>(0, 0);
        c->depth = -100;
        CHOICE = c->id;
        EVENT = 74;
    }
    if (EVENT == 74) {
        if (FIXY < 100) FIXY += 2;
        if (global.choice == 0) {
            back_to_grid();
        } else if (global.choice == 1) {
            snd_free_all();
            frontend::play("snd_whitefade_chime");
            auto* f = scr_fadeout(80);
            f->depth = -1;
            f->image_blend = 16777215;
            TIMER = 0;
            EVENT = 75;
        }
    }
    if (EVENT == 75) {
        // Counting starts in the frame of the "yes". The 130 frames outlast the value of 80 given
        // to the fade.
        TIMER += 1;
        if (TIMER >= 130) EVENT = 76;
    }
    if (EVENT == 76) {
        global.flag[writercue] = 0;
        global.plot = 0;
        scr_initialize_charnames();
        frontend::goto_room_named("room_vrellroom");
        // No branch handles 77, so the room change is requested once.
        EVENT = 77;
    }
    if (paint && DRAWNAME == 1) {
        scr_trel_set_draw_font("main");
        eng::draw_set_colour(16777215);
        eng::draw_set_halign(eng::fa_center);
        // A new angle from 1 to 5 at each drawing makes the name tremble while it doubles in size
        // and sinks 50 units.
        const double angle = 1 + eng::random_range(0, 4);
        const double s = 1 + FIXY / 100;
        eng::draw_text_transformed(camerax() + 160, cameray() + 40 + FIXY / 2, global.truename, s,
                                   s, angle);
        eng::draw_set_halign(eng::fa_left);
    }
}

void DEVICE_NAMER::end_step() {
    if (!eng::world().draw_enabled) frame(false);
}

void DEVICE_NAMER::draw() { frame(true); }

void DEVICE_NAMER::room_end() {
    snd_stop_all();
    snd_free_all();
}
