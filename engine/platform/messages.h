// Problems found in the game's own files (a catalogue field of the wrong kind, a drop-in that
// cannot be used, a file refused for its size or kind): each is said once on stderr and kept
// for the log file in the save folder, so a tester sees why a placeholder shows.
#pragma once
#include <string>
#include <vector>

namespace eng {

// Says `text` on stderr ("velmorise: text") unless the same text was said already.
void report_problem(const std::string& text);
// Everything said so far, in order.
const std::vector<std::string>& reported_problems();
// Writes the problems said so far to the save folder (problem_log_name); false if it cannot.
constexpr const char* problem_log_name = "problems.log";
bool write_problem_log();
// Forgets what was said (tests); stderr output can be silenced for tests that expect noise.
void reset_problems(bool quiet = false);

}  // namespace eng
