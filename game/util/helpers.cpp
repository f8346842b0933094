/*
 * Gathers free functions that turn instances, numbers, colours and strings into plain answers,
 * mostly as doubles. Nearly all keep no state and work from their arguments; the anchors and box
 * edges instead look up one named object on each call, so they follow it as it moves. Missing
 * objects and empty ranges get a fixed answer (0, false, no value, or the input unchanged) in
 * place of an error. The two `substr` overloads and `strlen` share one UTF-8 splitter, so their
 * positions agree.
 */
#include "game/util/helpers.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/find.h"

// Written as a negated test so that NaN is refused along with zero and negative references such as
// noone, all before the conversion to int.
bool i_ex(double ref) {
    if (!(ref > 0)) return false;
    return eng::instance_exists(int(ref));
}
bool i_ex(const eng::TypeInfo& type) { return eng::world().exists(type); }
bool w_ex() { return exists_named("obj_writer"); }
bool d_ex() { return exists_named("obj_dialoguer"); }

void safe_delete(double ref) {
    if (!i_ex(ref)) return;
    eng::with_ref(int(ref), [](eng::Instance& i) { i.instance_destroy(); });
}

void scr_var(eng::Instance& self, const std::string& name, const eng::Value& value) {
    self.set_var(name, value);
}
void setxy(eng::Instance& self, double x, double y) {
    self.x = x;
    self.y = y;
}

eng::RandomStream placed_stream(const eng::Instance& self, uint64_t salt) {
    return eng::stream_at(salt + uint64_t(eng::world().room()), self.x, self.y);
}

// Depth falls by 10 for each pixel the bottom edge moves down: y 200 with height 40 gives 100000 -
// 2400 = 97600.
void scr_depth(eng::Instance& self) { self.depth = 100000 - 10 * (self.y + self.sprite_height()); }
// Takes the sprite's origin off the height, for sprites whose y is not their top edge. Without a
// sprite the origin counts as 0, which gives the same formula as scr_depth.
void scr_depth_alt(eng::Instance& self) {
    const eng::Sprite* s = eng::sprite_get(self.sprite_index);
    double yoff = s ? s->yorigin : 0;
    self.depth = 100000 - 10 * (self.y + self.sprite_height() - yoff);
}

// Without a player each of these anchors gives 0, which can't be told from a real coordinate of 0;
// check that the player exists first.
double charaX() {
    eng::Instance* p = find_named("obj_mainchara");
    return p ? p->x + p->sprite_width() / 2 : 0;
}
double charaY() {
    eng::Instance* p = find_named("obj_mainchara");
    return p ? p->y + p->sprite_height() - 8 : 0;
}
double charaHeartX() {
    eng::Instance* p = find_named("obj_mainchara");
    return p ? p->x + 20 : 0;
}
double charaHeartY() {
    eng::Instance* p = find_named("obj_mainchara");
    return p ? p->y + 48 : 0;
}

std::optional<double> gt_minx() {
    eng::Instance* b = find_named("obj_growtangle");
    if (!b) return std::nullopt;
    return b->x - b->sprite_width() / 2;
}
std::optional<double> gt_maxx() {
    eng::Instance* b = find_named("obj_growtangle");
    if (!b) return std::nullopt;
    return b->x + b->sprite_width() / 2;
}
std::optional<double> gt_miny() {
    eng::Instance* b = find_named("obj_growtangle");
    if (!b) return std::nullopt;
    return b->y - b->sprite_height() / 2;
}
std::optional<double> gt_maxy() {
    eng::Instance* b = find_named("obj_growtangle");
    if (!b) return std::nullopt;
    return b->y + b->sprite_height() / 2;
}
bool gt_inbounds(double x, double y) { return gt_inbounds_tol(x, y, 0); }
bool gt_inbounds_tol(double x, double y, double t) {
    auto l = gt_minx(), r = gt_maxx(), u = gt_miny(), d = gt_maxy();
    // All four edges come from the same object, so testing one is enough before the others are
    // dereferenced. Points exactly on an edge count as inside.
    if (!l) return false;
    return *l - t <= x && x <= *r + t && *u - t <= y && y <= *d + t;
}

// Both ends belong to the range: over 0 to 360, 370 becomes 10 and -10 becomes 350, while 360
// stays 360 and 720 also ends at 360. An empty or reversed range returns the value untouched,
// which also keeps the division below away from a zero span.
double scr_wrap(double value, double low, double high) {
    if (high <= low) return value;
    const double span = high - low;
    // Whole turns at once, so far-off values cost nothing.
    if (value < low) value += std::ceil((low - value) / span) * span;
    if (value > high) value -= std::ceil((value - high) / span) * span;
    return value;
}
// The last step is cut short to land on the target: from 3 towards 10 by 4 gives 7, then 10.
double scr_approach(double value, double target, double step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}
// Unlike scr_approach, a value already at the target stays there even when the step is negative.
double scr_movetowards(double value, double target, double step) {
    if (value == target) return value;
    if (value > target) return std::max(value - step, target);
    return std::min(value + step, target);
}
// The result isn't clamped: a v outside a to b gives less than 0 or more than 1. Equal ends give
// 0, so `remap` then returns out_a.
double scr_inverselerp(double a, double b, double v) { return a == b ? 0 : (v - a) / (b - a); }
double scr_remapvalue(double in_a, double in_b, double v, double out_a, double out_b) {
    if (in_a == in_b) return out_a;
    return out_a + (out_b - out_a) * (v - in_a) / (in_b - in_a);
}
double remap(double v, double in_a, double in_b, double out_a, double out_b) {
    return out_a + (out_b - out_a) * scr_inverselerp(in_a, in_b, v);
}
double remap_clamped(double v, double in_a, double in_b, double out_a, double out_b) {
    return eng::clamp(remap(v, in_a, in_b, out_a, out_b), out_a, out_b);
}
double clamp01(double v) { return eng::clamp(v, 0, 1); }
// Counts the whole steps of size c that fit between a and b: 10 and 3 with c = 2 give 3.5, floored
// to 3.
double scr_directOverTime(double a, double b, double c) {
    return c == 0 ? 0 : std::floor(std::fabs(a - b) / c);
}
double randomsign() { return eng::irandom(1) == 0 ? -1 : 1; }
// Swings around the midpoint, with period in seconds and phase in whole turns. For low 2 and high
// 6, a is 2 and the centre 4, so a phase of 0.25 at time 0 gives 6. Calls with the same arguments
// move together because they read one clock.
double scr_wave(double low, double high, double period, double phase) {
    const double a = (high - low) / 2;
    const double t = std::floor(eng::platform_ms()) / 1000.0;
    // A zero period would stand still at NaN; it holds at the phase's point instead.
    const double turns = period != 0 ? t / period : 0;
    return low + a + a * std::sin(2 * eng::pi * (turns + phase));
}

// Swaps the first and third bytes and keeps the middle one: 0xFF8000 becomes 0x0080FF. Applying it
// twice gives the input back; bits above the low 24 are dropped.
double hexcolor(double rgb) {
    long long v = (long long)rgb;
    return double(((v & 255) << 16) | (v & 65280) | ((v >> 16) & 255));
}
double scr_make_color_hsv(double hue, double sat, double val) {
    // Negative hues wrap from the top, so -10 becomes 246.
    hue = hue >= 0 ? eng::mod(hue, 256) : 256 - eng::mod(-hue, 256);
    // The 0..255 hue/saturation/value model, giving a blue-green-red colour.
    double h = hue / 255.0 * 360.0, s = sat / 255.0, v = val / 255.0;
    // Hue 255 is already a full 360 degrees, and wrapped hues run slightly past it, so they fold
    // back to the start at red.
    if (h >= 360) h -= 360;
    // c is the gap between the strongest and weakest channel, x the middle channel, and m is added
    // to all three so that the strongest reaches v. With sat 0, c and x are 0 and the result is a
    // grey.
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) {
        r = c;
        g = x;
    } else if (h < 120) {
        r = x;
        g = c;
    } else if (h < 180) {
        g = c;
        b = x;
    } else if (h < 240) {
        g = x;
        b = c;
    } else if (h < 300) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    auto byte = [](double f) { return (long long)std::lround(eng::clamp(f, 0, 1) * 255); };
    return double(byte(r + m) | (byte(g + m) << 8) | (byte(b + m) << 16));
}

namespace {
std::vector<std::string> utf8_chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte gives the length; a stray continuation or invalid byte counts as one
        // character, so the loop always advances. A sequence cut off by the end of the string is
        // shortened on the next line.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

double strlen(const std::string& text) { return double(utf8_chars(text).size()); }
// Positions count from 1, and negative ones from the end: for "hello", -3 becomes position 3 with
// length 3, giving "llo".
std::string substr(const std::string& text, double position) {
    double n = strlen(text);
    double pos = position < 0 ? n + 1 + position : position;
    return substr(text, position, n - pos + 1);
}
std::string substr(const std::string& text, double position, double length) {
    auto chars = utf8_chars(text);
    double n = double(chars.size());
    double pos = position < 0 ? n + 1 + position : position;
    if (length <= 0) return "";
    long start = long(std::floor(pos)) - 1;
    long count = long(std::floor(length));
    // Characters before the start use up length: position 0 with length 3 returns the first two
    // characters.
    if (start < 0) {
        count += start;
        start = 0;
    }
    std::string out;
    for (long i = start; i < long(chars.size()) && i < start + count; ++i) out += chars[size_t(i)];
    return out;
}

// Bubble sort on its own copy, ending at the first pass without a swap. The 100 passes are enough
// for up to 101 values; a longer array can come back partly sorted.
std::vector<double> scr_array_sort(std::vector<double> a, bool ascending) {
    for (int pass = 0; pass < 100; ++pass) {
        bool swapped = false;
        for (size_t i = 1; i < a.size(); ++i) {
            // Equal neighbours must be skipped: in descending order the test below would be true
            // for them and swap them on every pass.
            if (a[i] == a[i - 1]) continue;
            if ((a[i] < a[i - 1]) == ascending) {
                std::swap(a[i], a[i - 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
    return a;
}

// Sorts the distances and moves the ids in step with them, under the same pass limit as
// scr_array_sort. An id that isn't found counts as distance 0, so it goes to the front when
// ascending.
std::vector<double> scr_sort_by_distance(double x, double y, std::vector<double> inst,
                                         bool ascending) {
    std::vector<double> d(inst.size(), 0);
    for (size_t i = 0; i < inst.size(); ++i) {
        eng::Instance* p = eng::world().find_id(int(inst[i]));
        d[i] = p ? eng::point_distance(x, y, p->x, p->y) : 0;
    }
    for (int pass = 0; pass < 100; ++pass) {
        bool swapped = false;
        for (size_t i = 1; i < d.size(); ++i) {
            if (d[i] == d[i - 1]) continue;
            if ((d[i] < d[i - 1]) == ascending) {
                std::swap(d[i], d[i - 1]);
                std::swap(inst[i], inst[i - 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
    return inst;
}

// Lays a wall over self's bounding box as it is now; an 80 pixel wide box gives an x scale of 2.
// The wall's id is left on self in ___createdsolid, and noone is returned without touching self if
// no wall was made.
double scr_create_hitbox_solid(eng::Instance& self) {
    double l = self.bbox_left(), t = self.bbox_top(), r = self.bbox_right(), b = self.bbox_bottom();
    eng::Instance* w = eng::instance_create("obj_soliddark", l, t);
    if (!w) return eng::noone;
    w->image_xscale = 0.025 * (r - l);
    w->image_yscale = 0.025 * (b - t);
    self.set_var("___createdsolid", eng::Value(double(w->id)));
    return w->id;
}
