/*
 * Keeps the open log, the current frame number and the findings in file-wide state shared by the
 * functions below. The harness opens the log and sets the frame; scene_log then stamps its line
 * with the frame last set. Findings gather only while checks are on and leave in one batch through
 * scene_check_take.
 */
#include "engine/harness/scene_log.h"

#include <cstdio>

namespace eng {
namespace {
std::FILE* g_log = nullptr;
long g_frame = 0;
bool g_checks = false;
std::vector<std::string> g_findings;
}  // namespace

bool scene_log_on() { return g_log != nullptr; }

void scene_log(std::string_view json_fields) {
    if (!g_log) return;
    // The view need not end in a NUL, so its length goes in as the precision.
    std::fprintf(g_log, "{\"frame\":%ld,%.*s}\n", g_frame, int(json_fields.size()), json_fields.data());
}

std::string scene_log_quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool scene_checks_on() { return g_checks; }
void scene_check_finding(std::string what) {
    if (g_checks) g_findings.push_back(std::move(what));
}

bool scene_log_open(const std::string& path) {
    g_log = std::fopen(path.c_str(), "w");
    return g_log != nullptr;
}
bool scene_log_close() {
    if (!g_log) return true;
    // fclose writes out what is still buffered, so a failed last write shows here.
    const bool ok = std::fclose(g_log) == 0;
    g_log = nullptr;
    return ok;
}
void scene_log_frame(long frame) { g_frame = frame; }
void scene_checks_enable(bool on) { g_checks = on; }
std::vector<std::string> scene_check_take() {
    std::vector<std::string> out;
    out.swap(g_findings);
    return out;
}

}  // namespace eng
