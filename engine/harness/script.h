// Input scripts: one event a line, "<frame> <command> ...", applied before that frame's step.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct ScriptEvent {
    long frame = 0;
    std::string command;  // press, release, dump, shot, set, goto, create, quit
    std::vector<std::string> args;
    int line = 0;
};

// True when `s` is exactly a whole number (no sign tricks, no trailing text).
bool parse_whole_number(const std::string& s, long& out);

// Parses and checks a script; `hold KEY N` becomes a press and a later release, and the
// events are ordered by frame (file order within a frame). False with "line N: ..." in error.
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace eng
