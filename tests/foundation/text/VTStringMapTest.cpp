#include <gtest/gtest.h>

#include "foundation/text/VTStringMap.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/StringPrinter.h"

namespace {

TEST(VTStringMap, KeysIgnoreCaseAndKeepTheSpellingOfTheirFirstInsertion) {
    const LeakCheck leaks;
    VTStringMap<> map;
    map.SetAt(L"Key", L"1");
    map.SetAt(L"KEY", L"2");
    map.SetAt(nullptr, L"none");
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_NE(map.FindNode(L"kEy"), nullptr);
    EXPECT_EQ(map.FindNode(L"kEy")->key, L"Key");
    EXPECT_EQ(map.FindNode(L"key")->value, L"2");
    ASSERT_NE(map.FindNode(L""), nullptr);
    EXPECT_EQ(map.FindNode(L"")->value, L"none");
    EXPECT_EQ(map.FindNode(L"Ke"), nullptr);
    EXPECT_TRUE(map.RemoveKey(L"KEY"));
    EXPECT_FALSE(map.Contains(L"key"));
}

TEST(VTStringUniqueList, AddsEachNameOnce) {
    VTStringUniqueList<> names;
    EXPECT_TRUE(names.Add(L"Vantrel Popup Class"));
    EXPECT_FALSE(names.Add(L"VANTREL POPUP CLASS"));
    EXPECT_TRUE(names.Add(L"Vantrel Tooltip Class"));
    EXPECT_EQ(names.GetCount(), 2);
}

TEST(VTStringCRCUniqueList, TellsRepeatsAndReusesItsPoolAfterRemoveAll) {
    VTStringCRCUniqueList<> hashes;
    const uint64_t hash = VTStringHashBase::Hash(L"Content-Length: 5");
    bool added = false;
    hashes.AddHash(hash, &added);
    EXPECT_TRUE(added);
    hashes.AddHash(VTStringHashBase::Hash(L"content-length: 5"), &added);
    EXPECT_FALSE(added);
    hashes.AddHash(hash + (uint64_t{1} << 32), &added);
    EXPECT_TRUE(added);

    const auto* first = hashes.FindNode(hash);
    hashes.RemoveAll();
    EXPECT_EQ(hashes.FindNode(hash), nullptr);
    hashes.AddHash(~hash, &added);
    EXPECT_TRUE(added);
    EXPECT_EQ(static_cast<const void*>(hashes.FindNode(~hash)), static_cast<const void*>(first));
}

}  // namespace
