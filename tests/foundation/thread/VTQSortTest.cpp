/*
 * Checks a quicksort that can share its ranges with a worker thread, by comparing its results with
 * std::sort on several input shapes and lengths. The comparison objects keep their counters atomic
 * because a sort with a worker may call them from two threads at once. Later tests use the call
 * count and the start count to see how a result was reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <random>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/system/VTQSort.h"
#include "tests/support/FakeTools.h"

namespace {

/// Orders numbers, and counts its calls from any thread.
class Ascending final : public IVTQSortCompare<int> {
public:
    int Compare(const int* a, const int* b) override {
        ++calls;
        // The two tests give 1, 0 or -1, where a subtraction could overflow.
        return (*a > *b) - (*a < *b);
    }

    std::atomic<int> calls = 0;
};

/// Answers at random, so that no order is consistent. Safe to call from two threads.
class Capricious final : public IVTQSortCompare<int> {
public:
    int Compare(const int*, const int*) override {
        // The answer depends on the number of earlier calls and not on the elements: calls 0, 1
        // and 2 give -1, -1 and 1.
        const uint32_t call = m_calls.fetch_add(1) * 2654435761u;
        return static_cast<int>((call >> 16) % 3) - 1;
    }

private:
    std::atomic<uint32_t> m_calls = 0;
};

std::vector<int> Input(const char* kind, int count) {
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 0);
    // The kind "sorted" matches none of the branches and keeps the rising numbers.
    const std::string_view name = kind;
    if (name == "reversed") std::reverse(values.begin(), values.end());
    if (name == "equal") std::fill(values.begin(), values.end(), 5);
    if (name == "random") {
        std::minstd_rand random(count);
        for (int& value : values) value = static_cast<int>(random() % 100);
    }
    if (name == "organ pipe") {
        // For a count of 5 this gives 0, 1, 2, 2, 1.
        for (int i = 0; i < count; ++i) values[i] = std::min(i, count - i);
    }
    return values;
}

TEST(QSort, AgreesWithTheStandardSortWithAndWithoutItsWorker) {
    const FakeTools tools;
    for (const char* kind : {"sorted", "reversed", "equal", "random", "organ pipe"}) {
        for (int count : {2, 3, 16, 17, 18, 100, 1000, 20000}) {
            for (bool worker : {false, true}) {
                std::vector<int> values = Input(kind, count);
                std::vector<int> expected = values;
                std::sort(expected.begin(), expected.end());

                VTQSort<int> sort;
                Ascending ascending;
                sort.SortArray(values.data(), count, &ascending, worker);
                EXPECT_EQ(values, expected) << kind << ' ' << count << (worker ? " with worker" : "");
                EXPECT_FALSE(sort.IsRunning());
            }
        }
    }
}

TEST(QSort, StartsItsWorkerOnlyWhenAskedAndWhenThereIsARangeToShare) {
    const FakeTools tools;
    // A length of 16 is too short to share, so no worker starts even when one is asked for.
    for (auto [count, worker, started] : {std::tuple{16, true, false}, {1000, false, false}, {1000, true, true}}) {
        std::vector<int> values = Input("random", count);
        VTQSort<int> sort;
        Ascending ascending;
        sort.SortArray(values.data(), count, &ascending, worker);
        EXPECT_EQ(sort.GetStartCount() > 0, started) << count << ' ' << worker;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
}

TEST(QSort, LeavesFewerThanTwoElementsAlone) {
    int value = 3;
    VTQSort<int> sort;
    Ascending ascending;
    sort.SortArray(&value, 1, &ascending, true);
    sort.SortArray(nullptr, 0, &ascending, true);
    EXPECT_EQ(ascending.calls, 0);
    EXPECT_EQ(sort.GetStartCount(), 0);
}

TEST(QSort, ExcludesTheEqualsOfThePivotFromBothParts) {
    // With 17 equal elements the bound below is 54 calls. A sort that left equals in its parts
    // would have to partition those again and add further passes.
    std::vector<int> values(17, 1);
    VTQSort<int> sort;
    Ascending ascending;
    sort.SortArray(values.data(), 17, &ascending, false);
    // The median of three, one pass of each pointer, and one look at each equal: no second partition.
    EXPECT_LT(ascending.calls, 3 + 17 + 17 + 17);
}

TEST(QSort, SurvivesAComparisonWithoutAnyOrder) {
    const FakeTools tools;
    for (bool worker : {false, true}) {
        std::vector<int> values = Input("random", 50000);
        std::vector<int> expected = values;
        VTQSort<int> sort;
        Capricious capricious;
        sort.SortArray(values.data(), static_cast<int>(values.size()), &capricious, worker);
        // No order can be expected, so both sides are sorted before the comparison, which then
        // fails if an element was lost or doubled on the way. Reaching this line also shows that
        // the sort ended.
        std::sort(values.begin(), values.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values, expected) << "the same elements, in some order" << (worker ? " with worker" : "");
    }
}

}  // namespace
