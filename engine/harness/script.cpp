#include "engine/harness/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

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

}  // namespace eng
