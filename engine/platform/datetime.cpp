/*
 * Turns day-number dates into calendar fields and back, and answers what time it is. The field
 * getters go through one routine that rounds to whole seconds and then uses integer arithmetic, so
 * they agree with each other. Both clock queries try the fixed clock first, then the headless
 * frame clock, then the machine's own, and the setters at the end only switch or move the fixed
 * one.
 */
#include "engine/platform/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/platform/platform.h"

namespace eng {
namespace {

// Days between 1899-12-30 and 1970-01-01.
constexpr long long kUnixEpochSerial = 25569;

const auto g_start = std::chrono::steady_clock::now();
bool g_fixed = false;
double g_fixed_date = 0;
double g_fixed_elapsed_s = 0;

// Civil date <-> days since 1970-01-01 (proleptic Gregorian), exact for any year.
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day comes last. 1970-01-01 becomes year 1969, day 306:
    // era 4, day 135080 of it, and 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void civil_from_days(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int((long long)yoe + era * 400 + (m <= 2));
}

struct Parts {
    int year, month, day, hour, minute, second;
    long long days;  // since 1970-01-01
};

Parts split(double d) {
    // NaN and infinities read as day 0, 1899-12-30 at midnight, since llround has no defined
    // result for them.
    if (!std::isfinite(d)) d = 0;
    // Whole seconds, rounded, so 0.5 of a day is exactly noon despite binary fractions.
    long long total = std::llround(d * 86400.0);
    // Rounds towards the earlier day, so the seconds stay in 0..86399 before day 0 too: a total of
    // -1 gives day -1 and 86399 seconds.
    long long serial_days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long secs = total - serial_days * 86400;
    Parts p{};
    p.days = serial_days - kUnixEpochSerial;
    civil_from_days(p.days, p.year, p.month, p.day);
    p.hour = int(secs / 3600);
    p.minute = int(secs / 60 % 60);
    p.second = int(secs % 60);
    return p;
}

}  // namespace

double date_create_datetime(int year, int month, int day, int hour, int minute, int second) {
    // Nothing is range-checked. The time is simply added, so hour 24 lands on the next day's
    // midnight.
    long long days = days_from_civil(year, unsigned(month), unsigned(day)) + kUnixEpochSerial;
    return double(days) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double date_current_datetime() {
    if (g_fixed) return g_fixed_date + g_fixed_elapsed_s / 86400.0;
    // A headless run keeps to the frames it has stepped, even when nobody fixed the clock.
    if (platform_headless()) return headless_start_datetime + platform_ms() / 86400000.0;
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Milliseconds come from the same instant as the calendar fields, which hold whole seconds
    // only.
    double ms = double(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return date_create_datetime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                tm.tm_sec) +
           ms / 86400000.0;
}

int date_get_year(double d) { return split(d).year; }
int date_get_month(double d) { return split(d).month; }
int date_get_day(double d) { return split(d).day; }
int date_get_hour(double d) { return split(d).hour; }
int date_get_minute(double d) { return split(d).minute; }
int date_get_second(double d) { return split(d).second; }
int date_get_weekday(double d) {
    long long days = split(d).days;  // 1970-01-01 was a Thursday
    // The extra 7 keeps the remainder positive before 1970: day -1 gives (-1 + 11) % 7 = 3, a
    // Wednesday.
    return int(((days % 7) + 7 + 4) % 7);
}

int64_t current_time_ms() {
    if (g_fixed) return int64_t(std::llround(g_fixed_elapsed_s * 1000.0));
    if (platform_headless()) return int64_t(std::llround(platform_ms()));
    using namespace std::chrono;
    // The steady clock is unaffected when the system time is changed.
    return duration_cast<milliseconds>(steady_clock::now() - g_start).count();
}

void set_fixed_datetime(double d) {
    g_fixed = true;
    g_fixed_date = d;
    g_fixed_elapsed_s = 0;
}
void advance_clock(double seconds) {
    // Zero, negative and non-finite steps are ignored, so a fixed clock cannot run backwards here.
    if (g_fixed && std::isfinite(seconds) && seconds > 0) g_fixed_elapsed_s += seconds;
}
void use_headless_clock() { set_fixed_datetime(headless_start_datetime); }
void use_real_clock() { g_fixed = false; }
bool clock_is_fixed() { return g_fixed; }

}  // namespace eng
