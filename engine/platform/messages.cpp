#include "engine/platform/messages.h"

#include <cstdio>
#include <set>

#include "engine/base/diag.h"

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
    // The one-time report also lands in the log in the save folder.
    if (!p.quiet) report_once("problem: " + text, "velmorise: " + text);
}

const std::vector<std::string>& reported_problems() { return problems().list; }

void reset_problems(bool quiet) {
    problems() = Problems{};
    problems().quiet = quiet;
}

}  // namespace eng
