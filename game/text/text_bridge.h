// What the text engine needs from neighbouring areas, in one place: the logical buttons, the
// sound layer, the camera, the button prompts, the player's position and the save layer's
// ini access. Every call is guarded, so the text engine runs (and is tested) even where a
// neighbour is not linked in.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/value.h"

namespace txt {

// Logical buttons 0 down, 1 right, 2 up, 3 left, 4 confirm, 5 cancel, 6 menu, 7-9 alternates.
bool button1_p();
bool button2_h();
bool button3_h();
bool left_p();
bool right_p();
bool left_h();
bool right_h();
bool up_h();
bool down_h();

// Plays a sound by id (the game's snd_play); every call is recorded for tests.
double play(double snd, double gain = 1, double pitch = 1);
void stop(double snd);
double play_name(const std::string& name, double gain = 1, double pitch = 1);
double sound_id(const std::string& name);  // -1 when not catalogued
std::vector<std::string>& sound_log();     // names (or "#id") of the sounds played

// View 0's position and size.
double cam_x();
double cam_y();
double cam_w();
double cam_h();

// Button glyph for a control letter of the "\*" code; -1 without one.
int button_glyph(const std::string& letter);
// True for the wide start glyph of a DualShock 4 and for the PlayStation d-pad glyphs.
bool glyph_is_wide_start(int spr);
bool glyph_is_ps_dpad(int spr);

// The player object, if one exists: its y.
bool player_y(double& y);

// true_config.ini through the save layer's file access.
std::string config_read_lang(const std::string& def, bool& file_exists);
void config_write_lang(const std::string& code);
void savedata_save();
// One ini file of the save directory, read through the save layer.
bool save_file_exists(const std::string& name);
void ini_begin(const std::string& name);
double ini_real(const std::string& section, const std::string& key, double def);
std::string ini_string(const std::string& section, const std::string& key,
                       const std::string& def);
void ini_end();

// The battle controller exists (choice boxes inside a battle).
bool battle_controller_exists();

// Sprite by catalogue name, -1 when unknown.
int sprite(const std::string& name);

// The game's number-to-text: whole numbers without decimals, others with two.
std::string num_text(double d);

}  // namespace txt
