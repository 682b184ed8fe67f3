/*
 * Gives drawing tests a canvas filled with one colour and ways to compare its pixels, singly or as
 * a text picture. Comparisons include alpha.
 */
#pragma once

#include <cstdint>
#include <string>

#include "foundation/contracts/IVTCanvas.h"
#include "foundation/system/VTModuleLoader.h"

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

/// A pixel as `GetPixel` answers it.
constexpr uint32_t WithAlpha(COLORREF colour, uint32_t alpha = kOpaque) {
    // RGB leaves the top byte zero, so alpha fits there: white with alpha 255 becomes 0xFFFFFFFF.
    return colour | alpha << 24;
}

inline VTOwned<IVTCanvas> FilledCanvas(int width, int height, COLORREF colour, int alpha = kOpaque) {
    VTOwned<IVTCanvas> canvas = CreateCanvas();
    canvas->Create(width, height);
    canvas->FillRect({}, colour, alpha);
    return canvas;
}

/// The rows of a canvas, parted by "|": "." is white, "#" black and "+" anything else.
inline std::string Picture(IVTCanvas& canvas) {
    std::string picture;
    for (int y = 0; y < canvas.GetHeight(); ++y) {
        if (y > 0) picture += '|';
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            const uint32_t pixel = canvas.GetPixel(x, y);
            // Black that is not fully opaque differs in its top byte and so shows as "+".
            picture += pixel == WithAlpha(kWhite) ? '.' : pixel == WithAlpha(kBlack) ? '#' : '+';
        }
    }
    return picture;
}
