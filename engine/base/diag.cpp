/*
 * Keeps one process-wide record of reports and passes each new one to stderr and, if a path is
 * set, to the log. report_once is the way in: it drops known keys, stores the text, prints it and
 * appends it, all under one lock. The log is opened and closed for each report.
 */
#include "engine/base/diag.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
// Built on first use, so code running during static initialisation can report too.
Reports& state() {
    static Reports r;
    return r;
}
// The log lives in the save folder and is opened as its other files are: a link planted in
// its place is not followed, and a pipe or device there is refused without blocking start-up.
void append_to_log(Reports& r, const std::string& text) {
    int fd = ::open(r.log_path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const char* why = fd < 0 ? std::strerror(errno) : "not a plain file";
        if (fd >= 0) ::close(fd);
        std::fprintf(stderr, "%s cannot be the log (%s); reports go to the terminal only\n",
                     r.log_path.c_str(), why);
        // Gives up on the log until set_report_log names a path again, so the warning above is not
        // repeated for each report.
        r.log_path.clear();
        return;
    }
    std::string line = text + "\n";
    size_t done = 0;
    // write may take only part of the line, so the rest is sent again; an error drops the
    // remainder.
    while (done < line.size()) {
        ssize_t w = ::write(fd, line.data() + done, line.size() - done);
        if (w <= 0) break;
        done += size_t(w);
    }
    ::close(fd);
}
}  // namespace

bool report_once(const std::string& key, const std::string& text) {
    Reports& r = state();
    std::lock_guard<std::mutex> lock(r.m);
    // A known key wins even when its text differs.
    if (!r.keys.insert(key).second) return false;
    r.texts.push_back(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    if (!r.log_path.empty()) append_to_log(r, text);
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

// The log path stays set.
void clear_reports() {
    std::lock_guard<std::mutex> lock(state().m);
    state().keys.clear();
    state().texts.clear();
}

}  // namespace eng
