// Controller mappings in the SDL game-controller database format. We check the syntax
// ourselves so a bad line is refused the same way with or without a device layer, keep
// our own table (headless runs and virtual pads), and hand good lines on to SDL when its
// controller layer is running.
#include <SDL2/SDL.h>

#include <cctype>
#include <map>
#include <sstream>

#include "engine/base/diag.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/io/files.h"
#include "engine/base/paths.h"

namespace eng {
namespace {

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool all_digits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// "b3", "a2", "-a1", "+a5", "a3~", "h0.4"
bool valid_binding(const std::string& v) {
    size_t i = 0, n = v.size();
    if (i < n && (v[i] == '+' || v[i] == '-')) ++i;
    if (i >= n) return false;
    char kind = v[i++];
    if (kind == 'b') return all_digits(v, i, n);
    if (kind == 'a') {
        if (n > i && v[n - 1] == '~') --n;
        return all_digits(v, i, n);
    }
    if (kind == 'h') {
        if (v[0] == '+' || v[0] == '-') return false;
        size_t dot = v.find('.', i);
        if (dot == std::string::npos || !all_digits(v, i, dot) || !all_digits(v, dot + 1, n))
            return false;
        // One of the four directions, as one digit (a longer run of digits must not reach stoi,
        // which throws past an int).
        const std::string mask = v.substr(dot + 1, n - dot - 1);
        return mask == "1" || mask == "2" || mask == "4" || mask == "8";
    }
    return false;
}

bool valid_element(std::string k) {
    if (!k.empty() && (k[0] == '+' || k[0] == '-')) k.erase(0, 1);
    if (k.empty()) return false;
    for (char c : k)
        if (!std::islower(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

bool parse(const std::string& line, std::string& guid) {
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) return false;
    std::vector<std::string> f = split(line, ',');
    if (f.size() < 3) return false;
    guid = lower(f[0]);
    bool hex = guid.size() == 32;
    for (char c : guid) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex && guid != "xinput") return false;
    int bindings = 0;
    for (size_t i = 2; i < f.size(); ++i) {
        const std::string& e = f[i];
        if (e.empty()) continue;  // trailing commas are common in the database
        size_t colon = e.find(':');
        if (colon == std::string::npos || colon == 0) return false;
        std::string key = e.substr(0, colon), val = e.substr(colon + 1);
        // Meta fields carry free text.
        if (key == "platform" || key == "hint" || key == "crc" || key == "sdk>=" ||
            key == "sdk<=") {
            if (val.empty()) return false;
            continue;
        }
        if (!valid_element(key) || !valid_binding(val)) return false;
        ++bindings;
    }
    return bindings > 0;
}

}  // namespace

namespace input_detail {
void input_reset_mappings() { table().clear(); }
}  // namespace input_detail

bool gamepad_mapping_valid(const std::string& mapping) {
    std::string guid;
    return parse(mapping, guid);
}

int gamepad_add_mapping(const std::string& mapping) {
    std::string guid;
    if (!parse(mapping, guid)) return -1;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_GameControllerAddMapping(mapping.c_str()) < 0)
        return -1;
    bool replaced = table().count(guid) > 0;
    table()[guid] = mapping;
    return replaced ? 0 : 1;
}

namespace {

// Database lines name the system they are for; lines for other systems are not ours.
bool for_this_system(const std::string& line) {
    size_t p = line.find(",platform:");
    if (p == std::string::npos) return true;
    size_t b = p + 10, e = line.find(',', b);
    return line.compare(b, e == std::string::npos ? std::string::npos : e - b, SDL_GetPlatform()) == 0;
}

// Adds every good line of a database text; `to_sdl` false when SDL has taken the file itself.
// Lines that are no mapping are said once for the source, by count and the first one's number.
int add_lines(const std::string& text, bool to_sdl, const std::string& source) {
    int taken = 0, bad = 0, first_bad = 0, number = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || !for_this_system(line)) continue;
        std::string guid;
        if (!parse(line, guid)) {
            if (bad++ == 0) first_bad = number;
            continue;
        }
        if (to_sdl && SDL_WasInit(SDL_INIT_GAMECONTROLLER) &&
            SDL_GameControllerAddMapping(line.c_str()) < 0)
            continue;
        table()[guid] = line;
        ++taken;
    }
    if (bad > 0)
        report_once("gamepad db lines " + source,
                    source + ": " + std::to_string(bad) + (bad == 1 ? " line is" : " lines are") +
                        " not a controller mapping (the first is line " + std::to_string(first_bad) + "), skipped");
    return taken;
}

}  // namespace

int gamepad_add_mappings_from_env() {
    const char* env = SDL_getenv("SDL_GAMECONTROLLERCONFIG");
    return env ? add_lines(env, true, "SDL_GAMECONTROLLERCONFIG") : 0;
}

int gamepad_add_mappings_from_file(const std::string& path) {
    std::string text, why;
    if (!file_read_all(path, text, file_limit_config, &why)) {
        // A database there that cannot be used is said once; one that is absent is normal.
        if (why != file_missing) report_once("gamepad db " + path, path + ": " + why + ", not used");
        return -1;
    }
    // SDL takes the lines read here (never the file again by its name, which may have changed
    // since); our table keeps the same lines for headless runs and for gamepad_mapping_for_guid.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && text.size() < size_t(1) << 30)
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), int(text.size())), 1);
    return add_lines(text, false, path);
}

int gamepad_add_mappings_from_folders() {
    int taken = 0;
    for (const std::string& dir : {data_dir(), save_dir()}) {
        int n = gamepad_add_mappings_from_file(dir + "/" + gamepad_db_name);
        if (n > 0) taken += n;
    }
    return taken;
}

std::string gamepad_mapping_for_guid(const std::string& guid) {
    auto it = table().find(lower(guid));
    return it == table().end() ? std::string() : it->second;
}

}  // namespace eng
