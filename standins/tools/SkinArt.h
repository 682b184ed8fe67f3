#pragma once

#include <span>

#include "standins/image/Pixel.h"

/// Transparent pixels for one frame of a skin element, row by row.
struct SkinSheet {
    std::span<Pixel> pixels;
    SIZE size;
    /// Pixels per design length.
    double scale;
};

// The skin's pictures. They are drawn from geometry, so that they are sharp at any size and scale.
void PaintDialogBack(const SkinSheet& sheet, int frame);
void PaintButton(const SkinSheet& sheet, int frame);
void PaintCheckBox(const SkinSheet& sheet, int frame);
