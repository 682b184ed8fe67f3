/*
 * Does the arithmetic of pixels in 8-bit channels: colours are multiplied by their alpha on the
 * way in, blended in that form, and divided again by `Colour`.
 */
#pragma once

#include "foundation/Win32.h"

#include <algorithm>
#include <cstdint>

#include "foundation/contracts/IVTCanvas.h"

/// `value` times `alpha` / 255, rounded.
constexpr uint8_t Weaken(int value, int alpha) {
    return static_cast<uint8_t>((value * alpha + kOpaque / 2) / kOpaque);
}

/// A pixel of a 32-bit DIB section. Its colour is already multiplied by its alpha.
struct Pixel {
    // The order of the channels is that of a 32-bit DIB in memory and must stay so.
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 0;

    static constexpr Pixel FromColour(COLORREF colour, int alpha = kOpaque) {
        return Pixel{GetBValue(colour), GetGValue(colour), GetRValue(colour), kOpaque}.Weakened(alpha);
    }

    constexpr COLORREF Colour() const {
        // GDI leaves whole colours without an alpha.
        const int divisor = alpha == 0 ? kOpaque : alpha;
        // Rounding can lose a step: 200 at alpha 128 is stored as 100 and comes back as 199. The
        // limit catches channels larger than their alpha.
        const auto restore = [divisor](int value) {
            return std::min((value * kOpaque + divisor / 2) / divisor, kOpaque);
        };
        return RGB(restore(red), restore(green), restore(blue));
    }

    constexpr Pixel Weakened(int by) const {
        by = std::clamp(by, 0, kOpaque);
        return {Weaken(blue, by), Weaken(green, by), Weaken(red, by), Weaken(alpha, by)};
    }

    constexpr Pixel operator+(Pixel other) const {
        const auto add = [](int a, int b) { return static_cast<uint8_t>(std::min(a + b, kOpaque)); };
        return {add(blue, other.blue), add(green, other.green), add(red, other.red), add(alpha, other.alpha)};
    }

    // This pixel's colour needs no further multiplying; only the one below is weakened, by what
    // this one leaves uncovered.
    constexpr Pixel Over(Pixel below) const { return *this + below.Weakened(kOpaque - alpha); }
};
static_assert(sizeof(Pixel) == 4);
