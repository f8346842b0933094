#include "game/text/text_bridge.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/core/globals.h"
#include "game/core/sound.h"
#include "game/overworld/camera.h"
#include "game/save/ossafe.h"

// Neighbours that may not be linked into every build: weak references, checked before use.
[[gnu::weak]] double snd_play(double snd);
[[gnu::weak]] double snd_play_x(double snd, double gain, double pitch);
[[gnu::weak]] void snd_stop(double target);
[[gnu::weak]] double snd_find(const std::string& name);
[[gnu::weak]] void ossafe_ini_open(const std::string& name);
[[gnu::weak]] void ossafe_ini_close();
[[gnu::weak]] bool ossafe_file_exists(const std::string& name);
[[gnu::weak]] void ossafe_savedata_save();
[[gnu::weak]] double camerax();
[[gnu::weak]] double cameray();
[[gnu::weak]] bool button1_p();
[[gnu::weak]] bool button2_h();
[[gnu::weak]] bool button3_h();
[[gnu::weak]] bool left_p();
[[gnu::weak]] bool right_p();
[[gnu::weak]] bool left_h();
[[gnu::weak]] bool right_h();
[[gnu::weak]] bool up_h();
[[gnu::weak]] bool down_h();
namespace eng {
[[gnu::weak]] int sprite_find(std::string_view name);
}

namespace txt {

namespace {
bool pressed(int b) { return global.input_pressed[size_t(b)] != 0; }
bool held(int b) { return global.input_held[size_t(b)] != 0; }
}  // namespace

bool button1_p() { return &::button1_p ? ::button1_p() : pressed(4) || pressed(7); }
bool button2_h() { return &::button2_h ? ::button2_h() : held(5) || held(8); }
bool button3_h() { return &::button3_h ? ::button3_h() : held(6) || held(9); }
bool left_p() { return &::left_p ? ::left_p() : pressed(3); }
bool right_p() { return &::right_p ? ::right_p() : pressed(1); }
bool left_h() { return &::left_h ? ::left_h() : held(3); }
bool right_h() { return &::right_h ? ::right_h() : held(1); }
bool up_h() { return &::up_h ? ::up_h() : held(2); }
bool down_h() { return &::down_h ? ::down_h() : held(0); }

std::vector<std::string>& sound_log() {
    static std::vector<std::string> log;
    return log;
}

double sound_id(const std::string& name) {
    if (&snd_find) return snd_find(name);
    return -1;
}

namespace {
double play_id(double snd, double gain, double pitch) {
    if (snd < 0) return -1;
    if (gain == 1 && pitch == 1) {
        if (&snd_play) return snd_play(snd);
    } else if (&snd_play_x) {
        return snd_play_x(snd, gain, pitch);
    }
    return -1;
}
}  // namespace

double play(double snd, double gain, double pitch) {
    sound_log().push_back("#" + num_text(snd));
    return play_id(snd, gain, pitch);
}

double play_name(const std::string& name, double gain, double pitch) {
    sound_log().push_back(name);
    return play_id(sound_id(name), gain, pitch);
}

void stop(double snd) {
    if (&snd_stop) snd_stop(snd);
}

namespace {
const eng::View& view0() { return eng::world().room_state().views[0]; }
}  // namespace

double cam_x() { return &camerax ? camerax() : view0().x; }
double cam_y() { return &cameray ? cameray() : view0().y; }
double cam_w() { return view0().w; }
double cam_h() { return view0().h; }

int sprite(const std::string& name) {
    if (&eng::sprite_find) return eng::sprite_find(name);
    return -1;
}

bool player_y(double& y) {
    eng::TypeInfo* t = eng::type_find("obj_mainchara");
    if (!t) return false;
    auto list = eng::world().snapshot(t);
    if (list.empty()) return false;
    y = list.front()->y;
    return true;
}

bool battle_controller_exists() {
    eng::TypeInfo* t = eng::type_find("obj_battlecontroller");
    return t && eng::world().exists(*t);
}

std::string config_read_lang(const std::string& def, bool& file_exists) {
    file_exists = &ossafe_file_exists ? ossafe_file_exists("true_config.ini")
                                      : eng::file_exists("true_config.ini");
    if (!file_exists) return def;
    std::string out;
    if (&ossafe_ini_open && &ossafe_ini_close) {
        ossafe_ini_open("true_config.ini");
        out = eng::ini_read_string("LANG", "LANG", def);
        ossafe_ini_close();
    } else {
        eng::ini_open("true_config.ini");
        out = eng::ini_read_string("LANG", "LANG", def);
        eng::ini_close();
    }
    return out;
}

void config_write_lang(const std::string& code) {
    if (&ossafe_ini_open && &ossafe_ini_close) {
        ossafe_ini_open("true_config.ini");
        eng::ini_write_string("LANG", "LANG", code);
        ossafe_ini_close();
    } else {
        eng::ini_open("true_config.ini");
        eng::ini_write_string("LANG", "LANG", code);
        eng::ini_close();
    }
}

bool save_file_exists(const std::string& name) {
    return &ossafe_file_exists ? ossafe_file_exists(name) : eng::file_exists(name);
}

void ini_begin(const std::string& name) {
    if (&ossafe_ini_open)
        ossafe_ini_open(name);
    else
        eng::ini_open(name);
}
double ini_real(const std::string& section, const std::string& key, double def) {
    return eng::ini_read_real(section, key, def);
}
std::string ini_string(const std::string& section, const std::string& key,
                       const std::string& def) {
    return eng::ini_read_string(section, key, def);
}
void ini_end() {
    if (&ossafe_ini_close)
        ossafe_ini_close();
    else
        eng::ini_close();
}

void savedata_save() {
    if (&ossafe_savedata_save) ossafe_savedata_save();
}

std::string num_text(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", d);
        return b;
    }
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", d);
    return b;
}

}  // namespace txt

// The button prompts (core area); fixed up to their header once it is published.
[[gnu::weak]] double scr_getbuttonsprite(const eng::Value& control, bool is_text);

namespace txt {

int button_glyph(const std::string& letter) {
    if (&scr_getbuttonsprite) return int(scr_getbuttonsprite(eng::Value(letter), true));
    return -1;
}

bool glyph_is_wide_start(int spr) {
    return spr >= 0 && spr == sprite("spr_ps4_options");
}

bool glyph_is_ps_dpad(int spr) {
    if (spr < 0) return false;
    static const char* names[] = {"spr_ps4_dpad_up",  "spr_ps4_dpad_down", "spr_ps4_dpad_left",
                                  "spr_ps4_dpad_right", "spr_ps5_dpad_up", "spr_ps5_dpad_down",
                                  "spr_ps5_dpad_left", "spr_ps5_dpad_right"};
    for (const char* n : names)
        if (sprite(n) == spr) return true;
    return false;
}

}  // namespace txt
