// Every allocation of the test program goes through here, so a test can count what a stretch
// of code allocates (see alloc_counter.h).
#include "tests/engine/core/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_count{0};
std::atomic<bool> g_on{false};

void* take(std::size_t n) {
    if (g_on.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* take_aligned(std::size_t n, std::size_t align) {
    if (g_on.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    align = align < sizeof(void*) ? sizeof(void*) : align;
    n = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, n ? n : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace alloc_counter {
void start() {
    g_count = 0;
    g_on = true;
}
long stop() {
    g_on = false;
    return g_count.load();
}
}  // namespace alloc_counter

void* operator new(std::size_t n) { return take(n); }
void* operator new[](std::size_t n) { return take(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return take_aligned(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return take_aligned(n, std::size_t(a)); }
// The replacements pair malloc with free themselves; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
