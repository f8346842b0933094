/*
 * Finds which instance a point, rectangle, line, circle or displaced instance hits. Each query
 * describes a room-space region, first_hit picks instances from the collision grid or from a world
 * scan, and a test passed in by the query decides on each one. Tests run from cheap to dear: the
 * half-open mask box first, then instance_contains_point, which maps a room point back to sprite
 * pixels. instance_place and place_free set the instance at its trial position for the length of
 * the call, so its box has to be computed after that. All queries share one candidate list, so a
 * test must not start another query.
 */
#include "engine/core/collision.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_memory.h"
#include "engine/core/collision_grid.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// A negative mask_index means the instance collides with the sprite it shows. This variant is for
// tests that may read mask pixels; box tests go through mask_info.
const Sprite* mask_sprite(const Instance& i) {
    return sprite_get(i.mask_index >= 0 ? i.mask_index : i.sprite_index);
}

// A box needs the mask's size and origin, not its pictures.
const Sprite* mask_info(const Instance& i) {
    return sprite_info_in_use(i.mask_index >= 0 ? i.mask_index : i.sprite_index);
}

// Half-open room-space box of the mask, [l, r) × [t, b).
struct Box {
    double l, t, r, b;
};

// Leaves `out` untouched and returns false when there is no sprite. bbox_right and bbox_bottom are
// inclusive pixels, hence the + 1 that makes the box half-open.
bool mask_box(const Instance& i, Box& out) {
    const Sprite* s = mask_info(i);
    if (!s) return false;
    double l = s->bbox_left - s->xorigin, t = s->bbox_top - s->yorigin;
    double r = s->bbox_right + 1 - s->xorigin, b = s->bbox_bottom + 1 - s->yorigin;
    double xs = i.image_xscale, ys = i.image_yscale;
    if (i.image_angle == 0) {
        // A negative scale swaps the edges, so min and max put them back in order. With bbox 0 to
        // 15, origin 4, x 100 and xscale -1, l is -4 and r is 12, giving x1 = 104 and x2 = 88, so
        // the box is [88, 104).
        double x1 = i.x + l * xs, x2 = i.x + r * xs, y1 = i.y + t * ys, y2 = i.y + b * ys;
        out = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        return true;
    }
    // Rotated: turn the four scaled corners about the origin and take the smallest upright box
    // around them. Room y grows downward, which is why the sine is subtracted in ry. The box is
    // then larger than the mask, so meeting it does not prove a hit.
    double c = dcos(i.image_angle), sn = dsin(i.image_angle);
    double xs4[4] = {l * xs, r * xs, r * xs, l * xs}, ys4[4] = {t * ys, t * ys, b * ys, b * ys};
    out = {1e300, 1e300, -1e300, -1e300};
    for (int k = 0; k < 4; ++k) {
        double rx = i.x + xs4[k] * c + ys4[k] * sn;
        double ry = i.y - xs4[k] * sn + ys4[k] * c;
        out.l = std::min(out.l, rx), out.r = std::max(out.r, rx);
        out.t = std::min(out.t, ry), out.b = std::max(out.b, ry);
    }
    return true;
}

// True when the box alone decides a hit. Whole turns such as 360 or -720 count as unrotated; a
// rotated_rectangle mask does not qualify even at angle 0.
bool simple_rect(const Instance& i) {
    const Sprite* s = mask_info(i);
    return s && s->mask == MaskKind::rectangle && std::fmod(i.image_angle, 360.0) == 0;
}

// Strict comparisons suit half-open boxes: [0, 16) and [16, 32) touch but do not overlap.
bool box_overlap(const Box& a, const Box& b) {
    return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

// Every instance `test` can pass has a box meeting `q`: the grid narrows the list to those,
// still in creation order, so the first hit is the one a full scan finds.
template <class F>
Instance* first_hit(const TypeInfo& t, bool notme, const Instance* self, const GridRegion& q,
                    F&& test) {
    static std::vector<Instance*> near;  // kept between queries
    // `q` must cover everything `test` could accept, since instances outside it may never be
    // offered. When the grid declines, `near` is not used and the scan below has to leave out
    // `self` on its own.
    if (collision_grid().candidates(t, q, notme ? self : nullptr, near)) {
        for (Instance* o : near)
            if (test(*o)) return o;
        return nullptr;
    }
    for (Instance* o : world().snapshot(&t)) {
        if (notme && o == self) continue;
        if (test(*o)) return o;
    }
    return nullptr;
}

}  // namespace

bool instance_mask_box(const Instance& i, MaskBox& out) {
    Box b;
    if (!mask_box(i, b)) return false;
    out = {b.l, b.t, b.r, b.b, simple_rect(i)};
    return true;
}

// Turns the half-open box into whole inclusive pixels: edges 10.4 and 26.4 round to 10 and 26,
// giving left 10 and right 25. Without a mask, right is x - 1 and bottom y - 1, which BBox::empty
// reports as empty.
BBox instance_bbox(const Instance& i) {
    Box b;
    if (!mask_box(i, b)) return BBox{i.x, i.y, i.x - 1, i.y - 1};
    return BBox{std::floor(b.l + 0.5), std::floor(b.t + 0.5), std::floor(b.r + 0.5) - 1,
                std::floor(b.b + 0.5) - 1};
}

// Rejects by the room box first, then undoes position, rotation and scale to ask the question in
// sprite pixels. Without `precise` the mask's shape is ignored, but a rotated instance is still
// tested against its turned rectangle, not the larger upright box.
bool instance_contains_point(const Instance& i, double px, double py, bool precise) {
    const Sprite* s = mask_sprite(i);
    if (!s) return false;
    Box b;
    mask_box(i, b);
    if (px < b.l || px >= b.r || py < b.t || py >= b.b) return false;
    if (!precise && std::fmod(i.image_angle, 360.0) == 0) return true;
    double dx = px - i.x, dy = py - i.y;
    double c = dcos(i.image_angle), sn = dsin(i.image_angle);
    // The inverse of the rotation in mask_box; the signs of the two have to change together.
    double lx = dx * c - dy * sn, ly = dx * sn + dy * c;
    // A zero scale has no inverse. Turned by 45 degrees, such a flattened mask can still have a
    // box with area, so the box test above does not keep it from reaching the division.
    if (i.image_xscale == 0 || i.image_yscale == 0) return false;
    double sx = lx / i.image_xscale + s->xorigin, sy = ly / i.image_yscale + s->yorigin;
    if (sx < s->bbox_left || sx >= s->bbox_right + 1 || sy < s->bbox_top || sy >= s->bbox_bottom + 1)
        return false;
    if (!precise) return true;
    // The point is already known to be inside the bbox rectangle, so the rectangle kinds have
    // nothing left to check.
    switch (s->mask) {
        case MaskKind::rectangle:
        case MaskKind::rotated_rectangle: return true;
        // Distance from the centre in units of the half-axes, edge included. For bbox 0 to 15 both
        // ways, centre and radii are 8: (13, 13) gives about 0.78 and is inside.
        case MaskKind::ellipse: {
            double cx = (s->bbox_left + s->bbox_right + 1) / 2.0, cy = (s->bbox_top + s->bbox_bottom + 1) / 2.0;
            double rx = (s->bbox_right + 1 - s->bbox_left) / 2.0, ry = (s->bbox_bottom + 1 - s->bbox_top) / 2.0;
            double ex = (sx - cx) / rx, ey = (sy - cy) / ry;
            return ex * ex + ey * ey <= 1.0;
        }
        // As for the ellipse, but summing the plain distances: with the same bbox, (12, 12) gives
        // 0.5 + 0.5 and is just inside, while (13, 13) gives 1.25 and is outside.
        case MaskKind::diamond: {
            double cx = (s->bbox_left + s->bbox_right + 1) / 2.0, cy = (s->bbox_top + s->bbox_bottom + 1) / 2.0;
            double rx = (s->bbox_right + 1 - s->bbox_left) / 2.0, ry = (s->bbox_bottom + 1 - s->bbox_top) / 2.0;
            return std::fabs(sx - cx) / rx + std::fabs(sy - cy) / ry <= 1.0;
        }
        case MaskKind::precise: {
            // A precise sprite without mask pictures counts as solid over its whole bbox.
            if (s->masks.empty()) return true;
            // The frame wraps both ways. With 4 masks, image_index 5.7 uses mask 1; -0.5 floors to
            // -1, stays -1 after the remainder, and becomes 3.
            int f = int(std::floor(i.image_index)) % int(s->masks.size());
            if (f < 0) f += int(s->masks.size());
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            // The bbox check does not bound the point by the picture, so this guards the
            // row-by-row index below.
            if (ix < 0 || iy < 0 || ix >= s->width || iy >= s->height) return false;
            return s->masks[size_t(f)][size_t(iy) * size_t(s->width) + size_t(ix)] != 0;
        }
    }
    return true;
}

// Symmetric in its arguments. The work in the slow path grows with the area the two boxes share,
// so the box and rectangle checks come first.
bool instances_overlap(const Instance& a, const Instance& b) {
    Box ba, bb;
    if (!mask_box(a, ba) || !mask_box(b, bb) || !box_overlap(ba, bb)) return false;
    if (simple_rect(a) && simple_rect(b)) return true;
    // Test pixel centres of the shared box against both masks.
    double l = std::max(ba.l, bb.l), r = std::min(ba.r, bb.r);
    double t = std::max(ba.t, bb.t), btm = std::min(ba.b, bb.b);
    for (double py = std::floor(t) + 0.5; py < btm; py += 1.0) {
        // Flooring can put the first centre outside the shared box: with t = 10.7 the first is
        // 10.5, which is skipped, and testing starts at 11.5.
        if (py < t) continue;
        for (double px = std::floor(l) + 0.5; px < r; px += 1.0) {
            if (px < l) continue;
            if (instance_contains_point(a, px, py) && instance_contains_point(b, px, py)) return true;
        }
    }
    return false;
}

Instance* collision_point(double x, double y, const TypeInfo& t, bool precise, bool notme,
                          const Instance* self) {
    // A region without area is enough, because the grid treats both the region and the listed
    // boxes as closed.
    return first_hit(t, notme, self, {x, y, x, y},
                     [&](const Instance& o) { return instance_contains_point(o, x, y, precise); });
}

Instance* collision_rectangle(double x1, double y1, double x2, double y2, const TypeInfo& t,
                              bool precise, bool notme, const Instance* self) {
    // Corners may come in either order and are inclusive pixels: (0, 0) to (15, 15) covers [0, 16)
    // both ways.
    Box r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    return first_hit(t, notme, self, {r.l, r.t, r.r, r.b}, [&](const Instance& o) {
        Box b;
        if (!mask_box(o, b) || !box_overlap(r, b)) return false;
        // Without `precise` meeting the upright box is a hit, even for a rotated instance; this is
        // looser than the point test.
        if (!precise || simple_rect(o)) return true;
        for (double py = std::max(r.t, std::floor(b.t)) + 0.5; py < std::min(r.b, b.b); py += 1)
            for (double px = std::max(r.l, std::floor(b.l)) + 0.5; px < std::min(r.r, b.r); px += 1)
                if (instance_contains_point(o, px, py)) return true;
        return false;
    });
}

Instance* collision_line(double x1, double y1, double x2, double y2, const TypeInfo& t,
                         bool precise, bool notme, const Instance* self) {
    double len = point_distance(x1, y1, x2, y2);
    // Samples lie at most half a pixel apart, both ends included: a length of 3.2 gives 7 steps
    // and 8 points. The minimum of 1 keeps a line of zero length from dividing by zero below.
    int steps = std::max(1, int(std::ceil(len * 2)));
    GridRegion q{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return first_hit(t, notme, self, q, [&](const Instance& o) {
        Box b;
        if (!mask_box(o, b)) return false;
        // The line's own bounding box must meet the mask's before any sampling is done.
        if (std::max(x1, x2) < b.l || std::min(x1, x2) >= b.r || std::max(y1, y2) < b.t ||
            std::min(y1, y2) >= b.b)
            return false;
        for (int k = 0; k <= steps; ++k) {
            double f = double(k) / steps;
            if (instance_contains_point(o, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f, precise)) return true;
        }
        return false;
    });
}

Instance* collision_circle(double x, double y, double rad, const TypeInfo& t, bool precise,
                           bool notme, const Instance* self) {
    // A negative radius reaches as far as its size; the margin covers rounding at the edge.
    double reach = std::fabs(rad) + 1;
    return first_hit(t, notme, self, {x - reach, y - reach, x + reach, y + reach}, [&](const Instance& o) {
        Box b;
        if (!mask_box(o, b)) return false;
        // The point of the box nearest the centre. For a radius of 5 at (0, 0) and a box starting
        // at (3, 4), the squared distance is 25, which still counts as touching.
        double cx = clamp(x, b.l, b.r), cy = clamp(y, b.t, b.b);
        if ((cx - x) * (cx - x) + (cy - y) * (cy - y) > rad * rad) return false;
        // Any other case samples pixel centres lying in both box and circle; `precise` is passed
        // on, so shape matters only when asked for.
        if (!precise && simple_rect(o)) return true;
        for (double py = std::floor(std::max(b.t, y - rad)) + 0.5; py < std::min(b.b, y + rad); py += 1)
            for (double px = std::floor(std::max(b.l, x - rad)) + 0.5; px < std::min(b.r, x + rad); px += 1)
                if ((px - x) * (px - x) + (py - y) * (py - y) <= rad * rad &&
                    instance_contains_point(o, px, py, precise))
                    return true;
        return false;
    });
}

namespace {
// The instance tried at (x, y) for one test and put back: its listed box stays right, and
// the tests leave it out of their own candidates.
struct TriedAt {
    Instance& i;
    double ox, oy;
    TriedAt(Instance& inst, double x, double y) : i(inst), ox(inst.x), oy(inst.y) {
        CollisionGrid::quiet(i.x) = x;
        CollisionGrid::quiet(i.y) = y;
    }
    // Restoring in the destructor covers the early returns as well as the normal one.
    ~TriedAt() {
        CollisionGrid::quiet(i.x) = ox;
        CollisionGrid::quiet(i.y) = oy;
    }
};
}  // namespace

// Returns the first instance of `t` that `self` would overlap at (x, y), never `self`; null also
// when `self` has no mask.
Instance* instance_place(Instance& self, double x, double y, const TypeInfo& t) {
    TriedAt at(self, x, y);
    // The mover's box once; the full test only where the boxes meet (as it would find anyway).
    Box mine;
    if (!mask_box(self, mine)) return nullptr;
    return first_hit(t, true, &self, {mine.l, mine.t, mine.r, mine.b}, [&](const Instance& o) {
        Box b;
        return mask_box(o, b) && box_overlap(mine, b) && instances_overlap(self, o);
    });
}
bool place_meeting(Instance& self, double x, double y, const TypeInfo& t) {
    return instance_place(self, x, y, t) != nullptr;
}
bool place_free(Instance& self, double x, double y) {
    TriedAt at(self, x, y);
    Box mine;
    // Without a mask nothing can block the instance, so every place is free.
    if (!mask_box(self, mine)) return true;
    GridRegion q{mine.l, mine.t, mine.r, mine.b};
    // The root type takes in instances of every type, and the cheap `solid` flag is read before
    // any geometry.
    return !first_hit(Instance::static_type(), true, &self, q, [&](const Instance& o) {
        Box b;
        return o.solid && mask_box(o, b) && box_overlap(mine, b) && instances_overlap(self, o);
    });
}
Instance* instance_position(double x, double y, const TypeInfo& t) {
    // Always precise, and with no instance left out.
    return collision_point(x, y, t, true, false);
}
bool position_meeting(double x, double y, const TypeInfo& t) { return instance_position(x, y, t); }

}  // namespace eng

namespace eng {
// These four compute the box anew on each read, so code needing several edges does less work by
// calling instance_bbox once.
double Instance::bbox_left() const { return instance_bbox(*this).left; }
double Instance::bbox_top() const { return instance_bbox(*this).top; }
double Instance::bbox_right() const { return instance_bbox(*this).right; }
double Instance::bbox_bottom() const { return instance_bbox(*this).bottom; }
}  // namespace eng
