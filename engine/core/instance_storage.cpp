#include "engine/core/instance_storage.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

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

// A size that keeps running out within a room (a wave's bullets, a burst's sparks) is then given
// blocks several at a time in one piece: its next heap asks are a fraction as many. A piece goes
// back to the heap when a room is left with all its blocks free. Not under the address
// sanitizer, which can only tell one block from the next when each is asked of the heap alone.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kSingles = ~std::size_t(0);
#else
constexpr std::size_t kSingles = 8;  // blocks of a size asked singly in a room before pieces
#endif
constexpr std::size_t kPieceBytes = 32 * 1024, kPieceMost = 16, kPieceLeast = 4;

struct Piece {
    char* start;
    std::size_t bytes;
    std::size_t blocks;
};

struct Lists {
    std::mutex lock;  // instances are made on the game's thread; the lock is for safety's sake
    std::array<void*, kClasses> head{};  // each free block holds the next one's address
    std::array<std::size_t, kClasses> misses{};  // heap asks of each size since the room began
    std::vector<Piece> pieces;  // by start address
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
    const std::size_t bytes = cls * kStep;
    std::size_t n = 1;
    {
        std::lock_guard<std::mutex> g(l.lock);
        if (void* p = l.head[cls]) {
            // A freed block is closed to the address sanitizer until it is handed out again.
            VEL_UNPOISON(p, bytes);
            l.head[cls] = *static_cast<void**>(p);
            --l.free;
            return p;
        }
        const std::size_t most = std::min(kPieceMost, kPieceBytes / bytes);
        if (l.misses[cls]++ >= kSingles && most >= kPieceLeast) n = most;
        else ++l.heap;
    }
    if (n == 1) return ::operator new(bytes);
    char* start = static_cast<char*>(::operator new(bytes * n));
    std::lock_guard<std::mutex> g(l.lock);
    l.pieces.insert(std::upper_bound(l.pieces.begin(), l.pieces.end(), start,
                                     [](const char* a, const Piece& b) { return a < b.start; }),
                    Piece{start, bytes * n, n});
    // The first block is handed out; the others wait on the free list.
    for (std::size_t k = n - 1; k >= 1; --k) {
        void* b = start + k * bytes;
        *static_cast<void**>(b) = l.head[cls];
        l.head[cls] = b;
        VEL_POISON(b, bytes);
    }
    l.free += n - 1;
    l.heap += n;
    return start;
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
    l.misses.fill(0);
    // Blocks of pieces are counted per piece; a piece with every block free goes back whole, the
    // free blocks of the others stay on their lists.
    std::vector<std::size_t> free_in(l.pieces.size(), 0);
    auto piece_of = [&](void* p) -> std::size_t {
        char* c = static_cast<char*>(p);
        auto it = std::upper_bound(l.pieces.begin(), l.pieces.end(), c,
                                   [](const char* a, const Piece& b) { return a < b.start; });
        if (it == l.pieces.begin()) return l.pieces.size();
        --it;
        return c < it->start + it->bytes ? std::size_t(it - l.pieces.begin()) : l.pieces.size();
    };
    std::vector<void*> kept;
    for (std::size_t cls = 0; cls < kClasses; ++cls) {
        void*& head = l.head[cls];
        while (void* p = head) {
            VEL_UNPOISON(p, sizeof(void*));
            head = *static_cast<void**>(p);
            const std::size_t at = l.pieces.empty() ? 0 : piece_of(p);
            if (at < l.pieces.size()) {
                ++free_in[at];
                kept.push_back(p);
                continue;
            }
            ::operator delete(p);
            --l.free;
        }
        // Back on the list in the order they came off, unless their piece is going.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            const std::size_t at = piece_of(*it);
            if (free_in[at] == l.pieces[at].blocks) {
                --l.free;
                continue;
            }
            *static_cast<void**>(*it) = head;
            head = *it;
            VEL_POISON(*it, cls * kStep);
        }
        kept.clear();
    }
    std::size_t w = 0;
    for (std::size_t k = 0; k < l.pieces.size(); ++k) {
        if (free_in[k] == l.pieces[k].blocks) ::operator delete(l.pieces[k].start);
        else l.pieces[w++] = l.pieces[k];
    }
    l.pieces.resize(w);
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
