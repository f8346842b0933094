// This thread's own processor time, for frame costs measured on a machine shared with other
// work: a wall clock would count the time others held the core.
#pragma once
#include <ctime>

namespace eng {

inline double thread_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

}  // namespace eng
