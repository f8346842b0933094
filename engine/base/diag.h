// Diagnostics a tester should see once: each goes to stderr and, when one is set, to the log
// file, the first time its key comes up. Tests read them back.
#pragma once
#include <string>
#include <vector>

namespace eng {

// Reports `text` unless `key` was reported before; true when it was reported now.
bool report_once(const std::string& key, const std::string& text);
// Where reports are appended as well as stderr ("" for none).
void set_report_log(const std::string& path);
// An area that is not built yet: its stand-in says "not built yet: NAME" the first time.
void report_not_built(const char* name);
// Every report made so far, oldest first.
const std::vector<std::string>& reports();
// Forgets what was reported (tests start clean).
void clear_reports();

}  // namespace eng
