/*
 * Checks the small pure helpers for numbers, strings, colours, arrays and angles with fixed inputs
 * and results. None of the tests needs a world or a room, and many cases sit on an empty range, an
 * inclusive end or a wrap-around.
 */
#include "game/util/helpers.h"

#include <gtest/gtest.h>

#include "game/util/geometry.h"

TEST(UtilNumbers, WrapApproachRemap) {
    EXPECT_EQ(scr_wrap(370, 0, 360), 10);
    EXPECT_EQ(scr_wrap(-30, 0, 360), 330);
    // The upper bound is inclusive, so 360 is not folded to 0. An empty range, as in the next
    // case, gives the value back unchanged.
    EXPECT_EQ(scr_wrap(360, 0, 360), 360);
    EXPECT_EQ(scr_wrap(5, 10, 10), 5);
    EXPECT_EQ(scr_approach(5, 3, 4), 3);
    EXPECT_EQ(scr_approach(3, 3, 1), 3);
    EXPECT_EQ(scr_movetowards(0, 10, 4), 4);
    // Equal bounds give 0 instead of a division by zero.
    EXPECT_EQ(scr_inverselerp(2, 2, 9), 0);
    // The value comes third here: 120 is halfway from 40 to 200, giving 12. The remap functions
    // below take it first.
    EXPECT_EQ(scr_remapvalue(40, 200, 120, 8, 16), 12);
    EXPECT_EQ(remap_clamped(300, 40, 200, 8, 16), 16);
    EXPECT_EQ(remap(5, 3, 3, 7, 9), 7);
}

TEST(UtilStrings, SubstrCountsFromOne) {
    EXPECT_EQ(substr("abcdef", -2), "ef");
    EXPECT_EQ(substr("abcdef", 2, 3), "bcd");
    EXPECT_EQ(substr("abc", 1, 0), "");
    // Characters are counted, not bytes; the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(strlen(std::string("héllo")), 5);
}

TEST(UtilColours, HexAndHsv) {
    // Red and blue change places: 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(hexcolor(255), 16711680);
    EXPECT_EQ(scr_make_color_hsv(-1, 255, 255), scr_make_color_hsv(255, 255, 255));
    // Hue wraps at 256, so 300 is 44.
    EXPECT_EQ(scr_make_color_hsv(300, 255, 255), scr_make_color_hsv(44, 255, 255));
    EXPECT_EQ(scr_make_color_hsv(0, 255, 255), 255);  // pure red, blue-green-red order
}

TEST(UtilArrays, SortKeepsTiesAndDirection) {
    EXPECT_EQ(scr_array_sort({3, 1, 2}, true), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(scr_array_sort({3, 1, 2}, false), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(scr_array_sort({2, 1, 1}, true), (std::vector<double>{1, 1, 2}));
}

TEST(UtilGeometry, RotateOrbitTurn) {
    Vector2 v = scr_rotatevector(10, 0, 90);
    EXPECT_NEAR(v.x, 0, 1e-9);
    // y grows downwards, so a quarter turn from the right points to negative y.
    EXPECT_NEAR(v.y, -10, 1e-9);
    Vector2 z = scr_rotatevector(10, 0, 0);
    EXPECT_EQ(z.x, 10);
    EXPECT_EQ(z.y, 0);
    EXPECT_NEAR(scr_orbitx(0, 0, 10, 0, 90), 0, 1e-9);
    EXPECT_NEAR(scr_orbity(0, 0, 10, 0, 90), -10, 1e-9);
    EXPECT_EQ(scr_rotatetowards(350, 10, 30), 10);
    // The sum is not wrapped back below 360.
    EXPECT_EQ(scr_rotatetowards(350, 10, 15), 365);
    EXPECT_EQ(scr_reflect(150, 0), 30);
    EXPECT_EQ(scr_reflect(30, 0), 30);
    EXPECT_EQ(scr_directionsnap(100, 4), 10);
}

TEST(UtilGeometry, JumpsAndPingpong) {
    EXPECT_EQ(scr_getlaunchdirection(10, 100, 1, 1), 45);
    // Half the full range gives two angles, 15 and 75; the last argument picks the high or the low
    // one.
    EXPECT_NEAR(scr_getlaunchdirection(10, 50, 1, 1), 75, 1e-9);
    EXPECT_NEAR(scr_getlaunchdirection(10, 50, 1, -1), 15, 1e-9);
    EXPECT_EQ(scr_pingpong(7, 5), 3);
    EXPECT_EQ(scr_pingpong(12, 5), 2);
    EXPECT_EQ(scr_pingpong(5, 5), 5);
    EXPECT_EQ(scr_getjumpspeed(0.5, 100), 10);
}

TEST(UtilNumbers, WaveStaysInItsRangeAndFiniteWithoutAPeriod) {
    for (double period : {0.0, 0.5, 2.0}) {
        const double w = scr_wave(3, 7, period, 0.25);
        EXPECT_GE(w, 3) << period;
        EXPECT_LE(w, 7) << period;
    }
    EXPECT_NEAR(scr_wave(3, 7, 0, 0.25), 7, 1e-9);  // a quarter turn: the top
}
