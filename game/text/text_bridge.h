// The text engine's small conveniences over its neighbours (sound layer, sprites, file layer),
// and the one place that lists what it reaches of areas nobody has built yet.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace txt {

// Plays a sound by id or catalogue name through the sound layer (snd_play / snd_play_x);
// every request is also noted in sound_log(), which is how tests hear the writer.
double play(double snd, double gain = 1, double pitch = 1);
double play_name(const std::string& name, double gain = 1, double pitch = 1);
void stop_name(const std::string& name);
std::vector<std::string>& sound_log();  // names (or "#id") of the recent sounds asked for

// Sprite by catalogue name, -1 when unknown.
int sprite(std::string_view name);

// The player object's y, when one exists.
bool player_y(double& y);

// [LANG] LANG of true_config.ini through the file layer; `file_exists` tells whether the
// file was there at all.
std::string config_read_lang(const std::string& def, bool& file_exists);
void config_write_lang(const std::string& code);

// The glyph sprite of a "\*" control letter, and the two kinds of glyph that move the pen on.
int button_glyph(const std::string& letter);
bool glyph_is_wide_start(int spr);  // the DualShock 4's wide Start glyph
bool glyph_is_ps_dpad(int spr);     // the eight d-pad glyphs of the two PlayStation pads

// The game's number-to-text: whole numbers without decimals, others with two.
std::string num_text(double d);
// The same written into `b`, for text built every turn; the length written.
size_t num_text_into(char (&b)[64], double d);

// ---- Areas nobody has built yet: reached by object name, never by a guessed signature ----
// Battle flow (obj_battlecontroller): a choice box inside a battle lies lower and leaves the
// answer to the battle code.
bool battle_controller_exists();

}  // namespace txt
