/*
 * Keeps paths in a table by id and moves instances along them. Edits to a path only store points
 * or settings and mark it dirty; the next length or position query, start or advance goes through
 * ready(), which resolves the points into a polyline with running lengths, and at() reads that
 * line by fraction of its length. path_start records on the instance how it travels, path_advance
 * moves it one step and applies the end action, and path_end detaches it. The table, the id
 * counter and the spare entries are shared by all callers, without locking.
 */
#include "engine/core/path.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/mathx.h"

namespace eng {
namespace {

struct Path {
    std::vector<PathPoint> points;
    bool closed = false, smooth = false;
    int precision = 4;
    // Resolved polyline with cumulative lengths, rebuilt when the path changes.
    std::vector<PathPoint> line;
    // cum[k] is the distance from the start to line[k], so both lists have the same size and the
    // last entry is the path's length.
    std::vector<double> cum;
    bool dirty = true;
};
std::map<int, Path> g_paths;
int g_next = 1;
// Deleted paths, kept with their table entry and their lists' room: attacks that make a path
// for every spear and drop it after ask the heap for nothing once the first few have gone.
std::vector<std::map<int, Path>::node_type> g_spare;

Path* get(int id) {
    auto it = g_paths.find(id);
    return it == g_paths.end() ? nullptr : &it->second;
}

PathPoint mix(const PathPoint& a, const PathPoint& b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.speed, b.speed, t)};
}

void rebuild(Path& p) {
    p.dirty = false;
    p.line.clear();
    p.cum.clear();
    const auto& pts = p.points;
    size_t n = pts.size();
    if (n == 0) return;
    // Room for the whole line at once: a path is made and resolved every time some attacks fire.
    const size_t legs = p.closed ? n : n - 2;
    // An upper bound, so neither list grows while it is filled. An open smooth path of 4 points at
    // precision 4 has 2 corners of 16 steps: 2 * 17 = 34 reserved, 33 written. Below 3 points the
    // leg count is not used.
    const size_t most = (!p.smooth || n < 3) ? n + 1 : legs * ((size_t(1) << std::clamp(p.precision, 1, 8)) + 1);
    p.line.reserve(most);
    p.cum.reserve(most);
    if (!p.smooth || n < 3) {
        p.line = pts;
        if (p.closed && n > 1) p.line.push_back(pts.front());
    } else {
        // Quadratic curves between leg midpoints, each corner point the control.
        int steps = 1 << std::clamp(p.precision, 1, 8);
        auto mid = [&](size_t a, size_t b) { return mix(pts[a % n], pts[b % n], 0.5); };
        size_t kfirst = p.closed ? 0 : 1, klast = p.closed ? n : n - 1;  // [kfirst, klast)
        for (size_t k = kfirst; k < klast; ++k) {
            // An open path starts and ends on its outer points rather than on midpoints. Adding n
            // - 1 instead of subtracting 1 keeps the index from going below zero at k = 0 on a
            // closed path.
            PathPoint a = (!p.closed && k == 1) ? pts[0] : mid(k + n - 1, k);
            PathPoint b = (!p.closed && k == n - 2) ? pts[n - 1] : mid(k, k + 1);
            const PathPoint& c = pts[k % n];
            // Later curves skip their step 0, which is the point the curve before ended on and
            // would add a leg of no length.
            for (int st = p.line.empty() ? 0 : 1; st <= steps; ++st) {
                double t = double(st) / steps;
                p.line.push_back(mix(mix(a, c, t), mix(c, b, t), t));
            }
        }
    }
    double total = 0;
    p.cum.push_back(0);
    for (size_t k = 1; k < p.line.size(); ++k) {
        total += point_distance(p.line[k - 1].x, p.line[k - 1].y, p.line[k].x, p.line[k].y);
        p.cum.push_back(total);
    }
}

// Whoever reads line or cum comes through here first, or would see the line from before the last
// edit.
Path* ready(int id) {
    Path* p = get(id);
    if (p && p->dirty) rebuild(*p);
    return p;
}

// The point at fraction t of the length, not of the point count. For (0,0), (3,4), (3,10) cum is
// 0, 5, 11; t = 0.5 gives d = 5.5, which falls in the second leg, 0.5 / 6 of the way along it.
PathPoint at(Path& p, double t) {
    if (p.line.empty()) return {};
    // One point, or several on the same spot, leaves no length to divide by.
    if (p.line.size() == 1 || p.cum.back() <= 0) return p.line.front();
    t = clamp(t, 0, 1);
    double d = t * p.cum.back();
    size_t k = 1;
    while (k + 1 < p.cum.size() && p.cum[k] < d) ++k;
    double seg = p.cum[k] - p.cum[k - 1];
    return mix(p.line[k - 1], p.line[k], seg > 0 ? (d - p.cum[k - 1]) / seg : 0);
}

}  // namespace

int path_add() {
    int id = g_next++;
    if (g_spare.empty()) {
        // Attacks fire several paths at once: a batch made together, each with room for a
        // usual smoothed line, costs one frame instead of one for each path.
        g_spare.reserve(32);
        for (int k = 0; k < 8; ++k) {
            std::map<int, Path> one;
            Path& q = one[-1 - k];
            q.points.reserve(8);
            q.line.reserve(96);
            q.cum.reserve(96);
            g_spare.push_back(one.extract(one.begin()));
        }
    }
    auto node = std::move(g_spare.back());
    g_spare.pop_back();
    // A node's key can be changed while it is outside a map; the batch above used negative keys as
    // placeholders.
    node.key() = id;
    Path& p = node.mapped();
    // The lists are moved out before the reset and back after it, since assigning Path{} alone
    // would drop their memory together with the old settings.
    std::vector<PathPoint> points = std::move(p.points), line = std::move(p.line);
    std::vector<double> cum = std::move(p.cum);
    p = Path{};
    points.clear();
    line.clear();
    cum.clear();
    p.points = std::move(points);
    p.line = std::move(line);
    p.cum = std::move(cum);
    g_paths.insert(std::move(node));
    return id;
}
void path_delete(int id) {
    auto node = g_paths.extract(id);
    if (!node) return;
    // A few kept are enough for the attacks that make them; more go back to the heap.
    if (g_spare.size() < 32) g_spare.push_back(std::move(node));
}
bool path_exists(int id) { return get(id) != nullptr; }
void path_add_point(int id, double x, double y, double speed) {
    if (Path* p = get(id)) {
        if (p->points.capacity() == 0) p->points.reserve(8);  // most paths are a handful of points
        p->points.push_back({x, y, speed});
        p->dirty = true;
    }
}
void path_clear_points(int id) {
    if (Path* p = get(id)) p->points.clear(), p->dirty = true;
}
void path_set_closed(int id, bool closed) {
    if (Path* p = get(id)) p->closed = closed, p->dirty = true;
}
void path_set_kind(int id, bool smooth) {
    if (Path* p = get(id)) p->smooth = smooth, p->dirty = true;
}
void path_set_precision(int id, int precision) {
    if (Path* p = get(id)) p->precision = precision, p->dirty = true;
}
// Counts the points added, not those of the resolved line.
int path_get_number(int id) {
    Path* p = get(id);
    return p ? int(p->points.size()) : 0;
}
double path_get_length(int id) {
    Path* p = ready(id);
    return p && !p->cum.empty() ? p->cum.back() : 0;
}
double path_get_x(int id, double t) {
    Path* p = ready(id);
    return p ? at(*p, t).x : 0;
}
double path_get_y(int id, double t) {
    Path* p = ready(id);
    return p ? at(*p, t).y : 0;
}
double path_get_speed(int id, double t) {
    Path* p = ready(id);
    return p ? at(*p, t).speed : 0;
}

// A missing path or one without points detaches the instance instead of starting it.
void path_start(Instance& i, int id, double speed, int endaction, bool absolute) {
    Path* p = ready(id);
    if (!p || p->line.empty()) {
        path_end(i);
        return;
    }
    i.path_index = id;
    i.path_speed = speed;
    i.path_endaction = endaction;
    i.path_absolute_ = absolute;
    // A negative speed travels backwards, so it begins at the far end.
    i.path_position = speed < 0 ? 1 : 0;
    PathPoint start = at(*p, i.path_position);
    if (absolute) {
        i.path_xstart_ = 0;
        i.path_ystart_ = 0;
        i.x = start.x;
        i.y = start.y;
    } else {
        // The shift from path to room: an instance at x = 100 on a path starting at x = 30 stores
        // 70, and path point 50 later puts it at 120.
        i.path_xstart_ = i.x - start.x;
        i.path_ystart_ = i.y - start.y;
    }
}

void path_end(Instance& i) {
    i.path_index = -1;
    i.path_speed = 0;
}

void path_advance(Instance& i) {
    Path* p = ready(i.path_index);
    // The path was deleted under way: the instance is detached, and i.path_end() is not called.
    if (!p) {
        i.path_index = -1;
        return;
    }
    double len = p->cum.empty() ? 0 : p->cum.back() * i.path_scale;
    if (len <= 0) {
        path_end(i);
        i.path_end();
        return;
    }
    double factor = at(*p, i.path_position).speed / 100.0;
    // Speed is a distance per frame, turned into a fraction of the length: speed 4 at 100 percent
    // on a length of 200 adds 0.02.
    i.path_position += i.path_speed * factor / len;
    bool ended = false;
    if (i.path_position >= 1 || i.path_position <= 0) {
        bool forward = i.path_position >= 1;
        switch (i.path_endaction) {
            case 0:
                i.path_position = forward ? 1 : 0;
                ended = true;
                break;
            case 1:
                // Keeps the overshoot: 1.03 carries on at 0.03.
                i.path_position = forward ? i.path_position - 1 : i.path_position + 1;
                break;
            case 2: {
                // Carry on from the end: the path begins again where it ended.
                PathPoint s = at(*p, 0), e = at(*p, 1);
                double dx = (e.x - s.x) * i.path_scale, dy = (e.y - s.y) * i.path_scale;
                i.path_xstart_ += forward ? dx : -dx;
                i.path_ystart_ += forward ? dy : -dy;
                i.path_position = forward ? i.path_position - 1 : i.path_position + 1;
                break;
            }
            case 3:
                // Mirrors the overshoot at the end it passed: 1.03 becomes 0.97, and -0.03 becomes
                // 0.03.
                i.path_position = forward ? 2 - i.path_position : -i.path_position;
                i.path_speed = -i.path_speed;
                break;
        }
    }
    PathPoint q = at(*p, i.path_position);
    if (i.path_absolute_) {
        i.x = q.x;
        i.y = q.y;
    } else {
        // Scaling is about the path's start, so that point stays put at any scale.
        PathPoint s = at(*p, 0);
        i.x = i.path_xstart_ + s.x + (q.x - s.x) * i.path_scale;
        i.y = i.path_ystart_ + s.y + (q.y - s.y) * i.path_scale;
    }
    // Detached before i.path_end() runs, so a path started inside that call is not wiped out
    // afterwards.
    if (ended) {
        path_end(i);
        i.path_end();
    }
}

// Ids count from 1 again, so an id kept from before may come to name a new path.
void paths_reset() {
    g_paths.clear();
    g_next = 1;
}

}  // namespace eng
