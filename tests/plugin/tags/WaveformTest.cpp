/*
 * Checks both directions between the packed levels of a waveform, little-endian signed 16-bit
 * numbers in 65536ths, and their text, a list parted by semicolons.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/text/NumberToText.h"
#include "plugin/tags/Waveform.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_literals;

/// The text with "," standing for the locale's decimal separator.
VTString Localised(std::wstring text) {
    for (wchar_t& unit : text) {
        if (unit == L',') unit = GetDecimalSeparator();
    }
    return VTString(text);
}

TEST(WaveformToText, ReadsLittleEndianLevelsIn65536ths) {
    // Texts are rounded to four decimals: 7 / 65536 is 0.000107 and gives ",0001", while 1 / 65536
    // gives 0. An odd last byte is dropped.
    const std::pair<std::string, std::wstring> cases[] = {
        {"\x00\x40"s, L",25"},
        {"\x00\xC0"s, L"-,25"},
        {"\x00\x40\x00\xC0"s, L",25;-,25"},
        {"\x00\x80\xFF\x7F"s, L"-,5;,5"},
        {"\x01\x00\x07\x00\x08\x00"s, L"0;,0001;,0001"},
        {"\x00\x40\x07"s, L",25"},
        {"\x07"s, L""},
        {""s, L""},
    };
    for (const auto& [values, text] : cases) EXPECT_EQ(WaveformToText(values), Localised(text)) << text;
}

TEST(WaveformFromText, KeepsTheLow16BitsOfEachScaledLevel) {
    // 1.5 is 0x18000 and keeps 0x8000. An empty piece before a semicolon counts as 0, but a
    // semicolon at the end adds no level. Huge values stop at the 32-bit limits, whose low halves
    // are FFFF and 0000.
    const std::pair<const wchar_t*, std::string> cases[] = {
        {L"0.5;-0.25", "\x00\x80\x00\xC0"s},
        {L"0,25;", "\x00\x40"s},
        {L";0.25", "\x00\x00\x00\x40"s},
        {L"1.5", "\x00\x80"s},
        {L"0.00002;-0.00002", "\x01\x00\xFF\xFF"s},
        {L"x", "\x00\x00"s},
        {L"1e30;-1e30", "\xFF\xFF\x00\x00"s},
        {L"", ""s},
    };
    for (const auto& [text, values] : cases) EXPECT_EQ(WaveformFromText(text), values) << text;
}

}  // namespace
