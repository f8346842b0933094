// Number rules the game relies on: degrees counterclockwise with y down, remainders
// that keep the dividend's sign, division that truncates toward zero.
#pragma once
#include <cmath>

namespace eng {

constexpr double pi = 3.14159265358979323846;
inline double deg2rad(double d) { return d * pi / 180.0; }
inline double rad2deg(double r) { return r * 180.0 / pi; }
inline double dsin(double d) { return std::sin(deg2rad(d)); }
inline double dcos(double d) { return std::cos(deg2rad(d)); }
inline double wrap_angle(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}
// Exact at multiples of 90 degrees, so axis-aligned motion stays on whole pixels.
inline double lengthdir_x(double len, double dir) {
    double a = wrap_angle(dir);
    if (a == 0) return len;
    if (a == 90 || a == 270) return 0;
    if (a == 180) return -len;
    return len * dcos(a);
}
inline double lengthdir_y(double len, double dir) {
    double a = wrap_angle(dir);
    if (a == 0 || a == 180) return 0;
    if (a == 90) return -len;
    if (a == 270) return len;
    return -len * dsin(a);
}
inline double point_direction(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    return wrap_angle(rad2deg(std::atan2(-(y2 - y1), x2 - x1)));
}
inline double point_distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}
// Signed smallest difference from `from` to `to`, in (-180, 180].
inline double angle_difference(double to, double from) {
    double d = std::fmod(to - from + 180.0, 360.0);
    if (d < 0) d += 360.0;
    return d - 180.0;
}
// Remainder keeping the dividend's sign (the game's `mod`).
inline double mod(double a, double b) { return b == 0 ? 0 : std::fmod(a, b); }
// Integer division truncating toward zero (the game's `div`).
inline double idiv(double a, double b) { return b == 0 ? 0 : std::trunc(a / b); }
inline double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
inline double clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Rounds half to even, as the game's round does.
inline double round_even(double v) { return std::nearbyint(v); }
// A script number as an int index or count: truncated toward zero like a cast, but NaN
// gives 0 and numbers past int's range stop at its ends, where a cast is undefined.
constexpr int to_int(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);
}
// Comparisons that must tolerate float noise.
constexpr double epsilon = 0.00001;
inline bool approx_eq(double a, double b) { return std::fabs(a - b) <= epsilon; }

}  // namespace eng
