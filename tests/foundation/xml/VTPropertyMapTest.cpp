/*
 * Checks a map of text keys and values that ignores the case of its keys, along with its typed
 * accessors, its length-prefixed text form and its XML form. MapOf fills a map in the order given
 * and Listing turns it into one string, so that a comparison covers spelling, values and iteration
 * order together. Tests of failed or damaged loads start from a map that already holds a pair, to
 * see that it goes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/xml/VTPropertyMap.h"
#include "tests/support/StringPrinter.h"

namespace {

VTPropertyMap MapOf(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
    VTPropertyMap map;
    for (auto [key, value] : pairs) map.SetString(key, value);
    return map;
}

VTString Listing(const VTPropertyMap& map) {
    return map.GetDisplayText(L"[", L"]");
}

TEST(VTPropertyMap, KeysIgnoreCaseAndKeepTheirFirstSpelling) {
    VTPropertyMap map = MapOf({{L"Key", L"1"}, {L"KEY", L""}});
    EXPECT_EQ(Listing(map), L"[Key: ]");
    // An empty value is still a value, so the default is not used.
    EXPECT_EQ(map.GetString(L"key", L"default"), L"");

    map.SetString(L"kEY", L"", /*removeIfEmpty=*/true);
    EXPECT_FALSE(map.Contains(L"Key"));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(VTPropertyMap, TypedValuesAreKeptAsText) {
    VTPropertyMap map;
    map.SetInt(L"a", -12);
    map.SetLongLong(L"b", INT64_MAX);
    map.SetDouble(L"c", 0.5);
    map.SetPointer(L"d", &map);
    EXPECT_EQ(map.GetInt(L"a", 7), -12);
    EXPECT_EQ(map.GetLongLong(L"b", 7), INT64_MAX);
    EXPECT_EQ(map.GetString(L"c"), L"0.5");
    EXPECT_EQ(map.GetString(L"d").GetLength(), 16);
    EXPECT_EQ(map.GetPointer(L"d", nullptr), &map);
    EXPECT_EQ(MapOf({{L"c", L"0,5"}}).GetDouble(L"c", 7), 0.5);
    for (const wchar_t* pointer : {L"1F", L"0x1F", L"0x 1F"}) {
        EXPECT_EQ(MapOf({{L"d", pointer}}).GetPointer(L"d", nullptr), reinterpret_cast<void*>(0x1F)) << pointer;
    }
    // The key exists, so its unreadable text gives 0 and not the default of 7.
    EXPECT_EQ(MapOf({{L"a", L"text"}}).GetInt(L"a", 7), 0);
}

TEST(VTPropertyMap, AMissingKeyGivesExactlyTheDefault) {
    VTPropertyMap map;
    EXPECT_EQ(map.GetString(L"k"), L"");
    EXPECT_EQ(map.GetInt(L"k", INT_MIN), INT_MIN);
    EXPECT_EQ(map.GetInt64(L"k", INT64_MIN), INT64_MIN);
    EXPECT_EQ(map.GetDouble(L"k", 1e300), 1e300);
    EXPECT_EQ(map.GetPointer(L"k", &map), &map);
}

TEST(VTPropertyMap, MergingKeepsOtherPairsAndCopyingDoesNot) {
    const VTPropertyMap source = MapOf({{L"A", L""}, {L"c", L"3"}});
    VTPropertyMap map = MapOf({{L"a", L"1"}, {L"b", L"2"}});
    map.MergeFrom(source);
    // Copying a map onto itself must not clear it first, or the pairs would be lost.
    map.CopyFrom(map);
    // In seven buckets, "b" and "c" come before "a".
    EXPECT_EQ(Listing(map), L"[b: 2][c: 3][a: ]");
    map = source;
    EXPECT_EQ(Listing(map), L"[c: 3][A: ]");
}

TEST(VTPropertyMap, EqualsComparesValuesExactlyInBothDirections) {
    const struct {
        VTPropertyMap a, b;
        bool equal;
    } cases[] = {
        {MapOf({{L"a", L"x"}}), MapOf({{L"A", L"x"}}), true},
        {MapOf({{L"a", L"x"}}), MapOf({{L"a", L"X"}}), false},
        {MapOf({{L"a", L""}}), MapOf({{L"b", L""}}), true},
        {MapOf({{L"a", L""}}), MapOf({{L"b", L"x"}}), false},
        {MapOf({{L"a", L""}}), {}, false},
        {{}, {}, true},
    };
    // A key that the other map lacks reads as empty there, so different keys with empty values
    // match as long as the counts agree. Seen from the first map alone, an empty a and a b holding
    // x would match too, which is why both directions are checked.
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(a.Equals(b), equal) << Listing(a) << Listing(b);
        EXPECT_EQ(b.Equals(a), equal) << Listing(a) << Listing(b);
    }
}

TEST(VTPropertyMap, TextFormsFollowEachOther) {
    VTPropertyMap map = MapOf({{L"a", L"(x)"}, {L"b", L""}});
    VTString text;
    map.SaveText(text, /*withPairs=*/true);
    map.SaveText(text, /*withPairs=*/false);
    // The first token is the pair count, and each token carries its length, so the value (x) needs
    // no escaping: three characters follow its colon. The form without pairs is the count 0 alone.
    EXPECT_EQ(text, L"(1:2)(1:b)(0:)(1:a)(3:(x))(1:0)");

    int position = 0;
    VTPropertyMap loaded;
    loaded.LoadTextAt(text, position);
    EXPECT_EQ(Listing(loaded), Listing(map));
    // The position now stands behind the first form, so this load reads the count 0 and empties
    // the map.
    loaded.LoadTextAt(text, position);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(position, text.GetLength());
}

TEST(VTPropertyMap, ADamagedTextFormLoadsWhatCanBeRead) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"(1:2)(1:a)", L"[: ][a: ]"},
        {L"(10:2147483647)(1:a)(1:x)", L"[: ][a: x]"},
        {L"(1:1)(1:a)(4294967297:x)", L"[a: ]"},
        {L"(2:-1)(1:a)(1:x)", L""},
    };
    // A huge count must stop at the end of the text, where a missing pair reads as one empty key.
    // The length 4294967297 would wrap to 1 in 32 bits and yield x, but has to give an empty
    // value. A count of -1 loads nothing.
    for (auto [text, listing] : cases) {
        VTPropertyMap map = MapOf({{L"old", L"1"}});
        map.LoadText(text);
        EXPECT_EQ(Listing(map), listing);
    }
}

TEST(VTPropertyMap, TheXMLFormLoadsBack) {
    const VTPropertyMap map = MapOf({{L"\"", L"x<y"}, {L"b", L""}});
    const VTString text = map.SaveXML(L"Props", /*skipIfEmpty=*/true, 1.0);
    EXPECT_EQ(text,
              L"<Props version=\"1.0\">\r\n<Item Name=\"b\"/>\r\n<Item Name=\"&quot;\">x&lt;y</Item>\r\n</Props>");

    VTPropertyMap loaded;
    EXPECT_EQ(loaded.SaveXML(L"P", /*skipIfEmpty=*/true, 1.0), L"");
    // 2.25 is exact in binary, so 2.3 means that a half is rounded up; rounding to even would give
    // 2.2.
    EXPECT_EQ(loaded.SaveXML(L"P", /*skipIfEmpty=*/false, 2.25), L"<P version=\"2.3\">\r\n</P>");
    EXPECT_TRUE(loaded.LoadXML(text, L"PROPS", 1.0));
    EXPECT_EQ(Listing(loaded), Listing(map));
}

TEST(VTPropertyMap, LoadXMLNeedsItsRootAndVersion) {
    const struct {
        const wchar_t* text;
        double version;
        bool loads;
        const wchar_t* listing;
    } cases[] = {
        {L"", 1, true, L""},
        {L"<P version='1,5'><x/><item>v</item></P>", 1.5, true, L"[: v]"},
        {L"<P><Item Name='a'>v</Item></P>", 0, true, L"[a: v]"},
        {L"<P><Item Name='a'>v</Item></P>", 1, false, L""},
        {L"<Q version='1'><Item Name='a'>v</Item></Q>", 1, false, L""},
    };
    // Version 0 accepts a root without a version attribute, while version 1 rejects it. The old
    // pair is gone in every case, also when the load fails.
    for (auto [text, version, loads, listing] : cases) {
        VTPropertyMap map = MapOf({{L"old", L"1"}});
        EXPECT_EQ(map.LoadXML(text, L"P", version), loads) << VTString(text);
        EXPECT_EQ(Listing(map), listing);
    }
}

}  // namespace
