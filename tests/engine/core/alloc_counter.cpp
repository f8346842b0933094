// Every allocation of the program goes through here, so a test or a benchmark can count what a
// stretch of code allocates (see alloc_counter.h).
#include "tests/engine/core/alloc_counter.h"

#include <execinfo.h>

#include "engine/base/loader_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Constant initialisation makes these counters ready before any static constructor runs, and such
// constructors may already allocate.
std::atomic<long> g_alloc_total{0};
std::atomic<long> g_alloc_started{0};
std::atomic<long> g_alloc_bytes{0};
std::atomic<long> g_alloc_bytes_started{0};
std::atomic<long> g_alloc_trace{0};

// Runs before the memory is requested, so a request that then fails is counted too, with the size
// the caller asked for. Relaxed order is enough, as the counters guard no other data.
void alloc_note(std::size_t n) {
    if (eng::on_loader_thread()) return;
    g_alloc_total.fetch_add(1, std::memory_order_relaxed);
    g_alloc_bytes.fetch_add(long(n), std::memory_order_relaxed);
    if (g_alloc_trace.load(std::memory_order_relaxed) > 0) {
        // While the counter is at 0, an allocation made by the tracing itself is counted but does
        // not come back into this block.
        const long left = g_alloc_trace.exchange(0) - 1;  // backtrace may itself ask the heap
        void* bt[32];
        const int k = backtrace(bt, 32);
        std::fprintf(stderr, "ALLOC %zu\n", n);
        // Writes straight to descriptor 2, stderr, without building strings on the heap as
        // backtrace_symbols would.
        backtrace_symbols_fd(bt, k, 2);
        // Turns tracing back on for the rest: after trace(3) the values stored are 2, 1 and 0.
        g_alloc_trace.store(left > 0 ? left : 0);
    }
}
void* alloc_take(std::size_t n) {
    alloc_note(n);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* alloc_take_aligned(std::size_t n, std::size_t align) {
    alloc_note(n);
    align = align < sizeof(void*) ? sizeof(void*) : align;
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16
    // become 32.
    n = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, n ? n : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace alloc_counter {
// Remembers the totals instead of clearing them, so total() keeps growing across measurements.
// With 500 allocations at start() and 512 now, stop() gives 12.
void start() {
    g_alloc_started = g_alloc_total.load();
    g_alloc_bytes_started = g_alloc_bytes.load();
}
long stop() { return g_alloc_total.load() - g_alloc_started.load(); }
long bytes() { return g_alloc_bytes.load() - g_alloc_bytes_started.load(); }
long total() { return g_alloc_total.load(std::memory_order_relaxed); }
void trace(long n) { g_alloc_trace = n; }
}  // namespace alloc_counter

void* operator new(std::size_t n) { return alloc_take(n); }
void* operator new[](std::size_t n) { return alloc_take(n); }
// The exception must be caught here, since one that left a noexcept function would end the
// program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return alloc_take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return alloc_take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return alloc_take_aligned(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return alloc_take_aligned(n, std::size_t(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return alloc_take_aligned(n, std::size_t(a));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return alloc_take_aligned(n, std::size_t(a));
    } catch (...) {
        return nullptr;
    }
}
// The replacements pair malloc with free themselves; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released with plain free, so the aligned forms need no path of
// their own.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
