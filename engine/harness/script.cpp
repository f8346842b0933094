#include "engine/harness/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>

#include "engine/io/files.h"

namespace eng {
namespace {
// What a script can say, by the number an event keeps for it.
constexpr std::string_view kCommands[] = {"press", "release", "dump",   "shot", "layout", "set",
                                          "goto",  "create",  "seed",   "branch", "quit"};
constexpr size_t kCommandCount = sizeof kCommands / sizeof kCommands[0];
// Distinct arguments remembered for reuse while a script is read: its keys and little else.
constexpr size_t kRecentArgs = 32, kRecentArgLength = 32;
}  // namespace

void Script::get(size_t i, ScriptEvent& e) const {
    const Packed& p = events_[i];
    e.frame = p.frame;
    e.line = p.line;
    e.command = kCommands[p.command];
    e.args.resize(p.nargs);
    const char* at = args_.data() + p.args_at;
    for (std::string& a : e.args) {
        const size_t n = std::char_traits<char>::length(at);
        a.assign(at, n);
        at += n + 1;
    }
}

ScriptEvent Script::at(size_t i) const {
    ScriptEvent e;
    get(i, e);
    return e;
}

bool Script::has_command(std::string_view command) const {
    for (size_t c = 0; c < kCommandCount; ++c)
        if (kCommands[c] == command)
            return std::any_of(events_.begin(), events_.end(), [&](const Packed& p) { return p.command == c; });
    return false;
}

void Script::add(const ScriptEvent& e, long shift) {
    Packed p{};
    p.frame = int32_t(e.frame + shift);
    p.line = e.line;
    p.command = uint8_t(std::find(std::begin(kCommands), std::end(kCommands), e.command) - std::begin(kCommands));
    p.nargs = uint8_t(e.args.size());
    std::string joined;
    for (const std::string& a : e.args) {
        joined += a;
        joined += '\0';
    }
    auto seen = std::find_if(recent_.begin(), recent_.end(), [&](const auto& r) { return r.first == joined; });
    if (seen != recent_.end()) {
        p.args_at = seen->second;
    } else {
        p.args_at = uint32_t(args_.size());
        args_ += joined;
        if (joined.size() <= kRecentArgLength) {
            if (recent_.size() == kRecentArgs) recent_.erase(recent_.begin());
            recent_.emplace_back(std::move(joined), p.args_at);
        }
    }
    events_.push_back(p);
}

void Script::sort_by_frame() {
    std::stable_sort(events_.begin(), events_.end(), [](const Packed& a, const Packed& b) { return a.frame < b.frame; });
    // Reading is over: what was kept for it goes.
    events_.shrink_to_fit();
    args_.shrink_to_fit();
    recent_.clear();
    recent_.shrink_to_fit();
}

void Script::clear() {
    events_.clear();
    args_.clear();
    recent_.clear();
}

namespace {
void spell_out(const Script& s, std::vector<ScriptEvent>& out) {
    std::vector<ScriptEvent> events(s.size());
    for (size_t i = 0; i < s.size(); ++i) s.get(i, events[i]);
    out = std::move(events);
}
}  // namespace

bool parse_whole_number(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_script(const std::string& text, Script& out, std::string& error) {
    if (text.size() > script_max_bytes) {
        error = "larger than the " + std::to_string(script_max_bytes >> 20) + " MiB limit for input scripts";
        return false;
    }
    Script events;
    int n = 0;
    long last_frame = 0;
    int last_line = 0;
    std::string back_in_time;  // the first line whose frame comes before the line above it
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        ++n;
        if (nl - at > script_max_line) {
            error = "line " + std::to_string(n) + ": longer than " +
                    std::to_string(script_max_line) + " characters";
            return false;
        }
        std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t hash = line.find('#');
        std::string body = line.substr(0, hash);
        std::istringstream ws(body);
        std::vector<std::string> w;
        for (std::string t; ws >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        };
        ScriptEvent e;
        e.line = n;
        if (!parse_whole_number(w[0], e.frame) || e.frame < 0 || e.frame > script_max_frame) {
            // Only a number is quoted back: a file that is no script (a branch named one, or
            // --input did) never has its text printed.
            const bool numeric = w[0].find_first_not_of("+-0123456789") == std::string::npos;
            if (!numeric && events.empty())
                return fail("does not start with a frame number: not an input script");
            return fail("expected a frame number from 0 to " + std::to_string(script_max_frame) +
                        (numeric ? ", got '" + w[0] + "'" : std::string()));
        }
        if (w.size() < 2) return fail("missing command");
        if (e.frame < last_frame && back_in_time.empty())
            back_in_time = "line " + std::to_string(n) + ": frame " + std::to_string(e.frame) + " comes after frame " +
                           std::to_string(last_frame) + " (line " + std::to_string(last_line) +
                           "); the lines are played in frame order";
        last_frame = e.frame;
        last_line = n;
        e.command = w[1];
        e.args.assign(w.begin() + 2, w.end());
        const std::string& c = e.command;
        size_t argc = e.args.size();
        if (c == "press" || c == "release" || c == "dump" || c == "shot" || c == "layout" ||
            c == "goto") {
            if (argc != 1) return fail(c + " takes one argument");
        } else if (c == "hold") {
            long frames = 0;
            if (argc != 2 || !parse_whole_number(e.args[1], frames) || frames < 1 ||
                frames > script_max_frame - e.frame)
                return fail("hold takes a key and a number of frames (ending by frame " +
                            std::to_string(script_max_frame) + ")");
            ScriptEvent press = e, release = e;
            press.command = "press";
            press.args = {e.args[0]};
            release.command = "release";
            release.args = {e.args[0]};
            release.frame = e.frame + frames;
            events.add(press);
            events.add(release);
            continue;
        } else if (c == "set") {
            if (argc < 2) return fail("set takes a name and a value");
            // A value may hold spaces: everything after the name is the value.
            size_t p = body.find(e.args[0], body.find("set") + 3) + e.args[0].size();
            std::string v = body.substr(p);
            v.erase(0, v.find_first_not_of(" \t"));
            v.erase(v.find_last_not_of(" \t") + 1);
            e.args = {e.args[0], v};
        } else if (c == "create") {
            // Positions far outside any room are refused here, before they reach the world's
            // integer arithmetic (collision boxes, draw positions).
            auto coord = [](const std::string& t) {
                double d = 0;
                auto r = std::from_chars(t.data(), t.data() + t.size(), d);
                return r.ec == std::errc() && r.ptr == t.data() + t.size() &&
                       std::fabs(d) <= script_max_coordinate;
            };
            if (argc != 3 || !coord(e.args[1]) || !coord(e.args[2]))
                return fail("create takes an object and a position (each within " +
                            std::to_string(long(script_max_coordinate)) + ")");
        } else if (c == "seed") {
            long seed = 0;
            if (argc != 1 || !parse_whole_number(e.args[0], seed))
                return fail("seed takes a whole number");
        } else if (c == "branch") {
            if (argc != 2 || e.frame != 0 || !events.empty())
                return fail("branch takes a script and one of its dumps, as the script's first line at frame 0");
        } else if (c == "quit") {
            if (argc != 0) return fail("quit takes no argument");
        } else {
            return fail("unknown command '" + c + "'");
        }
        events.add(e);
    }
    events.sort_by_frame();
    events.set_note(std::move(back_in_time));
    out = std::move(events);
    return true;
}

bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    Script s;
    if (!parse_script(text, s, error)) return false;
    spell_out(s, out);
    return true;
}

namespace {
// The secret route's roads chain six deep (the main road, the basement, the shop, the mansion,
// the disk walk, the machine); the bound only keeps a loop of branches from running away.
constexpr int branch_depth_most = 6;

// The scenario tree a file lies in (the nearest folder named "scenarios" above it, links
// followed), or "" when none.
std::string scenario_tree_of(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(file, ec);
    if (ec) return {};
    for (fs::path d = p.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path())
        if (d.filename() == "scenarios") return d.string();
    return {};
}

// Where a script's roads may lie: its scenario tree, else its own folder. A road that lies in
// a scenario tree of its own is followed too (a tool's copy of a side road names its road in
// full); anything else is not read at all.
std::string road_root(const std::filesystem::path& script) {
    std::string tree = scenario_tree_of(script);
    if (!tree.empty()) return tree;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(script, ec);
    return (ec ? script : p).parent_path().string();
}

bool load_script_at(const std::filesystem::path& path, Script& out, std::string& error, int depth,
                    const std::string& root) {
    std::string text, why;
    if (!file_read_all(path.string(), text, script_max_bytes, &why)) {
        error = "cannot read input script: " + why;
        return false;
    }
    Script own;
    if (!parse_script(text, own, error)) return false;
    std::string().swap(text);  // the events hold all that is wanted of it
    if (own.empty() || own.at(0).command != "branch") {
        out = std::move(own);
        return true;
    }
    const ScriptEvent branch = own.at(0);
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(branch.line) + ": " + why;
        return false;
    };
    if (depth >= branch_depth_most)
        return fail("branches more than " + std::to_string(branch_depth_most) + " deep");
    const std::filesystem::path road = path.parent_path() / branch.args[0];
    if (!resolves_inside(root, road.string()) && scenario_tree_of(road).empty())
        return fail(branch.args[0] + ": a road lies in the scenario tree or beside the script, not outside it (" +
                    root + ")");
    Script from;
    std::string road_error;
    if (!load_script_at(road, from, road_error, depth + 1, root)) return fail(branch.args[0] + ": " + road_error);
    std::string note = !own.note().empty() ? own.note() : from.note().empty() ? "" : branch.args[0] + ": " + from.note();
    ScriptEvent e;
    size_t at = 0;
    for (; at < from.size(); ++at) {
        from.get(at, e);
        if (e.command == "dump" && e.args[0] == branch.args[1]) break;
    }
    if (at == from.size()) return fail(branch.args[0] + " has no line 'dump " + branch.args[1] + "'");
    const long start = from.frame(at);
    Script events;
    std::vector<std::string> held;  // the road's keys down at its dump line
    for (size_t i = 0; i < at; ++i) {
        from.get(i, e);
        if (e.command != "dump" && e.command != "shot" && e.command != "layout" && e.command != "quit") events.add(e);
        if (e.command != "press" && e.command != "release") continue;
        const auto k = std::find(held.begin(), held.end(), e.args[0]);
        if (e.command == "press" && k == held.end()) held.push_back(e.args[0]);
        if (e.command == "release" && k != held.end()) held.erase(k);
    }
    // A key the road holds across its dump is let go when the road lets it go (a hold ends, a
    // press made on the dump's frame is released), unless the branch takes that key over first.
    for (size_t i = at + 1; i < from.size() && !held.empty(); ++i) {
        from.get(i, e);
        if (e.command != "release") continue;
        const auto k = std::find(held.begin(), held.end(), e.args[0]);
        if (k == held.end()) continue;
        held.erase(k);
        bool taken = false;
        ScriptEvent o;
        for (size_t j = 1; j < own.size() && !taken && own.frame(j) + start < e.frame; ++j) {
            own.get(j, o);
            taken = (o.command == "press" || o.command == "release") && o.args[0] == e.args[0];
        }
        if (!taken) events.add(e);
    }
    from.clear();
    for (size_t i = 1; i < own.size(); ++i) {
        own.get(i, e);
        if (e.frame > script_max_frame - start) {
            error = "line " + std::to_string(e.line) + ": past frame " + std::to_string(script_max_frame) +
                    " once counted from the branch point";
            return false;
        }
        events.add(e, start);
    }
    events.sort_by_frame();  // already in order: this lets go of what reading kept
    events.set_note(std::move(note));
    out = std::move(events);
    return true;
}
}  // namespace

bool load_script(const std::string& path, Script& out, std::string& error) {
    return load_script_at(path, out, error, 0, road_root(path));
}

bool load_script(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    Script s;
    if (!load_script_at(path, s, error, 0, road_root(path))) return false;
    spell_out(s, out);
    return true;
}

}  // namespace eng
