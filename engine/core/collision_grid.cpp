#include "engine/core/collision_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"

namespace eng {
namespace {

constexpr double cell_size = 64;
// A box over more cells than this is kept in one list every query looks at: cheaper than
// listing (and, when it moves, unlisting) it in dozens of cells.
constexpr long max_box_cells = 64;
// A query over more cells than this, or about fewer instances than this, scans instead.
constexpr long max_query_cells = 256;
constexpr int min_instances = 32;
// Beyond this, cell numbers would not fit an int; such boxes go to the big list.
constexpr double coord_limit = 1e9;

bool cell_span(double l, double t, double r, double b, int& cx0, int& cy0, int& cx1, int& cy1) {
    if (!(l >= -coord_limit && r <= coord_limit && t >= -coord_limit && b <= coord_limit))
        return false;  // also NaN
    cx0 = int(std::floor(l / cell_size));
    cy0 = int(std::floor(t / cell_size));
    cx1 = int(std::floor(r / cell_size));
    cy1 = int(std::floor(b / cell_size));
    return true;
}

long cell_count(int cx0, int cy0, int cx1, int cy1) {
    return (long(cx1) - cx0 + 1) * (long(cy1) - cy0 + 1);
}

}  // namespace

bool collision_grid_on = false;

CollisionGrid& collision_grid() {
    static CollisionGrid* g = new CollisionGrid;  // lives for the run: instances outlive statics
    return *g;
}

size_t CollisionGrid::bucket(int cx, int cy) const {
    uint64_t k = (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy);
    return size_t((k * 0x9E3779B97F4A7C15ull) >> shift_);
}

void CollisionGrid::set_allowed(bool on) { allowed_ = on; }

void CollisionGrid::enable() {
    enabled_ = collision_grid_on = true;
    sprites_seen_ = sprite_generation();
    // Sized once for the room as it stands (a room of thousands of walls would otherwise be
    // filed again at every doubling on the way, each time with a fresh list per bucket).
    size_t live = 0;
    world().each_live([&live](Instance&) { ++live; });
    rehash(std::max<size_t>(1024, live));
    // Inactive instances too: activation does not move them.
    world().each_live([this](Instance& i) { add(i); });
}

void CollisionGrid::rehash(size_t n) {
    int bits = 0;
    while ((size_t(1) << bits) < n) ++bits;
    shift_ = 64 - bits;
    buckets_.assign(size_t(1) << bits, {});
    for (auto& b : buckets_) b.reserve(4);
    big_.clear();
    for (Instance* i : members_) {
        i->grid_.cx1 = i->grid_.cx0 - 1;
        i->grid_.big_at = -1;
        note(*i);
    }
}

void CollisionGrid::clear() {
    for (Instance* i : members_) i->grid_ = Instance::GridSlot{};
    members_.clear();
    dirty_.clear();
    big_.clear();
    buckets_.clear();
    buckets_.shrink_to_fit();
    enabled_ = collision_grid_on = false;
}

void CollisionGrid::add(Instance& i) {
    if (!enabled_ || i.grid_.member_at >= 0) return;
    i.grid_.member_at = int(members_.size());
    members_.push_back(&i);
    note(i);
    if (members_.size() > buckets_.size()) rehash(2 * buckets_.size());
}

void CollisionGrid::remove(Instance& i) {
    if (i.grid_.member_at < 0) return;
    unbin(i);
    if (i.grid_.dirty_at >= 0) {
        Instance* last = dirty_.back();
        dirty_[size_t(i.grid_.dirty_at)] = last;
        last->grid_.dirty_at = i.grid_.dirty_at;
        dirty_.pop_back();
    }
    Instance* last = members_.back();
    members_[size_t(i.grid_.member_at)] = last;
    last->grid_.member_at = i.grid_.member_at;
    members_.pop_back();
    i.grid_ = Instance::GridSlot{};
}

void CollisionGrid::note(Instance& i) {
    if (i.grid_.member_at < 0 || i.grid_.dirty_at >= 0) return;
    i.grid_.dirty_at = int(dirty_.size());
    dirty_.push_back(&i);
}

void CollisionGrid::unbin(Instance& i) {
    auto& g = i.grid_;
    if (g.big_at >= 0) {
        Instance* last = big_.back();
        big_[size_t(g.big_at)] = last;
        last->grid_.big_at = g.big_at;
        big_.pop_back();
        g.big_at = -1;
    }
    for (int cy = g.cy0; cy <= g.cy1; ++cy)
        for (int cx = g.cx0; cx <= g.cx1; ++cx) {
            auto& v = buckets_[bucket(cx, cy)];
            for (size_t k = 0; k < v.size(); ++k)
                if (v[k].inst == &i) {
                    v[k] = v.back();
                    v.pop_back();
                    break;
                }
        }
    g.cx1 = g.cx0 - 1;
}

void CollisionGrid::bin(Instance& i) {
    MaskBox m;
    if (!i.is_alive() || !instance_mask_box(i, m)) return;  // no box: no test can hit it
    auto& g = i.grid_;
    int cx0, cy0, cx1, cy1;
    if (!cell_span(m.l, m.t, m.r, m.b, cx0, cy0, cx1, cy1) ||
        cell_count(cx0, cy0, cx1, cy1) > max_box_cells) {
        g.big_at = int(big_.size());
        big_.push_back(&i);
        return;
    }
    g.cx0 = cx0, g.cy0 = cy0, g.cx1 = cx1, g.cy1 = cy1;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) buckets_[bucket(cx, cy)].push_back({m.l, m.t, m.r, m.b, &i});
}

void CollisionGrid::flush() {
    // A sprite's box or origin changed: every box may have.
    if (sprite_generation() != sprites_seen_) {
        sprites_seen_ = sprite_generation();
        for (Instance* i : members_) note(*i);
    }
    for (size_t k = 0; k < dirty_.size(); ++k) {
        Instance& i = *dirty_[k];
        i.grid_.dirty_at = -1;
        unbin(i);
        bin(i);
    }
    dirty_.clear();
}

bool CollisionGrid::candidates(const TypeInfo& t, const GridRegion& q, const Instance* skip,
                               std::vector<Instance*>& out) {
    if (!allowed_ || world().count(t) < min_instances) return false;
    int cx0, cy0, cx1, cy1;
    if (!cell_span(q.l, q.t, q.r, q.b, cx0, cy0, cx1, cy1) ||
        cell_count(cx0, cy0, cx1, cy1) > max_query_cells)
        return false;
    if (!enabled_) enable();
    flush();
    if (++stamp_ == 0) {  // wrapped: old marks could pass for this query's
        for (Instance* i : members_) i->grid_.stamp = 0;
        stamp_ = 1;
    }
    out.clear();
    auto take = [&](Instance* o) {
        if (o->grid_.stamp == stamp_) return;
        o->grid_.stamp = stamp_;
        if (o != skip && o->is_alive() && o->is_active() && o->type_info().is_a(t)) out.push_back(o);
    };
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
            for (const Entry& e : buckets_[bucket(cx, cy)])
                if (e.l <= q.r && q.l <= e.r && e.t <= q.b && q.t <= e.b) take(e.inst);
    for (Instance* o : big_) take(o);
    if (out.size() > 1)
        std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) {
            return a->creation_order() < b->creation_order();
        });
    ++answered_;
    return true;
}

}  // namespace eng
