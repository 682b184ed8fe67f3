/*
 * Runs a number array through growth, reservation, range removal and appending, and follows an
 * owning pointer array to see when it deletes its objects. Counting builds arrays with zeroed
 * spare slots, so that UnusedSlotsAreZero can later tell whether a removal cleared what it freed.
 * The ownership tests read a local counter that Counted objects change through a reference, so the
 * counter is declared before whatever holds such objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "foundation/containers/VTArray.h"

namespace {

using Numbers = VTNumberArray<int>;

/// The numbers from 0, in a block whose other slots are zero.
Numbers Counting(int count) {
    Numbers numbers;
    // Without the zero fill, the slots that Add never reaches could hold anything, and
    // UnusedSlotsAreZero would prove nothing.
    numbers.Reserve(count, /*exact=*/false, /*zeroFill=*/true);
    for (int i = 0; i < count; ++i) numbers.Add(i);
    return numbers;
}

std::vector<int> Elements(const Numbers& numbers) {
    return {numbers.begin(), numbers.end()};
}

bool UnusedSlotsAreZero(const Numbers& numbers) {
    const std::span<const int> block(numbers.GetData(), numbers.GetCapacity());
    return std::ranges::all_of(block.subspan(numbers.GetCount()), [](int slot) { return slot == 0; });
}

TEST(VTArray, GrowsInCoarseStepsOrByItsOwnStep) {
    // Growth step, number of single adds, expected capacity: the fifth add jumps from 4 slots to
    // 64, and with a step of 10 the eleventh gives 20.
    const std::tuple<int, int, int> growByAddsAndCapacity[] = {
        {VTArrayBase::kGrowInSteps, 1, 4},
        {VTArrayBase::kGrowInSteps, 4, 4},
        {VTArrayBase::kGrowInSteps, 5, 64},
        {VTArrayBase::kGrowInSteps, 65, 256},
        {VTArrayBase::kGrowInSteps, 65536, 65536},
        {VTArrayBase::kGrowInSteps, 65537, 131073},
        {10, 1, 10},
        {10, 10, 10},
        {10, 11, 20},
    };
    for (auto [growBy, adds, capacity] : growByAddsAndCapacity) {
        Numbers numbers;
        numbers.SetGrowBy(growBy);
        for (int i = 0; i < adds; ++i) numbers.Add(i);
        EXPECT_EQ(numbers.GetCapacity(), capacity) << growBy << " " << adds;
        EXPECT_EQ(numbers.GetCount(), adds);
        EXPECT_EQ(numbers[adds - 1], adds - 1);
    }
}

TEST(VTArray, ReservesExactlyOrByTheGrowthRuleAndKeepsWhatItHolds) {
    Numbers numbers = Counting(3);
    numbers.Reserve(100, /*exact=*/true, /*zeroFill=*/true);
    EXPECT_EQ(numbers.GetCapacity(), 100);
    EXPECT_EQ(Elements(numbers), (std::vector{0, 1, 2}));
    EXPECT_TRUE(UnusedSlotsAreZero(numbers));

    // One more than the exact 100 goes by the growth rule again, hence 256; asking for 5
    // afterwards does not shrink the block.
    numbers.Reserve(101);
    EXPECT_EQ(numbers.GetCapacity(), 256);
    numbers.Reserve(5);
    EXPECT_EQ(numbers.GetCapacity(), 256);
}

TEST(VTArray, RemovesAClampedRangeAndClearsTheFreedSlots) {
    // A count of 100 from index 2 is cut to the three elements there, while a start of -1 removes
    // nothing instead of being moved to 0.
    const std::tuple<int, int, std::vector<int>> cases[] = {
        {2, 100, {0, 1}},        {5, 1, {0, 1, 2, 3, 4}}, {-1, 2, {0, 1, 2, 3, 4}},
        {1, 0, {0, 1, 2, 3, 4}}, {1, 2, {0, 3, 4}},       {0, 5, {}},
    };
    for (const auto& [start, count, left] : cases) {
        Numbers numbers = Counting(5);
        numbers.RemoveAt(start, count);
        EXPECT_EQ(Elements(numbers), left) << start << " " << count;
        EXPECT_TRUE(UnusedSlotsAreZero(numbers));
    }

    Numbers numbers = Counting(5);
    numbers.RemoveAll();
    EXPECT_EQ(numbers.GetCount(), 0);
    EXPECT_EQ(numbers.GetCapacity(), 0);
    EXPECT_EQ(numbers.GetData(), nullptr);
}

TEST(VTArray, AppendsAnotherArrayOrItself) {
    Numbers numbers = Counting(3);
    // Source and target are the same array, so the number to copy must be fixed before the count
    // changes.
    numbers.AppendArray(numbers);
    numbers.AppendArray(Counting(2));
    EXPECT_EQ(Elements(numbers), (std::vector{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(numbers.GetCapacity(), 64);

    const int index = numbers.Add(numbers[7]);
    EXPECT_EQ(index, 8);
    EXPECT_EQ(numbers[8], 1);
}

/// Counts the objects of its kind that are alive.
class Counted {
public:
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() { --m_alive; }

private:
    int& m_alive;
};

TEST(VTOwnedPtrArray, DeletesWhatItRemovesWhileItOwnsIt) {
    int alive = 0;
    std::vector<std::unique_ptr<Counted>> kept;
    {
        VTOwnedPtrArray<Counted> owned;
        for (int i = 0; i < 5; ++i) owned.Add(std::make_unique<Counted>(alive));
        owned.RemoveAt(1, 2);
        EXPECT_EQ(alive, 3);

        owned.SetOwns(false);
        // Takes over element 0 before the non-owning array drops it; otherwise nothing would
        // delete it.
        kept.emplace_back(owned[0]);
        owned.RemoveAt(0);
        EXPECT_EQ(alive, 3);

        owned.SetOwns(true);
        // One object is created and the replaced one is deleted, so the count stays 3.
        owned.SetAt(0, new Counted(alive), /*notify=*/true);
        EXPECT_EQ(alive, 3);
        owned.Add(nullptr);
    }
    // The array has deleted its two remaining objects and coped with the null entry; the one in
    // kept lives on.
    EXPECT_EQ(alive, 1);
}

TEST(VTOwnedPtrArray, RemoveAllDeletesNothingWhenItDoesNotOwn) {
    int alive = 0;
    std::vector<std::unique_ptr<Counted>> kept;
    VTOwnedPtrArray<Counted> owned;
    for (int i = 0; i < 3; ++i) owned.Add(std::make_unique<Counted>(alive));
    owned.SetOwns(false);
    // With owning off, these pointers are what deletes the objects when the test ends.
    for (Counted* object : owned) kept.emplace_back(object);
    owned.RemoveAll();
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(owned.GetCount(), 0);
}

}  // namespace
