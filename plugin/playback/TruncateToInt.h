#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

/// Toward zero, and held at the ends of the type: a stream of weeks has more milliseconds than an int holds, and a
/// reader may report any length, from which the library works out the bitrate. NaN gives 0.
inline int32_t TruncateToInt(double value) {
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp(value, kLowest, kHighest));
}
