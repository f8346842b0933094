// Problems found in the game's own files (a catalogue field of the wrong kind, a drop-in that
// cannot be used, a file refused for its size or kind): each is said once on stderr and in the
// log in the save folder (the one-time reports' log), so a tester sees why a placeholder shows.
#pragma once
#include <string>
#include <vector>

namespace eng {

// Says `text` on stderr ("velmorise: text") unless the same text was said already.
void report_problem(const std::string& text);
// Everything said so far, in order.
const std::vector<std::string>& reported_problems();
// Forgets what was said (tests); stderr output can be silenced for tests that expect noise.
void reset_problems(bool quiet = false);

}  // namespace eng
