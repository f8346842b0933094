#include "engine/platform/console.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <cmath>
#include <set>

#include "engine/base/diag.h"
#include "engine/base/events.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/platform.h"
#include "engine/base/paths.h"

namespace eng {
namespace {

PlatformKind g_kind = PlatformKind::pc;

struct ConsoleState {
    std::string group_title, group_subtitle;
    double group_size = 0;
    bool group_open = false;
    int next_id = 1;
    bool fail_next = false;
    std::string user;
    int enter_assign = 1;
    bool trophies_loaded = false;
    std::set<int> trophies;
    bool paused = false;
    std::function<std::string(const std::string&, const std::string&)> prompt;
};
ConsoleState g;

void log(const char* fmt, ...) {
    std::va_list ap;
    va_start(ap, fmt);
    std::fputs("[console] ", stderr);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
    va_end(ap);
}

// The game's file names are confined like any other save name, one folder down, in a folder of
// the save folder's own: a link there would put the container elsewhere, so nothing is stored
// or read through one (said once).
std::string console_path(const std::string& file) {
    if (file.empty()) return {};
    const std::string dir = save_path("console");
    struct stat st {};
    if (!dir.empty() && ::lstat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        report_once("console folder " + dir, "console: " + dir + (S_ISLNK(st.st_mode) ? " is a link" : " is not a folder") +
                                                 "; the console's save data is neither stored nor read there");
        return {};
    }
    return save_path("console/" + file);
}

// Where a container the game cannot read goes before a store replaces it: NAME_damaged.EXT, then
// NAME_damaged_2.EXT and on, never a name already taken. "" when every such name is.
std::string aside_name(const std::string& file) {
    const size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
    for (int k = 1; k <= 99; ++k) {
        const std::string n = stem + "_damaged" + (k == 1 ? "" : "_" + std::to_string(k)) + ext;
        if (!file_name_taken("console/" + n)) return n;
    }
    return {};
}

// What stands where a store goes, as the slot files' rules keep it: a file the game reads is
// replaced; a link is replaced (never written through); anything else (a pipe, a folder, a file
// past the size limit) is moved aside first, and when it cannot be the store fails.
bool make_way(const std::string& file, const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    if (S_ISREG(st.st_mode) && uint64_t(st.st_size) <= uint64_t(file_limit_data)) return true;
    if (S_ISLNK(st.st_mode)) {
        report_once("console link " + path, "console: " + file + " is a link; the store replaces it with a file of its own "
                                            "and leaves what it points at as it is");
        return true;
    }
    const std::string aside = aside_name(file);
    if (!aside.empty() && file_rename("console/" + file, "console/" + aside)) {
        std::fprintf(stderr, "save: %s cannot be read as a save container; kept as %s\n", file.c_str(), aside.c_str());
        return true;
    }
    std::fprintf(stderr, "save: %s cannot be read as a save container and could not be kept aside; nothing is "
                         "stored over it\n", file.c_str());
    return false;
}

bool take_failure() {
    bool f = g.fail_next;
    g.fail_next = false;
    return f;
}

std::string trophies_path() { return save_path("console/trophies.json"); }

void load_trophies() {
    if (g.trophies_loaded) return;
    g.trophies_loaded = true;
    g.trophies.clear();
    std::string text;
    Value v;
    if (!file_read_all(trophies_path(), text) || !json_decode(text, v) || !v.is_array()) return;
    // A trophy is a whole id an int holds; anything else means the file is not ours.
    std::set<int> ids;
    for (const Value& e : v.arr()) {
        double d = e.is_number() ? e.num() : -1;
        if (!(d >= 0 && d <= 2147483647.0) || d != std::floor(d)) {
            std::fprintf(stderr, "console: %s holds %s, not a trophy id; no trophy counts as unlocked\n",
                         trophies_path().c_str(), json_encode(e).c_str());
            return;
        }
        ids.insert(int(d));
    }
    g.trophies = std::move(ids);
}

}  // namespace

PlatformKind platform_kind() { return g_kind; }
void set_platform_kind(PlatformKind k) {
    g_kind = k;
    platform_set_window_is_display(k != PlatformKind::pc);
}
bool is_console() { return g_kind != PlatformKind::pc; }

const char* platform_kind_name(PlatformKind k) {
    switch (k) {
        case PlatformKind::switch_:
            return "switch";
        case PlatformKind::ps4:
            return "ps4";
        case PlatformKind::ps5:
            return "ps5";
        default:
            return "pc";
    }
}

bool platform_kind_from_name(const std::string& name, PlatformKind& out) {
    for (PlatformKind k :
         {PlatformKind::pc, PlatformKind::switch_, PlatformKind::ps4, PlatformKind::ps5})
        if (name == platform_kind_name(k)) {
            out = k;
            return true;
        }
    return false;
}

// ---- Save data ----

void savedata_begin_group(const std::string& title, const std::string& subtitle, double size) {
    g.group_title = title;
    g.group_subtitle = subtitle;
    g.group_size = size;
    g.group_open = true;
    log("save group \"%s\" / \"%s\", slot size %.0f bytes, user of pad 0, no system dialog",
        title.c_str(), subtitle.c_str(), size);
}

int savedata_save_async(std::string_view bytes, const std::string& file) {
    int id = g.next_id++;
    std::string path = console_path(file);
    bool ok = !path.empty() && !take_failure();
    if (ok && g.group_open && g.group_size > 0 && double(bytes.size()) > g.group_size) {
        log("save %d: %zu bytes do not fit the %.0f-byte slot", id, bytes.size(), g.group_size);
        ok = false;
    }
    if (ok) ok = make_way(file, path) && file_write_atomic(path, bytes);
    log("save %d: \"%s\", %zu bytes -> %s", id, file.c_str(), bytes.size(), ok ? "done" : "failed");
    post_async(AsyncKind::save_load, {{"id", id}, {"status", ok ? 1 : 0}, {"file", file}});
    return id;
}

int savedata_load_async(const std::string& file) {
    int id = g.next_id++;
    std::string path = console_path(file);
    std::string bytes;
    std::string why;
    // As a slot file is read: a link is not followed, and a container that cannot be read is said.
    bool ok = !path.empty() && !take_failure() && file_read_save(path, bytes, file_limit_data, &why);
    if (!ok && !why.empty() && why != file_missing)
        report_once("console load " + path + why, "console: " + file + " " + why + "; it is not loaded");
    log("load %d: \"%s\" -> %s", id, file.c_str(),
        ok ? (std::to_string(bytes.size()) + " bytes").c_str() : "failed");
    ValueMap result{{"id", id}, {"status", ok ? 1 : 0}, {"file", file}};
    if (ok) result["buffer"] = Value(std::move(bytes));
    post_async(AsyncKind::save_load, std::move(result));
    return id;
}

std::string savedata_aside_name(const std::string& file) { return aside_name(file); }

bool savedata_commit() {
    log("commit save data%s", g_kind == PlatformKind::switch_ ? "" : " (no-op off Switch)");
    return true;
}

void console_fail_next_savedata(bool fail) { g.fail_next = fail; }

// ---- Users ----

std::string switch_pick_user() {
    log("user picker: local user chosen");
    return "0000000000000001";
}

bool switch_open_user(const std::string& id) {
    if (id.empty()) return false;
    g.user = id;
    log("open user %s", id.c_str());
    return true;
}

std::string switch_current_user() { return g.user; }

// ---- PlayStation ----

int ps_enter_button_assign() { return g.enter_assign; }
void ps_set_enter_button_assign(int v) { g.enter_assign = v ? 1 : 0; }

void trophy_init() {
    g.trophies_loaded = false;
    load_trophies();
    log("trophy service started (%zu unlocked)", g.trophies.size());
}

bool trophy_unlock(int id) {
    load_trophies();
    if (!g.trophies.insert(id).second) return false;
    ValueArray ids;
    for (int t : g.trophies) ids.emplace_back(t);
    bool saved = file_write_atomic(trophies_path(), json_encode(Value(std::move(ids))));
    log("trophy %d unlocked%s", id, saved ? "" : " (could not be recorded)");
    return true;
}

bool trophy_is_unlocked(int id) {
    load_trophies();
    return g.trophies.count(id) > 0;
}

void post_activity(const std::string& name, bool start) {
    log("activity \"%s\" %s", name.c_str(), start ? "start" : "end");
}

// ---- System state ----

bool console_system_paused() { return g.paused; }
void console_set_system_paused(bool paused) {
    if (paused != g.paused) log("system %s", paused ? "paused" : "resumed");
    g.paused = paused;
}

// ---- Developer-tool facilities ----

// One clipboard for the program: the platform's (the system's with a window, else memory).
void clipboard_set_text(const std::string& text) {
    platform_set_clipboard(text);
    if (!platform_has_window()) log("clipboard set (%zu bytes, kept in memory)", text.size());
}

std::string clipboard_text() { return platform_get_clipboard(); }

std::string prompt_text(const std::string& caption, const std::string& def) {
    if (g.prompt) return g.prompt(caption, def);
    return platform_get_string(caption, def);
}

void set_prompt_handler(std::function<std::string(const std::string&, const std::string&)> h) {
    g.prompt = std::move(h);
}

void console_reset() {
    auto keep_prompt = std::move(g.prompt);
    g = ConsoleState{};
    g.prompt = std::move(keep_prompt);
}

}  // namespace eng
