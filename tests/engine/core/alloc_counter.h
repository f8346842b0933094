// Counts heap allocations (operator new of any kind, aligned and nothrow included) on every
// thread of the program but the loaders (engine/base/loader_thread.h). The tests and the benchmarks link this one counter.
#pragma once

namespace alloc_counter {
void start();
long stop();   // the allocations since start()
long bytes();  // the bytes those allocations asked for
long total();  // every allocation of the program so far
// The next `n` allocations each print their size and call stack to stderr (to find what still
// asks the heap late in a scene).
void trace(long n);
}  // namespace alloc_counter
