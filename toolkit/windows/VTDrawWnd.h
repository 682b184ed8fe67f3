#pragma once

#include "foundation/Win32.h"

#include <memory>

#include "foundation/contracts/IVTCanvas.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/windows/VAnimationHelper.h"
#include "toolkit/windows/VTSystemWnd.h"

struct VTPaintRequest;

/// A window that paints without flicker: `OnDraw` fills an off-screen buffer, which is then shown in one step.
///
/// The buffer is freed when nothing has been painted for a while, but never during a paint, whatever `OnDraw` does.
class VTDrawWnd : public VTSystemWnd {
public:
    VT_WINDOW_KIND(VTDrawWnd, VTSystemWnd)
    VT_WINDOW_DELETE(VTDrawWnd)

    // Added to the table

    /// The skin's dialog background, or else the theme's plain colour.
    virtual bool DrawBackground(CGDIBuffer& buffer, const RECT& area, const POINT& cursor);
    /// Answers whether an ancestor has painted; when none has, `fallback` calls `DrawBackground`.
    virtual bool DrawParentBackground(CGDIBuffer& buffer, const RECT& area, bool fallback);
    /// Draws the element over the parent's background, or only that when the skin lacks it.
    virtual bool DrawSkinElement(CGDIBuffer& buffer, const RECT& area, const wchar_t* section, const wchar_t* name,
                                 int frame);

    bool OnTimer(TimerId id) override;
    void OnPaint(HDC dc, const RECT& area) override;
    bool OnEraseBkgnd(HDC) override { return true; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// Frees the buffers and ends the fades.
    void Uninitialize() override;
    bool AnimateRedraw(int milliseconds, RECT* area) override;
    void StopAnimation() override { m_animator.reset(); }
    /// The window never owns its font.
    void GetFont(VTFontHolder& font) override { font.Set(m_font, /*owned=*/false); }
    void SetFont(IVTFont* font, bool redraw) override;

    /// Paints `area` (null or empty: the client area) into the buffer, and from there to `dc` unless that is null.
    /// False when there is nothing to paint on, or the window has not survived.
    bool PaintBuffered(HDC dc, const RECT* area);

    /// These two make their object on first use.
    CGDIBuffer& GetGDIBuffer();
    VAnimationHelper& GetAnimationHelper();
    /// Frees the buffer and the cached background. The next paint makes new ones.
    void ReleaseBuffers();

private:
    /// `PaintBuffered`, answering the buffer that was painted, or null.
    std::shared_ptr<CGDIBuffer> PaintIntoBuffer(HDC dc, const RECT* area);
    bool AnswerPaintRequest(const VTPaintRequest& request);

    IVTFont* m_font = nullptr;
    /// Shared with the paints that are running.
    std::shared_ptr<CGDIBuffer> m_buffer;
    std::unique_ptr<VAnimationHelper> m_animator;
    /// The skin's dialog background, at the size that was drawn last.
    VTOwned<IVTCanvas> m_cachedBackground;
};
