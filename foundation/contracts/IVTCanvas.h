#pragma once

#include "foundation/Win32.h"

#include <cstdint>

#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTFont.h"

inline constexpr int kOpaque = 255;

/// How a canvas's pixels are combined with those that it is drawn onto. Each mode is weakened by `SetAlpha`.
enum class CanvasDrawMode {
    /// Blends by each pixel's own alpha. The initial mode.
    Blend = 0,
    /// Replaces the pixels, alpha included.
    Copy = 1,
    /// Takes every pixel as opaque, so that only `SetAlpha` counts.
    Fade = 32,
};

enum class CanvasStretchMode { Nearest = 0, Smooth = 2 };

/// How `DrawOnto` fills an area of another size.
enum class CanvasFit {
    Stretch = 0,
    /// Centred and undistorted. A panorama loses its sides, down to 2.5 times its height.
    KeepProportions = 1,
};

/// What `CreateEx` does to its picture of the screen.
enum class CanvasBackdrop { Plain = 0, Frosted = 3 };

/// A 32-bit picture of the image module that can be drawn on. One thread uses it at a time.
///
/// Whatever is drawn on a canvas is moved by its origin and cut to its clip rectangle. Whatever is read from it (a
/// source rectangle, `GetPixel`) is addressed in plain pixels. Alphas run from 0 to `kOpaque`.
///
/// Compilers disagree on how a virtual returns a record, so those take an `out` and answer it; the plain overloads at
/// the end are the ones to call.
class IVTCanvas : public IVTDeletable {
public:
    /// Makes it a transparent picture without origin or clipping; modes and alpha stay. False for an empty size.
    virtual bool Create(int width, int height, HDC compatible = nullptr, int reserved = 0) = 0;
    virtual CanvasDrawMode GetDrawMode() = 0;
    virtual void SetDrawMode(CanvasDrawMode mode) = 0;
    /// Copies pixels unchanged. `painting` says that `dc` is the one of a WM_PAINT.
    virtual bool BlitToDC(HDC dc, const RECT& destination, const RECT& source, bool painting) = 0;
    /// Draws the part that starts at `sourceCorner` into `targetArea` without stretching, in this canvas's draw mode.
    virtual bool CopyTo(IVTCanvas* target, const RECT& targetArea, const POINT& sourceCorner) = 0;
    /// Draws the whole picture into `area`, in this canvas's draw mode and with its alpha.
    virtual bool DrawOnto(IVTCanvas* target, const RECT& area, CanvasFit fit = CanvasFit::Stretch) = 0;
    /// An empty `area` is the whole canvas.
    virtual bool FillRect(const RECT& area, COLORREF colour, int alpha, int reserved = 0) = 0;
    virtual void SetAlpha(int alpha) = 0;
    /// Replaces the clip rectangle, which stays on the same pixels when the origin moves. An empty one removes it.
    virtual void SetClipRect(const RECT& clip, bool reserved = true) = 0;
    /// Marks an off-screen buffer: `Create` then keeps the pixels while the size stays the same.
    virtual void SetBufferFlag(int isBuffer) = 0;
    virtual SIZE* GetSize(SIZE* out) = 0;
    virtual RECT* GetRect(RECT* out) = 0;
    /// False until it has been created.
    virtual bool HasDC() = 0;
    /// Stays the canvas's own. GDI clears the alpha of what it draws: see `FixAlpha`.
    virtual HDC GetDC() = 0;

    /// The part that can be drawn on, relative to the origin. Answers `out`, or null when there is no such part.
    virtual RECT* GetClipRect(RECT* out, int reserved1 = 1, int reserved2 = 1) = 0;
    virtual void SetOrigin(const POINT& origin) = 0;
    virtual POINT* GetOrigin(POINT* out) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual int GetAlpha() = 0;
    /// A COLORREF with the alpha in its top byte; 0 outside the picture.
    virtual uint32_t GetPixel(int x, int y) = 0;
    /// Gives every pixel of `area` (empty: the whole canvas) this alpha.
    virtual void FixAlpha(int alpha, const RECT& area) = 0;

    /// Draws inside `area`, then narrows `area` to the text's extent. A null font is the default one, a negative
    /// `length` means up to the terminator and a negative `alpha` opaque. `flags` are the `kText...` constants.
    virtual void DrawText(const wchar_t* text, RECT& area, COLORREF colour, IVTFont* font, unsigned flags,
                          int length = -1, int alpha = -1) = 0;
    /// The end point is left out.
    virtual void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int alpha) = 0;
    virtual void FrameRect(const RECT& area, COLORREF colour, int alpha) = 0;
    /// An etched frame, whose lines grow with the DPI scale.
    virtual void FrameRect3D(const RECT& area, COLORREF topLeft, COLORREF bottomRight, int alpha) = 0;
    /// Blends between a grid of `columns` by `rows` colours, given row by row and spread over `area`.
    virtual void FillGradient(const RECT& area, const COLORREF* colours, int columns, int rows) = 0;

    /// Makes it a picture of what the screen shows in `screenArea`.
    virtual bool CreateEx(const RECT& screenArea, HDC compatible, CanvasBackdrop backdrop, int alpha = kOpaque,
                          int reserved1 = 0, bool reserved2 = true, bool reserved3 = true) = 0;
    /// Makes it a copy of `source`, with its modes and alpha.
    virtual bool Assign(IVTCanvas* source) = 0;
    virtual void SetStretchMode(CanvasStretchMode mode) = 0;
    virtual void EnableMargins(bool enable) = 0;
    /// The room on each side that `DrawMarginEffect` needs; null unless margins are enabled. Stays the canvas's own.
    virtual const RECT* GetMargins() = 0;
    virtual void SetMarginMode(int reserved = 0) = 0;
    /// The shadow that `body` casts, `offset` pixels right and down and fading out over `spread` pixels.
    virtual void DrawMarginEffect(const RECT& body, int offset, int spread) = 0;

    SIZE GetSize() {
        SIZE size{};
        return *GetSize(&size);
    }
    /// {0, 0, width, height}
    RECT GetRect() {
        RECT rect{};
        return *GetRect(&rect);
    }
    POINT GetOrigin() {
        POINT origin{};
        return *GetOrigin(&origin);
    }

protected:
    ~IVTCanvas() = default;
};
