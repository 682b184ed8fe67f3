#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "foundation/containers/VTScopedLock.h"
#include "foundation/system/VTThread.h"

/// The order of a `VTQSort`. With a worker thread it is called from two threads at once. It must not throw.
template <class T>
class IVTQSortCompare {
public:
    /// Positive when `a` sorts after `b`, negative when before, else 0.
    virtual int Compare(const T* a, const T* b) = 0;

protected:
    ~IVTQSortCompare() = default;
};

/// An in-place quicksort whose pending ranges lie on a shared stack, so that a second thread can help. It is not stable
/// and allocates nothing. An inconsistent comparison gives some order of the same elements.
template <class T>
class VTQSort : public VTThread {
public:
    ~VTQSort() override { VTQSort::Stop(); }

    /// The worker, if one was wanted and needed, has ended when this returns.
    void SortArray(T* elements, int count, IVTQSortCompare<T>* compare, bool useWorkerThread) {
        if (count < 2) return;
        m_compare = compare;
        m_useWorkerThread = useWorkerThread;
        m_idleCount = m_pendingCount = 0;
        ResetStartCount();
        Sort(elements, elements + count - 1);
        Stop();
    }

protected:
    bool Run() override {
        if (const std::optional<Range> range = TakeRange()) Sort(range->first, range->last);
        return true;
    }

private:
    static constexpr int kMaxPendingRanges = 124;
    static constexpr int kInsertionSortLimit = 16;
    static constexpr DWORD kIdlePollMs = 5;

    /// Both ends belong to the range.
    struct Range {
        T* first;
        T* last;

        int Count() const { return static_cast<int>(last - first + 1); }
    };

    /// Sorts one range, then helps with the pending ones until every sorting thread is idle.
    void Sort(T* first, T* last) {
        for (std::optional<Range> range = Range{first, last}; range; range = TakeRange()) SortRange(*range);
    }

    /// Leaves the larger part of each partition on the stack. When that is full it recurses into the smaller part
    /// instead, which bounds the depth by the logarithm of the count.
    void SortRange(Range range) {
        while (range.Count() > kInsertionSortLimit) {
            auto [larger, smaller] = Partition(range);
            if (larger.Count() < smaller.Count()) std::swap(larger, smaller);
            if (larger.Count() < 2 || PushRange(larger)) {
                range = smaller;
            } else {
                SortRange(smaller);
                range = larger;
            }
        }
        GapInsertionSort(range.first, range.Count());
    }

    void GapInsertionSort(T* elements, int count) {
        for (int gap = count / 2; gap > 0; gap = NextGap(gap)) {
            for (int next = gap; next < count; ++next) {
                T taken = std::move(elements[next]);
                int place = next;
                for (; place >= gap && IsAfter(&elements[place - gap], &taken); place -= gap) {
                    elements[place] = std::move(elements[place - gap]);
                }
                elements[place] = std::move(taken);
            }
        }
    }

    /// Divides by 2.2, and always comes by 1.
    static int NextGap(int gap) { return gap == 2 ? 1 : gap * 5 / 11; }

    /// Returns the parts before and after the pivot and its equals. Every scan is bounded by position as well as by the
    /// comparison, so both parts are shorter than the range whatever the comparison answers.
    std::pair<Range, Range> Partition(Range range) {
        T* pivot = MedianOfThree(range);
        T* low = range.first;
        T* high = range.last;
        while (true) {
            ++low;
            while (low <= range.last && (low == pivot || !IsAfter(low, pivot))) ++low;
            --high;
            while (high > pivot && IsAfter(high, pivot)) --high;
            if (high < low) break;
            if (low != high) std::iter_swap(low, high);
            if (pivot == high) pivot = low;
        }
        while (high > range.first && (high == pivot || m_compare->Compare(high, pivot) == 0)) --high;
        return {{range.first, high}, {low, range.last}};
    }

    /// Puts the first, middle and last elements in order, and returns the middle one.
    T* MedianOfThree(Range range) {
        T* middle = range.first + range.Count() / 2;
        for (auto [a, b] : {Range{range.first, middle}, range, Range{middle, range.last}}) {
            if (IsAfter(a, b)) std::iter_swap(a, b);
        }
        return middle;
    }

    bool IsAfter(const T* a, const T* b) { return m_compare->Compare(a, b) > 0; }

    /// False when the stack is full.
    bool PushRange(Range range) {
        const VTScopedLock lock(m_lock);
        if (m_pendingCount == kMaxPendingRanges) return false;
        m_pending[m_pendingCount++] = range;
        // Under the lock, so that the worker finds itself counted when it first looks.
        if (m_useWorkerThread && GetStartCount() == 0) Start();
        return true;
    }

    /// Waits for a pending range. There is none once every sorting thread waits here.
    std::optional<Range> TakeRange() {
        for (bool idle = false;; Sleep(kIdlePollMs)) {
            const VTScopedLock lock(m_lock);
            if (m_pendingCount > 0) {
                if (idle) --m_idleCount;
                return m_pending[--m_pendingCount];
            }
            if (!std::exchange(idle, true)) ++m_idleCount;
            const int sortingThreads = GetStartCount() > 0 ? 2 : 1;
            if (m_idleCount >= sortingThreads) return std::nullopt;
        }
    }

    IVTQSortCompare<T>* m_compare = nullptr;
    bool m_useWorkerThread = false;

    /// Guards the members below it.
    VTCriticalSection m_lock;
    int m_idleCount = 0;
    int m_pendingCount = 0;
    std::array<Range, kMaxPendingRanges> m_pending{};
};
