#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <tuple>
#include <utility>

#include "foundation/system/VTDateTime.h"

// Found by argument lookup, so it lies beside the record, in the global namespace.
std::ostream& operator<<(std::ostream& out, const VTDateTime& date) {
    return out << (date.valid ? "" : "invalid ") << date.year << '-' << date.month << '-' << date.day << " (weekday "
               << date.weekday << ") " << date.hour << ':' << date.minute << ':' << date.second << '.'
               << date.milliseconds;
}

namespace {

constexpr double kSecond = 1.0 / 86400;

VTDateTime Date(int year, int month, int day, int weekday, int hour = 0, int minute = 0, int second = 0) {
    const auto field = [](int value) { return static_cast<uint16_t>(value); };
    return {true, field(year), field(month), field(weekday), field(day), field(hour), field(minute), field(second), 0};
}

TEST(DayNumberFromYear, CountsFromTheFirstOf1900AndWidensTwoDigitYears) {
    const std::pair<int, double> cases[] = {
        {2000, 36526}, {1900, 2},   {1899, -363},   {1970, 25569},   {2024, 45292}, {1, 36892}, {36, 49675},
        {37, 13516},   {99, 36161}, {100, -657434}, {9999, 2958101}, {10000, 0},    {0, 0},     {-1, -694324},
    };
    for (auto [year, dayNumber] : cases) EXPECT_EQ(DayNumberFromYear(year), dayNumber) << year;
    EXPECT_EQ(DayNumberFromYear(36), DayNumberFromYear(2036));
    EXPECT_EQ(DayNumberFromYear(37), DayNumberFromYear(1937));
}

TEST(DaysInYears, FollowsTheGregorianLeapRule) {
    const std::tuple<int, int, int> cases[] = {
        {1900, 1900, 365}, {2000, 2000, 366},  {1900, 1999, 36524}, {1601, 2000, 146097},
        {2004, 2004, 366}, {2001, 2003, 1095}, {-3, 0, 1461},
    };
    for (auto [first, last, days] : cases) EXPECT_EQ(DaysInYears(first, last), days) << first << ".." << last;
}

TEST(DaysInMonth, KnowsFebruaryOfLeapYears) {
    const std::tuple<int, int, int> cases[] = {
        {2, 1900, 28}, {2, 2000, 29},  {2, 2024, 29}, {2, 2023, 28}, {1, 2023, 31},
        {4, 2023, 30}, {12, 2023, 31}, {13, 2000, 0}, {0, 2000, 0},
    };
    for (auto [month, year, days] : cases) EXPECT_EQ(DaysInMonth(month, year), days) << month << '/' << year;
}

TEST(DayOfWeek, CountsFromSunday) {
    const std::tuple<int, int, int, int> cases[] = {
        {2000, 1, 1, 7}, {1900, 1, 1, 2},   {1970, 1, 1, 5}, {2024, 2, 29, 5},
        {2024, 3, 1, 6}, {1899, 12, 31, 1}, {1600, 3, 1, 4}, {2100, 12, 31, 6},
    };
    for (auto [year, month, day, weekday] : cases)
        EXPECT_EQ(DayOfWeek(year, month, day), weekday) << year << '-' << month << '-' << day;
}

TEST(DayNumberToDateTime, GivesTheCalendarDate) {
    const std::tuple<double, bool, VTDateTime> cases[] = {
        {2, false, Date(1900, 1, 1, 1)},
        {1, false, Date(1899, 12, 31, 0)},
        {-1, false, Date(1899, 12, 29, 5)},
        {60, false, Date(1900, 2, 28, 3)},
        {61, false, Date(1900, 3, 1, 4)},
        {36526.5, true, Date(2000, 1, 1, 6, 12)},
        {36526.5, false, Date(2000, 1, 1, 6)},
        // Milliseconds first: 0.4996 s is 500 ms, which rounds up.
        {45351 + 13.5 / 24 + 0.4994 * kSecond, true, Date(2024, 2, 29, 4, 13, 30, 0)},
        {45351 + 13.5 / 24 + 0.4996 * kSecond, true, Date(2024, 2, 29, 4, 13, 30, 1)},
        {36526 + 0.004 * kSecond, true, Date(2000, 1, 1, 6)},
        // Within the tolerance of the next midnight: the next day, without a time.
        {36526.9999999, true, Date(2000, 1, 2, 0)},
        {36526.9999999, false, Date(2000, 1, 2, 0)},
        // A time that rounds up to midnight starts the next day, rather than giving 24:00.
        {36527 - 0.4 * kSecond, true, Date(2000, 1, 2, 0)},
        {2958465.75, true, Date(9999, 12, 31, 5, 18)},
        {-657434, false, Date(100, 1, 1, 5)},
        {-693593, false, Date(1, 1, 1, 1)},
        {-693959, false, Date(0, 1, 1, 6)},
        {78.0 * 146097, false, Date(33099, 12, 30, 6)},
    };
    for (auto [dayNumber, withTime, date] : cases)
        EXPECT_EQ(DayNumberToDateTime(dayNumber, withTime), date) << std::setprecision(17) << dayNumber;
}

TEST(DayNumberToDateTime, GivesTheInvalidRecordForNoDateAndForWhatLiesOutsideItsYears) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double cases[] = {0, kNaN, -kNaN, kInfinity, -kInfinity, 1e300, -1e300, 78.0 * 146097 + 1, -693960, 4e9};
    for (const double dayNumber : cases) {
        EXPECT_EQ(DayNumberToDateTime(dayNumber, true), VTDateTime()) << dayNumber;
        EXPECT_EQ(DayNumberToDateTime(dayNumber, false), VTDateTime()) << dayNumber;
    }
}

TEST(DayNumberToDateTime, AgreesWithDayNumberFromYearDayAfterDay) {
    for (int year : {100, 1599, 1900, 1950, 2000, 2009, 2010, 2400, 9999}) {
        double dayNumber = DayNumberFromYear(year);
        VTDateTime previous = DayNumberToDateTime(dayNumber - 1, false);
        for (int i = 0; i < 800; ++i, ++dayNumber) {
            const VTDateTime date = DayNumberToDateTime(dayNumber, false);
            ASSERT_TRUE(date.valid) << dayNumber;
            if (i == 0) {
                EXPECT_EQ(date, Date(year, 1, 1, date.weekday)) << year;
            }
            const bool nextDay = date.day == previous.day + 1 && date.month == previous.month;
            const bool nextMonth =
                date.day == 1 && previous.day == DaysInMonth(previous.month, previous.year) &&
                (date.month == previous.month + 1 || (date.month == 1 && date.year == previous.year + 1));
            EXPECT_TRUE(nextDay || nextMonth) << previous << " then " << date;
            EXPECT_EQ(date.weekday, (previous.weekday + 1) % 7) << date;
            EXPECT_EQ(date.weekday, DayOfWeek(date.year, date.month, date.day) - 1) << date;
            previous = date;
        }
    }
}

TEST(HasTimeOfDay, IsTrueForATimeAndForTheMidnightMarkers) {
    const std::pair<double, bool> cases[] = {
        {36526, false},
        {36526 + 0.1 * kSecond, true},
        {36526 + 0.2 * kSecond, true},
        {36526 + 0.105 * kSecond, true},
        {36526 + 0.5 * kSecond, false},
        {36526 + 0.004 * kSecond, false},
        {36526 + 1.5 * kSecond, true},
        {36526.5, true},
        {36526.9999999, false},
        {-1.5, true},
        {0, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (auto [dayNumber, hasTime] : cases)
        EXPECT_EQ(HasTimeOfDay(dayNumber), hasTime) << std::setprecision(17) << dayNumber;
}

}  // namespace
