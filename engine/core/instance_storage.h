// Where instances live. Battles and effects make and drop afterimages, bullets and sparks by the
// dozen every frame; their memory goes back to a free list for its size and is handed to the next
// instance of that size, so a scene in its steady state asks the heap for nothing.
#pragma once
#include <cstddef>
#include <new>

namespace eng::instance_storage {

// A block of at least `size` bytes, aligned for any instance.
void* take(std::size_t size);
// Gives back a block from take() of the same size.
void give(void* p, std::size_t size) noexcept;
// Hands every free block back to the heap. Done when a room is left: the next room's instances
// then come from the heap packed together, rather than from blocks spread over the whole heap by
// the rooms before, which would slow every pass over them.
void release_free_blocks() noexcept;
// Blocks kept on the free lists, and blocks ever asked of the heap (tests and benchmarks).
std::size_t free_blocks();
std::size_t heap_blocks();

// The same for small fixed-size nodes of the world's tables (a map's entries).
template <class T>
struct NodeAllocator {
    using value_type = T;
    NodeAllocator() = default;
    template <class U>
    NodeAllocator(const NodeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(take(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) give(p, sizeof(T));
        else ::operator delete(p);
    }
    template <class U>
    bool operator==(const NodeAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace eng::instance_storage
