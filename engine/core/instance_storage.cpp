#include "engine/core/instance_storage.h"

#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VEL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VEL_POISON(p, n) ((void)(p), (void)(n))
#define VEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng::instance_storage {
namespace {

// Sizes in 16-byte steps up to 16 KB; anything larger goes to the heap as it is.
constexpr std::size_t kStep = 16, kClasses = 1024;
static_assert(kStep >= alignof(std::max_align_t));

struct Lists {
    std::mutex lock;  // instances are made on the game's thread; the lock is for safety's sake
    std::array<void*, kClasses> head{};  // each free block holds the next one's address
    std::size_t free = 0, heap = 0;
};
// Never destroyed: instances may still be reclaimed while the program shuts down.
Lists& lists() {
    static Lists* l = new Lists;
    return *l;
}
std::size_t size_class(std::size_t n) { return (n + kStep - 1) / kStep; }

}  // namespace

void* take(std::size_t size) {
    const std::size_t cls = size_class(size ? size : 1);
    if (cls >= kClasses) return ::operator new(size);
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> g(l.lock);
        if (void* p = l.head[cls]) {
            // A freed block is closed to the address sanitizer until it is handed out again.
            VEL_UNPOISON(p, cls * kStep);
            l.head[cls] = *static_cast<void**>(p);
            --l.free;
            return p;
        }
        ++l.heap;
    }
    return ::operator new(cls * kStep);
}

void give(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t cls = size_class(size ? size : 1);
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    Lists& l = lists();
    std::lock_guard<std::mutex> g(l.lock);
    *static_cast<void**>(p) = l.head[cls];
    l.head[cls] = p;
    ++l.free;
    VEL_POISON(p, cls * kStep);
}

void release_free_blocks() noexcept {
    Lists& l = lists();
    std::lock_guard<std::mutex> g(l.lock);
    for (void*& head : l.head)
        while (void* p = head) {
            VEL_UNPOISON(p, sizeof(void*));
            head = *static_cast<void**>(p);
            ::operator delete(p);
            --l.free;
        }
}

std::size_t free_blocks() {
    std::lock_guard<std::mutex> g(lists().lock);
    return lists().free;
}
std::size_t heap_blocks() {
    std::lock_guard<std::mutex> g(lists().lock);
    return lists().heap;
}

}  // namespace eng::instance_storage
