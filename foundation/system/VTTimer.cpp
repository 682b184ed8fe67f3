#include "foundation/system/VTTimer.h"

#include <chrono>

namespace {

int64_t Now() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

VTTimer::VTTimer() : m_start(Now()) {}

int64_t VTTimer::Reset() {
    return m_start.exchange(Now());
}

int64_t VTTimer::GetElapsed(bool reset) {
    if (reset) {
        const int64_t now = Now();
        return now - m_start.exchange(now);
    }
    // The start is read before the clock, so that a reset by another thread cannot make the result negative.
    const int64_t start = m_start;
    return Now() - start;
}

double VTTimer::GetElapsedMs(bool reset) {
    return std::chrono::duration<double, std::milli>(std::chrono::nanoseconds(GetElapsed(reset))).count();
}
