#pragma once

#include "foundation/contracts/IVTDateParser.h"

/// Reads a bare year ("1994", or "94" for 1994), an ISO date ("1994-11-06", "1994-11", "1994-11-06T08:49:37Z" with
/// an optional offset from UTC) and the three forms of HTTP dates:
///
///     Sun, 06 Nov 1994 08:49:37 GMT     Sunday, 06-Nov-94 08:49:37 GMT     Sun Nov  6 08:49:37 1994
///
/// Dates with an offset or a zone are given in UTC. Blanks around the text do not matter; anything else gives 0.
class DateParser final : public IVTDateParser {
public:
    double Parse(const wchar_t* text, int reserved) override;
};

/// The day number of a date and time; 0 when a field is out of its range.
double DayNumberFromDate(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
