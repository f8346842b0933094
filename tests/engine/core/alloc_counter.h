// Counts heap allocations (operator new of any kind) between start() and stop(), on every
// thread of the test program.
#pragma once

namespace alloc_counter {
void start();
long stop();  // the allocations since start()
}  // namespace alloc_counter
