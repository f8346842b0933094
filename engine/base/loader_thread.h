// Threads that read ahead of need: the catalogue and face readers and the save writer. Their
// heap use is loading, not a frame's, so the heap-use counts of tests and benchmarks leave it
// out (a count taken while one runs would otherwise depend on how far it had got).
#pragma once

namespace eng {

inline bool& on_loader_thread() {
    static thread_local bool on = false;
    return on;
}

}  // namespace eng
