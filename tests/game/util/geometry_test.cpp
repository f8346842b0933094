/*
 * Checks that the angle and jump helpers choose the right value at borders and stay finite on bad
 * input. Tables pair inputs with a result or only demand a finite one, and exact expectations then
 * pin the fallback values.
 */
#include "game/util/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/instance.h"

TEST(UtilGeometry, CardinalDirectionBordersGoToTheLaterQuarter) {
    const struct {
        double deg;
        const char* want;
    } cases[] = {
        {0, "r"},   {44.9, "r"}, {45, "u"},    {90, "u"},        {135, "l"},   {180, "l"},
        {225, "d"}, {270, "d"},  {314.9, "d"}, {315, "d"},       {315.1, "r"}, {360, "r"},
        {-45, "d"}, {405, "u"},  {-90, "d"},   {720 + 135, "l"},
    };
    // The borders 45, 135 and 225 go to the next quarter, but 315 still reads "d" and "r" starts
    // just above it. Angles wrap first: -45 counts as 315, and 855 as 135.
    for (const auto& c : cases) EXPECT_EQ(scr_get_cardinal_direction(c.deg), c.want) << c.deg;
}

TEST(UtilGeometry, JumpHorizontalSpeed) {
    eng::Instance self;
    self.y = 100;
    // Up 50 at gravity 1 takes 10 frames, down to y 100 again another 10: 20 frames.
    EXPECT_NEAR(scr_getjumphspeed(self, 1, 50, 200, 100), 10, 1e-9);
    // Landing 22 lower: the fall is 72 pixels, 12 frames.
    EXPECT_NEAR(scr_getjumphspeed(self, 1, 50, 220, 122), 10, 1e-9);
}

TEST(UtilGeometry, JumpHorizontalSpeedStaysFiniteWithoutGravity) {
    eng::Instance self;
    self.y = 100;
    // The last case aims at y -500, far above the peak at y 50, so no fall from the peak can reach
    // it.
    const struct {
        double gravity, height, target_y;
    } cases[] = {
        {0, 50, 100}, {-1, 50, 100}, {1, 0, 100}, {1, -10, 100}, {1, 50, -500},
    };
    for (const auto& c : cases) {
        const double v = scr_getjumphspeed(self, c.gravity, c.height, 200, c.target_y);
        EXPECT_TRUE(std::isfinite(v)) << c.gravity << " " << c.height << " " << c.target_y;
    }
    // Without gravity there is no flight time to divide by, so the speed is exactly 0.
    EXPECT_EQ(scr_getjumphspeed(self, 0, 50, 200, 100), 0);
    EXPECT_TRUE(std::isfinite(scr_getjumpspeed(-1, 10)));
}

TEST(UtilGeometry, LaunchDirectionStaysFiniteOutOfRange) {
    const struct {
        double speed, distance, gravity;
    } cases[] = {{0, -10, 1}, {10, -200, -1}, {0, 0, 0}, {10, 50, 0}};
    for (const auto& c : cases) {
        const double d = scr_getlaunchdirection(c.speed, c.distance, c.gravity, 1);
        EXPECT_TRUE(std::isfinite(d)) << c.speed << " " << c.distance << " " << c.gravity;
    }
    EXPECT_EQ(scr_getlaunchdirection(0, -10, 1, 1), 45);
    EXPECT_EQ(scr_directionsnap(100, 0), 0);
    // The result is the signed offset from the nearest of 4 directions, here -30 from 0, not the
    // snapped angle.
    EXPECT_NEAR(scr_directionsnap(-30, 4), -30, 1e-9);
}
