/*
 * Keeps the canvas's pixels in a surface that both GDI and direct pixel access work on, so queued
 * GDI calls are flushed before pixels are read. The clip is stored in surface pixels, while
 * callers give and get it relative to the origin; `Drawable` joins surface, clip and margins and
 * converts the result. `GetDC` hands the same limits to GDI that the pixel loops obey.
 */
#include "standins/image/Canvas.h"

#include "standins/image/Filters.h"

namespace {

constexpr int kFrostRadius = 3;
constexpr int kAlphaShift = 24;

// Pairs with `GetDC(nullptr)`: a DC obtained that way must be released, not deleted.
struct ScreenReleaser {
    void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};

}  // namespace

bool Canvas::Create(int width, int height, HDC, int) {
    // A buffer of unchanged size keeps its surface, and with it the old pixels; otherwise a new
    // surface is made. Origin and clip start afresh either way.
    if (!m_isBuffer || width != GetWidth() || height != GetHeight()) m_surface = Surface(width, height);
    m_origin = {};
    m_clip.reset();
    return HasDC();
}

bool Canvas::CreateEx(const RECT& screenArea, HDC compatible, CanvasBackdrop backdrop, int alpha, int, bool, bool) {
    if (!Create(Width(screenArea), Height(screenArea), compatible, 0)) return false;

    const std::unique_ptr<HDC__, ScreenReleaser> screen(::GetDC(nullptr));
    BitBlt(GetDC(), 0, 0, GetWidth(), GetHeight(), screen.get(), screenArea.left, screenArea.top, SRCCOPY);
    GdiFlush();
    // BitBlt brings no usable alpha, so each pixel is rebuilt with the requested one.
    for (Pixel& pixel : m_surface.Pixels()) pixel = Pixel::FromColour(RGB(pixel.red, pixel.green, pixel.blue), alpha);

    // The margins stay sharp, so that they cannot be told from the screen around them.
    if (backdrop == CanvasBackdrop::Frosted) {
        Blur(m_surface, {kMargins.left, kMargins.top, GetWidth() - kMargins.right, GetHeight() - kMargins.bottom},
             kFrostRadius);
    }
    return true;
}

bool Canvas::Assign(IVTCanvas* source) {
    if (!source) return false;
    // The cast requires that `source` is a `Canvas` of this module. The buffer flag is not taken
    // over.
    const Canvas& other = static_cast<Canvas&>(*source);
    m_surface = other.m_surface.Clone();
    m_origin = {};
    m_clip.reset();
    m_drawMode = other.m_drawMode;
    m_stretchMode = other.m_stretchMode;
    m_alpha = other.m_alpha;
    m_hasMargins = other.m_hasMargins;
    m_marginMode = other.m_marginMode;
    return HasDC();
}

SIZE* Canvas::GetSize(SIZE* out) {
    *out = {GetWidth(), GetHeight()};
    return out;
}

RECT* Canvas::GetRect(RECT* out) {
    *out = m_surface.Rect();
    return out;
}

uint32_t Canvas::GetPixel(int x, int y) {
    const RECT bounds = m_surface.Rect();
    // Coordinates are surface pixels, without the origin. Outside the surface the answer is 0, the
    // same as for a black pixel with alpha 0.
    if (!PtInRect(&bounds, {x, y})) return 0;
    GdiFlush();
    const Pixel pixel = m_surface.At(x, y);
    return pixel.Colour() | uint32_t{pixel.alpha} << kAlphaShift;
}

HDC Canvas::GetDC() {
    const HDC dc = m_surface.DC();
    if (!dc) return nullptr;

    // Applied anew each time, because callers save and restore the DC's state.
    const RECT drawable = Drawable();
    // The origin comes first because IntersectClipRect takes logical coordinates. The old region
    // must go too, as intersecting could only shrink it.
    SetViewportOrgEx(dc, m_origin.x, m_origin.y, nullptr);
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, drawable.left, drawable.top, drawable.right, drawable.bottom);
    return dc;
}

RECT* Canvas::GetClipRect(RECT* out, int, int) {
    *out = Drawable();
    return IsRectEmpty(out) ? nullptr : out;
}

void Canvas::SetClipRect(const RECT& clip, bool) {
    m_clip.reset();
    // Adding the origin now fixes the clip to the surface: with origin (10, 5), a clip from (0, 0)
    // to (20, 20) is kept as (10, 5) to (30, 25), and a later `SetOrigin` does not move it. An
    // empty rectangle removes the clip.
    if (!IsRectEmpty(&clip)) OffsetRect(&m_clip.emplace(clip), m_origin.x, m_origin.y);
}

POINT* Canvas::GetOrigin(POINT* out) {
    *out = m_origin;
    return out;
}

RECT Canvas::Drawable() const {
    RECT drawable = m_surface.Rect();
    if (m_clip) IntersectRect(&drawable, &drawable, &*m_clip);
    if (KeepsMargins()) {
        const RECT inside{kMargins.left, kMargins.top, m_surface.Width() - kMargins.right,
                          m_surface.Height() - kMargins.bottom};
        IntersectRect(&drawable, &drawable, &inside);
    }
    OffsetRect(&drawable, -m_origin.x, -m_origin.y);
    return drawable;
}
