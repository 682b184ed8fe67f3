#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/text/Encodings.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringHashBase.h"
#include "tests/foundation/text/StringInternals.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_view_literals;

TEST(Utf8, ConvertsBothWaysAtTheEdgesOfEachLength) {
    const std::pair<std::wstring, std::string> cases[] = {
        {L"", ""},
        {L"\x7F\x80", "\x7F\xC2\x80"},
        {L"\x7FF\x800", "\xDF\xBF\xE0\xA0\x80"},
        {L"\xFFFF", "\xEF\xBF\xBF"},
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {L"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {L"\xD83D!\xD83D", "\xED\xA0\xBD!\xED\xA0\xBD"},
    };
    for (const auto& [units, bytes] : cases) {
        std::vector<char> encoded(Utf8Length(units.c_str(), -1), '#');
        EXPECT_EQ(encoded.size(), bytes.size() + 1);
        EXPECT_EQ(Utf16ToUtf8(units.c_str(), encoded.data(), -1), std::ssize(bytes));
        EXPECT_EQ(encoded.data(), bytes);
        EXPECT_EQ(ToUtf8(units), bytes);
        EXPECT_EQ(VTString::FromUTF8(bytes).View(), units);
    }
    // Two low surrogates make a code beyond U+10FFFF; its first byte still begins a sequence of four.
    EXPECT_EQ(ToUtf8(L"\xDFFF\xDFFF"), "\xF0\x8F\xBF\xBF");
}

TEST(Utf8, KeepsBytesThatBeginNoSequence) {
    const std::tuple<const char*, int, std::wstring> cases[] = {
        {"\xC3(", -1, L"\xC3("},          {"\x80", -1, L"\x80"}, {"\xF8\x80\x80\x80\x80", -1, L"\xF8\x80\x80\x80\x80"},
        {"\xE2\x82\xAC", 2, L"\xE2\x82"}, {"a\0b", 3, L"a"},     {"\xC1\x81", -1, L"A"},
    };
    for (const auto& [bytes, count, units] : cases) {
        std::vector<wchar_t> decoded(Utf16LengthOfUtf8(bytes, count) + 1, L'#');
        Utf8ToUtf16(bytes, count, decoded.data());
        EXPECT_EQ(decoded.size(), units.size() + 1);
        EXPECT_EQ(decoded.data(), units);
    }
}

TEST(Utf8, ReplacesAStringsText) {
    VTString text = L"\x1C3\xA9";
    text.SetUTF8FromUnits(text);
    EXPECT_EQ(text, L"\xE9");
    text.SetUTF8(nullptr);
    EXPECT_EQ(text, L"");
}

TEST(Ansi, ConvertsBothWays) {
    VTString text = L"old";
    text.SetAnsi(WideToAnsi(L"plain text").get());
    EXPECT_EQ(text, L"plain text");
    text.SetAnsi(WideToAnsi(nullptr).get());
    EXPECT_EQ(text, L"");
}

TEST(Base64, PadsTheLastGroup) {
    const std::pair<std::vector<uint8_t>, std::wstring> cases[] = {
        {{'f', 'o', 'o', 'b', 'a'}, L"Zm9vYmE="},
        {{0xFB, 0xFF, 0xBF}, L"+/+/"},
        {std::vector<uint8_t>(2860), std::wstring(3814, L'A') + L"=="},
    };
    VTString text;
    for (const auto& [bytes, expected] : cases) {
        text.SetBase64(bytes);
        EXPECT_EQ(text.View(), expected);
    }
}

TEST(UrlDecode, ResolvesEscapesAndKeepsWideUnits) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"a%20b+c", L"a b+c"},         {L"%2541", L"A"},
        {L"%zz%4", L"%zz%4"},           {L"%c3%A9", L"\xE9"},
        {L"\xC3\xA9%20", L"\xC3\xA9 "}, {L"\x65E5%C3%A9\x672C", L"\x65E5\xE9\x672C"},
    };
    for (auto [escaped, plain] : cases) {
        const VTString original = escaped;
        VTString text = original;
        text.UrlDecode();
        EXPECT_EQ(text, plain);
        EXPECT_EQ(original, escaped);
    }
}

TEST(XmlEscape, EscapesWhatItsFlagsName) {
    const std::tuple<std::wstring_view, int, const wchar_t*> cases[] = {
        {L"a<b&c>'\"\x02", kXmlMaskControls, L"a&lt;b&amp;c&gt;'\"\x02"},
        {L"'\"", kXmlEscapeApostrophe, L"&apos;\""},
        {L"'\"", kXmlEscapeQuote, L"'&quot;"},
        {L"\0\x1F\t\n\r"sv, kXmlEscapeControls, L"&#x0;&#x1f;\t\n\r"},
        {L"\x01\x1F", kXmlEscapeControls | kXmlMaskControls, L"&#x1;?"},
    };
    for (auto [plain, flags, escaped] : cases) {
        VTString text(plain);
        text.XmlEscape(flags);
        EXPECT_EQ(text, escaped);
    }

    const VTString original = L"nothing to do";
    VTString text = original;
    text.XmlEscape(-1);
    EXPECT_TRUE(ShareText(text, original));
}

TEST(StringHash, IgnoresCaseAndUsesAll64Bits) {
    EXPECT_EQ(VTStringHashBase::Hash(L"AbC"), (97ULL * 65599 + 98) * 65599 + 99);
    EXPECT_EQ(VTStringHashBase::Hash(nullptr), 0u);
}

}  // namespace
