/*
 * Computes easing curves in two families without keeping state. The classic functions take elapsed
 * time t, start b, change c and duration d, and run from b towards b + c; the scr_ease forms
 * choose a curve by number for t from 0 to 1, and the lerp_ease forms stretch that result between
 * a and b. In-out curves play the "in" shape up to the middle and the "out" shape after it. Time
 * is not clamped and d is used as a divisor, so callers keep t in range and d nonzero.
 */
#include "game/util/easing.h"

#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
// Sets how far the back curves overshoot: ease_in_back dips to about -0.1 of c near t = 0.42 d
// before rising.
constexpr double S = 1.70158;
// Rounds down rather than towards zero, so 2.7 gives 2 and -0.5 gives -1.
int type_of(double type) { return int(std::floor(type)); }
}  // namespace

double ease_linear(double t, double b, double c, double d) { return c * t / d + b; }

// ---- back ----
double ease_in_back(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * ((S + 1) * t - S) + b;
}
double ease_out_back(double t, double b, double c, double d) {
    // Moves time to -1..0, so the polynomial vanishes at the end and the result lands on b + c
    // after overshooting it.
    t = t / d - 1;
    return c * (t * t * ((S + 1) * t + S) + 1) + b;
}
double ease_inout_back(double t, double b, double c, double d) {
    // Each half covers half the change, so the larger factor makes up for it: the polynomial dips
    // to about -0.2, and c / 2 brings that back to -0.1 of c.
    double s = S * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

// ---- bounce ----
double ease_out_bounce(double t, double b, double c, double d) {
    // Four parabolas, each shifted to its own low point. 7.5625 is 2.75 squared, so neighbouring
    // pieces meet at exactly 1: the first ends at 7.5625 / 2.75² = 1, and the second starts at
    // 0.25 + 0.75 = 1.
    double u = t / d;
    if (u < 1 / 2.75) return c * (7.5625 * u * u) + b;
    if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        return c * (7.5625 * u * u + 0.75) + b;
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return c * (7.5625 * u * u + 0.9375) + b;
    }
    u -= 2.625 / 2.75;
    return c * (7.5625 * u * u + 0.984375) + b;
}
double EaseOutBounce(double t, double b, double c, double d) { return ease_out_bounce(t, b, c, d); }
double ease_in_bounce(double t, double b, double c, double d) {
    // The out curve reversed in both time and value: at t = 0 it gives c - c + b = b.
    return c - ease_out_bounce(d - t, 0, c, d) + b;
}
double ease_inout_bounce(double t, double b, double c, double d) {
    // Each half runs the full curve at double speed and half height. Passing 0 for b keeps the
    // start value from being halved along with it.
    if (t < d / 2) return ease_in_bounce(t * 2, 0, c, d) * 0.5 + b;
    return ease_out_bounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

// ---- circ ----
double ease_in_circ(double t, double b, double c, double d) {
    // The root is real only while t / d stays within -1..1; a time past d gives NaN.
    t /= d;
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double ease_out_circ(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
double ease_inout_circ(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

// ---- cubic ----
double ease_in_cubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
double ease_out_cubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double ease_inout_cubic(double t, double b, double c, double d) {
    // Dividing by half the duration makes t run 0..2, with 1 as the middle; subtracting 2 then
    // gives -1..0 for the second half. For t = 15, d = 20, c = 100: 1.5 becomes -0.5, and 50 *
    // (-0.125 + 2) = 93.75.
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

// ---- elastic: amplitude c, period 0.3d (0.45d in-out), shift p/4 ----
double ease_in_elastic(double t, double b, double c, double d) {
    // The power is 2^-10 at the start, not 0, so the ends are returned directly to hit b and b + c
    // exactly.
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // A shift of a quarter period puts the sine at -1 when t reaches d, so the curve arrives at b
    // + c without a jump.
    double p = d * 0.3, s = p / 4;
    t -= 1;
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
}
double ease_out_elastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    double p = d * 0.3, s = p / 4;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) + c + b;
}
double ease_inout_elastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    // Here t counts half durations, so t * d advances twice as fast as time and the 0.45 d period
    // spans 0.225 d of real time.
    double p = d * (0.3 * 1.5), s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * PI) / p)) + b;
    }
    // Both halves measure from the middle, where the sine is -1: the first ends at 0.5 c and the
    // second starts at -0.5 c + c, the same value.
    t -= 1;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b;
}

// ---- expo: no special cases at the ends ----
double ease_in_expo(double t, double b, double c, double d) {
    // At t = 0 this gives b + c / 1024, not b; ease_out_expo likewise ends c / 1024 short.
    return c * std::pow(2, 10 * (t / d - 1)) + b;
}
double ease_out_expo(double t, double b, double c, double d) {
    return c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double ease_inout_expo(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    // Unlike the cubic form, time is counted forward from the middle, so 1 is subtracted and t
    // runs 0..1.
    t -= 1;
    return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}

// ---- quad ----
double ease_in_quad(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}
double ease_out_quad(double t, double b, double c, double d) {
    t /= d;
    // Same as 1 - (t - 1)²: halfway, -(0.5 * -1.5) = 0.75 of the change is done.
    return -c * t * (t - 2) + b;
}
double ease_inout_quad(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

// ---- quart ----
double ease_in_quart(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t + b;
}
double ease_out_quart(double t, double b, double c, double d) {
    t = t / d - 1;
    // An even power loses the sign of t, so the curve is negated here, where cubic and quint
    // simply add 1.
    return -c * (t * t * t * t - 1) + b;
}
double ease_inout_quart(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

// ---- quint ----
double ease_in_quint(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
double ease_out_quint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double ease_inout_quint(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

// ---- sine ----
double ease_in_sine(double t, double b, double c, double d) {
    // The cosine starts at 1, so c is added back to make the curve begin at b.
    return -c * std::cos(t / d * (PI / 2)) + c + b;
}
double ease_out_sine(double t, double b, double c, double d) {
    return c * std::sin(t / d * (PI / 2)) + b;
}
double ease_inout_sine(double t, double b, double c, double d) {
    return -c / 2 * (std::cos(PI * t / d) - 1) + b;
}

// ---- normalised ----
double scr_ease_in(double t, double type) {
    // Unknown types fall back to linear. Type 6 starts at 2^-10 rather than 0, and type 7 needs t
    // within -1..1 for a real root.
    switch (type_of(type)) {
        case -3: return ease_in_bounce(t, 0, 1, 1);
        case -2: return ease_in_elastic(t, 0, 1, 1);
        case -1: return t * t * ((S + 1) * t - S);
        case 0: return t;
        case 1: return 1 - std::cos(t * (PI / 2));
        case 2: return t * t;
        case 3: return t * t * t;
        case 4: return t * t * t * t;
        case 5: return t * t * t * t * t;
        case 6: return std::pow(2, 10 * (t - 1));
        case 7: return 1 - std::sqrt(1 - t * t);
        default: return t;
    }
}

double scr_ease_out(double t, double type) {
    // Each type mirrors its scr_ease_in partner, out(t) = 1 - in(1 - t), so the two lists must
    // change together. Type 2 at 0.25 gives 0.25 * 1.75 = 0.4375, which is 1 - 0.75².
    switch (type_of(type)) {
        case -3: return ease_out_bounce(t, 0, 1, 1);
        case -2: return ease_out_elastic(t, 0, 1, 1);
        case -1: return ease_out_back(t, 0, 1, 1);
        case 0: return t;
        case 1: return std::sin(t * (PI / 2));
        case 2: return t * (2 - t);
        case 3: return std::pow(t - 1, 3) + 1;
        case 4: return 1 - std::pow(t - 1, 4);
        case 5: return std::pow(t - 1, 5) + 1;
        case 6: return 1 - std::pow(2, -10 * t);
        case 7: return std::sqrt(1 - (t - 1) * (t - 1));
        default: return t;
    }
}

double scr_ease_inout(double t, double type) {
    int k = type_of(type);
    switch (k) {
        case -3: return ease_inout_bounce(t, 0, 1, 1);
        case -2: return ease_inout_elastic(t, 0, 1, 1);
        case -1: return ease_inout_back(t, 0, 1, 1);
        case 0: return t;
        case 1: return (1 - std::cos(PI * t)) / 2;
        default: break;
    }
    // Types 2 to 7 are joined from the two functions above, each squeezed into half the time and
    // half the height. For type 2, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives (0.75 + 1) /
    // 2 = 0.875.
    if (k >= 2 && k <= 7) {
        double u = 2 * t;
        if (u < 1) return scr_ease_in(u, k) / 2;
        return (scr_ease_out(u - 1, k) + 1) / 2;
    }
    return t;
}

double lerp_ease_in(double a, double b, double t, double type) {
    // The result may leave a..b: back and elastic types overshoot, and t is not clamped.
    return a + (b - a) * scr_ease_in(t, type);
}
double lerp_ease_out(double a, double b, double t, double type) {
    return a + (b - a) * scr_ease_out(t, type);
}
double lerp_ease_inout(double a, double b, double t, double type) {
    return a + (b - a) * scr_ease_inout(t, type);
}
double lerp_ease_ext(double a, double b, bool ease_in, bool ease_out, double t, double type) {
    if (ease_in && ease_out) return lerp_ease_inout(a, b, t, type);
    if (ease_in) return lerp_ease_in(a, b, t, type);
    if (ease_out) return lerp_ease_out(a, b, t, type);
    return a + (b - a) * t;
}

// Uncalled by the game; types other than bounce, elastic and the powers follow scr_ease_in
// on t / d so the numbering stays the same.
double scr_ease_in_dx(double t, double b, double c, double d, double type) {
    int k = type_of(type);
    if (k == -3) return ease_in_bounce(t, b, c, d);
    if (k == -2) return ease_in_elastic(t, b, c, d);
    // Type doubles as the exponent: type 3 with t = 5, d = 10, b = 0 and c = 80 gives 80 * 0.125 =
    // 10.
    if (k >= 2 && k <= 5) return c * std::pow(t / d, k) + b;
    if (k < -3 || k > 6) return t;
    // For the remaining types scr_ease_in returns a fraction of the change, which c scales and b
    // offsets.
    return c * scr_ease_in(t / d, k) + b;
}
