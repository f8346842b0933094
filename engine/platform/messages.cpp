#include "engine/platform/messages.h"

#include <cstdio>
#include <set>

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace eng {
namespace {
struct Problems {
    std::vector<std::string> list;
    std::set<std::string> seen;
    bool quiet = false;
};
Problems& problems() {
    static Problems p;
    return p;
}
}  // namespace

void report_problem(const std::string& text) {
    Problems& p = problems();
    if (!p.seen.insert(text).second) return;
    p.list.push_back(text);
    if (!p.quiet) std::fprintf(stderr, "velmorise: %s\n", text.c_str());
}

const std::vector<std::string>& reported_problems() { return problems().list; }

bool write_problem_log() {
    std::string text;
    for (const auto& l : problems().list) text += l + "\n";
    std::string path = save_path(problem_log_name);
    return !path.empty() && file_write_atomic(path, text);
}

void reset_problems(bool quiet) {
    problems() = Problems{};
    problems().quiet = quiet;
}

}  // namespace eng
