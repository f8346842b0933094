#include "engine/base/diag.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {
struct Reports {
    std::mutex m;
    std::set<std::string> keys;
    std::vector<std::string> texts;
    std::string log_path;
};
Reports& state() {
    static Reports r;
    return r;
}
}  // namespace

bool report_once(const std::string& key, const std::string& text) {
    Reports& r = state();
    std::lock_guard<std::mutex> lock(r.m);
    if (!r.keys.insert(key).second) return false;
    r.texts.push_back(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    if (!r.log_path.empty())
        if (std::FILE* f = std::fopen(r.log_path.c_str(), "a")) {
            std::fprintf(f, "%s\n", text.c_str());
            std::fclose(f);
        }
    return true;
}

void report_not_built(const char* name) {
    std::string text = std::string("not built yet: ") + name;
    report_once(text, text);
}

void set_report_log(const std::string& path) {
    std::lock_guard<std::mutex> lock(state().m);
    state().log_path = path;
}

const std::vector<std::string>& reports() { return state().texts; }

void clear_reports() {
    std::lock_guard<std::mutex> lock(state().m);
    state().keys.clear();
    state().texts.clear();
}

}  // namespace eng
