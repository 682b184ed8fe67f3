#pragma once

#include <atomic>
#include <cstdint>

/// A stopwatch on the steady clock, running from its construction. One thread may read it while another resets it.
class VTTimer {
public:
    VTTimer();
    virtual ~VTTimer() = default;

    /// Returns the previous start, in nanoseconds on the steady clock.
    virtual int64_t Reset();

    /// Nanoseconds since the start. With `reset` the next lap starts at the very moment this one ends.
    virtual int64_t GetElapsed(bool reset = false);
    virtual double GetElapsedMs(bool reset = false);

private:
    std::atomic<int64_t> m_start;
};
