#pragma once

#include "foundation/Win32.h"

#include <atomic>

#include "foundation/contracts/IVTCanvas.h"
#include "foundation/contracts/IVTFont.h"
#include "toolkit/core/VTCallbackWnd.h"
#include "toolkit/tooltips/VTTooltipWnd.h"
#include "toolkit/windows/VTFontHolder.h"

/// A window without a Win32 handle: a rectangle in its parent, which routes input to it, runs its timers, holds the
/// capture for it and paints it. Whatever needs a real window it asks of the parent, in the parent's coordinates.
///
/// It describes its tooltip, which it keeps up to date as the mouse moves over it. The tooltip window is made at the
/// first mouse-over that has something to show, and deleted when the mouse leaves.
class VTControlWnd : public VTCallbackWnd {
public:
    VT_WINDOW_KIND(VTControlWnd, VTCompositeWnd)
    VT_WINDOW_DELETE(VTControlWnd)

    VTControlWnd() = default;
    /// The tooltip goes first, while the control it points at is whole.
    ~VTControlWnd() { m_tooltip.window.reset(); }

    /// Waits this long before the tooltip shows.
    static constexpr int kDefaultTooltipDelayMs = 750;

    // Added to the table

    /// Starts over when it has been created before. Always true.
    virtual bool Create(VTWndPtr parent);
    /// Lets a control change the area that `Invalidate` passes on, in client coordinates.
    virtual void AdjustInvalidateRect(RECT* /*area*/) {}
    /// Releases what `font` owns, and lends it the control's font.
    virtual void GetFont(VTFontHolder& font);
    /// A font of the image module at `size` points, which the control owns.
    virtual void SetFontSpec(int size, int weight, uint8_t flags);
    /// An `owned` font is released when it is replaced or the control goes.
    virtual void SetFont(IVTFont* font, bool redraw, bool owned);
    /// Also drops the tooltip image.
    virtual void SetTooltipText(const VTString& text);
    /// A tooltip that is already there keeps its own delay.
    virtual void SetTooltipDelay(int milliseconds) { m_tooltip.delayMs = milliseconds; }
    /// Where the tooltip stands on the screen; null or `kNoPoint` puts it at the cursor.
    virtual void SetTooltipAnchor(const POINT* anchor) { m_tooltip.anchor = anchor ? *anchor : kNoPoint; }
    /// Shows the tooltip at once, when there is a tooltip window.
    virtual void ShowTooltip();
    /// Deletes the tooltip window.
    virtual void HideTooltip() { m_tooltip.window.reset(); }
    /// `point` is where the cursor is, in client coordinates.
    virtual VTString GetTooltipText(const POINT& point);
    /// An image of the image module, which stays the control's; null for none.
    virtual IVTCanvas* GetTooltipImage(const POINT& /*point*/) { return nullptr; }
    /// Whether the user's choice to see no tooltips holds for this control.
    virtual bool ObeysTooltipSetting() const { return true; }
    /// Keeps the tooltip up also where something covers the cursor.
    virtual bool GetTooltipFlag() const { return false; }
    /// Background, text, border and alpha, or null for the tooltip's own.
    virtual const int32_t* GetTooltipColours() const { return nullptr; }

    // Events

    bool OnDraw(CGDIBuffer& target, const RECT& area, const POINT& cursor) override;
    void OnMouseOver(const POINT& point) override;
    void OnMouseLeave() override { HideTooltip(); }

    // Identity and life

    bool IsWindow() const override { return m_state == WndState::Creating || m_state == WndState::Created; }
    DWORD GetThreadId() const override { return m_creatorThread; }
    DWORD GetProcessId() const override { return GetCurrentProcessId(); }
    /// Only a created control is destroyed; the answer is always true.
    bool Destroy() override;

    // Showing, enabling and styles

    bool Enable(bool enable) override;
    bool IsEnabled(bool ancestors) const override;
    /// Knows only showing and hiding; the Win32 windows inside the control follow, and the host repaints where it
    /// stands either way.
    bool ShowWindow(int command) override;
    bool SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr insertAfter) override;
    /// Kept for the asking: the style changes nothing.
    DWORD GetStyle() const override { return m_style; }
    bool ModifyStyle(DWORD remove, DWORD add, unsigned swpFlags) override;

    // Geometry and repainting

    RECT GetWindowRect() const override;
    RECT GetClientRect() const override { return MakeRect(SizeOf(m_rect)); }
    RECT GetRectInParent() const override { return m_rect; }
    /// Does nothing before the control has been created, while it is hidden or empty, or without a parent.
    bool Invalidate(bool updateNow, const RECT* area, bool withChildren) override;
    void Update() override;

    // The parent does the rest

    void SetParent(VTWndPtr parent) override;
    bool HasCapture() const override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool SetTimer(TimerId id, UINT milliseconds) override;
    bool KillTimer(TimerId id) override;
    bool CanTakeFocus() const override;
    bool AnimateRedraw(int milliseconds, RECT* area) override;
    void StopAnimation() override;

    /// Null until the mouse has been over the control with something to show, and after it has left.
    VTTooltipWnd* GetTooltipWindow() const { return m_tooltip.window.get(); }
    /// The font in which the control draws its text; null for the image module's default.
    IVTFont* GetFontObject() const { return m_font.Get(); }
    bool HasTabStop() const { return m_tabStop; }

protected:
    /// What the control knows of its tooltip.
    struct CTooltipInfo {
        VTString text;
        /// Borrowed from the image module.
        IVTCanvas* image = nullptr;
        int delayMs = kDefaultTooltipDelayMs;
        POINT anchor = kNoPoint;
        VTOwnedWnd<VTTooltipWnd> window;
    };

    /// The window styles with which a control starts.
    static constexpr DWORD kInitialStyle = WS_CHILD | WS_VISIBLE;

    bool m_tabStop = false;
    CTooltipInfo m_tooltip;

private:
    /// Shows or hides the Win32 windows among the controls of `host`, and those inside its controls.
    static void ShowChildWindows(const VTCompositeWnd& host, bool visible);
    /// `Invalidate`, also of a hidden control.
    bool InvalidateInParent(bool updateNow, const RECT* area);
    /// Hands the tooltip window what this control says of its tooltip now.
    void UpdateTooltipWindow(bool obeySetting, bool tooltipFlag, const int32_t* colours);

    VTFontHolder m_font;
    RECT m_rect{};
    std::atomic<bool> m_enabled = true;
    DWORD m_style = kInitialStyle;
    DWORD m_creatorThread = 0;
};
