/*
 * Thin adapters that let the text code reach sounds, sprites, the config file and game objects by
 * name. Both play functions note the request before passing it on, so the log also holds sounds
 * that could not be played. The number formatter at the end serves messages and the "#id" log
 * entries alike.
 */
#include "game/text/text_bridge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "game/core/find.h"
#include "game/text/prompts.h"
#include "game/core/sound.h"
#include "game/core/ossafe.h"
#include "game/core/sound_name_log.h"

namespace txt {

namespace {
snd_log::NameLog& name_log() {
    static snd_log::NameLog log(4096);
    return log;
}
void note(std::string_view name) { name_log().note(name); }
}  // namespace

std::vector<std::string>& sound_log() { return name_log().names; }

namespace {

// A negative id returns -1 without touching the sound layer; unchanged gain and pitch take the
// plain call.
double play_id(double snd, double gain, double pitch) {
    if (snd < 0) return -1;
    if (gain == 1 && pitch == 1) return snd_play(snd);
    return snd_play_x(snd, gain, pitch);
}
}  // namespace

double play(double snd, double gain, double pitch) {
    // One byte longer than n to make room for the "#": id 33 is noted as "#33". The view carries
    // its length, so no terminator is copied.
    char n[64], b[65] = "#";
    const size_t k = num_text_into(n, snd);
    std::memcpy(b + 1, n, k);
    note(std::string_view(b, k + 1));
    return play_id(snd, gain, pitch);
}

double play_name(const std::string& name, double gain, double pitch) {
    note(name);
    if (gain == 1 && pitch == 1) return snd_play_name(name);
    return snd_play_name_x(name, gain, pitch);
}

void stop_name(const std::string& name) {
    const double id = snd_find(name);
    if (id >= 0) snd_stop(id);
}

int sprite(std::string_view name) { return eng::sprite_find(name); }

// Leaves y untouched when it returns false, so a caller can preset a fallback.
bool player_y(double& y) {
    eng::Instance* p = find_named("obj_mainchara");
    if (!p) return false;
    y = p->y;
    return true;
}

bool battle_controller_exists() {
    return exists_named("obj_battlecontroller");
}

// def comes back both when the file is absent and when it lacks the entry; file_exists tells the
// two apart.
std::string config_read_lang(const std::string& def, bool& file_exists) {
    file_exists = ossafe_file_exists("true_config.ini");
    if (!file_exists) return def;
    ossafe_ini_open("true_config.ini");
    std::string out = eng::ini_read_string("LANG", "LANG", def);
    ossafe_ini_close();
    return out;
}

void config_write_lang(const std::string& code) {
    ossafe_ini_open("true_config.ini");
    eng::ini_write_string("LANG", "LANG", code);
    ossafe_ini_close();
}

int button_glyph(const std::string& letter) { return int(scr_getbuttonsprite(letter, true)); }

// The sign test matters because sprite() gives -1 for an unknown name: without it, a missing glyph
// would equal a missing catalogue entry.
bool glyph_is_wide_start(int spr) { return spr >= 0 && spr == sprite("button_ps4_start"); }

bool glyph_is_ps_dpad(int spr) {
    if (spr < 0) return false;
    for (const char* pad : {"button_ps4_", "button_ps5_"})
        for (const char* dir : {"up", "down", "left", "right"})
            if (sprite(std::string(pad) + dir) == spr) return true;
    return false;
}

// Examples: 3 gives "3", 2.5 gives "2.50" and 1234567890123456 gives "1.23e+15". Infinities and
// NaN fail both tests and reach the last format.
size_t num_text_into(char (&b)[64], double d) {
    int n;
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        n = std::snprintf(b, sizeof b, "%.0f", d);
    else if (std::isfinite(d) && std::fabs(d) >= 1e15)
        // Past what any counter reaches: three figures and a power, not a line of digits.
        n = std::snprintf(b, sizeof b, "%.3g", d);
    else
        n = std::snprintf(b, sizeof b, "%.2f", d);
    // snprintf reports the length it wanted, not what fitted, so the result is capped at 63; a
    // negative return means an error and counts as empty.
    return n < 0 ? 0 : std::min(size_t(n), sizeof b - 1);
}

std::string num_text(double d) {
    char b[64];
    return std::string(b, num_text_into(b, d));
}

}  // namespace txt
