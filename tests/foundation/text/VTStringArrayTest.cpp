#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/text/VTStringArray.h"
#include "tests/foundation/text/StringInternals.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StringPrinter.h"

namespace {

VTStringArray ArrayOf(std::initializer_list<const wchar_t*> texts) {
    VTStringArray array;
    for (const wchar_t* text : texts) array.Add(text);
    return array;
}

/// The elements between "|".
std::wstring Listing(const VTStringArray& array) {
    std::wstring listing;
    for (const VTString& element : array) listing += L"|" + std::wstring(element.View());
    return listing;
}

TEST(VTStringArray, SplitsAtEachDelimiter) {
    const std::tuple<const wchar_t*, const wchar_t*, bool, const wchar_t*> cases[] = {
        {L"a,,b", L",", false, L"|a||b"},   {L",a", L",", false, L"||a"},
        {L"a,", L",", false, L"|a"},        {L"a<>b<>c", L"<>", false, L"|a|b|c"},
        {L" a , b ", L",", true, L"| a|b"}, {L"a,  ", L",", true, L"|a"},
        {L"  x  ", L",", true, L"|  x  "},  {L"a,b", nullptr, false, L"|a,b"},
        {L"a,b", L"", true, L"|a,b"},       {L"", L",", false, L""},
        {nullptr, L",", false, L""},
    };
    for (auto [text, delimiter, trim, pieces] : cases) {
        VTStringArray array = ArrayOf({L"old", L"old", L"old", L"old"});
        EXPECT_TRUE(array.Split(text, delimiter, trim));
        EXPECT_EQ(Listing(array), pieces) << VTString(text);
    }
}

TEST(VTStringArray, SplitsAnElementOfItsOwn) {
    const LeakCheck leaks;
    VTStringArray array = ArrayOf({L"a;b;c"});
    array.Split(array[0].GetText(), L";", /*trim=*/false);
    EXPECT_EQ(Listing(array), L"|a|b|c");

    array.Split(array[1].GetText(), L";", /*trim=*/false);
    EXPECT_EQ(Listing(array), L"|b");
    const VTString kept = array[0];
    array.Split(array[0].GetText(), L",", /*trim=*/false);
    EXPECT_TRUE(ShareText(array[0], kept));
}

TEST(VTStringArray, JoinsInEitherOrder) {
    const std::tuple<VTStringArray, const wchar_t*, bool, const wchar_t*> cases[] = {
        {ArrayOf({L"a", L"b", L"c"}), L"-", false, L"a-b-c"},
        {ArrayOf({L"a", L"b", L"c"}), L"-", true, L"c-b-a"},
        {ArrayOf({L"", L"", L""}), L",", false, L",,"},
        {ArrayOf({L"a", L"b"}), nullptr, false, L"ab"},
        {ArrayOf({L"a"}), L"-", false, L"a"},
        {ArrayOf({}), L"-", false, L""},
    };
    for (const auto& [array, delimiter, reverse, joined] : cases) {
        VTString out = L"old";
        array.Join(out, delimiter, reverse);
        EXPECT_EQ(out, joined);
    }

    VTStringArray array = ArrayOf({L"only"});
    VTString out;
    array.Join(out, L",");
    EXPECT_TRUE(ShareText(out, array[0]));
    array = ArrayOf({L"x", L"y"});
    array.Join(array[0], L",");
    EXPECT_EQ(Listing(array), L"|x,y|y");
}

TEST(VTStringArray, FindsTheFirstEqualElement) {
    const VTStringArray array = ArrayOf({L"abc", L"ABC", L""});
    const std::tuple<const wchar_t*, bool, int> cases[] = {
        {L"ABC", false, 0}, {L"ABC", true, 1}, {L"abd", false, -1}, {nullptr, true, 2}, {L"", false, 2},
    };
    for (auto [text, caseSensitive, index] : cases) EXPECT_EQ(array.Find(text, caseSensitive), index) << VTString(text);
}

TEST(VTStringArray, CopiesShareAndRemovedElementsLetGoOfTheirTexts) {
    const LeakCheck leaks;
    const VTString text = L"shared";
    {
        VTStringArray array;
        for (int i = 0; i < 100; ++i) array.Add(text);
        const VTStringArray copy = array;
        EXPECT_EQ(HeaderOf(text).refCount, 201);

        array.RemoveAt(10, 50);
        array.SetSize(60);
        EXPECT_EQ(array[59], L"");
        array.SetSize(5, /*exact=*/true);
        EXPECT_EQ(HeaderOf(text).refCount, 106);
        array = copy;
        EXPECT_EQ(array.GetCount(), 100);
    }
    EXPECT_EQ(HeaderOf(text).refCount, 1);
}

}  // namespace
