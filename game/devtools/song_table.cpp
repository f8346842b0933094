/*
 * Judges which songs a game state is sounding against a table read from JSON. Table::load fills
 * the rows and the listed exceptions and must run before anything is judged. A dump is split into
 * room, globals, audio and instance types; heard() reduces the audio to audible songs, Table::find
 * picks the row for that room and state, and the mismatches become findings. Findings the table
 * lists as accepted are dropped last.
 */
#include "game/devtools/song_table.h"

#include <algorithm>

#include "engine/io/json.h"

namespace songs {
namespace {

using nlohmann::json;

// Anything that is not a JSON number gives the fallback, so a missing or mistyped value never
// throws here.
double num(const json& v, double or_else = 0) { return v.is_number() ? v.get<double>() : or_else; }

// A flag past the end of the array, or a missing array, reads as 0. A negative n becomes a huge
// size_t and also reads as 0.
double flag_of(const json& globals, int n) {
    const json* f = globals.is_object() && globals.contains("flag") ? &globals["flag"] : nullptr;
    return f && f->is_array() && size_t(n) < f->size() ? num((*f)[size_t(n)]) : 0;
}

bool has(const std::vector<std::string>& types, const char* t) {
    return std::find(types.begin(), types.end(), t) != types.end();
}

// Gives text for the messages: one a.ogg and two b.ogg become "a.ogg, b.ogg x2".
std::string names(const std::map<std::string, int>& h) {
    std::string s;
    for (const auto& [n, k] : h) s += (s.empty() ? "" : ", ") + n + (k > 1 ? " x" + std::to_string(k) : "");
    return s.empty() ? "silence" : s;
}

}  // namespace

bool Table::load(const std::string& path, std::string& error) {
    json j;
    if (!eng::json_read_file(path, j, error)) return false;
    // The object test must come first, since indexing an array by a string key throws. On an
    // object without "rows" the index adds a null, which then fails the array test.
    if (!j.is_object() || !j["rows"].is_array()) {
        error = path + ": no rows";
        return false;
    }
    // Cleared only after the file has passed its checks, so a failed load leaves the earlier table
    // in place.
    rows.clear();
    int line = 0;
    for (const json& r : j["rows"]) {
        // Counts before the skip, so the number in a finding is the entry's place in the array,
        // from 1, even when entries before it were skipped.
        ++line;
        if (!r.is_object()) continue;
        Row row;
        row.line = line;
        if (r.contains("rooms") && r["rooms"].is_array())
            for (const json& n : r["rooms"])
                if (n.is_string()) row.rooms.push_back(n.get<std::string>());
        row.prefix = r.value("prefix", std::string());
        if (r.contains("plot") && r["plot"].is_array() && r["plot"].size() == 2) {
            row.plot_lo = num(r["plot"][0], row.plot_lo);
            row.plot_hi = num(r["plot"][1], row.plot_hi);
        }
        if (r.contains("flags") && r["flags"].is_object())
            for (const auto& [k, v] : r["flags"].items()) {
                const int n = std::atoi(k.c_str());
                // A pair is an inclusive range and a single number is a range of one value: "20":
                // 3 becomes {3, 3}, while "20": [1, 3] accepts 1 to 3.
                if (v.is_array() && v.size() == 2) row.flags[n] = {num(v[0]), num(v[1])};
                else row.flags[n] = {num(v), num(v)};
            }
        row.song = r.value("song", std::string());
        if (r.contains("also") && r["also"].is_array())
            for (const json& n : r["also"])
                if (n.is_string()) row.also.push_back(n.get<std::string>());
        row.kind = r.value("kind", std::string("starter"));
        row.reason = r.value("reason", std::string());
        row.exception = r.value("exception", std::string());
        row.field = r.value("field", true);
        rows.push_back(std::move(row));
    }
    listed.clear();
    if (j.contains("listed") && j["listed"].is_array())
        for (const json& r : j["listed"]) {
            // An entry without a two-part plot range is left out, so it excuses nothing.
            if (!r.is_object() || !r.contains("plot") || !r["plot"].is_array() || r["plot"].size() != 2) continue;
            listed.push_back({r.value("room", std::string()), num(r["plot"][0]), num(r["plot"][1]),
                              r.value("kind", std::string()), r.value("why", std::string())});
        }
    return true;
}

// The listed room is a prefix: "room_a" also covers "room_a2", and an empty one covers every room.
// Both plot bounds are inclusive, and the kind must match exactly.
bool Table::is_listed(const std::string& room, double plot, const std::string& kind) const {
    for (const Listed& l : listed)
        if (room.rfind(l.room, 0) == 0 && plot >= l.lo && plot <= l.hi && kind == l.kind) return true;
    return false;
}

// The first row that fits wins, so a narrow row must stand before a broader one for the same room.
// The pointer points into rows and is invalid once the table is loaded again.
const Row* Table::find(const std::string& room, const json& globals) const {
    const double plot = globals.is_object() && globals.contains("plot") ? num(globals["plot"]) : 0;
    for (const Row& r : rows) {
        const bool named = std::find(r.rooms.begin(), r.rooms.end(), room) != r.rooms.end() ||
                           (!r.prefix.empty() && room.compare(0, r.prefix.size(), r.prefix) == 0);
        if (!r.field || !named || plot < r.plot_lo || plot > r.plot_hi) continue;
        bool ok = true;
        // Every listed flag must be in its range. An absent flag counts as 0, so it passes a range
        // that includes 0.
        for (const auto& [n, range] : r.flags) {
            const double v = flag_of(globals, n);
            ok &= v >= range.first && v <= range.second;
        }
        if (ok) return &r;
    }
    return nullptr;
}

std::map<std::string, int> heard(const json& audio) {
    std::map<std::string, int> out;
    if (!audio.is_array()) return out;
    std::vector<std::pair<std::string, double>> songs;
    double loudest = 0;
    for (const json& v : audio) {
        if (!v.is_object()) continue;
        const std::string name = v.value("asset", std::string());
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ogg") != 0) continue;
        if (num(v.value("paused", json(0))) != 0 || num(v.value("loop", json(0))) == 0) continue;
        const double g = num(v.value("heard_gain", json(0)));
        if (g < 0.05) continue;
        songs.push_back({name, g});
        loudest = std::max(loudest, g);
    }
    // A song at a small part of the loudest one is the tail of a fade under the next song, as a
    // scene crossfades: it is not heard as a second song.
    for (const auto& [name, g] : songs)
        if (g >= loudest / 4) ++out[name];
    return out;
}

namespace {
std::vector<Finding> all_song_findings(const Table& t, const std::string& room, const json& globals,
                                       const json& audio, const std::vector<std::string>& types) {
    std::vector<Finding> out;
    const std::map<std::string, int> h = heard(audio);
    // Never two songs at once, nor one twice.
    bool twice = h.size() > 1;
    // The map holds one entry per name, so a doubled song shows only in its count.
    for (const auto& [n, k] : h) twice |= k > 1;
    if (twice) out.push_back({"twice", "two songs at once: " + names(h)});
    const double interact = globals.is_object() && globals.contains("interact") ? num(globals["interact"]) : 0;
    if (has(types, "obj_battlecontroller")) {
        // A battle of the standard music plays its own song alone: the area song faded or paused.
        if (flag_of(globals, 9) == 1 && globals.contains("currentsong") && globals["currentsong"].is_array() &&
            globals["currentsong"].size() == 2 && audio.is_array()) {
            // The fallbacks differ, -1 here and -2 for a voice without a handle, so two missing
            // handles never match each other.
            const double area = num(globals["currentsong"][1], -1);
            for (const json& v : audio)
                if (v.is_object() && num(v.value("handle", json(-2))) == area && num(v.value("paused", json(0))) == 0 &&
                    num(v.value("heard_gain", json(0))) >= 0.05)
                    out.push_back({"battle", "the area song " + v.value("asset", std::string()) +
                                                 " plays on into a battle that has its own song"});
        }
        // Field rows are not consulted during a battle.
        return out;
    }
    // The field is judged only while interact is 0, the main character is present and no encounter
    // is starting up as an instance.
    if (interact != 0 || !has(types, "obj_mainchara") || has(types, "obj_encounterbasic")) return out;
    const Row* r = t.find(room, globals);
    if (!r) {
        out.push_back({"no_row", "no row of the song table holds it (heard: " + names(h) + ")"});
        return out;
    }
    // A row with an exception ends the field check, but a "twice" finding made above stays.
    if (!r->exception.empty()) return out;
    // Such a row names no required song: silence or any single song passes.
    if (r->kind == "plays_on") {
        if (h.size() > 1) out.push_back({"field", "plays " + names(h) + " where one song plays on"});
        return out;
    }
    const bool silent = r->kind == "silent" || r->song.empty();
    bool right = silent ? h.empty() : h.size() == 1 && h.count(r->song);
    // An alternative is accepted when it is the only song heard, even if the row itself asks for
    // silence.
    for (const std::string& a : r->also) right |= h.size() == 1 && h.count(a);
    if (!right)
        out.push_back({"field", "plays " + names(h) + " where row " + std::to_string(r->line) + " gives " +
                                    (silent ? std::string("silence") : r->song)});
    return out;
}

}  // namespace

std::vector<Finding> song_findings(const Table& t, const std::string& room, const json& globals,
                                   const json& audio, const std::vector<std::string>& types) {
    std::vector<Finding> out = all_song_findings(t, room, globals, audio, types);
    const double plot = globals.is_object() && globals.contains("plot") ? num(globals["plot"]) : 0;
    // Filtering comes after all checks and goes by kind, so a listed "field" finding does not hide
    // a "twice" in the same room.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Finding& f) { return t.is_listed(room, plot, f.kind); }),
              out.end());
    return out;
}

json as_json(const eng::Value& v) { return eng::value_to_json(v); }

std::vector<Finding> song_findings(const Table& t, const json& dump) {
    std::vector<std::string> types;
    if (dump.contains("instances") && dump["instances"].is_array())
        for (const json& i : dump["instances"])
            if (i.is_object() && i.contains("type") && i["type"].is_string()) types.push_back(i["type"].get<std::string>());
    const std::string room = dump.contains("room") && dump["room"].is_object() ? dump["room"].value("name", std::string()) : "";
    // Static, so that the reference to the globals can bind to an empty object when the dump has
    // none, without copying the real globals when it does.
    static const json none = json::object();
    return song_findings(t, room, dump.contains("globals") ? dump["globals"] : none,
                         dump.contains("audio") ? dump["audio"] : json::array(), types);
}

}  // namespace songs
