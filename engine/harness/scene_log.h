// What the scenes of a run showed, for the scene census and the layout check.
//
// The game tells each box it opens, each message it types and each song, actor and camera
// move a scene makes (one JSON object a line, in the file `--scene-log` names), and the
// findings of its own checks on what a box shows (the layout check prints them with its own).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Whether anyone reads the log: the game builds no lines otherwise.
bool scene_log_on();
// One event: `json_fields` is the inside of an object ("\"box\":1,..."); the frame is added.
void scene_log(std::string_view json_fields);
// A text as a JSON string (quotes, backslashes and control characters escaped).
std::string scene_log_quote(std::string_view text);

// Whether the game's checks on its boxes run (the layout check is on).
bool scene_checks_on();
// A finding of those checks, printed by the layout check (once per wording).
void scene_check_finding(std::string what);

// For the harness.
bool scene_log_open(const std::string& path);
bool scene_log_close();
void scene_log_frame(long frame);
void scene_checks_enable(bool on);
std::vector<std::string> scene_check_take();

}  // namespace eng
