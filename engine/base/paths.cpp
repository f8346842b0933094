#include "engine/base/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string g_data_dir;
std::string g_save_dir;
std::string g_save_dir_note;

// Fills `dir` in place: GCC 12 warns falsely on moving a temporary string built from the
// source folder's constant.
void find_data_dir(std::string& dir) {
    for (const char* cand : {"data", "../data", "../../data"})
        if (fs::exists(fs::path(cand) / "rooms")) {
            dir = fs::absolute(cand).lexically_normal().string();
            return;
        }
    dir = source_dir();
    dir += "/data";
}
}  // namespace

const char* source_dir() {
    // Lets one build's tests read another checkout's scripts and data (a maintainer trying a
    // branch's scripts without building it again).
    if (const char* env = std::getenv("VELMORISE_SOURCE_DIR"); env && env[0]) return env;
#ifdef VELMORISE_SOURCE_DIR
    return VELMORISE_SOURCE_DIR;
#else
    return ".";
#endif
}

const std::string& data_dir() {
    if (g_data_dir.empty()) find_data_dir(g_data_dir);
    return g_data_dir;
}
void set_data_dir(const std::string& dir) { g_data_dir = dir; }
std::string data_path(const std::string& rel) { return data_dir() + "/" + rel; }

namespace {
bool is_folder(const std::string& p) {
    std::error_code ec;
    return !p.empty() && p[0] == '/' && fs::is_directory(p, ec);
}
}  // namespace

const std::string& save_dir() {
    if (g_save_dir.empty()) {
        // The per-user folder: XDG_DATA_HOME's, else under HOME's .local/share. Only the part below
        // a folder that is there is ever made: a HOME that is no folder (a file, one not there) is
        // said and passed over, never made from the root down.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string why;
        if (xdg && *xdg && is_folder(xdg)) {
            g_save_dir = std::string(xdg) + "/velmorise";
        } else if (home && *home && is_folder(home)) {
            g_save_dir = std::string(home) + "/.local/share/velmorise";
        } else {
            why = !home || !*home ? "HOME is not set" : "HOME (" + std::string(home) + ") is not a folder";
            // The same per-user folder under the account's home as the system records it; only
            // without one, a folder beside the working one.
            const struct passwd* pw = ::getpwuid(::getuid());
            if (pw && pw->pw_dir && is_folder(pw->pw_dir)) {
                g_save_dir = std::string(pw->pw_dir) + "/.local/share/velmorise";
                g_save_dir_note = why + "; saves go to " + g_save_dir;
            } else {
                g_save_dir = fs::absolute("save").string();
                g_save_dir_note = why + " and the account has no home folder; saves go to " + g_save_dir;
            }
        }
        while (g_save_dir.size() > 1 && g_save_dir.back() == '/') g_save_dir.pop_back();
    }
    std::error_code ec;
    fs::create_directories(g_save_dir, ec);
    return g_save_dir;
}
const std::string& save_dir_note() { return g_save_dir_note; }

void set_save_dir(const std::string& dir) {
    g_save_dir = dir;
    std::error_code ec;
    fs::create_directories(g_save_dir, ec);
}

namespace {
std::string holding(const std::string& path, std::initializer_list<const std::string*> roots) {
    for (const std::string* root : roots) {
        std::string r = *root;
        while (r.size() > 1 && r.back() == '/') r.pop_back();
        if (!r.empty() && path.size() > r.size() && path.compare(0, r.size(), r) == 0 && path[r.size()] == '/')
            return r;
    }
    return {};
}
}  // namespace

std::string folder_holding(const std::string& path) { return holding(path, {&g_data_dir, &g_save_dir}); }
std::string save_folder_holding(const std::string& path) { return holding(path, {&g_save_dir}); }

std::string save_path(const std::string& name) {
    // A zero byte would cut the name short at the system call, past our checks.
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    fs::path p(name);
    if (p.is_absolute()) return {};
    for (const auto& part : p)
        if (part == "..") return {};
    return save_dir() + "/" + name;
}

}  // namespace eng
