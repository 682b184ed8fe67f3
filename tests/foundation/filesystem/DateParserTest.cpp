#include <gtest/gtest.h>

#include "foundation/contracts/IVTDateParser.h"
#include "foundation/system/VTDateTime.h"
#include "tests/foundation/filesystem/StandInTools.h"
#include "tests/support/StringPrinter.h"

namespace {

constexpr double kSecond = 1.0 / 86400;

double Parse(const wchar_t* text) {
    return StandInTools().GetDateParser(/*create=*/true)->Parse(text);
}

TEST(StandInDateParser, ReadsYearsIsoDatesAndTheThreeHttpForms) {
    // 1994-11-06 is day 34644.
    constexpr double kDay = 34644;
    // 08:49:37 is 31777 seconds, or about 0.3678 of a day.
    constexpr double kTime = (8 * 3600 + 49 * 60 + 37) * kSecond;
    // An offset is taken off to reach UTC: 09:49:37+01:00 and 07:19:37-0130 are both 08:49:37. A
    // month without a day means its first, 5 days before the 6th.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"1994", DayNumberFromYear(1994)},
        {L"94", DayNumberFromYear(1994)},
        {L" 2000 ", 36526},
        {L"1994-11-06", kDay},
        {L"1994-11", kDay - 5},
        {L"1994-11-06T08:49:37", kDay + kTime},
        {L"1994-11-06T08:49:37Z", kDay + kTime},
        {L"1994-11-06 08:49", kDay + kTime - 37 * kSecond},
        {L"1994-11-06T09:49:37+01:00", kDay + kTime},
        {L"1994-11-06T07:19:37-0130", kDay + kTime},
        {L"Sun, 06 Nov 1994 08:49:37 GMT", kDay + kTime},
        {L"Sunday, 06-Nov-94 08:49:37 GMT", kDay + kTime},
        {L"Sun Nov  6 08:49:37 1994", kDay + kTime},
        {L"Tue, 29 Feb 2000 00:00:00 GMT", 36526 + 59},
    };
    // Fractions of a day are not exact in binary, so a hundredth of a second is allowed.
    for (auto [text, day] : cases) EXPECT_NEAR(Parse(text), day, kSecond / 100) << testing::PrintToString(text);
}

TEST(StandInDateParser, GivesNothingForWhatIsNoDate) {
    const wchar_t* const cases[] = {
        L"",
        L"hello",
        L"1994-13-01",
        L"1994-02-29",
        L"1994-11-06T25:00",
        L"Sun, 31 Nov 1994 08:49:37 GMT",
        L"Sun, 06 Nov 1994 08:49:37 PST",
        L"Sun, 06 Xyz 1994 08:49:37 GMT",
        L"Sun, 06 Nov 1994",
        L"1994-11-06 and more",
        L"12345",
        L"0",
    };
    for (const wchar_t* text : cases) EXPECT_EQ(Parse(text), 0) << testing::PrintToString(text);
}

}  // namespace
