#pragma once

#include <gtest/gtest.h>

#include "foundation/text/VTStringGlobals.h"
#include "tests/support/CheckedHeap.h"

/// `LiveAllocations` with the string cache filled first, so that the count does not depend on what the cache held.
inline long SettledAllocations() {
    VTStringGlobals& manager = GetStringManager();
    for (int i = 0; i < VTStringGlobals::kCacheSlots; ++i) manager.Free(manager.Allocate(0, /*useCache=*/false));
    return LiveAllocations();
}

/// Fails the test when its scope ends with more or fewer blocks allocated than it began with.
class LeakCheck {
public:
    LeakCheck() = default;
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;
    ~LeakCheck() {
        // A failure that has been reported holds memory of its own.
        if (testing::Test::HasFailure()) return;
        EXPECT_EQ(Leaked(), 0);
    }

    long Leaked() const { return SettledAllocations() - m_start; }

private:
    long m_start = SettledAllocations();
};
