// The collision tests' broad phase: every instance's mask box listed in the cells of a
// uniform grid (hashed, so rooms of any size and negative coordinates cost the same), kept
// up to date lazily: a write to a field that decides the box (see `tracked`) only notes the
// instance, and the next query bins the noted ones again. The grid only narrows the list of
// instances a test looks at; the test itself decides, so results are those of a full scan.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/instance.h"

namespace eng {

// A closed room-space box every instance a query can hit must meet.
struct GridRegion {
    double l, t, r, b;
};

class CollisionGrid {
public:
    // Live, active instances of `t` (but `skip`) whose boxes meet `q`, plus those whose boxes
    // are too big or too odd for cells, in creation order. False when a plain scan is the
    // better answer (few instances of `t`, a region over many cells or not finite, the grid
    // switched off); `out` is then untouched.
    bool candidates(const TypeInfo& t, const GridRegion& q, const Instance* skip,
                    std::vector<Instance*>& out);

    // The world's instances coming and going (room changes, reclaim, reset).
    void add(Instance& i);
    void remove(Instance& i);
    void clear();
    // A box field was written (a tracked field's slow path).
    void note(Instance& i);

    // Off makes every query a full scan (the reference in tests and benchmarks); the grid
    // keeps noting moves meanwhile.
    void set_allowed(bool on);
    bool allowed() const { return allowed_; }
    bool enabled() const { return enabled_; }
    size_t members() const { return members_.size(); }
    size_t pending() const { return dirty_.size(); }
    uint64_t answered() const { return answered_; }  // queries the grid narrowed

    // Moves an instance for the length of a test without noting it: it is put back before
    // anything else looks, so its listed box stays right.
    template <unsigned W>
    static double& quiet(tracked<double, W>& f) {
        return f.v_;
    }

private:
    struct Entry {
        double l, t, r, b;  // the box as listed (half-open, but met as closed)
        Instance* inst;
    };
    void enable();
    void flush();
    void unbin(Instance& i);
    void bin(Instance& i);
    void rehash(size_t buckets);
    size_t bucket(int cx, int cy) const;

    bool allowed_ = true;
    bool enabled_ = false;
    uint64_t sprites_seen_ = 0;
    uint32_t stamp_ = 0;
    uint64_t answered_ = 0;
    int shift_ = 54;  // 64 - log2(bucket count)
    std::vector<std::vector<Entry>> buckets_;
    std::vector<Instance*> members_;
    std::vector<Instance*> dirty_;
    std::vector<Instance*> big_;
};

CollisionGrid& collision_grid();

}  // namespace eng
