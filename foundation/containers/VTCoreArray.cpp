#include "foundation/containers/VTCoreArray.h"

#include <climits>
#include <new>

namespace {

constexpr int kCapacitySteps[] = {4, 64, 256, 1024, 4096, 16384, 65536};
constexpr int kLargeArrayStep = 65536;

int64_t SteppedCapacity(int64_t needed) {
    for (int step : kCapacitySteps) {
        if (needed <= step) return step;
    }
    return needed + kLargeArrayStep;
}

}  // namespace

int VTArrayBase::CapacityFor(int64_t needed) const {
    if (needed > INT_MAX) throw std::bad_alloc();
    const int64_t capacity = m_growBy > 0 ? needed - needed % m_growBy + m_growBy : SteppedCapacity(needed);
    return static_cast<int>(std::min<int64_t>(capacity, INT_MAX));
}
