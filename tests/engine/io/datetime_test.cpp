// Date numbers (days since 1899-12-30) and the fixed clock of headless runs.
#include "engine/platform/datetime.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace eng;

namespace {
// The weekday counts from Sunday as 0, so serial 0, a Saturday, carries 6.
struct Known {
    double serial;
    int y, mo, d, h, mi, s, weekday;
};
}  // namespace

TEST(DateTime, KnownDatesConvertBothWays) {
    // The fraction is the time of day: 36526.75 is 18:00. Serials 60 and 61 are 28 February and 1
    // March, since 1900 had no leap day. At -1 the weekday must wrap to 5, not go negative.
    const std::vector<Known> cases = {
        {0, 1899, 12, 30, 0, 0, 0, 6},       {1.5, 1899, 12, 31, 12, 0, 0, 0},
        {2, 1900, 1, 1, 0, 0, 0, 1},         {60, 1900, 2, 28, 0, 0, 0, 3},
        {61, 1900, 3, 1, 0, 0, 0, 4},        {25569, 1970, 1, 1, 0, 0, 0, 4},
        {36526.75, 2000, 1, 1, 18, 0, 0, 6}, {45351, 2024, 2, 29, 0, 0, 0, 4},
        {45444.5, 2024, 6, 1, 12, 0, 0, 6},  {-1, 1899, 12, 29, 0, 0, 0, 5},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(date_get_year(k.serial), k.y) << k.serial;
        EXPECT_EQ(date_get_month(k.serial), k.mo) << k.serial;
        EXPECT_EQ(date_get_day(k.serial), k.d) << k.serial;
        EXPECT_EQ(date_get_hour(k.serial), k.h) << k.serial;
        EXPECT_EQ(date_get_minute(k.serial), k.mi) << k.serial;
        EXPECT_EQ(date_get_second(k.serial), k.s) << k.serial;
        EXPECT_EQ(date_get_weekday(k.serial), k.weekday) << k.serial;
        EXPECT_DOUBLE_EQ(date_create_datetime(k.y, k.mo, k.d, k.h, k.mi, k.s), k.serial);
    }
}

TEST(DateTime, TimesOfDaySurviveBinaryFractions) {
    // The last second of a day must not round into the next day, nor 59 s into a minute.
    double d = date_create_datetime(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(date_get_year(d), 2024);
    EXPECT_EQ(date_get_day(d), 31);
    EXPECT_EQ(date_get_hour(d), 23);
    EXPECT_EQ(date_get_minute(d), 59);
    EXPECT_EQ(date_get_second(d), 59);
    // Most multiples of 1/86400 have no exact binary form, so a getter that merely truncates could
    // land one second low. A step of 7 shares no factor with 60, so every second and minute value
    // comes up.
    for (int s = 0; s < 86400; s += 7) {
        double t = date_create_datetime(2021, 3, 14, 0, 0, 0) + s / 86400.0;
        ASSERT_EQ(date_get_hour(t) * 3600 + date_get_minute(t) * 60 + date_get_second(t), s);
    }
}

TEST(DateTime, TheFixedClockMovesOnlyWhenAdvanced) {
    use_headless_clock();
    EXPECT_TRUE(clock_is_fixed());
    EXPECT_EQ(date_current_datetime(), headless_start_datetime);
    EXPECT_EQ(current_time_ms(), 0);
    // Thirty additions of 1/30 may miss 1 by a rounding error, yet the clock must read 1000 ms.
    for (int f = 0; f < 30; ++f) advance_clock(1.0 / 30);
    EXPECT_EQ(current_time_ms(), 1000);
    // Holds only while headless_start_datetime has zero seconds.
    EXPECT_EQ(date_get_second(date_current_datetime()), 1);
    advance_clock(-5);  // the clock never runs backwards
    // NaN compares false with everything, so a plain test for negative steps would let it through.
    advance_clock(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(current_time_ms(), 1000);
    // Setting a date also restarts the elapsed milliseconds, here from 1000 to 0.
    set_fixed_datetime(date_create_datetime(2030, 1, 2, 3, 4, 5));
    EXPECT_EQ(date_get_year(date_current_datetime()), 2030);
    EXPECT_EQ(current_time_ms(), 0);
    use_real_clock();
    EXPECT_FALSE(clock_is_fixed());
    // Reads the machine's own date, which must be 2021 or later.
    EXPECT_GT(date_get_year(date_current_datetime()), 2020);
}
