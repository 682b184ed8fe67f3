#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "foundation/system/VTTimer.h"

namespace {

int64_t SteadyNow() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST(VTTimer, MeasuresOnTheSteadyClockFromItsStart) {
    const int64_t before = SteadyNow();
    VTTimer timer;
    const int64_t after = SteadyNow();
    const int64_t start = timer.Reset();
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);

    constexpr int64_t kLapNs = 30'000'000;
    while (timer.GetElapsed() < kLapNs) {
    }
    const double milliseconds = timer.GetElapsedMs();
    const int64_t later = timer.GetElapsed();
    EXPECT_GE(milliseconds * 1e6, static_cast<double>(kLapNs));
    EXPECT_LE(milliseconds * 1e6, static_cast<double>(later));
}

TEST(VTTimer, AResetStartsTheNextLapWhereTheLastOneEnded) {
    VTTimer timer;
    constexpr int64_t kLapNs = 20'000'000;
    while (timer.GetElapsed() < kLapNs) {
    }
    const int64_t before = SteadyNow();
    const int64_t first = timer.GetElapsed(/*reset=*/true);
    const int64_t second = timer.GetElapsed(/*reset=*/true);
    const int64_t after = SteadyNow();
    EXPECT_GE(first, kLapNs);
    // The second lap began inside the bracket, and so is no longer than it.
    EXPECT_GE(second, 0);
    EXPECT_LE(second, after - before);

    const int64_t end = SteadyNow();
    const int64_t lapStart = timer.Reset();
    EXPECT_LE(lapStart, end);
    EXPECT_GE(lapStart, before);
}

}  // namespace
