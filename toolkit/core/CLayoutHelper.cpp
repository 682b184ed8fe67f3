#include "toolkit/core/CLayoutHelper.h"

#include <algorithm>

#include "toolkit/core/Geometry.h"

RECT CLayoutHelper::CentreRect(int width, int height, int /*reserved*/, bool noShrink, bool keepAspect) const {
    constexpr double kHalf = 0.5;
    const SIZE room = SizeOf(remaining);
    if (width < 0) width = room.cx;
    if (height < 0) height = room.cy;
    if (!noShrink && (room.cx < width || room.cy < height)) {
        if (!keepAspect) {
            width = std::min(width, static_cast<int>(room.cx));
            height = std::min(height, static_cast<int>(room.cy));
        } else if (!IsEmpty(remaining) && width > 0 && height > 0) {
            const double scale = std::min({double(room.cy) / height, double(room.cx) / width, 1.0});
            width = static_cast<int>(width * scale + kHalf);
            height = static_cast<int>(height * scale + kHalf);
        } else {
            width = room.cx;
            height = room.cy;
        }
    }
    return CentredIn(remaining, {width, height});
}
