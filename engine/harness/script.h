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
    std::string command;  // press, release, dump, shot, layout, set, goto, create, seed, branch, quit
    std::vector<std::string> args;
    int line = 0;
};

// True when `s` is exactly a whole number (no sign tricks, no trailing text).
bool parse_whole_number(const std::string& s, long& out);

// Parses and checks a script; `hold KEY N` becomes a press and a later release, and the
// events are ordered by frame (file order within a frame). False with "line N: ..." in error.
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

// Reads and parses the script at `path`. A script whose first line is `0 branch ROAD DUMP`
// plays on from another script's state: ROAD (a path from this script's folder) plays up to its
// line `dump DUMP`, without its own dumps, shots and layouts, and this script's frames count from
// that line's frame. So a side road starts from the road's exact state, and stays on it when
// the road before the branch point is re-timed.
bool load_script(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace eng
