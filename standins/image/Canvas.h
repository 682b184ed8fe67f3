#pragma once

#include <optional>

#include "foundation/contracts/IVTCanvas.h"
#include "standins/image/Surface.h"

/// The module's canvas. GDI supplies its memory, the shapes of letters and the way to and from the screen; all
/// blending is done here, because GDI knows nothing of alpha.
class Canvas final : public VTDeletable<IVTCanvas> {
public:
    bool Create(int width, int height, HDC compatible, int reserved) override;
    bool CreateEx(const RECT& screenArea, HDC compatible, CanvasBackdrop backdrop, int alpha, int reserved1,
                  bool reserved2, bool reserved3) override;
    bool Assign(IVTCanvas* source) override;
    void SetBufferFlag(int isBuffer) override { m_isBuffer = isBuffer != 0; }

    SIZE* GetSize(SIZE* out) override;
    RECT* GetRect(RECT* out) override;
    int GetWidth() override { return m_surface.Width(); }
    int GetHeight() override { return m_surface.Height(); }
    uint32_t GetPixel(int x, int y) override;
    bool HasDC() override { return static_cast<bool>(m_surface); }
    HDC GetDC() override;

    CanvasDrawMode GetDrawMode() override { return m_drawMode; }
    void SetDrawMode(CanvasDrawMode mode) override { m_drawMode = mode; }
    int GetAlpha() override { return m_alpha; }
    void SetAlpha(int alpha) override { m_alpha = std::clamp(alpha, 0, kOpaque); }
    void SetStretchMode(CanvasStretchMode mode) override { m_stretchMode = mode; }
    RECT* GetClipRect(RECT* out, int reserved1, int reserved2) override;
    void SetClipRect(const RECT& clip, bool reserved) override;
    POINT* GetOrigin(POINT* out) override;
    void SetOrigin(const POINT& origin) override { m_origin = origin; }

    bool BlitToDC(HDC dc, const RECT& destination, const RECT& source, bool painting) override;
    bool CopyTo(IVTCanvas* target, const RECT& targetArea, const POINT& sourceCorner) override;
    bool DrawOnto(IVTCanvas* target, const RECT& area, CanvasFit fit) override;

    bool FillRect(const RECT& area, COLORREF colour, int alpha, int reserved) override;
    void FillGradient(const RECT& area, const COLORREF* colours, int columns, int rows) override;
    void FixAlpha(int alpha, const RECT& area) override;
    void FrameRect(const RECT& area, COLORREF colour, int alpha) override;
    void FrameRect3D(const RECT& area, COLORREF topLeft, COLORREF bottomRight, int alpha) override;
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int alpha) override;
    void DrawText(const wchar_t* text, RECT& area, COLORREF colour, IVTFont* font, unsigned flags, int length,
                  int alpha) override;

    void EnableMargins(bool enable) override { m_hasMargins = enable; }
    const RECT* GetMargins() override { return m_hasMargins ? &kMargins : nullptr; }
    /// `kKeepMargins` keeps all drawing but the margin effect out of the margins, while they are enabled: an empty
    /// area then stands for the inside. Any other mode draws over them as over the rest.
    void SetMarginMode(int mode) override { m_marginMode = mode; }
    /// Draws into the margins whatever their mode.
    void DrawMarginEffect(const RECT& body, int offset, int spread) override;

    static constexpr int kKeepMargins = 0;
    static constexpr int kDrawOverMargins = 1;

private:
    /// Room for a shadow with an offset of 2 and a spread of 3.
    static constexpr RECT kMargins{1, 1, 5, 5};

    /// The part that can be drawn on, relative to the origin.
    RECT Drawable() const;
    bool KeepsMargins() const { return m_hasMargins && m_marginMode == kKeepMargins && !m_inMarginEffect; }
    RECT OrWholeCanvas(const RECT& area) const { return IsRectEmpty(&area) ? Drawable() : area; }

    /// Calls `change(pixel, x, y)` for each drawable pixel of `area`. All drawing goes through here.
    template <class Change>
    void ForEachPixel(const RECT& area, Change change) {
        const RECT drawable = Drawable();
        RECT part{};
        IntersectRect(&part, &area, &drawable);
        GdiFlush();
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) change(m_surface.At(x + m_origin.x, y + m_origin.y), x, y);
        }
    }

    void Fill(const RECT& area, Pixel paint);
    void Frame(const RECT& area, int thickness, Pixel topLeft, Pixel bottomRight);
    /// Draws `picture` from `corner` on into `area` of `target`, in this canvas's mode and alpha.
    void Transfer(const Surface& picture, POINT corner, Canvas& target, const RECT& area) const;

    Surface m_surface;
    POINT m_origin{};
    /// In plain pixels.
    std::optional<RECT> m_clip;
    CanvasDrawMode m_drawMode = CanvasDrawMode::Blend;
    CanvasStretchMode m_stretchMode = CanvasStretchMode::Nearest;
    int m_alpha = kOpaque;
    bool m_isBuffer = false;
    bool m_hasMargins = false;
    int m_marginMode = kDrawOverMargins;
    bool m_inMarginEffect = false;
};
