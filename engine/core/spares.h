// Storage an instance hands on to the next instance of its kind. The instance's own block is
// reused already (instance_storage.h); a string or a table it owns has a heap buffer of its own,
// asked for again by every new instance. A kind made and destroyed over and over (a balloon
// every few frames, a scene's command queue) gives that buffer back when it dies and its next
// instance takes it: the container is filled afresh, only the buffer is the old one.
// At most `Most` buffers wait per kind; any more are freed.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class C, std::size_t Most = 8>
class Spares {
public:
    Spares() { kept_.reserve(Most); }
    // A container holding what `c.assign(args...)` gives, in a waiting buffer when there is one.
    template <class... A>
    C take(const A&... args) {
        if (kept_.empty()) {
            C c;
            c.assign(args...);
            return c;
        }
        C c = std::move(kept_.back());
        kept_.pop_back();
        c.assign(args...);
        return c;
    }
    // Keeps `c`'s buffer for the next take; the container is left empty.
    void give(C& c) noexcept {
        // A buffer the container holds within itself (a short string's) is not worth keeping.
        if (kept_.size() < Most && c.capacity() > C().capacity()) kept_.push_back(std::move(c));
        c.clear();
    }
    std::size_t waiting() const { return kept_.size(); }

private:
    std::vector<C> kept_;
};

// One kind's spares, never destroyed: instances may still die while the program shuts down.
template <class Kind, class C, std::size_t Most = 8>
Spares<C, Most>& spares_of() {
    static auto* s = new Spares<C, Most>;
    return *s;
}

}  // namespace eng
