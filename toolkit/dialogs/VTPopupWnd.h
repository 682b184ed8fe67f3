#pragma once

#include "foundation/Win32.h"

#include <utility>

#include "toolkit/windows/VTControlsWnd.h"

/// What the user can do to a pop-up's frame.
enum class ResizeMode {
    Fixed = 0,
    /// Also maximised when it opens partly outside the work area, unless the settings say otherwise.
    Free = 1,
    KeepWidth = 2,
    KeepHeight = 3,
    Frameless = 4,
};

/// The system cursor (`IDC_...`) that a pop-up which keeps one dimension shows over its frame, where dragging
/// could change only that one; null where the frame has no rule of its own.
const wchar_t* GetFrameCursor(ResizeMode mode, int hitTest);

/// A top-level window that places itself, remembers where it was, closes on Enter and Esc and has a result.
///
/// The object belongs to its creator and outlives its window. Until `Create` it needs no other module, and may be
/// built and destroyed on any thread.
class VTPopupWnd : public VTControlsWnd {
public:
    VT_WINDOW_DELETE(VTPopupWnd)

    static constexpr wchar_t kWindowClass[] = L"Vantrel Popup Class";

    // Results; `kMsgClosePopup` can give any other.
    static constexpr int kNoResult = -1;
    static constexpr int kResultOK = 1;

    // Added to the table

    /// Unless it is `topLevel`, it is owned by what `GetPopupOwner` makes of the hint. `size` is as in `PlaceAndShow`,
    /// which is left to the caller without `show`.
    virtual bool Create(VTWndPtr ownerHint, const SIZE& size, bool topLevel, bool show);
    /// Opens it where it was saved, or else centred over its owner. `size` is the whole window's, 0 by 0 for the
    /// ideal one, and receives the size that was chosen.
    virtual bool PlaceAndShow(SIZE& size);
    virtual bool HandlesDialogKeys() const { return true; }
    virtual ResizeMode GetResizeMode() const { return ResizeMode::Fixed; }
    virtual bool HasSysMenu() const { return true; }
    virtual bool HasThinBorder() const { return false; }
    virtual VTString GetTitle() const { return {}; }
    /// The name of the placement in `GetSettingsSection`. Without one it is neither saved nor restored.
    virtual VTString GetPlacementKey() const { return {}; }
    virtual VTString GetSettingsSection() const { return kPropertiesSection; }
    /// Counts only for a pop-up that can be resized.
    virtual bool RestoresSize() const { return true; }
    virtual bool RestoresNoActivate() const { return false; }
    virtual void OnOK() { CloseWithResult(kResultOK); }
    virtual void OnCancel() { Close(); }
    /// Counts only for a pop-up without an owner.
    virtual bool IsToolWindow() const { return true; }
    virtual DWORD GetExtraExStyle() const { return 0; }

    /// Turns Enter into `OnOK` and Esc into `OnCancel`, unless a menu is open or the focused window wants the key.
    bool PreTranslateMessage(MSG& message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnClose() override;
    /// Also takes the pop-up off the tools module's list when it is ended from outside.
    LRESULT OnDestroy() override;
    bool OnTimer(TimerId id) override;
    bool OnDraw(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) override;
    LRESULT OnGetMinMaxInfo(MINMAXINFO* limits) override;
    bool OnSetCursor(VTWndPtr underCursor, int hitTest, int mouseMessage) override;
    /// Makes the ideal size that of the frame and the margins alone.
    void Initialize() override;
    bool CanLayout() const override { return !m_creating; }
    bool SetWindowPosXY(VTWndPtr insertAfter, int x, int y, int width, int height, unsigned flags) override;

    int GetResult() const { return m_result; }

    void SavePlacement() const;
    /// Gives the focus back to the window that had it at `Create`.
    void RestoreOwnerAndFocus();
    /// When `rect` is tiny or off the monitors, gives the window `size` and shows it over its owner instead.
    bool KeepOnScreen(const SIZE& size, const RECT& rect);

    /// The last active pop-up of the hint's top-level window. Without a hint, that of this thread's focused, active
    /// or first visible window. The desktop when there is none, or it belongs to another thread.
    static VTWndPtr GetPopupOwner(VTWndPtr hint);
    /// A rectangle on the monitors. A negative dimension of `size` is the owner's; `thread` is the pop-up's.
    static RECT CentreOverOwner(const SIZE& size, DWORD thread, VTWndPtr owner);

protected:
    /// Stores the result, gives the focus back, saves the placement and destroys the window.
    void CloseWithResult(int result);

    int m_result = kNoResult;
    /// Makes WM_CLOSE drop the result, and restore and save once more.
    bool m_closingAgain = false;
    /// Makes `RestoreOwnerAndFocus` enable the owner.
    bool m_ownerDisabled = false;

private:
    /// Sets the placing flag for its length, and puts it back unless the pop-up has not survived.
    class PlacingScope {
    public:
        explicit PlacingScope(VTPopupWnd& popup)
            : m_popup(popup), m_probe(&popup), m_wasPlacing(std::exchange(popup.m_placing, true)) {}
        PlacingScope(const PlacingScope&) = delete;
        PlacingScope& operator=(const PlacingScope&) = delete;
        ~PlacingScope() {
            if (!m_probe.IsDeleted()) m_popup.m_placing = m_wasPlacing;
        }

    private:
        VTPopupWnd& m_popup;
        VTWndDeleteProbe m_probe;
        bool m_wasPlacing;
    };

    static constexpr wchar_t kPropertiesSection[] = L"Properties";
    static constexpr TimerId kForegroundTimer{5006};
    static constexpr TimerId kMaximiseTimer{5008};

    DWORD GetFrameStyle(bool topLevel, bool toolWindow) const;
    /// Gives the focus back and saves the placement. False when the pop-up has not survived that.
    bool PrepareToClose();
    bool OnDialogKey(const MSG& message);

    SIZE ChooseSize(const SIZE& requested) const;
    int Place(SIZE& size);
    int RestorePlacement(WINDOWPLACEMENT placement, SIZE& size);
    void MoveOverOwner(const SIZE& size, unsigned flags);
    void EnsureSize(const SIZE& size);
    bool SticksOutOfWorkArea() const;

    VTWndPtr m_previousFocus;
    /// From `Create` until the window has its place; layout waits for that.
    bool m_creating = false;
    /// While we make, move or restore the window ourselves, which the limits of the resize mode must not hinder: they
    /// are taken from the window's size, which it does not have yet while it is made.
    bool m_placing = false;
};
