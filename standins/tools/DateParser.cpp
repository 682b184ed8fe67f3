/*
 * Turns a date text into a day number, a double whose fraction is the time of day, with 0 for text
 * that cannot be read. `Parse` lets the first character choose the path: a digit leads to a bare
 * year or an ISO date, anything else to the HTTP forms. The readers share one `Scanner` that only
 * moves forward, so each form is picked by the next character, without a second try. They check
 * the syntax and fill a `Fields`; the ranges of date and time are checked later, in
 * `DayNumberFromDate`, and `Parse` adds the offset last.
 */
#include "standins/tools/DateParser.h"

#include <array>
#include <cwctype>
#include <optional>
#include <string_view>

#include "foundation/system/VTDateTime.h"
#include "foundation/text/VTString.h"

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr int kMinutesPerHour = 60;
// The last two-digit year that counts as 20xx: 36 gives 2036, 37 gives 1937.
constexpr int kLastTwoDigitYearOfThisCentury = 36;

constexpr std::array<std::wstring_view, 12> kMonthNames = {L"january",   L"february", L"march",    L"april",
                                                           L"may",       L"june",     L"july",     L"august",
                                                           L"september", L"october",  L"november", L"december"};
constexpr size_t kMonthAbbreviation = 3;
constexpr std::wstring_view kUniversalZones[] = {L"gmt", L"utc", L"ut", L"z"};

// The defaults matter: a form that leaves out the day or the time, such as "1994-11", means the
// first day at midnight.
struct Fields {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0;
    /// Added to the local time to give UTC.
    int offsetMinutes = 0;
};

/// Reads a text from the left.
class Scanner {
public:
    explicit Scanner(std::wstring_view text) : m_text(text) {}

    bool AtEnd() const { return m_position == m_text.size(); }
    // The null at the end is neither a digit nor a letter, so loops over `Peek` stop there without
    // a test of their own.
    wchar_t Peek() const { return AtEnd() ? L'\0' : m_text[m_position]; }

    bool Take(wchar_t unit) {
        if (AtEnd() || m_text[m_position] != unit) return false;
        ++m_position;
        return true;
    }

    /// At least one blank.
    bool Blanks() {
        const size_t start = m_position;
        while (Take(L' ')) {
        }
        return m_position > start;
    }

    /// A number of `fewest` to `most` digits, and how many it had.
    std::optional<int> Number(size_t fewest, size_t most, size_t* digits = nullptr) {
        // The callers ask for four digits at most, so the value cannot overflow. Digits beyond
        // `most` stay unread and make the caller's next step fail.
        int value = 0;
        size_t count = 0;
        while (count < most && std::iswdigit(Peek())) {
            value = value * 10 + (m_text[m_position++] - L'0');
            ++count;
        }
        if (digits) *digits = count;
        if (count < fewest) return std::nullopt;
        return value;
    }

    /// Letters, in lower case.
    std::wstring Word() {
        std::wstring word;
        while (std::iswalpha(Peek())) word += static_cast<wchar_t>(std::towlower(m_text[m_position++]));
        return word;
    }

private:
    std::wstring_view m_text;
    size_t m_position = 0;
};

/// The month of its full name or of its first three letters.
std::optional<int> MonthFromName(const std::wstring& word) {
    for (size_t i = 0; i < kMonthNames.size(); ++i) {
        // The word must match completely: "nov" and "november" are found, "nove" is not. `Word`
        // has already put it in lower case.
        if (word == kMonthNames[i] || word == kMonthNames[i].substr(0, kMonthAbbreviation)) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

/// hh:mm, then :ss and a fraction when there are.
bool ReadTime(Scanner& scanner, Fields& fields, bool secondsRequired) {
    const auto hour = scanner.Number(2, 2);
    if (!hour || !scanner.Take(L':')) return false;
    const auto minute = scanner.Number(2, 2);
    if (!minute) return false;
    fields.hour = *hour;
    fields.minute = *minute;
    // Without a second colon the time ends at the minutes, which ISO dates allow and HTTP dates do
    // not.
    if (!scanner.Take(L':')) return !secondsRequired;
    const auto second = scanner.Number(2, 2);
    if (!second) return false;
    fields.second = *second;
    if (scanner.Take(L'.') || scanner.Take(L',')) {
        double scale = 1;
        double fraction = 0;
        while (std::iswdigit(scanner.Peek())) {
            scale /= 10;
            // Digits are added one at a time, so a fraction of any length cannot overflow an int.
            // For ".25" this adds 0.1 * 2 and then 0.01 * 5.
            fraction += scale * *scanner.Number(1, 1);
        }
        // The scale is still 1 when no digit followed the point or comma, so "37." is refused.
        if (scale == 1) return false;
        fields.second += fraction;
    }
    return true;
}

/// "Z", "+01:00", "-0130" or nothing.
bool ReadIsoOffset(Scanner& scanner, Fields& fields) {
    if (scanner.Take(L'Z') || scanner.Take(L'z') || scanner.AtEnd()) return true;
    const bool east = scanner.Take(L'+');
    if (!east && !scanner.Take(L'-')) return false;
    const auto hours = scanner.Number(2, 2);
    if (!hours) return false;
    scanner.Take(L':');
    const auto minutes = scanner.Number(2, 2);
    if (!minutes) return false;
    const int offset = *hours * kMinutesPerHour + *minutes;
    // The sign turns round, because the offset is what must be added to reach UTC: "+01:00" stores
    // -60, and 12:00 there becomes 11:00.
    fields.offsetMinutes = east ? -offset : offset;
    return true;
}

std::optional<Fields> ReadIsoDate(Scanner& scanner, int year) {
    Fields fields{.year = year};
    const auto month = scanner.Number(2, 2);
    if (!month) return std::nullopt;
    fields.month = *month;
    // A text such as "1994-11" is complete here. If something other than a dash follows, `Parse`
    // refuses it, since the scanner is not at its end.
    if (!scanner.Take(L'-')) return fields;
    const auto day = scanner.Number(2, 2);
    if (!day) return std::nullopt;
    fields.day = *day;
    if (scanner.AtEnd()) return fields;
    if (!scanner.Take(L'T') && !scanner.Take(L't') && !scanner.Take(L' ')) return std::nullopt;
    if (!ReadTime(scanner, fields, /*secondsRequired=*/false) || !ReadIsoOffset(scanner, fields)) return std::nullopt;
    return fields;
}

int WidenYear(int year, size_t digits) {
    if (digits > 2) return year;
    return year <= kLastTwoDigitYearOfThisCentury ? 2000 + year : 1900 + year;
}

/// "GMT" and its kin, or nothing.
bool ReadZone(Scanner& scanner) {
    // A zone may be missing altogether. A numeric one such as "+0000" gives an empty word, which
    // matches no name.
    scanner.Blanks();
    if (scanner.AtEnd()) return true;
    const std::wstring zone = scanner.Word();
    for (const std::wstring_view universal : kUniversalZones) {
        if (zone == universal) return true;
    }
    return false;
}

/// "06 Nov 1994 08:49:37 GMT" and "06-Nov-94 08:49:37 GMT", behind the weekday.
std::optional<Fields> ReadDayFirst(Scanner& scanner) {
    Fields fields;
    const auto day = scanner.Number(1, 2);
    if (!day) return std::nullopt;
    // The separator behind the day must also stand behind the month, so "06-Nov 94" is refused.
    const bool dashes = scanner.Take(L'-');
    if (!dashes && !scanner.Blanks()) return std::nullopt;
    const auto month = MonthFromName(scanner.Word());
    if (!month || !(dashes ? scanner.Take(L'-') : scanner.Blanks())) return std::nullopt;
    size_t digits = 0;
    const auto year = scanner.Number(2, 4, &digits);
    // Two digits are widened and four taken as they are; three would be ambiguous.
    if (!year || digits == 3 || !scanner.Blanks()) return std::nullopt;
    fields.day = *day;
    fields.month = *month;
    fields.year = WidenYear(*year, digits);
    if (!ReadTime(scanner, fields, /*secondsRequired=*/true) || !ReadZone(scanner)) return std::nullopt;
    return fields;
}

/// "Nov  6 08:49:37 1994", behind the weekday.
std::optional<Fields> ReadMonthFirst(Scanner& scanner) {
    Fields fields;
    const auto month = MonthFromName(scanner.Word());
    if (!month || !scanner.Blanks()) return std::nullopt;
    const auto day = scanner.Number(1, 2);
    if (!day || !scanner.Blanks() || !ReadTime(scanner, fields, /*secondsRequired=*/true) || !scanner.Blanks()) {
        return std::nullopt;
    }
    const auto year = scanner.Number(4, 4);
    if (!year) return std::nullopt;
    fields.month = *month;
    fields.day = *day;
    fields.year = *year;
    scanner.Blanks();
    return fields;
}

std::optional<Fields> ReadHttpDate(Scanner& scanner) {
    // The weekday must be there, but it is not compared with the date. What follows it tells the
    // forms apart: a comma puts the day first, a blank the month.
    if (scanner.Word().empty()) return std::nullopt;
    if (scanner.Take(L',')) {
        scanner.Blanks();
        return ReadDayFirst(scanner);
    }
    if (!scanner.Blanks()) return std::nullopt;
    return ReadMonthFirst(scanner);
}

}  // namespace

double DayNumberFromDate(int year, int month, int day, int hour, int minute, double second) {
    constexpr int kHoursPerDay = 24;
    const bool timeValid = hour >= 0 && hour < kHoursPerDay && minute >= 0 && minute < kMinutesPerHour && second >= 0 &&
                           second < kMinutesPerHour;
    // The day is checked against its own month and year, so 29 February passes only in a leap
    // year.
    if (year < 1 || day < 1 || day > DaysInMonth(month, year) || !timeValid) return 0;
    // 1 January of a two-digit year would be read as one of this century's or the last.
    constexpr int kFirstUnambiguousYear = 100;
    if (year < kFirstUnambiguousYear) return 0;

    double dayNumber = DayNumberFromYear(year);
    if (dayNumber == 0) return 0;
    for (int earlier = 1; earlier < month; ++earlier) dayNumber += DaysInMonth(earlier, year);
    // The day counts from 1, hence the subtraction. Sixty serves for minutes and seconds alike:
    // 12:00:00 becomes 43200 seconds, which is 0.5 of a day.
    return dayNumber + (day - 1) + ((hour * kMinutesPerHour + minute) * kMinutesPerHour + second) / kSecondsPerDay;
}

double DateParser::Parse(const wchar_t* text, int) {
    VTString trimmed = text;
    trimmed.Trim();
    Scanner scanner(trimmed.View());

    std::optional<Fields> fields;
    if (std::iswdigit(scanner.Peek())) {
        size_t digits = 0;
        const auto year = scanner.Number(1, 4, &digits);
        // A bare year goes on unwidened, and may have one to four digits; a full ISO date needs
        // exactly four.
        if (scanner.AtEnd()) return DayNumberFromYear(*year);
        if (digits != 4 || !scanner.Take(L'-')) return 0;
        fields = ReadIsoDate(scanner, *year);
    } else {
        fields = ReadHttpDate(scanner);
    }
    // Text left over behind a date that was read well makes the whole input invalid.
    if (!fields || !scanner.AtEnd()) return 0;

    const double local =
        DayNumberFromDate(fields->year, fields->month, fields->day, fields->hour, fields->minute, fields->second);
    // Zero means failure and must stay zero, so the offset is added to real dates only. An offset
    // of -60 minutes takes off 3600 / 86400 of a day.
    return local == 0 ? 0 : local + fields->offsetMinutes * kMinutesPerHour / kSecondsPerDay;
}
