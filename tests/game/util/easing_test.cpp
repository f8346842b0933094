/*
 * Checks the easing functions against values worked out by hand, at their ends and at points
 * between. One family takes a progress and a curve number, the other takes time, start, change and
 * duration, and the lerp form blends two values through a curve. The tests share no state and can
 * run in any order.
 */
#include "game/util/easing.h"

#include <gtest/gtest.h>

#include <cmath>

// One sample: fn is called with progress t and curve number type, and must give want.
struct EaseCase {
    const char* name;
    double (*fn)(double, double);
    double t, type, want;
};

TEST(UtilEasing, CurvesAtKnownPoints) {
    const EaseCase cases[] = {
        {"in quad mid", scr_ease_in, 0.5, 2, 0.25},
        {"out quad mid", scr_ease_out, 0.5, 2, 0.75},
        {"inout quad quarter", scr_ease_inout, 0.25, 2, 0.125},
        {"inout quad three quarters", scr_ease_inout, 0.75, 2, 0.875},
        {"inout sine start", scr_ease_inout, 0, 1, 0},
        {"inout sine mid", scr_ease_inout, 0.5, 1, 0.5},
        {"inout sine end", scr_ease_inout, 1, 1, 1},
        {"in expo start", scr_ease_in, 0, 6, 1.0 / 1024},
        {"out expo end", scr_ease_out, 1, 6, 1023.0 / 1024},
        {"out bounce quarter", scr_ease_out, 0.25, -3, 0.47265625},
        {"in bounce mid", scr_ease_in, 0.5, -3, 0.234375},
        {"unknown type in", scr_ease_in, 0.3, 99, 0.3},
        {"unknown type out", scr_ease_out, 0.3, -4, 0.3},
        {"unknown type inout", scr_ease_inout, 0.3, 99, 0.3},
        {"not limited", scr_ease_in, 2, 2, 4},
        {"cubic end", scr_ease_out, 1, 3, 1},
        {"circ start", scr_ease_in, 0, 7, 0},
    };
    // All cases fail on this same line, so the name is what tells them apart.
    for (const auto& c : cases) EXPECT_NEAR(c.fn(c.t, c.type), c.want, 1e-9) << c.name;
}

TEST(UtilEasing, BackOvershoots) {
    EXPECT_NEAR(scr_ease_in(0.5, -1), -0.0877, 1e-4);
    EXPECT_NEAR(scr_ease_out(0.5, -1), 1.0877, 1e-4);
    // The dip is deepest near 0.42, at about -0.1; the out curve mirrors it at 1 - 0.42 = 0.58.
    EXPECT_LT(scr_ease_in(0.42, -1), -0.09);
    EXPECT_GT(scr_ease_out(0.58, -1), 1.09);
}

TEST(UtilEasing, ElasticEndsExactly) {
    // Compared exactly, without a tolerance: time 0 gives the start 3, and full time gives 3 + 7 =
    // 10.
    EXPECT_EQ(ease_in_elastic(0, 3, 7, 10), 3);
    EXPECT_EQ(ease_in_elastic(10, 3, 7, 10), 10);
    EXPECT_EQ(ease_out_elastic(10, 3, 7, 10), 10);
    // With no change to make, the start comes back even part of the way through.
    EXPECT_EQ(ease_in_elastic(4, 3, 0, 10), 3);
}

TEST(UtilEasing, LerpForms) {
    // With both flags off the curve number has no effect: a cubic ease in would give 11.25 here,
    // not 15.
    EXPECT_DOUBLE_EQ(lerp_ease_ext(10, 20, false, false, 0.5, 3), 15);
    // The third argument is the change, not the end value: 10 + 20 * 5 / 10 = 20.
    EXPECT_DOUBLE_EQ(ease_linear(5, 10, 20, 10), 20);
    EXPECT_DOUBLE_EQ(lerp_ease_ext(0, 10, true, false, 0.5, 2), 2.5);
    // Both flags select the in-out curve: 0.125 * 10, where ease in alone would give 0.625.
    EXPECT_DOUBLE_EQ(lerp_ease_ext(0, 10, true, true, 0.25, 2), 1.25);
    EXPECT_DOUBLE_EQ(EaseOutBounce(3, 1, 2, 7), ease_out_bounce(3, 1, 2, 7));
}

TEST(UtilEasing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Exponential is the exception: it starts at 2^-10 and ends at 1 - 2^-10.
    for (double type : {-3.0, -2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 7.0}) {
        for (auto fn : {scr_ease_in, scr_ease_out, scr_ease_inout}) {
            EXPECT_NEAR(fn(0, type), 0, 1e-9) << type;
            EXPECT_NEAR(fn(1, type), 1, 1e-9) << type;
        }
    }
}

// The out values mirror the in values, as in 1 - 0.0625 = 0.9375 for quart. The in-out quint at a
// quarter is 16 * 0.25^5 = 0.015625.
TEST(UtilEasing, PowerCurvesAtTheMidpoint) {
    const EaseCase cases[] = {
        {"linear in", scr_ease_in, 0.5, 0, 0.5},
        {"cubic in", scr_ease_in, 0.5, 3, 0.125},
        {"quart in", scr_ease_in, 0.5, 4, 0.0625},
        {"quart out", scr_ease_out, 0.5, 4, 0.9375},
        {"quint in", scr_ease_in, 0.5, 5, 0.03125},
        {"quint out", scr_ease_out, 0.5, 5, 0.96875},
        {"quint inout quarter", scr_ease_inout, 0.25, 5, 0.015625},
        {"sine in", scr_ease_in, 0.5, 1, 1 - std::sqrt(0.5)},
        {"circ out", scr_ease_out, 0.5, 7, std::sqrt(0.75)},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.fn(c.t, c.type), c.want, 1e-9) << c.name;
}
