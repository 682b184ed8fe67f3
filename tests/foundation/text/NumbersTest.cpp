#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "foundation/text/NumberToText.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTString.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(TextToInt, ClampsAndStopsAtTheFirstOtherCharacter) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L" -42abc", -42},
        {L"0x1F", 1},
        {L"0X1", 0},
        {L"+", 0},
        {L"+-1", 0},
        {L"2147483646", INT_MAX - 1},
        {L"99999999999", INT_MAX},
        {L"-2147483648", -INT_MAX},
        {L"\x0661\x0662", 12},
        {L"\xFF19\xFF1A", 9},
        {L"\x0BE7", 0},
        {nullptr, 0},
    };
    for (auto [text, value] : cases) EXPECT_EQ(TextToInt(text), value) << VTString(text);
    EXPECT_EQ(TextToInt64(L"9223372036854775806"), INT64_MAX - 1);
    EXPECT_EQ(TextToInt64(L"-9223372036854775808"), -INT64_MAX);
}

TEST(HexTextToInt, ClampsBeforeItNegates) {
    EXPECT_EQ(HexTextToInt(L"0x1fg"), 31);
    EXPECT_EQ(HexTextToInt(L"FFFFFFFF"), INT_MAX);
    EXPECT_EQ(HexTextToUInt64(L"FFFFFFFFFFFFFFFE"), UINT64_MAX - 1);
    EXPECT_EQ(HexTextToUInt64(L"-10000000000000000"), 1u);
}

TEST(TextToDouble, ReadsEitherPointAndReportsWhatItConsumed) {
    constexpr int kUntouched = -1;
    const std::tuple<const wchar_t*, int, double, int> cases[] = {
        {L"1,5", 9, 1.5, 3},       {L"1.2.3", 9, 1.2, 3},    {L"  +7x", 9, 7, 4},    {L"\xE2.25", 9, -0.25, 4},
        {L"2e3", 9, 2000, 3},      {L"5E-1.9", 9, 0.5, 6},   {L"1e2e1", 9, 1e20, 5}, {L"3e", 9, 3, 2},
        {L"1234", 2, 12, 2},       {L"1e10", 2, 1e10, 4},    {L"0e999", 9, 0, 5},    {L"x", 9, 0, 0},
        {L" +", 9, 0, kUntouched}, {L"1", 0, 0, kUntouched},
    };
    for (auto [text, maxUnits, value, units] : cases) {
        int consumed = kUntouched;
        EXPECT_DOUBLE_EQ(TextToDouble(text, &consumed, maxUnits), value) << text;
        EXPECT_EQ(consumed, units) << text;
    }
}

TEST(TextToDouble, KeepsTheMagnitudeOfVeryLongNumbers) {
    const std::wstring zeros(400, L'0');
    const std::pair<std::wstring, double> cases[] = {
        {L"123456789012345678901234567890.5", 1.2345678901234568e29},
        {L"0.333333333333333333333333333333", 1.0 / 3},
        {L"0.0000000000000000000000000000025", 2.5e-30},
        {L"7" + zeros + L"e-400", 7},
        {L"0." + zeros + L"7e401", 7},
        {L"1." + zeros + L"7", 1},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(TextToDouble(text.c_str()), value) << text;
}

TEST(TextToDouble, SurvivesAnEndlessChainOfExponents) {
    std::wstring text;
    for (int i = 0; i < 500000; ++i) text += L"1e";
    int consumed = 0;
    EXPECT_EQ(TextToDouble(text.c_str(), &consumed), INFINITY);
    EXPECT_EQ(consumed, std::ssize(text));
}

TEST(FormatInt, PadsAndMarksOverflow) {
    const std::tuple<int64_t, int, int, int, const wchar_t*> cases[] = {
        {-5, 3, 10, 0, L"-005"},
        {-5, 3, 10, kNumberPadWithBlanks, L"-  5"},
        {0, 2, 10, kNumberPadWithBlanks, L" 0"},
        {35, 0, 36, kNumberLowerCase, L"z"},
        {1234567, 0, 10, 0, L"1234567"},
        {12345678, 0, 10, 0, L"1234567?"},
        {1, INT_MAX, 10, 0, L"0000000?"},
        {1, 0, 37, 0, L""},
    };
    for (auto [value, minDigits, radix, flags, expected] : cases) {
        wchar_t buffer[8];
        int position = 0;
        FormatInt(buffer, std::size(buffer), position, value, minDigits, radix, flags);
        EXPECT_EQ(std::wstring(buffer, position), expected);
    }
}

TEST(AppendUnsigned, WritesItsPrefixesButNothingIntoAnAlmostFullBuffer) {
    wchar_t buffer[kNumberBufferSize] = {};
    int position = 0;
    AppendUnsigned(buffer, position, 0xAB, 22, 16, kNumberPlusSign | kNumberHexPrefix);
    AppendUnsigned(buffer, position, 1, 0, 10, 0);
    EXPECT_STREQ(buffer, L"+0x00000000000000000000AB");
}

TEST(VTString, WritesIntegers) {
    EXPECT_EQ(VTString::FromInt(INT_MIN), L"-2147483648");
    EXPECT_EQ(VTString::FromInt64(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(VTString::FromUInt(255, 16), L"FF");
    EXPECT_EQ(VTString::FromUInt(255, 1), L"");
    EXPECT_EQ(VTString::FromUInt(UINT_MAX, 2).View(), std::wstring(31, L'1') + L'?');

    VTString text = L"old";
    text.SetInt(5, 4, 2);
    EXPECT_EQ(text, L"0101");
    text.SetDigit(0x107);
    EXPECT_EQ(text, L"7");
}

TEST(VTString, WritesDoubles) {
    constexpr bool kFixed = true;
    constexpr bool kFree = false;
    const std::tuple<double, int, bool, int, int, const wchar_t*> cases[] = {
        {2.5, 0, kFixed, 0, 0, L"3"},
        {0.125, 2, kFree, 0, 0, L"0.13"},
        {5, 2, kFixed, 0, kDoublePlusSign, L"+5.00"},
        {5, -1, kFixed, 0, 0, L"5"},
        {-0.0625, -1, kFree, 0, 0, L"-0.0625"},
        {0.5, 99, kFixed, 0, 0, L"0.5000000000000000"},
        {1.203125, 2, kFree, 0, 0, L"1.2"},
        {9.999, 2, kFixed, 0, 0, L"10.00"},
        {0.25, 4, kFree, 0, kDoubleNoLeadingZero, L".25"},
        {0.001, 2, kFree, 0, kDoubleNoLeadingZero, L"0"},
        {7, -1, kFree, 3, 0, L"007"},
        {9e18, -1, kFree, 0, 0, L"9000000000000000000"},
        {-1e20, 2, kFixed, 0, 0, L"?"},
        {INFINITY, 2, kFixed, 0, 0, L"?"},
        {NAN, 2, kFixed, 0, 0, L"?"},
    };
    VTString text;
    for (auto [value, decimals, fixed, width, flags, expected] : cases) {
        text.SetDouble(value, decimals, fixed, width, flags | kDoubleInvariantPoint);
        EXPECT_EQ(text, expected);
    }
    text.SetDouble(1.5, 1, kFixed, /*width=*/1000);
    EXPECT_EQ(text.View(), std::wstring(255, L'0') + L'?');
}

}  // namespace
