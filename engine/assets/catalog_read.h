// Reading catalogue entries (sprites, sounds, music, fonts) field by field, by kind and within
// bounds. A field of the wrong kind or outside its range keeps its default and leaves one
// message naming the file, the entry and the key, so a bad catalogue never stops the game and
// never turns into an out-of-range integer.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/json.h"

namespace eng {

// Upper bounds for sizes read from catalogues: far beyond anything the game draws or plays.
constexpr int catalog_max_sprite_side = 4096;    // pixels, width or height of one frame
constexpr int catalog_max_sprite_frames = 1024;  // frames of one sprite
constexpr double catalog_max_origin = 65536;     // origin and box coordinates, either sign
constexpr double catalog_max_sound_seconds = 3600;
constexpr double catalog_max_gain = 16;
constexpr double catalog_max_font_scale = 64;
constexpr double catalog_max_line_height = 4096;

// The candidate nearest to `name` by edit distance when it is close enough to be a slip of the
// keyboard (a quarter of the name, at least two edits); "" otherwise. For misspelt drop-ins.
std::string closest_name(const std::string& name, const std::vector<std::string>& candidates);

// Entries one catalogue file may hold: many times what the game's own have. Past it the file is
// cut (the first ones in its order are kept) and says so, so a file of a million empty entries
// costs no more to take in than this many.
constexpr size_t catalog_max_entries_sprites = 32768;
constexpr size_t catalog_max_entries_sounds = 8192;  // sounds and music
constexpr size_t catalog_max_entries_fonts = 1024;
// Bytes one catalogue file may hold: hundreds of times the game's largest (a few tens of KiB),
// room for the most entries above. Reading one costs many times its size, so a larger file is
// refused unread rather than taken in only to be cut.
constexpr size_t catalog_max_bytes = size_t(4) << 20;

// Reads one catalogue file as a JSON object, unwrapping {"<wrapper>": {...}}. A missing file
// is quietly nothing (a data folder may lack a catalogue); an unreadable, oversized or
// malformed one is skipped with a message naming it; one of more than `max_entries` is cut.
template <class J>
bool catalog_read_json(const std::string& path, const char* wrapper, J& out,
                       std::vector<std::string>& warn, size_t max_entries) {
    std::string name = path.substr(path.find_last_of('/') + 1), text, why;
    if (!file_read_all(path, text, catalog_max_bytes, &why)) {
        if (why != file_missing) warn.push_back(name + ": " + why + ", ignored");
        return false;
    }
    std::string err;
    if (!json_parse_text(text, name, out, err) || !out.is_object()) {
        warn.push_back(name + ": not a JSON object, ignored" +
                       (err.empty() ? std::string() : " (" + err.substr(name.size() + 2) + ")"));
        return false;
    }
    if (auto it = out.find(wrapper); it != out.end() && it->is_object()) out = J(*it);
    if (out.size() > max_entries) {
        warn.push_back(name + ": holds " + std::to_string(out.size()) + " entries, more than the " +
                       std::to_string(max_entries) + " a catalogue may have; the rest are left out");
        J kept = J::object();
        size_t n = 0;
        for (auto it = out.begin(); it != out.end() && n < max_entries; ++it, ++n) kept[it.key()] = std::move(it.value());
        out = std::move(kept);
    }
    return true;
}

template <class J>
class CatalogFields {
public:
    CatalogFields(const J& entry, std::string where, std::vector<std::string>& warn)
        : e_(entry), where_(std::move(where)), warn_(warn) {}

    bool has(const char* key) const { return e_.find(key) != e_.end(); }

    // A number in [lo, hi]; false (and `out` untouched) when missing or refused.
    bool number(const char* key, double lo, double hi, double& out) const {
        auto it = e_.find(key);
        if (it == e_.end()) return false;
        if (!it->is_number()) return bad(key, "must be a number");
        double d = it->template get<double>();
        if (!(d >= lo && d <= hi)) return bad(key, "must be between " + num(lo) + " and " + num(hi));
        out = d;
        return true;
    }
    // A whole number in [lo, hi]; a fraction (2.5 frames) is refused with the rest.
    bool integer(const char* key, int lo, int hi, int& out) const {
        double d = 0;
        if (!number(key, lo, hi, d)) return false;
        if (d != std::floor(d)) return bad(key, "must be a whole number");
        out = int(d);
        return true;
    }
    bool text(const char* key, std::string& out) const {
        auto it = e_.find(key);
        if (it == e_.end()) return false;
        if (!it->is_string()) return bad(key, "must be text");
        out = it->template get<std::string>();
        return true;
    }
    // A file name below its folder (relative, no ".."); refused names leave a message.
    bool relative_path(const char* key, std::string& out) const {
        std::string s;
        if (!text(key, s)) return false;
        if (!confined_relative(s)) return bad(key, "'" + s + "' must be a name inside its folder");
        out = s;
        return true;
    }
    bool bad(const std::string& key, const std::string& why) const {
        warn_.push_back(where_ + ": \"" + key + "\" " + why + "; using the default");
        return false;
    }

private:
    static std::string num(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const J& e_;
    std::string where_;
    std::vector<std::string>& warn_;
};

}  // namespace eng
