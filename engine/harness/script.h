// Input scripts: one event a line, "<frame> <command> ...", applied before that frame's step.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// Bounds of what a script may ask: a frame past a year of play at 30 frames a second, a line
// far longer than any command, a file far larger than any recording.
constexpr long script_max_frame = 1'000'000'000;
constexpr size_t script_max_line = 64 * 1024;
constexpr double script_max_coordinate = 1e6;
constexpr size_t script_max_bytes = size_t(16) << 20;  // as file_limit_text

struct ScriptEvent {
    long frame = 0;
    std::string command;  // press, release, dump, shot, layout, set, goto, create, quit
    std::vector<std::string> args;
    int line = 0;
};

// True when `s` is exactly a whole number (no sign tricks, no trailing text).
bool parse_whole_number(const std::string& s, long& out);

// Parses and checks a script; `hold KEY N` becomes a press and a later release, and the
// events are ordered by frame (file order within a frame). False with "line N: ..." in error.
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace eng
