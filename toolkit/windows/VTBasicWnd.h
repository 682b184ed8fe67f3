#pragma once

#include "foundation/Win32.h"

#include <optional>

#include "toolkit/core/VTCallbackWnd.h"
#include "toolkit/windows/VTFontHolder.h"

// Our additions to the `SWP_...` flags of `VTBasicWnd::SetWindowPos`. Each stands for a place in the z-order and
// replaces `insertAfter`; of several, the last one here wins.
inline constexpr unsigned kSwpTop = 0x1000000;
inline constexpr unsigned kSwpTopmost = 0x2000000;
inline constexpr unsigned kSwpNotTopmost = 0x4000000;
inline constexpr unsigned kSwpBottom = 0x8000000;

/// Reaches a window's event target. The second base of the basic window, and of nothing else.
///
/// Its operation has its body here and is declared by no class of the window chain: under GCC such a declaration,
/// even an override, would take a slot of the window table as well (see `docs/architecture.md`).
class IVTCmdTargetEvents {
public:
    /// Calls `OnTimer` of the window's event target.
    virtual bool OnTargetTimer(TimerId id);

private:
    friend class VTBasicWnd;

    IVTCmdTargetEvents() = default;
    ~IVTCmdTargetEvents() = default;
};

/// Stands for one Win32 window, and answers the window interface with thin calls on it. It neither creates the window
/// nor destroys it when it is deleted.
class VTBasicWnd : public VTCallbackWnd, public IVTCmdTargetEvents {
public:
    VT_WINDOW_KIND(VTBasicWnd, VTCallbackWnd)
    VT_WINDOW_DELETE(VTBasicWnd)

    /// With a handle, alive or not, it is a wrapper for good.
    explicit VTBasicWnd(HWND handle = nullptr);

    // Added to the table

    /// Null detaches. Another handle starts as a new window would.
    virtual void AttachHWND(HWND handle);
    virtual void ReservedBasic() {}
    virtual void OnFirstShow() {}
    virtual void GetFont(VTFontHolder& font);
    /// The font must outlive its use by the window.
    virtual void SetFont(IVTFont* font, bool redraw);
    /// Moves the window in its parent's client coordinates, and cuts it to what its windowless ancestors let show.
    virtual bool SetWindowPosXY(VTWndPtr insertAfter, int x, int y, int width, int height, unsigned flags);

    // Events

    void OnSize(UINT type, int width, int height, bool relayout) override;
    LRESULT SendDirectMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Identity and life

    HWND GetHWND() const override { return m_handle; }
    bool IsWindow() const override { return ::IsWindow(m_handle); }
    bool HasHWND() const override { return true; }
    DWORD GetThreadId() const override { return GetWindowThreadProcessId(m_handle, nullptr); }
    DWORD GetProcessId() const override;
    /// Only asks: it posts WM_CLOSE.
    bool Close() override { return IsWindow() && PostMessage(WM_CLOSE, 0, 0); }
    bool Destroy() override { return !m_handle || DestroyWindow(m_handle); }
    VTString GetWindowClassName() const override;

    // Showing, enabling and text

    bool IsZoomed() const override { return ::IsZoomed(m_handle); }
    bool IsIconic() const override { return ::IsIconic(m_handle); }
    bool Enable(bool enable) override { return EnableWindow(m_handle, enable); }
    bool IsEnabled(bool ancestors) const override;
    /// Inside a hidden windowless control, every command hides.
    bool ShowWindow(int command) override;
    bool IsTopLevel() const override { return !m_isChild; }
    bool IsChild() const override { return m_isChild; }
    /// Of a list box, the selected item.
    VTString GetText() const override;
    void SetText(const VTString& text) override { SetWindowTextW(m_handle, text.GetText()); }

    // Styles and messages

    DWORD GetStyle() const override { return static_cast<DWORD>(GetWindowLongW(m_handle, GWL_STYLE)); }
    DWORD GetExStyle() const override { return static_cast<DWORD>(GetWindowLongW(m_handle, GWL_EXSTYLE)); }
    /// These two answer whether anything has changed.
    bool ModifyStyle(DWORD remove, DWORD add, unsigned swpFlags) override;
    bool ModifyExStyle(DWORD remove, DWORD add, unsigned swpFlags) override;
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Geometry and repainting

    bool IsLayoutInvalid() const override { return true; }
    /// Also takes the `kSwp...` flags.
    bool SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr insertAfter) override;
    RECT GetWindowRect() const override;
    RECT GetClientRect() const override;
    RECT GetRectInParent() const override;
    POINT GetOrigin() const override;
    /// In physical pixels.
    RECT GetFrameMargins() const override;
    /// The part of the window rectangle that lies inside all of its windowless ancestors.
    RECT GetVisibleRect() const;
    bool Invalidate(bool updateNow, const RECT* area, bool withChildren) override;
    void Update() override { UpdateWindow(m_handle); }

    // The window tree

    /// Of a pop-up, its owner.
    VTWndPtr GetParent() const override;
    void SetParent(VTWndPtr parent) override;
    void UpdateParent() override { SetParent(GetParent()); }
    bool IsParentOf(VTWndPtr window) const override;
    VTWndPtr GetLastActivePopup() const override { return VTWndPtr(::GetLastActivePopup(m_handle)); }

    // Capture, focus and timers

    bool HasCapture() const override;
    void SetCapture() override { ::SetCapture(m_handle); }
    /// Ends the capture, whichever window holds it.
    void ReleaseCapture() override { ::ReleaseCapture(); }
    /// `force` also takes the foreground from another application.
    void BringToForeground(bool force) override;
    bool SetTimer(TimerId id, UINT milliseconds) override;
    bool KillTimer(TimerId id) override;
    bool WantsKey(UINT key) const override;
    bool CanTakeFocus() const override;

private:
    void CacheStyle(DWORD style);
    bool ModifyStyleWord(int index, DWORD remove, DWORD add, unsigned swpFlags);
    bool IsInsideHiddenControl() const;
    /// `inHost` is where the window now lies in its host. False when the window has not survived.
    bool ClipToWindowlessAncestors(const RECT& inHost);

    HWND m_handle = nullptr;
    bool m_isChild = false;
    /// The window region that we have set.
    std::optional<RECT> m_region;
    SIZE m_lastSize{};
    bool m_hasBeenShown = false;
};

/// `GetWindowRect`, or all zeros for an empty pointer.
RECT GetWndRect(const VTWndPtr& window);
