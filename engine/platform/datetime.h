// The game's clock: dates as a number of days since 1899-12-30 with the time of day as the
// fraction (noon of 1899-12-31 is 1.5), in local time.
//
// Headless and test runs use a fixed clock that moves only when told to (the harness calls
// advance_clock() every frame), so the same run always sees the same dates and times. A
// headless run whose clock was never fixed follows the platform's frame clock from
// headless_start_datetime, which is just as deterministic.
#pragma once
#include <cstdint>

namespace eng {

double date_current_datetime();
double date_create_datetime(int year, int month, int day, int hour, int minute, int second);
int date_get_year(double d);
int date_get_month(double d);  // 1-12
int date_get_day(double d);    // 1-31
int date_get_hour(double d);
int date_get_minute(double d);
int date_get_second(double d);
int date_get_weekday(double d);  // 0 Sunday .. 6 Saturday

// Milliseconds since the program started (on a fixed clock: since it was fixed, plus every
// advance).
int64_t current_time_ms();

// Fixes the clock at d (and restarts current_time_ms at 0); advance_clock moves it on.
void set_fixed_datetime(double d);
void advance_clock(double seconds);
// The fixed start of headless runs: 2024-06-01 12:00:00.
constexpr double headless_start_datetime = 45444.5;
void use_headless_clock();
// Back to the machine's clock.
void use_real_clock();
bool clock_is_fixed();

}  // namespace eng
