#pragma once

#include "foundation/Win32.h"

#include <climits>

/// The design length of the gap between controls and of a dialog's margins.
inline constexpr int kLayoutGap = 8;

// Two values that a `spacing` argument can have besides a length.

/// `kLayoutGap`, scaled.
inline constexpr int kDefaultSpacing = -1;
/// The helper's own spacing. `LayoutTop` does not know it.
inline constexpr int kHelperSpacing = INT_MAX;

/// The area of one layout pass. Placing a control cuts its rectangle off an edge of `remaining`.
class CLayoutHelper {
public:
    CLayoutHelper() = default;
    explicit CLayoutHelper(const RECT& area, int gap = 0) : outer(area), remaining(area), spacing(gap) {}
    virtual ~CLayoutHelper() = default;

    /// A rectangle in the middle of what remains; a negative dimension takes all of it. One that does not fit is
    /// shrunk, unless `noShrink` is set.
    RECT CentreRect(int width, int height, int reserved, bool noShrink, bool keepAspect) const;

    RECT outer{};
    RECT remaining{};
    int spacing = 0;
};
