#include "game/startup/startup.h"

#include <filesystem>

#include "engine/platform/messages.h"
#include "engine/base/paths.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/events.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"
#include "game/core/border.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/core/time.h"
#include "game/core/trophies.h"
#include "game/core/room_ids.h"
#include "game/core/number_fonts.h"
#include "game/core/ossafe.h"
#include "game/save/save_summary.h"
#include "game/save/trel_ini.h"
#include "game/text/lang.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/text_bridge.h"

namespace {
bool on_ps() {
    auto k = eng::platform_kind();
    return k == eng::PlatformKind::ps4 || k == eng::PlatformKind::ps5;
}
bool completed_any_slot(double ch) { return scr_completed_chapter_any_slot(ch); }
void common_tail() {
    for (auto& t : global.tempflag) t = eng::Value(0);
    global.heartx = 300;
    global.hearty = 220;
}
}  // namespace

launch_parameters scr_init_launch_parameters() {
    launch_parameters p;
    for (int i = 1; i < eng::launch_parameter_count(); ++i) {
        const std::string a = eng::launch_parameter(i);
        if (a == "launcher") {
            p.is_launcher = true;
        } else if (a == "debug_title") {
            p.debug_title = true;
        } else if (a.find("switch_") != std::string::npos) {
            size_t u = a.find('_');
            std::string rest = a.substr(u + 1);
            size_t e = rest.find('_');
            // Only a whole number names a user; anything else hands none over (the picker
            // asks), rather than quietly meaning user 0.
            const std::string piece = rest.substr(0, e);
            char* end = nullptr;
            const double id = std::strtod(piece.c_str(), &end);
            if (!piece.empty() && end && *end == '\0' && std::isfinite(id)) p.switch_id = id;
        }
    }
    return p;
}

// Texture pages are resident as soon as sprites load; prefetching has nothing to do.
void scr_prefetch_textures() {}
void scr_load_audio() {
    if (!eng::group_is_loaded(1)) eng::group_load(1);
    if (!eng::group_is_loaded(0)) eng::group_load(0);
}
eng::Value dsmapToStruct(const eng::ValueMap& map) { return eng::Value(map); }

VEL_REGISTER(obj_initializer2) {}

void obj_initializer2::create() {
    visible = false;
    global.is_console = eng::is_console();
    global.debug = 0;
    const launch_parameters lp = scr_init_launch_parameters();
    global.launcher = lp.is_launcher;
    textures_loaded = false;
    if (global.is_console) eng::set_texture_filter(false);
    if (scr_is_switch_os() && global.switchlogin.is_undefined()) {
        if (global.launcher && lp.switch_id >= 0) {
            global.switchlogin = lp.switch_id;
        } else {
            std::string u;
            while (u.empty())
                u = eng::switch_pick_user();  // the picker comes back until one is chosen
            global.switchlogin = u;
        }
        eng::switch_open_user(global.switchlogin.str());
    }
    if (!eng::exists<obj_event_manager>()) {
        auto* em = eng::instance_create<obj_event_manager>(0, 0);
        em->init();
        if (on_ps()) em->enable_trophies();
    }
    // Two developer objects that do nothing stand beside the start-up objects (by name: the
    // developer tools sit above everything else).
    for (const char* name : {"obj_pello_debug", "obj_debugProfiler"})
        if (eng::TypeInfo* t = eng::type_find(name))
            if (!eng::world().exists(*t)) eng::world().create(*t, 0, 0);
    global.screen_border_id = "";
    global.screen_border_active = true;
    global.savedata_async_id = -1;
    global.savedata_async_load = false;
    global.savedata_error = false;
    global.savedata_debuginfo = "";
    global.version = global.is_console ? "1.29" : "1.41";
    global.game_won = false;
    global.chapter = 2;
    old_savedata_check = false;
    ossafe_init();
    if (global.is_console) {
        ossafe_savedata_load();
        if (on_ps()) eng::platform_show_pointer(false);
        loadtex = eng::instance_create<obj_prefetchtex>(0, 0)->id;
    } else {
        scr_trel_init_localization();
        eng::pal_swap_reset();
        scr_number_fonts();
        scr_gamestart();
        common_tail();
        scr_prefetch_textures();
        scr_load_audio();
        if (!eng::exists<obj_time>()) eng::instance_create<obj_time>(0, 0);
        loadtex = eng::noone;
    }
}

void obj_initializer2::finish_console_init() {
    global.savedata_buffer = eng::Value();
    scr_trel_init_localization();
    scr_trel_load_ini(*this);
    scr_gamestart();
    eng::pal_swap_reset();
    global.game_won = completed_any_slot(global.chapter);
    scr_number_fonts();
    common_tail();
    scr_load_audio();
    if (!eng::exists<obj_time>()) eng::instance_create<obj_time>(0, 0);
    // The border type is compared by its label, so it must be exactly one of the two.
    global.screen_border_id = langopt(std::string("Dynamic"), std::string("ダイナミック"));
}

void obj_initializer2::async_event(eng::AsyncKind kind, const eng::ValueMap& data) {
    if (kind != eng::AsyncKind::save_load) return;
    auto id = data.find("id");
    if (id == data.end() || id->second.num() != global.savedata_async_id) return;
    // A container save (started by the slot summary) is completed here as the frame
    // service would, since whichever of us sees it first clears the awaited id.
    if (!global.savedata_async_load) {
        ossafe_savedata_async_result(data);
        return;
    }
    global.savedata_async_id = -1;
    global.savedata_async_load = false;
    auto st = data.find("status");
    // A container that does not decode counts as missing, so the older one is tried.
    const bool ok = ossafe_savedata_load_result(data);
    if (!ok && !old_savedata_check) {
        old_savedata_check = true;
        ossafe_savedata_load_old_check();
        return;
    }
    if (!ok) {
        global.savedata_error = true;
        global.savedata_debuginfo =
            "load failed: " + (st == data.end() ? std::string("0") : st->second.str());
        global.savedata = eng::Value::map();
    } else {
        global.savedata_error = false;
        global.savedata_debuginfo = "load succeeded";
    }
    finish_console_init();
}

void obj_initializer2::step() {
    if (global.is_console) {
        if (global.savedata_async_id >= 0) return;
        if (!textures_loaded) {
            if (auto* p = eng::get<obj_prefetchtex>(int(loadtex))) textures_loaded = p->loaded;
            if (!textures_loaded) return;
        }
    }
    if (!eng::group_is_loaded(1)) return;
    bool done = completed_any_slot(global.chapter) || (global.is_console && global.game_won);
    const int dev_title = eng::world().rooms().find("room_title_placeholder");
    if (scr_init_launch_parameters().debug_title && dev_title >= 0) {
        eng::world().goto_room(dev_title);
    } else if (done) {
        scr_windowcaption("");
        global.tempflag[tempflags::chapterdone_start] = 1;
        global.plot = 0;
        eng::world().goto_room(scr_get_room_by_id(20234));
    } else {
        eng::world().goto_room(scr_get_room_by_id(20002));
    }
}

// ---- obj_prefetchtex ----
VEL_REGISTER(obj_prefetchtex) {}

void obj_prefetchtex::create() {
    // One page per texture group: Default, the console's own group, Console.
    pages = 3;
    if (global.prefetchtexload.is_undefined()) global.prefetchtexload = false;
    if (global.prefetchtexload.truthy()) {
        loaded = true;
        visible = false;
    }
}

void obj_prefetchtex::step() {
    if (!eng::exists<obj_border_controller>()) return;
    if (loaded) return;
    draw_ = true;
    if (prog < pages) {
        prog += 1;
    } else {
        loaded = true;
        global.prefetchtexload = true;
    }
}

void obj_prefetchtex::draw() {
    if (!draw_) return;
    const double p = pages > 0 ? prog / pages : 1;
    const int dog = eng::sprite_find("spr_dog_turn_full");
    const eng::Sprite* s = eng::sprite_get(dog);
    eng::draw_sprite_ext(dog, (s ? s->frame_count : 1) * p, 280, -308 + 240 * p, 4, 4, 0,
                         eng::c_white, 1);
    // Rectangles take inclusive corners: a box of w x h ends at x + w - 1.
    auto box = [](double x, double y, double w, double h) {
        if (w >= 1 && h >= 1) eng::draw_rectangle(x, y, x + w - 1, y + h - 1, false);
    };
    eng::draw_set_colour(eng::c_white);
    box(60, 380, 520, 20);
    eng::draw_set_colour(eng::c_black);
    box(62, 382, 516, 16);
    eng::draw_set_colour(eng::c_white);
    box(64, 384, 512 * p, 12);
}

void game_register_state() { (void)Globals::fields(); }

std::vector<std::string> data_folder_gaps(const std::string& dir) {
    struct Part {
        const char* name;
        bool folder;
        const char* holds;
    };
    static const Part parts[] = {
        {"sprites.json", false, "the sprite catalogue"},  {"sprites.d", true, "the sprite catalogue's entries"},
        {"sounds.json", false, "the sound catalogue"},    {"sounds.d", true, "the sound catalogue's entries"},
        {"music.json", false, "the song catalogue"},      {"music.d", true, "the song catalogue's entries"},
        {"fonts.json", false, "the font catalogue"},      {"fonts.d", true, "the font catalogue's entries"},
        {"lang", true, "the language files"},
    };
    std::vector<std::string> out;
    for (const Part& p : parts) {
        std::error_code ec;
        const auto st = std::filesystem::status(dir + "/" + p.name, ec);
        const bool there = std::filesystem::exists(st);
        if (there && std::filesystem::is_directory(st) == p.folder) continue;
        out.push_back("the data folder " + dir + (there ? "'s " + std::string(p.name) + " is not a " + (p.folder ? "folder" : "file")
                                                        : " has no " + std::string(p.name)) +
                      " (" + p.holds + "); the game goes on without it");
    }
    return out;
}

void game_boot() {
    game_register_state();
    // A data folder that lacks a part of the game is said before anything is missed quietly.
    for (const std::string& gap : data_folder_gaps(eng::data_dir())) eng::report_problem(gap);
    // The sound-name logs make their room now, not at the first sound in play.
    (void)ow::sound_log();
    (void)txt::sound_log();
    // The hearts the menus and questions point with must not stand on the words they point at.
    eng::layout_set_cursor_sprites({eng::sprite_find("spr_heart"), eng::sprite_find("spr_heartsmall")});
    eng::world().on_game_restart = [] {};
    eng::world().enter_room_now(0);
}
