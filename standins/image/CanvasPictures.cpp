/*
 * Draws one canvas onto another or onto a device context. Copies between canvases end in
 * `Transfer`, stretched ones after resampling; the source canvas supplies mode and alpha, the
 * target its origin, clip and margins.
 */
#include <cmath>

#include "standins/image/Canvas.h"
#include "standins/image/Filters.h"

namespace {

constexpr double kWidestProportion = 2.5;

/// The largest rectangle of the given width-to-height `proportion` in the middle of `area`.
RECT CentredWithin(const RECT& area, double proportion) {
    // One side fills the area and the other is cut to fit: proportion 2 in 300 by 100 gives 200 by
    // 100 at left 50. The area must not be empty, since the upper bounds may not fall below 1.
    const int width = std::clamp<int>(std::lround(Height(area) * proportion), 1, Width(area));
    const int height = std::clamp<int>(std::lround(Width(area) / proportion), 1, Height(area));
    const int left = area.left + (Width(area) - width) / 2;
    const int top = area.top + (Height(area) - height) / 2;
    return {left, top, left + width, top + height};
}

Pixel Combine(Pixel source, Pixel below, CanvasDrawMode mode, int alpha) {
    if (mode == CanvasDrawMode::Blend) return source.Weakened(alpha).Over(below);
    if (mode == CanvasDrawMode::Fade) source.alpha = kOpaque;
    // The two weights add up to `kOpaque`, so this fades from `below` to `source`. At full alpha
    // the source replaces the pixel, its alpha included.
    return alpha == kOpaque ? source : source.Weakened(alpha) + below.Weakened(kOpaque - alpha);
}

}  // namespace

bool Canvas::BlitToDC(HDC dc, const RECT& destination, const RECT& source, bool) {
    if (!m_surface) return false;
    // `GetDC` may have left an origin on the DC, which would shift `source`.
    SetViewportOrgEx(m_surface.DC(), 0, 0, nullptr);
    return StretchBlt(dc, destination.left, destination.top, Width(destination), Height(destination), m_surface.DC(),
                      source.left, source.top, Width(source), Height(source), SRCCOPY);
}

bool Canvas::CopyTo(IVTCanvas* target, const RECT& targetArea, const POINT& sourceCorner) {
    if (!m_surface || !target || !target->HasDC()) return false;
    Transfer(m_surface, sourceCorner, static_cast<Canvas&>(*target), targetArea);
    return true;
}

bool Canvas::DrawOnto(IVTCanvas* target, const RECT& area, CanvasFit fit) {
    if (!m_surface || !target || !target->HasDC() || IsRectEmpty(&area)) return false;

    RECT from = m_surface.Rect();
    RECT to = area;
    if (fit == CanvasFit::KeepProportions) {
        // Wider pictures lose their sides: 1000 by 200 is held to 2.5, so only the middle 500
        // columns are drawn.
        const double proportion = std::min(static_cast<double>(GetWidth()) / GetHeight(), kWidestProportion);
        from = CentredWithin(from, proportion);
        to = CentredWithin(to, proportion);
    }
    if (Width(from) == Width(to) && Height(from) == Height(to)) return CopyTo(target, to, {from.left, from.top});

    // `Resample` reads the surface before `ForEachPixel` gets to flush.
    GdiFlush();
    const Surface stretched = Resample(m_surface, from, {Width(to), Height(to)}, m_stretchMode);
    Transfer(stretched, {}, static_cast<Canvas&>(*target), to);
    return static_cast<bool>(stretched);
}

void Canvas::Transfer(const Surface& picture, POINT corner, Canvas& target, const RECT& area) const {
    const POINT shift{area.left - corner.x, area.top - corner.y};
    RECT covered = picture.Rect();
    OffsetRect(&covered, shift.x, shift.y);
    // Keeps reads inside the picture even when `area` is larger or `corner` lies outside it. With
    // corner (10, 0) and an area starting at (50, 40), the shift is (40, 40), so target column 50
    // reads picture column 10.
    IntersectRect(&covered, &covered, &area);
    target.ForEachPixel(covered, [&](Pixel& pixel, int x, int y) {
        pixel = Combine(picture.At(x - shift.x, y - shift.y), pixel, m_drawMode, m_alpha);
    });
}
