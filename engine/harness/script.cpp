#include "engine/harness/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/io/files.h"

namespace eng {
bool parse_whole_number(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    if (text.size() > script_max_bytes) {
        error = "larger than the " + std::to_string(script_max_bytes >> 20) + " MiB limit for input scripts";
        return false;
    }
    std::vector<ScriptEvent> events;
    int n = 0;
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
        if (!parse_whole_number(w[0], e.frame) || e.frame < 0 || e.frame > script_max_frame)
            return fail("expected a frame number from 0 to " + std::to_string(script_max_frame) +
                        ", got '" + w[0] + "'");
        if (w.size() < 2) return fail("missing command");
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
            events.push_back(press);
            events.push_back(release);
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
        events.push_back(std::move(e));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return true;
}

namespace {
// A branch of a branch of a branch is as deep as side roads go.
constexpr int branch_depth_most = 4;

bool load_script_at(const std::filesystem::path& path, std::vector<ScriptEvent>& out, std::string& error,
                    int depth) {
    std::string text, why;
    if (!file_read_all(path.string(), text, script_max_bytes, &why)) {
        error = "cannot read input script: " + why;
        return false;
    }
    std::vector<ScriptEvent> own;
    if (!parse_script(text, own, error)) return false;
    if (own.empty() || own.front().command != "branch") {
        out = std::move(own);
        return true;
    }
    const ScriptEvent branch = own.front();
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(branch.line) + ": " + why;
        return false;
    };
    if (depth >= branch_depth_most)
        return fail("branches more than " + std::to_string(branch_depth_most) + " deep");
    const std::filesystem::path road = path.parent_path() / branch.args[0];
    std::vector<ScriptEvent> from;
    std::string road_error;
    if (!load_script_at(road, from, road_error, depth + 1)) return fail(branch.args[0] + ": " + road_error);
    auto at = std::find_if(from.begin(), from.end(), [&](const ScriptEvent& e) {
        return e.command == "dump" && e.args[0] == branch.args[1];
    });
    if (at == from.end()) return fail(branch.args[0] + " has no line 'dump " + branch.args[1] + "'");
    const long start = at->frame;
    std::vector<ScriptEvent> events;
    for (auto it = from.begin(); it != at; ++it)
        if (it->command != "dump" && it->command != "shot" && it->command != "layout" && it->command != "quit")
            events.push_back(*it);
    for (auto it = own.begin() + 1; it != own.end(); ++it) {
        if (it->frame > script_max_frame - start) {
            error = "line " + std::to_string(it->line) + ": past frame " + std::to_string(script_max_frame) +
                    " once counted from the branch point";
            return false;
        }
        events.push_back(*it);
        events.back().frame += start;
    }
    out = std::move(events);
    return true;
}
}  // namespace

bool load_script(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    return load_script_at(path, out, error, 0);
}

}  // namespace eng
