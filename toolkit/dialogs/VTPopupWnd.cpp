/*
 * Takes a pop-up from the making of its window to its end. `Create` notes the focus, picks an
 * owner and styles, makes the window and, when asked, has it placed and shown; Enter, Esc,
 * WM_CLOSE and the close message then lead back through `PrepareToClose` before the window is
 * destroyed. Focus changes, sends and placing can run handlers that delete the pop-up, so a
 * `VTWndDeleteProbe` is set up before such steps and asked before a member is touched again. Two
 * flags are shared with the placing code: `m_creating` holds layout back, and `m_placing` lifts
 * the limits of the resize mode.
 */
#include "toolkit/dialogs/VTPopupWnd.h"

#include "foundation/contracts/IVTFont.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/VTWindowSearch.h"
#include "toolkit/windows/WndMessages.h"

// Creation, the owner, the frame, closing, the keys, the timers, the cursor and drawing. Placing the window is in
// VTPopupWndPlacement.cpp.

namespace {

constexpr DWORD kBaseStyle = WS_CLIPCHILDREN | WS_CAPTION;
constexpr DWORD kResizableFrame = WS_THICKFRAME | WS_MAXIMIZEBOX;

/// The player's menus, which take Enter and Esc while they are open.
constexpr wchar_t kMenuWindowClass[] = L"Vantrel Menu Class";

// The search goes by window class over the top-level windows, so the menu need not belong to this
// pop-up.
bool IsMenuOpen() {
    return FindWindowW(kMenuWindowClass, nullptr) != nullptr;
}

/// The corners and edges that a pop-up which keeps one dimension cannot be dragged at.
bool IsCorner(int hitTest) {
    return hitTest == HTTOPLEFT || hitTest == HTTOPRIGHT || hitTest == HTBOTTOMLEFT || hitTest == HTBOTTOMRIGHT;
}

bool IsOnThisThread(const VTWndPtr& window) {
    return window && window->GetThreadId() == GetCurrentThreadId();
}

/// The active window of this thread, or empty.
VTWndPtr GetActiveWindowOfThread() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // `cbSize` must be set beforehand or the call fails. Threads with attached input share their
    // active window, so the one reported can belong to another thread; the next line turns that
    // into an empty result.
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info) || !info.hwndActive) return {};
    if (GetWindowThreadProcessId(info.hwndActive, nullptr) != GetCurrentThreadId()) return {};
    return VTWndPtr(info.hwndActive);
}

}  // namespace

const wchar_t* GetFrameCursor(ResizeMode mode, int hitTest) {
    switch (mode) {
        case ResizeMode::KeepHeight:
            if (IsCorner(hitTest)) return IDC_SIZEWE;
            // The left and right edges get null, since their usual cursor already shows the one
            // direction that is free.
            return hitTest == HTTOP || hitTest == HTBOTTOM ? IDC_ARROW : nullptr;
        case ResizeMode::KeepWidth:
            if (IsCorner(hitTest)) return IDC_SIZENS;
            return hitTest == HTLEFT || hitTest == HTRIGHT ? IDC_ARROW : nullptr;
        default: return nullptr;
    }
}

// Creation

bool VTPopupWnd::Create(VTWndPtr ownerHint, const SIZE& size, bool topLevel, bool show) {
    // The result of the last opening is not this one's.
    m_result = kNoResult;
    // From here `CanLayout` says no, so size messages during creation do not lay out controls at a
    // size that is not final.
    m_creating = true;
    // Has to be read before the window exists, because creating and showing it can move the focus.
    m_previousFocus = GetFocusWindow(/*includeControls=*/true);

    const VTWndPtr owner = topLevel ? VTWndPtr() : GetPopupOwner(ownerHint);
    const bool toolWindow = topLevel && IsToolWindow();
    const DWORD style = GetFrameStyle(topLevel, toolWindow);
    // A top-level tool window gets WS_EX_TOOLWINDOW in place of the subclass's extended style, not
    // in addition to it.
    const DWORD exStyle = toolWindow ? WS_EX_TOOLWINDOW : GetExtraExStyle();

    const VTWndDeleteProbe probe(this);
    bool created = false;
    {
        const PlacingScope placing(*this);
        created = VTSystemWnd::Create(exStyle, kWindowClass, GetTitle().GetText(), style, MakeRect(size), owner);
    }
    // The probe comes before the flag below: once the object is deleted, even clearing
    // `m_creating` would write to freed memory.
    if (probe.IsDeleted()) return false;
    if (created && show) {
        SIZE chosen = size;
        PlaceAndShow(chosen);
        if (probe.IsDeleted()) return false;
    }
    m_creating = false;
    // A window that its own placing has closed must not stay in the list.
    if (!created || !IsWindow()) return false;
    if (!(GetExtraExStyle() & WS_EX_NOACTIVATE)) {
        if (IVTTools* tools = GetTools(/*load=*/true)) tools->AddPopup(GetHWND());
    }
    return true;
}

DWORD VTPopupWnd::GetFrameStyle(bool topLevel, bool toolWindow) const {
    DWORD style = kBaseStyle;
    if (HasSysMenu()) style |= WS_SYSMENU;
    // Only Fixed is singled out, so Frameless also starts with the resizable frame, and
    // `Initialize` deals with that once the window exists. A top-level pop-up lacks WS_POPUP and
    // gets a minimise box only when it is not a tool window.
    if (GetResizeMode() != ResizeMode::Fixed) {
        style |= kResizableFrame;
    } else {
        style |= HasThinBorder() ? WS_BORDER : WS_DLGFRAME;
    }
    if (!topLevel) {
        style |= WS_POPUP;
    } else if (!toolWindow) {
        style |= WS_MINIMIZEBOX;
    }
    return style;
}

void VTPopupWnd::Initialize() {
    VTControlsWnd::Initialize();
    SetApplicationIcon();
    if (IVTFontFactory* fonts = GetFontFactory()) SetFont(fonts->GetDefaultFont(), /*redraw=*/false);

    const ResizeMode mode = GetResizeMode();
    if (!IsTopLevel() || mode == ResizeMode::Frameless) {
        ModifyStyle(WS_BORDER | WS_THICKFRAME, 0, 0);
    } else if (mode == ResizeMode::Fixed) {
        ModifyStyle(WS_THICKFRAME, WS_BORDER, 0);
    }
    SIZE frame{};
    // An empty client area goes in, so what comes back is the surroundings alone. The call is
    // virtual: for a `VTOkCancelPopupWnd` the button bar and the line are counted too.
    m_idealSize = GetWindowSizeForClient(frame, /*addMargins=*/true, /*scaled=*/false);
}

VTWndPtr VTPopupWnd::GetPopupOwner(VTWndPtr hint) {
    VTWndPtr candidate = hint;
    if (!candidate) {
        if (const VTWndPtr focused = GetFocusWindow(/*includeControls=*/false)) candidate = focused->GetTopLevel();
    }
    if (!candidate) candidate = GetActiveWindowOfThread();
    if (!candidate) candidate = VTWndPtr(VTFindWindow(kFindSameProcess | kFindSameThread | kFindVisible));
    // The thread is checked once, after the fallbacks. A hint from another thread therefore leads
    // straight to the desktop and does not try the focused or active window. Owning across threads
    // would tie the input queues of both together.
    if (!IsOnThisThread(candidate)) candidate = nullptr;
    if (!candidate) return VTWndPtr(GetDesktopWindow());

    while (candidate && (candidate->GetStyle() & WS_CHILD)) candidate = candidate->GetParent();
    if (!candidate) return VTWndPtr(GetDesktopWindow());
    // Windows gives back the window itself when it has no active pop-up, hence the comparison of
    // handles. A menu is passed over because it goes away soon, and Windows destroys owned windows
    // along with their owner.
    const VTWndPtr popup = candidate->GetLastActivePopup();
    if (popup && popup.GetHWND() != candidate.GetHWND() && !popup->IsWithinKindOf(kMenuKind, /*ancestors=*/false)) {
        return popup;
    }
    return candidate;
}

// Closing

void VTPopupWnd::CloseWithResult(int result) {
    // Stored first, as the steps below may delete the object. When they do, `PrepareToClose`
    // returns false and there is nothing left to destroy.
    m_result = result;
    if (PrepareToClose()) Destroy();
}

bool VTPopupWnd::PrepareToClose() {
    const VTWndDeleteProbe probe(this);
    // Runs while the window still exists: if the owner were still disabled when the pop-up
    // vanished, Windows would activate some other window. `SavePlacement` needs the live window as
    // well.
    RestoreOwnerAndFocus();
    if (probe.IsDeleted()) return false;
    SavePlacement();
    return !probe.IsDeleted();
}

LRESULT VTPopupWnd::OnClose() {
    if (!PrepareToClose()) return 0;
    // The first pass has normally emptied `m_previousFocus` and cleared `m_ownerDisabled`, so the
    // second mostly writes the placement again. Without this flag the result stays as it was,
    // `kNoResult` if nothing has set one since `Create`.
    if (m_closingAgain) {
        m_result = kNoResult;
        if (!PrepareToClose()) return 0;
    }
    Destroy();
    return 0;
}

void VTPopupWnd::RestoreOwnerAndFocus() {
    const VTWndDeleteProbe probe(this);
    if (m_ownerDisabled) {
        if (const VTWndPtr owner = GetParent()) {
            // Cleared before the call, since enabling sends messages whose handlers could come
            // back here. Without an owner the flag stays set.
            m_ownerDisabled = false;
            owner->Enable(true);
            if (probe.IsDeleted()) return;
        }
    }
    // Taken out first: the focus handlers may end this pop-up.
    const VTWndPtr previous = m_previousFocus;
    m_previousFocus = nullptr;
    if (previous) previous->SetFocus();
}

LRESULT VTPopupWnd::OnDestroy() {
    // A pop-up that its owner or anybody else ends without `Destroy` leaves the list here.
    RemoveFromPopupList(GetHWND());
    return VTControlsWnd::OnDestroy();
}

LRESULT VTPopupWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgClosePopup) {
        // `wParam` is the result itself: 5 makes `GetResult` return 5. No member is touched
        // afterwards, as closing may have deleted the object.
        CloseWithResult(static_cast<int>(wParam));
        return 1;
    }
    return VTControlsWnd::HandleMessage(message, wParam, lParam);
}

// Keys

bool VTPopupWnd::PreTranslateMessage(MSG& message) {
    // Returning false lets the message go on to the focused window. With Alt held, Enter arrives
    // as WM_SYSKEYDOWN and so does not count here.
    if (!HandlesDialogKeys() || message.message != WM_KEYDOWN) return false;
    return OnDialogKey(message);
}

bool VTPopupWnd::OnDialogKey(const MSG& message) {
    const auto key = static_cast<UINT>(message.wParam);
    if (key != VK_RETURN && key != VK_ESCAPE) return false;
    const VTWndPtr focused = GetFocusWindow(/*includeControls=*/true);
    if (focused.Exists() && focused->WantsKey(key)) return false;
    // A disabled pop-up, such as one waiting for a modal window of its own, must not be closed by
    // a key.
    if (!IsEnabled(/*ancestors=*/false)) return false;

    if (key == VK_RETURN) {
        const VTWndDeleteProbe probe(this);
        const LRESULT code = ::SendMessageW(message.hwnd, WM_GETDLGCODE, 0, 0);
        // The question may have ended this pop-up already.
        if (!probe.IsUsable()) return true;
        // A control that answers DLGC_WANTALLKEYS, as a multi-line edit does, keeps Enter for
        // itself. Esc is not put to this question and closes the pop-up unless a menu is open.
        if ((code & DLGC_WANTALLKEYS) || IsMenuOpen()) return false;
        OnOK();
        return true;
    }
    if (IsMenuOpen()) return false;
    OnCancel();
    return true;
}

// Timers, size limits and the cursor

bool VTPopupWnd::OnTimer(TimerId id) {
    if (id == kForegroundTimer) {
        // Windows timers repeat until killed, so both are stopped on their first tick. That comes
        // before the action, which may run handlers that end the pop-up.
        KillTimer(kForegroundTimer);
        BringToForeground(/*force=*/false);
        return true;
    }
    if (id == kMaximiseTimer) {
        KillTimer(kMaximiseTimer);
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return true;
    }
    return VTControlsWnd::OnTimer(id);
}

LRESULT VTPopupWnd::OnGetMinMaxInfo(MINMAXINFO* limits) {
    if (limits && !m_placing) {
        const RECT window = GetWindowRect();
        switch (GetResizeMode()) {
            // Equal limits pin the dimension: for a window 300 high both become 300, and a drag
            // can change only the width. While `m_placing` is set this is skipped, or a saved
            // height of 500 would be cut back to the present 300.
            case ResizeMode::KeepHeight: limits->ptMinTrackSize.y = limits->ptMaxTrackSize.y = Height(window); break;
            case ResizeMode::KeepWidth: limits->ptMinTrackSize.x = limits->ptMaxTrackSize.x = Width(window); break;
            default: break;
        }
    }
    return VTControlsWnd::OnGetMinMaxInfo(limits);
}

bool VTPopupWnd::OnSetCursor(VTWndPtr underCursor, int hitTest, int mouseMessage) {
    if (const wchar_t* cursor = GetFrameCursor(GetResizeMode(), hitTest)) {
        ShowSystemCursor(cursor);
        return true;
    }
    return VTControlsWnd::OnSetCursor(underCursor, hitTest, mouseMessage);
}

bool VTPopupWnd::SetWindowPosXY(VTWndPtr insertAfter, int x, int y, int width, int height, unsigned flags) {
    // Moves made by code pass through here and escape the size limits, while the user's dragging
    // does not. Scopes nest: each puts back the value it found, so a move made during `Create`
    // leaves the flag set for the outer scope.
    const PlacingScope placing(*this);
    return VTControlsWnd::SetWindowPosXY(insertAfter, x, y, width, height, flags);
}

// Drawing

bool VTPopupWnd::OnDraw(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) {
    const VTWndDeleteProbe probe(this);
    DrawBackground(buffer, area, cursor);
    // The background may be drawn by a subclass that ends the pop-up; the controls are then gone
    // as well, and the drawing counts as done.
    if (probe.IsDeleted()) return true;
    DrawControls(buffer, area, cursor);
    return true;
}
