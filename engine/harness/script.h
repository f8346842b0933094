// Input scripts: one event a line, "<frame> <command> ...", applied before that frame's step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// A parsed script as a run keeps it. A whole road is tens of thousands of events: each is kept in
// a few bytes, its arguments in one text shared by all (a key named once for every press), and
// is spelled out only when it is played.
class Script {
public:
    size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    long frame(size_t i) const { return events_[i].frame; }
    // Event i spelled out into `e`, reusing its strings: playing the events one by one into the
    // same event makes nothing new once its strings have grown to the longest argument.
    void get(size_t i, ScriptEvent& e) const;
    ScriptEvent at(size_t i) const;
    bool has_command(std::string_view command) const;
    // Adds an event whose command is one parse_script accepts (hold already made a press and
    // a release), with the frame moved by `shift`.
    void add(const ScriptEvent& e, long shift = 0);
    // Events by frame, those of one frame in the order they were added.
    void sort_by_frame();
    void clear();
    // What the reading noticed but took (lines that go back in frame, played in frame order):
    // "" when nothing. Said once by whoever plays the script.
    const std::string& note() const { return note_; }
    void set_note(std::string n) { note_ = std::move(n); }

private:
    std::string note_;
    struct Packed {
        int32_t frame;
        int32_t line;
        uint32_t args_at;
        uint8_t command;
        uint8_t nargs;
    };
    std::vector<Packed> events_;
    std::string args_;  // every event's arguments, each followed by a '\0'
    std::vector<std::pair<std::string, uint32_t>> recent_;  // arguments already in args_, for reuse
};

// True when `s` is exactly a whole number (no sign tricks, no trailing text).
bool parse_whole_number(const std::string& s, long& out);

// Parses and checks a script; `hold KEY N` becomes a press and a later release, and the
// events are ordered by frame (file order within a frame). False with "line N: ..." in error.
bool parse_script(const std::string& text, Script& out, std::string& error);
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

// Reads and parses the script at `path`. A script whose first line is `0 branch ROAD DUMP`
// plays on from another script's state: ROAD (a path from this script's folder) plays up to its
// line `dump DUMP`, without its own dumps, shots and layouts, and this script's frames count from
// that line's frame. So a side road starts from the road's exact state, and stays on it when
// the road before the branch point is re-timed.
bool load_script(const std::string& path, Script& out, std::string& error);
bool load_script(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace eng
