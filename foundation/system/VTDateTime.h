#pragma once

#include <cstdint>

// Dates travel as day numbers: a double whose whole part counts days, with 1 January 1900 as day 2, and whose fraction
// is the time of day. 0 means "no date". The calendar is the Gregorian one throughout.

/// The calendar fields of a day number, in the order of `SYSTEMTIME`. An invalid record is all zero.
struct VTDateTime {
    bool valid = false;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t weekday = 0;  ///< 0 is Sunday.
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    bool operator==(const VTDateTime&) const = default;
};

/// The day number of 1 January. Years 1 to 99 stand for 1937 to 2036; year 0 and years above 9999 give 0.
double DayNumberFromYear(int year);

/// The days of the years `first` to `last`, both included.
int DaysInYears(int first, int last);

/// 0 for a month outside 1 to 12.
int DaysInMonth(int month, int year);

/// 1 for Sunday to 7 for Saturday.
int DayOfWeek(int year, int month, int day);

/// The time is rounded to whole seconds. Invalid for 0, and for what is no number or beyond the record's years.
VTDateTime DayNumberToDateTime(double dayNumber, bool withTime);

/// Whether a day number is more than a date. Midnight as a time of day is marked by a fraction of 0.1 s or 0.2 s.
bool HasTimeOfDay(double dayNumber);
