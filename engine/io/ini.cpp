/*
 * Parses ini text into sections and keys held in file order, edits them in memory and turns them
 * back into text. The free functions work on one global ini: opening it loads the text, reads and
 * writes then touch memory only, and the disk is written at close, and only if something changed.
 * Lookups go through a small hash index that stores positions in the lists, so whatever shifts
 * those positions must rebuild it. Comments and blank lines of a file are not kept, so a rewritten
 * file holds only its sections and keys.
 */
#include "engine/io/ini.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/base/diag.h"
#include "engine/base/value.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/base/paths.h"

namespace eng {
namespace {

// The result is a view into `s` and lives no longer than it. "\r" counts as a blank because parse
// splits at "\n" only, which leaves the "\r" of a "\r\n" on the line.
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
    // Set only by an edit that really altered something; without it close writes no file.
    bool changed = false;
    std::string path;  // "" for an ini over a text, or a refused name
    // Why the file that is there could not be read ("" when it was, or there is none): then it
    // is never written over, so what it holds is not lost for the sections the game sets.
    std::string unread;
    IniFile ini;
};
OpenIni g_ini;

}  // namespace

// ---- IniFile ----

namespace {
// Folded to 32 bits so that a hash and a position share one 64-bit slot. The hash lives in memory
// only and never reaches a file, so it may differ between builds.
uint32_t name_hash(std::string_view s) {
    const uint64_t h = std::hash<std::string_view>{}(s);
    return uint32_t(h ^ (h >> 32));
}
constexpr size_t kFewKeys = 8;  // looked for one by one below this
}  // namespace

// Keeps at least two slots per name: room for 9 names asks for 18 slots, which grow rounds up to
// 32.
void IniFile::NameIndex::reserve(size_t n) {
    if (2 * n > slots_.size()) grow(2 * n);
}

// Linear probing from the hash's home slot. It ends because the table is never more than half
// full, so an empty slot always turns up. The names themselves stay in the caller's list and
// `name_at` fetches them by position; the stored hash is compared first, so a name is fetched only
// when the hashes agree.
template <class NameAt>
size_t IniFile::NameIndex::find(std::string_view name, const NameAt& name_at) const {
    if (slots_.empty()) return none;
    const uint32_t h = name_hash(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const uint64_t s = slots_[i];
        if (!s) return none;
        const size_t place = size_t(uint32_t(s)) - 1;
        if (uint32_t(s >> 32) == h && name_at(place) == name) return place;
    }
}

// Does not look for a duplicate: callers make sure the name is new. A table of 16 slots takes 8
// names, and the ninth (2 * 9 > 16) doubles it to 32 first.
void IniFile::NameIndex::insert(std::string_view name, size_t place) {
    if (2 * (used_ + 1) > slots_.size()) grow(std::max<size_t>(16, 2 * slots_.size()));
    put(name_hash(name), place);
    ++used_;
}

void IniFile::NameIndex::put(uint32_t hash, size_t place) {
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i]) i = (i + 1) & mask;
    // The hash goes in the high half and the position plus one in the low half, so that 0 can mean
    // an empty slot: hash 0x1234 at position 0 is stored as 0x0000123400000001.
    slots_[i] = uint64_t(hash) << 32 | uint64_t(place + 1);
}

// The slot count stays a power of two, as the `& mask` probing needs. Each entry is placed anew
// from its stored hash, so no name is read again, and `used_` stays right because put does not
// count.
void IniFile::NameIndex::grow(size_t slots) {
    size_t n = 16;
    while (n < slots) n *= 2;
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(n, 0);
    for (uint64_t s : old)
        if (s) put(uint32_t(s >> 32), size_t(uint32_t(s)) - 1);
}

// `index` exists exactly while there are more than kFewKeys keys; add and reindex keep that true,
// and the lookup below relies on it.
size_t IniFile::Section::place(std::string_view key) const {
    if (keys.size() <= kFewKeys) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].first == key) return i;
        return NameIndex::none;
    }
    return index->find(key, [&](size_t i) { return std::string_view(keys[i].first); });
}

const std::string* IniFile::Section::find(const std::string& key) const {
    const size_t at = place(key);
    return at == NameIndex::none ? nullptr : &keys[at].second;
}

// The first value of a repeated key wins: "a=1" followed by "a=2" keeps 1. To replace a value,
// IniFile::set writes to its place instead. The ninth key builds the index over all nine, and
// later keys are inserted one at a time.
void IniFile::Section::add(std::string key, std::string value) {
    if (place(key) != NameIndex::none) return;
    if (keys.empty()) keys.reserve(4);  // one allocation for a section's usual few keys
    keys.emplace_back(std::move(key), std::move(value));
    if (keys.size() == kFewKeys + 1) reindex();
    else if (keys.size() > kFewKeys) index->insert(keys.back().first, keys.size() - 1);
}

// Builds the index from nothing, since erasing a key moves every later one down a place. Back at
// eight keys or fewer it is just dropped.
void IniFile::Section::reindex() {
    index.reset();
    if (keys.size() <= kFewKeys) return;
    index = std::make_unique<NameIndex>();
    index->reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) index->insert(keys[i].first, i);
}

// Callers check first that no section has this name, as neither the list nor the index refuses a
// second one.
IniFile::Section& IniFile::add_section(std::string name) {
    sections_.push_back({std::move(name), {}, {}});
    index_.insert(sections_.back().name, sections_.size() - 1);
    return sections_.back();
}

void IniFile::parse(const std::string& text) {
    sections_.clear();
    index_.clear();
    // The lists grow with the sections actually made: room made ahead by counting '[' would
    // let a file of brackets (or of one header repeated) claim many times its own size.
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
            // A header seen before continues its old section, so "[a] [b] [a]" gives two sections,
            // with the keys under both "[a]" headers in the first.
            cur = section(name);
            if (!cur) cur = &add_section(std::move(name));
            continue;
        }
        // The first "=" splits the line, so a value may itself hold "=". Lines before the first
        // header have no section and are skipped.
        size_t eq = line.find('=');
        if (!cur || eq == std::string_view::npos) continue;
        std::string key(trim(line.substr(0, eq)));
        if (key.empty()) continue;
        std::string_view v = trim(line.substr(eq + 1));
        if (!v.empty() && v[0] == '"') {
            // The value runs to the last quote, so quotes inside it survive although to_string
            // does not escape them: a"b is written as "a"b" and reads back as a"b. Text after the
            // last quote is dropped, and a lone opening quote is simply removed. Blanks inside the
            // quotes are kept.
            size_t last = v.rfind('"');
            v = last > 0 ? v.substr(1, last - 1) : v.substr(1);
        }
        cur->add(std::move(key), std::string(v));
    }
}

std::string IniFile::to_string() const {
    // Sized first, then written in place: a big file is one allocation, not a regrowing copy.
    size_t n = 0;
    for (const Section& s : sections_) {
        // The 4 is the two brackets and "\r\n"; the 5 below is "=", two quotes and "\r\n". They
        // must follow the format written further down for the size to be exact.
        n += s.name.size() + 4;
        for (const auto& [k, v] : s.keys) n += k.size() + v.size() + 5;
    }
    std::string out;
    out.reserve(n);
    for (const Section& s : sections_) {
        out.append("[").append(s.name).append("]\r\n");
        for (const auto& [k, v] : s.keys) out.append(k).append("=\"").append(v).append("\"\r\n");
    }
    return out;
}

IniFile::Section* IniFile::section(const std::string& name) {
    const size_t at =
        index_.find(name, [&](size_t i) { return std::string_view(sections_[i].name); });
    return at == NameIndex::none ? nullptr : &sections_[at];
}
const IniFile::Section* IniFile::section(const std::string& name) const {
    const size_t at =
        index_.find(name, [&](size_t i) { return std::string_view(sections_[i].name); });
    return at == NameIndex::none ? nullptr : &sections_[at];
}

const std::string* IniFile::find(const std::string& sec, const std::string& key) const {
    const Section* s = section(sec);
    return s ? s->find(key) : nullptr;
}

void IniFile::set(const std::string& sec, const std::string& key, const std::string& value) {
    // Names are cleaned before the lookup, so that they are compared in the form they are stored
    // in. An existing key keeps its place in the section.
    std::string sname = one_line(sec), kname = one_line(key), v = one_line(value);
    Section* s = section(sname);
    if (!s) s = &add_section(sname);
    const size_t at = s->place(kname);
    if (at != NameIndex::none)
        s->keys[at].second = std::move(v);
    else
        s->add(std::move(kname), std::move(v));
}

bool IniFile::has_section(const std::string& sec) const { return section(sec) != nullptr; }

std::vector<std::string> IniFile::keys(const std::string& sec) const {
    std::vector<std::string> out;
    if (const Section* s = section(sec))
        for (const auto& kv : s->keys) out.push_back(kv.first);
    return out;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    for (const Section& s : sections_) out.push_back(s.name);
    return out;
}

bool IniFile::erase_key(const std::string& sec, const std::string& key) {
    Section* s = section(sec);
    if (!s) return false;
    const size_t at = s->place(key);
    if (at == NameIndex::none) return false;
    s->keys.erase(s->keys.begin() + long(at));
    s->reindex();
    return true;
}

bool IniFile::erase_section(const std::string& sec) {
    const size_t at =
        index_.find(sec, [&](size_t i) { return std::string_view(sections_[i].name); });
    if (at == NameIndex::none) return false;
    sections_.erase(sections_.begin() + long(at));
    // The sections after the erased one have all moved down, so every position in the index is
    // made again.
    index_.clear();
    index_.reserve(sections_.size());
    for (size_t i = 0; i < sections_.size(); ++i) index_.insert(sections_[i].name, i);
    return true;
}

// ---- Numbers ----

std::string ini_number_to_string(double d) {
    if (!std::isfinite(d)) return number_to_string(d);
    // The largest double has 309 digits before the point, so with sign, point, decimals and the
    // final zero it fits.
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
    // An ini still open is closed first, which writes its changes; whether that worked is not
    // reported here.
    if (g_ini.open) ini_close();
    g_ini = OpenIni{};
    g_ini.open = true;
    g_ini.path = save_path(name);
    // A refused name still leaves an empty ini open: reads give their defaults, writes stay in
    // memory and close puts nothing on the disk.
    if (g_ini.path.empty()) return false;
    // A missing file is no error: the ini opens empty and the result is true, as it is for one
    // that could not be read.
    std::string text, why;
    // Inside a save set the file may already be written but not yet in place.
    if (file_set_staged(g_ini.path, text) || file_read_save(g_ini.path, text, file_limit_ini, &why))
        g_ini.ini.parse(text);
    else if (why.rfind("is a link", 0) == 0)
        // Not followed, and written as a file of its own over the link, as every write is.
        report_once("ini link " + g_ini.path, "ini: " + g_ini.path + " " + why + "; it opens empty");
    else if (why != file_missing) {
        g_ini.unread = why;
        // Opened again and again (each query opens it), so said once.
        report_once("ini unread " + g_ini.path + " " + why,
                    "ini: " + g_ini.path + " cannot be read (" + why + "); it opens empty and is not written over");
    }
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
    // A value out of range gives `def`, not the nearest bound: with 0 to 10, both "12" and "3.5"
    // are refused. NaN fails the first test, as it never equals itself.
    double d = ini_read_real(section, key, def);
    if (d != std::floor(d) || d < lo || d > hi) return def;
    return d;
}

void ini_write_string(const std::string& section, const std::string& key,
                      const std::string& value) {
    if (!g_ini.open) return;
    const std::string* old = g_ini.ini.find(section, key);
    // Writing the value already there is no change, so it does not cause a write at close.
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

std::vector<std::string> ini_section_keys(const std::string& section) {
    return g_ini.open ? g_ini.ini.keys(section) : std::vector<std::string>();
}

std::vector<std::string> ini_section_names() {
    return g_ini.open ? g_ini.ini.sections() : std::vector<std::string>();
}

void ini_key_delete(const std::string& section, const std::string& key) {
    if (g_ini.open && g_ini.ini.erase_key(section, key)) g_ini.changed = true;
}

void ini_section_delete(const std::string& section) {
    if (g_ini.open && g_ini.ini.erase_section(section)) g_ini.changed = true;
}

namespace {
// Both ways of closing end here. The ini is closed whatever happens, so after a failed write its
// edits survive only in `text_out`, when the caller asked for it. With nothing open it gives true
// and leaves `text_out` alone.
bool close_open_ini(std::string* text_out) {
    if (!g_ini.open) return true;
    // The text is made only for someone: a big file opened only to be read costs no copy.
    const bool writes = g_ini.changed && !g_ini.path.empty() && g_ini.unread.empty();
    std::string text = text_out || writes ? g_ini.ini.to_string() : std::string();
    bool ok = true;
    if (g_ini.changed && !g_ini.path.empty()) {
        if (!g_ini.unread.empty()) {
            ok = false;
            report_once("ini not written " + g_ini.path + " " + g_ini.unread,
                        "ini: " + g_ini.path + " could not be read (" + g_ini.unread + "), so it is not written over");
        } else if (text.size() > file_limit_ini) {
            // The next start would refuse it, and with it every section it holds.
            ok = false;
            std::fprintf(stderr, "ini: %s would grow past the %zu MiB a file of its kind may have, so it keeps its old text\n",
                         g_ini.path.c_str(), file_limit_ini >> 20);
        } else {
            // Inside a save set this only stages the bytes, so true does not yet mean they are on
            // the disk; the commit decides that.
            ok = file_write_atomic(g_ini.path, text);
            if (!ok) std::fprintf(stderr, "ini: could not write %s\n", g_ini.path.c_str());
        }
    }
    g_ini = OpenIni{};
    if (text_out) *text_out = std::move(text);
    return ok;
}
}  // namespace

// Gives the text even when writing it failed, and does not tell of the failure; ini_close_written
// does.
std::string ini_close() {
    std::string text;
    close_open_ini(&text);
    return text;
}

bool ini_close_written() { return close_open_ini(nullptr); }

}  // namespace eng
