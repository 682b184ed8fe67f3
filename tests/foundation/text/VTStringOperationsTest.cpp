#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <tuple>
#include <utility>

#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"
#include "tests/foundation/text/StringInternals.h"
#include "tests/support/FakeStringServices.h"
#include "tests/support/FakeTools.h"
#include "tests/support/StringPrinter.h"

namespace {

using namespace std::string_view_literals;
using BeforeAndAfter = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

template <class Change>
void ExpectChanges(Change change, BeforeAndAfter cases) {
    for (auto [before, after] : cases) {
        const VTString original = before;
        VTString text = original;
        std::invoke(change, text);
        EXPECT_EQ(text, after) << original;
        EXPECT_EQ(original, before);
        EXPECT_EQ(ShareText(text, original), original == after) << original;
    }
}

TEST(VTString, ComparesWithoutCase) {
    const VTString text = L"Abc";
    EXPECT_EQ(text.CompareNoCase(L"aBC"), 0);
    EXPECT_EQ(text.CompareNoCase(L"ABE"), -2);
    EXPECT_EQ(text.CompareNoCase(L"abcd"), -L'd');
    EXPECT_EQ(text.CompareNoCase(nullptr), L'a');
    EXPECT_EQ(CompareNoCaseN(L"abX", L"ABy", 2), 0);
    EXPECT_EQ(CompareNoCaseN(L"a", L"b", 0), 0);
    EXPECT_TRUE(text.StartsWithNoCase(L"aB"));
    EXPECT_FALSE(text.StartsWithNoCase(L"abcd"));
    EXPECT_TRUE(VTString(L"C:\\App\\X64\\").EndsWithX64Folder());
    EXPECT_FALSE(VTString(L"x64\\").EndsWithX64Folder());
    EXPECT_FALSE(VTString().EndsWithBackslash());
}

TEST(VTString, CutsWithClampedPositions) {
    const VTString text = L"a/b\\c";
    const std::pair<VTString, const wchar_t*> cases[] = {
        {text.Left(2), L"a/"},
        {text.Left(0), L""},
        {text.Right(2), L"\\c"},
        {text.Right(-3), L""},
        {text.Mid(-5, 3), L"a/b"},
        {text.Mid(5, 3), L""},
        {text.Mid(4, INT_MAX), L"c"},
        {VTString(L"ab\0c"sv).Mid(1, 3), L"b"},
        {text.AfterLastOf(L"\\/"), L"c"},
        {text.AfterLastOf(L""), L"a/b\\c"},
        {text + L"d", L"a/b\\cd"},
        {VTString() + text, L"a/b\\c"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_TRUE(ShareText(text.Left(5), text));
    EXPECT_TRUE(ShareText(text + L"", text));
    EXPECT_FALSE(ShareText(text.Mid(0, 5), text));
}

TEST(VTString, EditsCopyTheTextOnlyWhenTheyChangeIt) {
    ExpectChanges(&VTString::Trim, {{L" \ta b\r\n", L"a b"}, {L"   ", L""}, {L"a", L"a"}});
    ExpectChanges([](VTString& text) { text.TrimCount(2, 3); }, {{L"abcde", L""}, {L"abcdef", L"c"}});
    ExpectChanges([](VTString& text) { text.TrimCount(-2, 1); }, {{L"abc", L"ab"}});
    ExpectChanges([](VTString& text) { text.TrimCount(INT_MAX, INT_MAX); }, {{L"abc", L""}});
    ExpectChanges(&VTString::MakeUpper, {{L"aB1", L"AB1"}, {L"AB1", L"AB1"}});
    ExpectChanges(&VTString::MakeLower, {{L"aB1", L"ab1"}, {L"ab1", L"ab1"}});
    ExpectChanges([](VTString& text) { text.ReplaceChar(L'/', L'-'); }, {{L"/a/", L"-a-"}, {L"a", L"a"}});
    EXPECT_EQ(VTString(L"aba").ReplaceChar(L'a', L'c'), 2);
    EXPECT_EQ(VTString(L"aba").ReplaceChar(L'a', L'a'), 0);
}

TEST(VTString, ShapesFolders) {
    ExpectChanges(EnsureTrailingBackslash, {{L"", L""},
                                            {L"C:\\x", L"C:\\x\\"},
                                            {L"C:\\x\\", L"C:\\x\\"},
                                            {L"C:\\x\\\\\\", L"C:\\x\\"},
                                            {L"\\\\", L"\\\\"},
                                            {L"\\\\\\", L"\\"}});
    ExpectChanges([](VTString& text) { text.AppendFolder(L"sub\\"); }, {{L"C:\\x", L"C:\\x\\sub\\"}, {L"", L"sub\\"}});
    ExpectChanges([](VTString& text) { text.AppendFolder(L"\\"); }, {{L"C:\\x", L"C:\\x\\"}});
    ExpectChanges(NormalizeFolder, {{L"", L""}, {L"C:\\no such folder", L"C:\\no such folder\\"}});
}

TEST(VTString, NormalizesAShortFolderName) {
    const VTString name = L"A folder with a long name";
    CreateDirectoryW(name.GetText(), nullptr);
    wchar_t shortName[MAX_PATH] = {};
    GetShortPathNameW(name.GetText(), shortName, MAX_PATH);
    VTString folder = shortName;
    NormalizeFolder(folder);
    RemoveDirectoryW(name.GetText());
    EXPECT_EQ(folder, name + L"\\");
    EXPECT_EQ(GetLongPath(name), L"");
}

TEST(VTString, CountsInANumberSuffix) {
    ExpectChanges(&VTString::IncrementNumberSuffix, {{L"Name", L"Name (1)"},
                                                     {L"Name (1)", L"Name (2)"},
                                                     {L"Name(9)", L"Name(10)"},
                                                     {L"Name (0)", L"Name (0) (1)"},
                                                     {L"Name (12345)", L"Name (12345) (1)"},
                                                     {L"Name (1a)", L"Name (1a) (1)"},
                                                     {L"()", L"() (1)"},
                                                     {L"1)", L"1) (1)"}});
}

TEST(Tokens, ReadBackAsTheyWereWritten) {
    VTString text;
    for (const wchar_t* token : {L"(1:x)", static_cast<const wchar_t*>(nullptr), L"-12"}) text.AppendToken(token);
    ASSERT_EQ(text, L"(5:(1:x))(0:)(3:-12)");

    int position = 0;
    VTString token;
    EXPECT_TRUE(text.ReadToken(position, token));
    EXPECT_EQ(token, L"(1:x)");
    EXPECT_EQ(text.ReadIntToken(position, 7), 7);
    EXPECT_EQ(text.ReadIntToken(position, 7), -12);
    EXPECT_EQ(position, text.GetLength());
    EXPECT_FALSE(text.ReadToken(position, token));

    position = 0;
    EXPECT_FALSE(text.ReadToken(position, text));
    EXPECT_EQ(text, L"");
}

TEST(Tokens, ADamagedOneStopsWhereReadingStopped) {
    const std::tuple<const wchar_t*, int, bool> cases[] = {
        {L"12:", 0, false},
        {L"(:x)", 1, false},
        {L"(12", 3, false},
        {L"(3:ab)", 3, true},
        {L"(1:ab)", 3, true},
        {L"(4294967297:a)", 12, true},
        {L"(18446744073709551617:a)", 22, true},
    };
    for (auto [text, stop, looksLikeToken] : cases) {
        int position = 0;
        VTString token = L"old";
        EXPECT_FALSE(VTString(text).ReadToken(position, token)) << text;
        EXPECT_EQ(position, stop) << text;
        EXPECT_EQ(token, L"");
        EXPECT_EQ(IsLengthToken(text), looksLikeToken) << text;
    }
}

class StringSearch : public testing::Test {
protected:
    StringSearch() { m_tools.stringServices = &m_services; }

    FakeStringServices m_services;
    FakeTools m_tools;
};

TEST_F(StringSearch, ReplacesTheEarliestHitAndNeverItsOwnOutput) {
    struct Case {
        const wchar_t* search[2];
        const wchar_t* replace[2];
        const wchar_t* result;
        int hits;
    };
    const Case cases[] = {
        {{L"ab", L"a"}, {L"1", L"2"}, L"21", 2},      {{L"a", L"ab"}, {L"1", L"2"}, L"11b", 2},
        {{L"a", L"b"}, {L"ab", nullptr}, L"abab", 3}, {{L"aab", L"A"}, {L"", L"2"}, L"", 1},
        {{L"a", L""}, {L"1", L"2"}, L"aab", 0},       {{L"a", nullptr}, {L"1", L"2"}, L"aab", 0},
    };
    for (const Case& test : cases) {
        VTString text = L"aab";
        EXPECT_EQ(text.ReplaceMultiple(test.search, test.replace, 2, /*caseSensitive=*/true), test.hits);
        EXPECT_EQ(text, test.result);
    }
}

TEST_F(StringSearch, WrapsMatches) {
    const wchar_t* search = L"ab";
    VTString text = L"-AB-ab";
    text.ReplaceMultiple(&search, nullptr, 1, /*caseSensitive=*/false, /*keepMatch=*/true, L"<", L">");
    EXPECT_EQ(text, L"-<AB>-<ab>");
    text.ReplaceMultiple(&search, nullptr, 1, /*caseSensitive=*/false, /*keepMatch=*/false, L"[", L"]");
    EXPECT_EQ(text, L"-<[]>-<[]>");
}

TEST_F(StringSearch, FallsBackWithoutTheService) {
    m_tools.stringServices = nullptr;
    VTString text = L"[Aa]";
    EXPECT_EQ(text.Replace(L"a", L"b", /*caseSensitive=*/false), 1);
    EXPECT_EQ(text, L"[Ab]");
    EXPECT_EQ(text.GetBetween(L"[", L"]", 0, /*include=*/false, /*nested=*/false, /*toEnd=*/true), L"");
}

TEST_F(StringSearch, FindsTheRangeBetweenDelimiters) {
    enum Option { kInclude = 1, kNested = 2, kToEnd = 4 };
    const std::tuple<const wchar_t*, const wchar_t*, int, int, std::pair<int, int>> cases[] = {
        {L"[", L"]", 0, kNested, {1, 6}},  {L"[", L"]", -4, 0, {1, 4}},         {L"[", L"]", 1, kInclude, {2, 5}},
        {L"A", L"C", 0, 0, {2, 5}},        {L"b", L"!", 0, 0, {-1, -1}},        {L"b", L"!", 0, kToEnd, {4, 7}},
        {L"!", L"]", 0, kToEnd, {-1, -1}}, {nullptr, L"]", 0, kNested, {0, 4}}, {L"", L"]", 7, kToEnd, {-1, -1}},
    };
    const VTString text = L"[a[b]c]";
    for (auto [open, close, from, options, expected] : cases) {
        std::pair range(0, 0);
        EXPECT_EQ(text.FindBetween(range.first, range.second, open, close, from, options & kInclude, options & kNested,
                                   options & kToEnd),
                  expected.first >= 0);
        EXPECT_EQ(range, expected);
    }
    EXPECT_EQ(text.GetBetween(L"[", L"]", 0, /*include=*/false, /*nested=*/true, /*toEnd=*/false), L"a[b]c");
}

}  // namespace
