#pragma once

#include "standins/image/Surface.h"

/// The part `from` of `source`, brought to another size.
Surface Resample(const Surface& source, const RECT& from, SIZE size, CanvasStretchMode mode);

/// Blurs `area`, which lies inside `surface`, until detail finer than `radius` is gone.
void Blur(Surface& surface, const RECT& area, int radius);
