/*
 * Paints fills, gradients, frames, lines, text and a soft shadow straight into pixels whose
 * colours are already multiplied by their alpha. The work ends in `ForEachPixel`, which hands over
 * a pixel with its canvas coordinates. Rectangles, frames and lines get there through `Fill`,
 * which lays a translucent paint over what is there, while a gradient replaces it. Text is first
 * drawn by `TextLayout` on a surface of its own, which then serves as a stencil for the ink.
 */
#include <cmath>
#include <utility>

#include "standins/image/Canvas.h"
#include "standins/image/DisplayScale.h"
#include "standins/image/FontFactory.h"
#include "standins/image/TextLayout.h"

namespace {

constexpr int kShadowAlpha = 70;
constexpr int kOverhang = 8;

/// A place between two neighbours in a row of evenly spread colours.
struct GradientStep {
    int before;
    int after;
    /// How much of `after` there is, up to `kOpaque`.
    int share;
};

// Counts in whole numbers, with `kOpaque` (255) parts to each gap between two colours. With 3
// colours over 101 pixels, position 25 gives 25 * 2 * 255 / 100 = 127: colour 0 with 127 parts of
// colour 1. The last position gives 510, so `before` is 2 and `after` is held at 2 as well, inside
// the array.
GradientStep StepAt(int position, int length, int colours) {
    const int scaled = position * (colours - 1) * kOpaque / std::max(length - 1, 1);
    const int before = scaled / kOpaque;
    return {before, std::min(before + 1, colours - 1), scaled % kOpaque};
}

Pixel Mix(Pixel before, Pixel after, int share) {
    return before.Weakened(kOpaque - share) + after.Weakened(share);
}

/// How far `position` lies outside the pixels from `begin` up to `end`.
int DistanceOutside(int position, int begin, int end) {
    return std::max({begin - position, position - (end - 1), 0});
}

}  // namespace

bool Canvas::FillRect(const RECT& area, COLORREF colour, int alpha, int) {
    Fill(OrWholeCanvas(area), Pixel::FromColour(colour, alpha));
    return HasDC();
}

void Canvas::FillGradient(const RECT& area, const COLORREF* colours, int columns, int rows) {
    if (!colours || columns < 1 || rows < 1) return;
    ForEachPixel(area, [&](Pixel& pixel, int x, int y) {
        const GradientStep across = StepAt(x - area.left, Width(area), columns);
        const GradientStep down = StepAt(y - area.top, Height(area), rows);
        // Blends along the two nearest rows of colours first; `down.share` then mixes the two
        // results.
        const auto inRow = [&](int row) {
            return Mix(Pixel::FromColour(colours[row * columns + across.before]),
                       Pixel::FromColour(colours[row * columns + across.after]), across.share);
        };
        pixel = Mix(inRow(down.before), inRow(down.after), down.share);
    });
}

void Canvas::FixAlpha(int alpha, const RECT& area) {
    ForEachPixel(OrWholeCanvas(area), [alpha](Pixel& pixel, int, int) {
        // A pixel of alpha 0 counts as a whole colour here, so what GDI has drawn becomes visible.
        if (pixel.alpha != alpha) pixel = Pixel::FromColour(pixel.Colour(), alpha);
    });
}

void Canvas::FrameRect(const RECT& area, COLORREF colour, int alpha) {
    const Pixel paint = Pixel::FromColour(colour, alpha);
    Frame(area, 1, paint, paint);
}

void Canvas::FrameRect3D(const RECT& area, COLORREF topLeft, COLORREF bottomRight, int alpha) {
    // The cast cuts the fraction off: a scale of 1.5 still gives one pixel, 2 gives two.
    const int thickness = std::max(static_cast<int>(DisplayScale()), 1);
    Frame(area, thickness, Pixel::FromColour(topLeft, alpha), Pixel::FromColour(bottomRight, alpha));
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int alpha) {
    // Each step moves one pixel along the longer axis, so no pixel is painted twice. The end point
    // is left out, and equal ends draw nothing. From (0, 0) to (4, 2) the pixels are (0, 0), (1,
    // 1), (2, 1) and (3, 2).
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int step = 0; step < steps; ++step) {
        const int x = x1 + MulDiv(x2 - x1, step, steps);
        const int y = y1 + MulDiv(y2 - y1, step, steps);
        Fill({x, y, x + 1, y + 1}, Pixel::FromColour(colour, alpha));
    }
}

void Canvas::DrawText(const wchar_t* text, RECT& area, COLORREF colour, IVTFont* font, unsigned flags, int length,
                      int alpha) {
    std::wstring_view view = text ? text : L"";
    if (length >= 0) view = view.substr(0, length);
    const TextLayout layout(view, FontHandle(font), flags);

    RECT extent = layout.Place(area);
    // Cuts off lines below the area. When the area ends above the text's top, the extent becomes
    // empty rather than negative.
    extent.bottom = std::clamp(area.bottom, extent.top, extent.bottom);
    // The first and last letters may lean out of their cells.
    const RECT inked{std::max(extent.left - kOverhang, area.left), extent.top,
                     std::min(extent.right + kOverhang, area.right), extent.bottom};
    if (const Surface coverage = layout.Coverage(area, inked)) {
        const Pixel ink = Pixel::FromColour(colour == CLR_INVALID ? 0 : colour, alpha < 0 ? kOpaque : alpha);
        ForEachPixel(inked, [&](Pixel& pixel, int x, int y) {
            // One channel serves as the coverage of the whole pixel, so ClearType leaves no
            // coloured edges.
            pixel = ink.Weakened(coverage.At(x - inked.left, y - inked.top).green).Over(pixel);
        });
    }
    // The caller gets back where the text lies, without the overhang.
    area = extent;
}

void Canvas::DrawMarginEffect(const RECT& body, int offset, int spread) {
    // The former value is put back at the end, so a nested call does not clear the flag of an
    // outer one.
    const bool inEffect = std::exchange(m_inMarginEffect, true);
    RECT core = body;
    OffsetRect(&core, offset, offset);
    ForEachPixel(Drawable(), [&](Pixel& pixel, int x, int y) {
        if (PtInRect(&body, {x, y})) return;
        const double distance =
            std::hypot(DistanceOutside(x, core.left, core.right), DistanceOutside(y, core.top, core.bottom));
        // Falls to nothing at `spread` + 1 pixels, and the square softens the outer edge. With a
        // spread of 9, distance 5 gives strength 0.5 and alpha 70 * 0.25, rounded to 18.
        const double strength = std::max(1 - distance / (std::max(spread, 0) + 1), 0.0);
        pixel = Pixel::FromColour(0, std::lround(kShadowAlpha * strength * strength)).Over(pixel);
    });
    m_inMarginEffect = inEffect;
}

void Canvas::Fill(const RECT& area, Pixel paint) {
    ForEachPixel(area, [paint](Pixel& pixel, int, int) { pixel = paint.alpha == kOpaque ? paint : paint.Over(pixel); });
}

void Canvas::Frame(const RECT& area, int thickness, Pixel topLeft, Pixel bottomRight) {
    // The four sides never overlap, as a translucent frame would show it.
    const LONG right = std::max(area.right - thickness, area.left);
    const LONG bottom = std::max(area.bottom - thickness, area.top);
    // In an area thinner than the frame, `left` meets `right` and the left side is empty, so the
    // right side alone covers the width.
    const LONG left = std::min(area.left + thickness, right);
    const LONG top = std::min(area.top + thickness, bottom);
    Fill({area.left, area.top, right, top}, topLeft);
    Fill({area.left, top, left, bottom}, topLeft);
    Fill({right, area.top, area.right, bottom}, bottomRight);
    Fill({area.left, bottom, area.right, area.bottom}, bottomRight);
}
