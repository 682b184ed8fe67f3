#include "foundation/system/VTDateTime.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace {

constexpr int kBaseYear = 1900;
/// The day number of 1 January of the base year.
constexpr int kBaseDay = 2;
constexpr int kLastYear = 9999;
constexpr int kLastTwoDigitYear = 99;
/// Two-digit years up to this one lie in the 2000s.
constexpr int kCenturyPivot = 36;

constexpr int kDaysPerWeek = 7;
constexpr int kDaysPerCommonYear = 365;
constexpr int kDaysPerMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMonthsPerYear = std::ssize(kDaysPerMonth);
constexpr int kFebruary = 2;

/// The calendar repeats itself after 400 years.
constexpr int kYearsPerCycle = 400;
constexpr int kDaysPerCycle = 146097;
/// The first day number that is out of range, in the year 33099.
constexpr int kDayLimit = 78 * kDaysPerCycle + 1;

constexpr int kSecondsPerDay = 86400;
constexpr double kSecond = 1.0 / kSecondsPerDay;
constexpr double kTolerance = 0.01 * kSecond;
constexpr double kMidnightMarkers[] = {0.1 * kSecond, 0.2 * kSecond};

int64_t FloorDivide(int64_t value, int divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

/// Counted from year 1, and negative before it, so that a difference is the number of leap years in between.
int64_t LeapYearsUpTo(int64_t year) {
    return FloorDivide(year, 4) - FloorDivide(year, 100) + FloorDivide(year, kYearsPerCycle);
}

int64_t LeapYearsIn(int64_t first, int64_t last) {
    return LeapYearsUpTo(last) - LeapYearsUpTo(first - 1);
}

int64_t NewYearsDay(int64_t year) {
    return kBaseDay + (year - kBaseYear) * kDaysPerCommonYear + LeapYearsIn(kBaseYear, year - 1);
}

/// 0 within the tolerance of midnight, on either side.
double FractionOfDay(double dayNumber) {
    const double fraction = dayNumber - std::floor(dayNumber);
    return fraction + kTolerance > 1 || fraction < kTolerance ? 0 : fraction;
}

/// Rounded to milliseconds first, so that 0.4996 s counts as half a second. The result may be a whole day.
int SecondOfDay(double dayNumber) {
    constexpr long kMsPerSecond = 1000;
    const long milliseconds = std::lround(FractionOfDay(dayNumber) * (kSecondsPerDay * kMsPerSecond));
    return static_cast<int>((milliseconds + kMsPerSecond / 2) / kMsPerSecond);
}

void SetDate(VTDateTime& record, int day) {
    using namespace std::chrono;
    // Whole cycles are set aside because the library's years end at 32767.
    const int sinceBase = day - kBaseDay;
    const year_month_day date = sys_days(year(kBaseYear) / January / 1) + days(sinceBase % kDaysPerCycle);
    record.year = static_cast<int>(date.year()) + sinceBase / kDaysPerCycle * kYearsPerCycle;
    record.month = static_cast<unsigned>(date.month());
    record.day = static_cast<unsigned>(date.day());
    record.weekday = DayOfWeek(record.year, record.month, record.day) - 1;
}

void SetTime(VTDateTime& record, int secondOfDay) {
    const std::chrono::hh_mm_ss time{std::chrono::seconds(secondOfDay)};
    record.hour = time.hours().count();
    record.minute = time.minutes().count();
    record.second = time.seconds().count();
}

}  // namespace

double DayNumberFromYear(int year) {
    if (year == 0 || year > kLastYear) return 0;
    if (year > 0 && year <= kLastTwoDigitYear) year += year <= kCenturyPivot ? 2000 : 1900;
    return static_cast<double>(NewYearsDay(year));
}

int DaysInYears(int first, int last) {
    const int64_t leapDays = std::max<int64_t>(LeapYearsIn(first, last), 0);
    const int64_t days = (int64_t{last} - first + 1) * kDaysPerCommonYear + leapDays;
    return static_cast<int>(std::clamp<int64_t>(days, INT_MIN, INT_MAX));
}

int DaysInMonth(int month, int year) {
    if (month < 1 || month > kMonthsPerYear) return 0;
    return kDaysPerMonth[month - 1] + (month == kFebruary ? static_cast<int>(LeapYearsIn(year, year)) : 0);
}

int DayOfWeek(int year, int month, int day) {
    int64_t dayNumber = NewYearsDay(year) + day - 1;
    for (int earlier = 1; earlier < std::min(month, kMonthsPerYear); ++earlier) dayNumber += DaysInMonth(earlier, year);
    // Day number 1 was a Sunday.
    return static_cast<int>(dayNumber - FloorDivide(dayNumber - 1, kDaysPerWeek) * kDaysPerWeek);
}

VTDateTime DayNumberToDateTime(double dayNumber, bool withTime) {
    const double day = std::floor(dayNumber + kTolerance);
    // The record has no years before year 0. NaN fails both comparisons.
    const bool inRange = day >= static_cast<double>(NewYearsDay(0)) && day < kDayLimit;
    if (dayNumber == 0 || !inRange) return {};

    // A time that rounds up to 24:00 is the start of the next day.
    const int second = withTime ? SecondOfDay(dayNumber) : 0;
    VTDateTime record{.valid = true};
    SetDate(record, static_cast<int>(day) + second / kSecondsPerDay);
    SetTime(record, second % kSecondsPerDay);
    return record;
}

bool HasTimeOfDay(double dayNumber) {
    const double fraction = FractionOfDay(dayNumber);
    const auto isAt = [fraction](double marker) { return std::abs(fraction - marker) < kTolerance; };
    return fraction > kSecond || std::ranges::any_of(kMidnightMarkers, isAt);
}
