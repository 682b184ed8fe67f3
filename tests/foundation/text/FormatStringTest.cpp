#include <gtest/gtest.h>

#include <utility>

#include "foundation/text/FormatString.h"
#include "foundation/text/Log.h"
#include "foundation/text/NumberToText.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeTools.h"
#include "tests/support/StringPrinter.h"

namespace {

void ExpectTexts(std::initializer_list<std::pair<VTString, const wchar_t*>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, WritesIntegers) {
    ExpectTexts({
        {Format(L"%d%%", 5), L"5%"},
        {Format(L"%5d|% 5d|%.3i|%2.5d", 42, 42, -7, 1), L"00042|   42|-007|01"},
        {Format(L"%I64d %lu %u", INT64_MIN, 4000000000u, -1), L"-9223372036854775808 4000000000 18446744073709551615"},
        {Format(L"%x %X %16X % 3lx", -1, -1, -1, 10), L"ffffffff FFFFFFFF FFFFFFFFFFFFFFFF   a"},
        {Format(L"%h %p %p", 255, 255, -1), L"0x000000FF 00000000000000FF FFFFFFFFFFFFFFFF"},
        {Format(L"%99999999999999999999d.", 1), L"0000000000000000000000000000000?."},
        {Format(L"%c%c%c", 0, L'A', 0x10041), L"A"},
    });
}

TEST(Format, CutsTextsToTheWidth) {
    ExpectTexts({
        {Format(L"%3s|%3S|%3ls", L"abcdef", "abcdef", VTString(L"abcdef")), L"abc|abc|abc"},
        {Format(L"%9s|%.1s|%0s", L"ab", L"ab", L"ab"), L"ab|ab|"},
        {Format(L"%s%1s", "\xC3\xA9", "\xC3\xA9"), L"\xE9\xC3"},
        {Format(L"%s%s", static_cast<wchar_t*>(nullptr), static_cast<char*>(nullptr)), L"(null)(null)"},
    });
}

TEST(Format, WritesDoublesWithTheLocalesPoint) {
    VTString expected = L"1.5 1.50 001.5 2";
    expected.ReplaceChar(L'.', GetDecimalSeparator());
    EXPECT_EQ(Format(L"%f %.2f %3.1f %.f", 1.5, 1.5F, 1.5, 1.5), expected);
}

TEST(Format, ToleratesWrongFormatsAndArguments) {
    ExpectTexts({
        {Format(L"%q%d", 7), L"q7"},
        {Format(L"%lld%d", 5), L"lld5"},
        {Format(L"a%db%sc"), L"a0bc"},
        {Format(L"%s|%d|%f|%d", 1, L"text", 3, 4), L"|0|0|4"},
        {Format(L"a%"), L"a"},
        {Format(L"a% 5."), L"a"},
    });
}

TEST(FormatString, AppendsAndPassesOverNullRecords) {
    VTString out = L"x";
    const VTFormatArg itself = MakeFormatArg(out);
    const VTFormatArg* args[] = {nullptr, &itself, &itself};
    FormatString(L"%d%s%s", args, 2, out);
    EXPECT_EQ(out, L"x0x0");
}

TEST(Log, ReachesTheLoggerWhenThereIsOne) {
    Log(L"Nobody", L"listens");
    FakeLogger logger;
    FakeTools tools;
    LogNarrow(kLogLevel, L"Nobody", "listens");

    tools.logger = &logger;
    Log(L"A::Wide", L"%s failed: %d%s", VTString(L"Open"), 5);
    LogNarrow(kLogLevel, L"A::Narrow", "%s", L"text");
    LogNarrow(kLogLevel, L"A::Narrow", "plain");
    const std::vector<LoggedLine> expected = {
        {L"A::Wide", L"Open failed: 5"}, {L"A::Narrow", L"text"}, {L"A::Narrow", L"plain"}};
    EXPECT_EQ(logger.Lines(), expected);
}

}  // namespace
