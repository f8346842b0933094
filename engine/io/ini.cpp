#include "engine/io/ini.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/base/value.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"

namespace eng {
namespace {

std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Line ends inside a value or name would split it into lines of their own and break the
// file; they are written as spaces.
std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

struct OpenIni {
    bool open = false;
    bool changed = false;
    std::string path;  // "" for an ini over a text, or a refused name
    IniFile ini;
};
OpenIni g_ini;

}  // namespace

// ---- IniFile ----

const std::string* IniFile::Section::find(const std::string& key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &keys[it->second].second;
}

void IniFile::Section::add(std::string key, std::string value) {
    if (index.count(key)) return;
    index.emplace(key, keys.size());
    keys.emplace_back(std::move(key), std::move(value));
}

void IniFile::Section::reindex() {
    index.clear();
    for (size_t i = 0; i < keys.size(); ++i) index.emplace(keys[i].first, i);
}

IniFile::Section& IniFile::add_section(std::string name) {
    index_.emplace(name, sections_.size());
    sections_.push_back({std::move(name), {}, {}});
    return sections_.back();
}

void IniFile::parse(const std::string& text) {
    sections_.clear();
    index_.clear();
    Section* cur = nullptr;
    size_t i = 0;
    while (i < text.size()) {
        size_t nl = text.find('\n', i);
        if (nl == std::string::npos) nl = text.size();
        std::string_view line = trim(std::string_view(text).substr(i, nl - i));
        i = nl + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A torn header: its keys belong to no section we can name, so they are skipped
            // rather than filed under the previous one.
            if (close == std::string_view::npos) {
                cur = nullptr;
                continue;
            }
            std::string name(trim(line.substr(1, close - 1)));
            cur = section(name);
            if (!cur) cur = &add_section(std::move(name));
            continue;
        }
        size_t eq = line.find('=');
        if (!cur || eq == std::string_view::npos) continue;
        std::string key(trim(line.substr(0, eq)));
        if (key.empty()) continue;
        std::string_view v = trim(line.substr(eq + 1));
        if (!v.empty() && v[0] == '"') {
            size_t last = v.rfind('"');
            v = last > 0 ? v.substr(1, last - 1) : v.substr(1);
        }
        cur->add(std::move(key), std::string(v));
    }
}

std::string IniFile::to_string() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const auto& [k, v] : s.keys) out += k + "=\"" + v + "\"\r\n";
    }
    return out;
}

IniFile::Section* IniFile::section(const std::string& name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sections_[it->second];
}
const IniFile::Section* IniFile::section(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const std::string* IniFile::find(const std::string& sec, const std::string& key) const {
    const Section* s = section(sec);
    return s ? s->find(key) : nullptr;
}

void IniFile::set(const std::string& sec, const std::string& key, const std::string& value) {
    std::string sname = one_line(sec), kname = one_line(key), v = one_line(value);
    Section* s = section(sname);
    if (!s) s = &add_section(sname);
    auto it = s->index.find(kname);
    if (it != s->index.end())
        s->keys[it->second].second = std::move(v);
    else
        s->add(std::move(kname), std::move(v));
}

bool IniFile::has_section(const std::string& sec) const { return section(sec) != nullptr; }

bool IniFile::erase_key(const std::string& sec, const std::string& key) {
    Section* s = section(sec);
    if (!s) return false;
    auto it = s->index.find(key);
    if (it == s->index.end()) return false;
    s->keys.erase(s->keys.begin() + long(it->second));
    s->reindex();
    return true;
}

bool IniFile::erase_section(const std::string& sec) {
    auto it = index_.find(sec);
    if (it == index_.end()) return false;
    sections_.erase(sections_.begin() + long(it->second));
    index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) index_.emplace(sections_[i].name, i);
    return true;
}

// ---- Numbers ----

std::string ini_number_to_string(double d) {
    if (!std::isfinite(d)) return number_to_string(d);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.6f", d);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// ---- The one open ini ----

bool ini_open(const std::string& name) {
    if (g_ini.open) ini_close();
    g_ini = OpenIni{};
    g_ini.open = true;
    g_ini.path = save_path(name);
    if (g_ini.path.empty()) return false;
    std::string text;
    // Inside a save set the file may already be written but not yet in place.
    if (file_set_staged(g_ini.path, text) || file_read_all(g_ini.path, text)) g_ini.ini.parse(text);
    return true;
}

void ini_open_from_string(const std::string& text) {
    if (g_ini.open) ini_close();
    g_ini = OpenIni{};
    g_ini.open = true;
    g_ini.ini.parse(text);
}

bool ini_is_open() { return g_ini.open; }

std::string ini_read_string(const std::string& section, const std::string& key,
                            const std::string& def) {
    const std::string* v = g_ini.open ? g_ini.ini.find(section, key) : nullptr;
    return v ? *v : def;
}

double ini_read_real(const std::string& section, const std::string& key, double def) {
    const std::string* v = g_ini.open ? g_ini.ini.find(section, key) : nullptr;
    double d = def;
    if (v && parse_saved_number(*v, d)) return d;
    return def;
}

double ini_read_whole(const std::string& section, const std::string& key, double def, double lo,
                      double hi) {
    double d = ini_read_real(section, key, def);
    if (d != std::floor(d) || d < lo || d > hi) return def;
    return d;
}

void ini_write_string(const std::string& section, const std::string& key,
                      const std::string& value) {
    if (!g_ini.open) return;
    const std::string* old = g_ini.ini.find(section, key);
    if (old && *old == value) return;
    g_ini.ini.set(section, key, value);
    g_ini.changed = true;
}

void ini_write_real(const std::string& section, const std::string& key, double value) {
    ini_write_string(section, key, ini_number_to_string(value));
}

bool ini_key_exists(const std::string& section, const std::string& key) {
    return g_ini.open && g_ini.ini.find(section, key) != nullptr;
}

bool ini_section_exists(const std::string& section) {
    return g_ini.open && g_ini.ini.has_section(section);
}

void ini_key_delete(const std::string& section, const std::string& key) {
    if (g_ini.open && g_ini.ini.erase_key(section, key)) g_ini.changed = true;
}

void ini_section_delete(const std::string& section) {
    if (g_ini.open && g_ini.ini.erase_section(section)) g_ini.changed = true;
}

namespace {
bool close_open_ini(std::string* text_out) {
    if (!g_ini.open) return true;
    std::string text = g_ini.ini.to_string();
    bool ok = true;
    if (g_ini.changed && !g_ini.path.empty()) {
        ok = file_write_atomic(g_ini.path, text);
        if (!ok) std::fprintf(stderr, "ini: could not write %s\n", g_ini.path.c_str());
    }
    g_ini = OpenIni{};
    if (text_out) *text_out = std::move(text);
    return ok;
}
}  // namespace

std::string ini_close() {
    std::string text;
    close_open_ini(&text);
    return text;
}

bool ini_close_written() { return close_open_ini(nullptr); }

}  // namespace eng
