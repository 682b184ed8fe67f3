/*
 * Checks a hash map's bucket growth, iteration order and key handling, then a map that owns its
 * values, and last a pool that carves nodes out of blocks. Expected orders follow from the key
 * modulo the number of buckets, so the keys are picked to collide or to stay apart. The ownership
 * test counts living Counted objects through a reference to a local counter.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <tuple>
#include <vector>

#include "foundation/containers/CBlockDataContainer.h"
#include "foundation/containers/VTMap.h"

namespace {

using IntMap = VTMap<int, int, int, int>;

std::vector<int> Keys(const IntMap& map) {
    std::vector<int> keys;
    for (const IntMap::Node& node : map) keys.push_back(node.key);
    return keys;
}

IntMap MapOf(std::initializer_list<int> keys) {
    IntMap map;
    // The negated key as value lets a test tell a stored entry from a newly added one, whose value
    // is 0.
    for (int key : keys) map.SetAt(key, -key);
    return map;
}

TEST(VTMap, GrowsItsBucketsWhenTheyHoldTwiceTheirNumberAndTwoMore) {
    IntMap map;
    EXPECT_EQ(map.GetBucketCount(), 0);
    // A lookup has to work before the first entry has made any buckets.
    EXPECT_EQ(map.FindNode(1), nullptr);
    // 7 buckets take up to 2 * 7 + 2 = 16 entries, so the 17th makes them 31; those take 64, and
    // the 65th makes them 127.
    const std::pair<int, int> entriesAndBuckets[] = {{1, 7}, {16, 7}, {17, 31}, {64, 31}, {65, 127}};
    int entries = 0;
    for (auto [wanted, buckets] : entriesAndBuckets) {
        while (entries < wanted) map.SetAt(entries++, 0);
        EXPECT_EQ(map.GetBucketCount(), buckets) << entries;
    }

    // Number needed, whether to leave extra room, expected buckets. The first row shrinks 127
    // buckets to 7 although 65 entries remain, so an explicit rehash does not apply the limit that
    // adding does. With extra room 26 still fits 31 buckets, but 27 takes 63.
    const std::tuple<int, bool, int> rehashes[] = {{0, false, 7}, {7, false, 7},  {8, false, 15}, {8, true, 15},
                                                   {7, true, 15}, {26, true, 31}, {27, true, 63}};
    for (auto [needed, extra, buckets] : rehashes) {
        map.Rehash(needed, extra);
        EXPECT_EQ(map.GetBucketCount(), buckets) << needed << " " << extra;
        EXPECT_EQ(map.GetCount(), entries);
        for (int key = 0; key < entries; ++key) ASSERT_NE(map.FindNode(key), nullptr) << key;
    }
}

TEST(VTMap, ListsBucketByBucketWithRehashedChainsTurnedAround) {
    // 218 lies in the bucket of 1 among both 7 and 31 buckets.
    IntMap map = MapOf({3, 1, 218, 9});
    // Among 7 buckets 1 and 218 share bucket 1 in the order they were added, 9 lies in bucket 2
    // and 3 in bucket 3.
    EXPECT_EQ(Keys(map), (std::vector{1, 218, 9, 3}));
    // Keys 3 and 9 exist already, so 13 are new; 16 is the 17th entry and sets off the growth.
    for (int key = 2; key <= 16; ++key) map.SetAt(key, 0);
    EXPECT_EQ(map.GetBucketCount(), 31);
    EXPECT_EQ(Keys(map), (std::vector{218, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(VTMap, FindsAddsAndRemovesKeys) {
    // All three keys, and 22 below, fall into bucket 1 of 7, so removing 8 has to relink the
    // middle of a chain.
    IntMap map = MapOf({1, 8, 15});
    bool added = true;
    EXPECT_EQ(map.FindOrAdd(8, &added).value, -8);
    EXPECT_FALSE(added);
    EXPECT_EQ(map.FindOrAdd(22, &added).value, 0);
    EXPECT_TRUE(added);

    EXPECT_TRUE(map.RemoveKey(8));
    EXPECT_FALSE(map.RemoveKey(8));
    EXPECT_FALSE(map.RemoveKey(2));
    EXPECT_EQ(Keys(map), (std::vector{1, 15, 22}));

    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetBucketCount(), 7);
    EXPECT_EQ(Keys(map), std::vector<int>());
}

class Counted {
public:
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    // A copy would lower the counter when destroyed without ever having raised it.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() { --m_alive; }

private:
    int& m_alive;
};

TEST(VTOwnedPtrMap, DeletesTheValuesItOwns) {
    int alive = 0;
    std::vector<std::unique_ptr<Counted>> kept;
    {
        VTOwnedPtrMap<int, int, Counted> owned;
        for (int key = 0; key < 4; ++key) owned.SetAt(key, std::make_unique<Counted>(alive));
        // Replacing the value of key 0 deletes the old object: 4 + 1 - 1 = 4.
        owned.SetAt(0, std::make_unique<Counted>(alive));
        EXPECT_EQ(alive, 4);

        Counted* found = nullptr;
        EXPECT_FALSE(owned.Lookup(9, &found));
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(owned.Lookup(1, &found));
        EXPECT_NE(found, nullptr);

        owned.SetOwns(false);
        // RemoveKey deletes the value even with owning off: the count drops from 4 to 3, and found
        // points to a destroyed object from here on.
        EXPECT_TRUE(owned.RemoveKey(1));
        EXPECT_FALSE(owned.RemoveKey(1));
        EXPECT_EQ(alive, 3);

        // Owning is switched off once more right before the handover, because kept and the map
        // must not both delete the three remaining objects.
        owned.SetOwns(false);
        for (auto& node : owned) kept.emplace_back(node.value);
        owned.RemoveAll();
        EXPECT_EQ(alive, 3);
        owned.SetOwns(true);
        owned.SetAt(5, std::make_unique<Counted>(alive));
    }
    EXPECT_EQ(alive, 3);
}

TEST(CBlockDataContainer, CarvesAlignedNodesAndSearchesItsBlocksInOrder) {
    constexpr int kBlockSize = 40;
    constexpr int kNodeSize = 16;
    constexpr int kLargeSize = 3 * kBlockSize;
    CBlockDataContainer pool(kBlockSize, kNodeSize);
    // Byte pointers let the expectations below add sizes directly.
    const auto allocate = [&](int size) { return static_cast<std::byte*>(pool.Allocate(size)); };

    std::byte* first = allocate(4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % CBlockDataContainer::kAlignment, 0u);
    EXPECT_EQ(allocate(kNodeSize), first + CBlockDataContainer::kAlignment);
    EXPECT_EQ(allocate(kNodeSize), first + CBlockDataContainer::kAlignment + kNodeSize);

    // The first block is full now and leaves the search; the second keeps room for one more node.
    std::byte* second = allocate(kNodeSize);
    // Subtracted as unsigned integers, since the blocks are unrelated; a second block at a lower
    // address wraps to a huge offset and still passes.
    const auto offset = reinterpret_cast<uintptr_t>(second) - reinterpret_cast<uintptr_t>(first);
    EXPECT_GE(offset, uintptr_t{kBlockSize});
    std::byte* large = allocate(kLargeSize);
    std::fill_n(large, kLargeSize, std::byte{0xEE});

    // A reset puts the full blocks behind the others, and every block serves from its start again.
    pool.Reset();
    // Two nodes use 32 of this block's 40 bytes, so the third moves on to the large block.
    EXPECT_EQ(allocate(kNodeSize), second);
    EXPECT_EQ(allocate(kNodeSize), second + kNodeSize);
    EXPECT_EQ(allocate(kNodeSize), large);
    // 120 - 16 = 104 bytes fill the large block exactly, which leaves the first block for the next
    // node.
    EXPECT_EQ(allocate(kLargeSize - kNodeSize), large + kNodeSize);
    EXPECT_EQ(allocate(kNodeSize), first);
}

}  // namespace
