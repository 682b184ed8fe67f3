#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/system/SystemFunctions.h"
#include "foundation/system/VTTimer.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/VTSystemWnd.h"
#include "toolkit/windows/WndMessages.h"

// The dispatch that turns each Win32 message into a call of its event handler.

namespace {

#ifndef WM_TABLET_FLICK
constexpr UINT WM_TABLET_FLICK = 0x2CB;
#endif

/// Touch coordinates come in hundredths of a pixel.
constexpr LONG kTouchUnitsPerPixel = 100;
/// A touch that follows the last one this soon continues its scroll.
constexpr std::chrono::milliseconds kTouchScrollPause{100};
/// The flick direction, in bits 5 to 7 of wParam.
constexpr int kFlickDirectionShift = 5;
constexpr WPARAM kFlickDirectionMask = 0x7;

constexpr UINT kDisabledClickFlashes = 3;
constexpr DWORD kDisabledClickFlashMs = 150;

POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

/// A client point from a message, in logical units.
POINT LogicalPointOf(LPARAM lParam) {
    POINT point = PointOf(lParam);
    DpiScaler().PointToLogical(point, DpiSpace::Client);
    return point;
}

VTWndPtr WindowOf(WPARAM handle) {
    return VTWndPtr(reinterpret_cast<HWND>(handle));
}

VTWndPtr WindowOf(LPARAM handle) {
    return VTWndPtr(reinterpret_cast<HWND>(handle));
}

bool IsButtonDown(int mouseMessage) {
    return mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN || mouseMessage == WM_MBUTTONDOWN;
}

/// Scrolls the windows under the touches. The reference height is shared by all windows of the process.
void HandleTouch(WPARAM wParam, LPARAM lParam) {
    const VTUser32Functions user32;
    if (!user32.GetTouchInputInfo || !user32.CloseTouchInputHandle) return;
    const auto touches = reinterpret_cast<HTOUCHINPUT>(lParam);
    std::vector<TOUCHINPUT> inputs(LOWORD(wParam));
    if (!user32.GetTouchInputInfo(touches, static_cast<UINT>(inputs.size()), inputs.data(), sizeof(TOUCHINPUT))) {
        return;
    }
    static LONG s_referenceY = -1;
    static VTTimer s_sinceReference;
    for (TOUCHINPUT& input : inputs) {
        POINT point{input.x / kTouchUnitsPerPixel, input.y / kTouchUnitsPerPixel};
        const VTWndPtr target = VTWndPtr::FromPoint(point);
        if (!target) continue;
        target->ScreenToClient(point);
        input.x = point.x;
        input.y = point.y;
        if (s_referenceY == -1 || std::chrono::nanoseconds(s_sinceReference.GetElapsed()) > kTouchScrollPause) {
            s_referenceY = point.y;
            s_sinceReference.Reset();
        }
        if (point.y != s_referenceY) target->OnTouchScroll(s_referenceY - point.y);
    }
    user32.CloseTouchInputHandle(touches);
}

}  // namespace

LRESULT VTSystemWnd::DefaultProc() {
    return CallWindowProcW(m_previousProc, GetHWND(), m_currentMessage.id, m_currentMessage.wParam,
                           m_currentMessage.lParam);
}

LRESULT VTSystemWnd::DefaultProcIfUsable(const VTWndDeleteProbe& probe) {
    return probe.IsUsable() ? DefaultProc() : 0;
}

LRESULT VTSystemWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const Message outer = std::exchange(m_currentMessage, Message{message, wParam, lParam});
    const VTWndDeleteProbe probe(this);
    const LRESULT result = HandleMessage(message, wParam, lParam);
    if (!probe.IsDeleted()) m_currentMessage = outer;
    return result;
}

LRESULT VTSystemWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (FireCallbackQuery(message, wParam, lParam, result)) return result;
    if (message == kMsgGetObject) return reinterpret_cast<LRESULT>(this);

    static constexpr MessageGroup kGroups[] = {&VTSystemWnd::DispatchLifeMessage, &VTSystemWnd::DispatchPlaceMessage,
                                               &VTSystemWnd::DispatchMouseMessage, &VTSystemWnd::DispatchKeyMessage,
                                               &VTSystemWnd::DispatchSystemMessage};
    for (const MessageGroup group : kGroups) {
        if (const std::optional<LRESULT> answer = (this->*group)(message, wParam, lParam)) return *answer;
    }
    return DefaultProc();
}

std::optional<LRESULT> VTSystemWnd::DispatchLifeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return HandleCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_DESTROY:
            // From here on Windows ends the window, whoever asked for it.
            m_ownsWindow = false;
            OnDestroy();
            return 0;
        case WM_NCDESTROY: OnNcDestroy(); return 0;
        case WM_CLOSE: OnClose(); return 0;
        case WM_ENABLE: OnEnable(wParam != 0); return 0;
        case WM_SHOWWINDOW: OnShowWindow(wParam != 0, static_cast<int>(lParam)); return 0;
        case WM_ACTIVATE: OnActivate(LOWORD(wParam), WindowOf(lParam), HIWORD(wParam) != 0); return 0;
        case WM_ACTIVATEAPP: OnActivateApp(wParam != 0, static_cast<DWORD>(lParam)); return 0;
        case WM_NCACTIVATE: return OnNcActivate(wParam != 0);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return HandleFocusChange(message, reinterpret_cast<HWND>(wParam));
        case WM_TIMER:
            if (IsAlive(/*ancestors=*/true)) OnTimer(static_cast<TimerId>(wParam));
            return 0;
        case WM_COMMAND: return HandleCommand(wParam);
        case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
        case WM_NOTIFY: {
            LRESULT result = 0;
            if (lParam) {
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                OnNotify(header->idFrom, header->code, header, &result);
            }
            return result;
        }
        case kMsgApp: return OnAppMessage(wParam, lParam);
        default: return std::nullopt;
    }
}

std::optional<LRESULT> VTSystemWnd::DispatchPlaceMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: HandlePaint(); return 0;
        case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        case WM_NCCALCSIZE: OnNcCalcSize(wParam != 0, lParam); return 0;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                   /*relayout=*/true);
            return 0;
        case WM_SIZING: OnSizing(static_cast<UINT>(wParam), reinterpret_cast<RECT*>(lParam)); return 0;
        case WM_MOVING: OnMoving(reinterpret_cast<RECT*>(lParam)); return 0;
        case WM_GETMINMAXINFO: return HandleGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
        case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
        case WM_DPICHANGED: return HandleDpiChanged(wParam, reinterpret_cast<const RECT*>(lParam));
        default: return std::nullopt;
    }
}

std::optional<LRESULT> VTSystemWnd::DispatchMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETCURSOR: return HandleSetCursor(reinterpret_cast<HWND>(wParam), lParam);
        case WM_NCHITTEST: return OnNcHitTest(LogicalPointOf(lParam));
        case WM_NCMOUSEMOVE: OnNcMouseMove(LogicalPointOf(lParam)); return 0;
        case WM_MOUSEMOVE: OnMouseMove(LogicalPointOf(lParam)); return 0;
        case WM_LBUTTONDOWN: OnLButtonDown(LogicalPointOf(lParam)); return 0;
        case WM_LBUTTONUP: OnLButtonUp(LogicalPointOf(lParam)); return 0;
        case WM_LBUTTONDBLCLK: OnLButtonDblClk(LogicalPointOf(lParam)); return 0;
        case WM_RBUTTONDOWN: OnRButtonDown(LogicalPointOf(lParam)); return 0;
        case WM_RBUTTONUP: OnRButtonUp(LogicalPointOf(lParam)); return 0;
        case WM_MBUTTONDOWN: OnMButtonDown(LogicalPointOf(lParam)); return 0;
        case WM_MBUTTONUP: OnMButtonUp(LogicalPointOf(lParam)); return 0;
        case WM_XBUTTONDOWN: OnXButtonDown(LogicalPointOf(lParam), HIWORD(wParam)); return 0;
        case WM_XBUTTONUP: OnXButtonUp(LogicalPointOf(lParam), HIWORD(wParam)); return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            POINT point = LogicalPointOf(lParam);
            ScreenToClient(point);
            const auto delta = static_cast<short>(HIWORD(wParam));
            message == WM_MOUSEWHEEL ? OnSystemMouseWheel(delta, point, LOWORD(wParam)) : OnMouseHWheel(delta, point);
            return 0;
        }
        case WM_CAPTURECHANGED: OnCaptureChanged(WindowOf(lParam)); return 0;
        case WM_CONTEXTMENU: {
            const VTWndDeleteProbe probe(this);
            return OnContextMenu(WindowOf(wParam), PointOf(lParam)) ? 0 : DefaultProcIfUsable(probe);
        }
        default: return std::nullopt;
    }
}

std::optional<LRESULT> VTSystemWnd::DispatchKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_GETDLGCODE: return OnGetDlgCode();
        case WM_IME_STARTCOMPOSITION: return HandleIme(&VTWndEvents::OnImeStartComposition, wParam, lParam);
        case WM_IME_ENDCOMPOSITION: return HandleIme(&VTWndEvents::OnImeEndComposition, wParam, lParam);
        case WM_IME_COMPOSITION: return HandleIme(&VTWndEvents::OnImeComposition, wParam, lParam);
        case WM_IME_SETCONTEXT: return HandleIme(&VTWndEvents::OnImeSetContext, wParam, lParam);
        case WM_IME_NOTIFY: return HandleIme(&VTWndEvents::OnImeNotify, wParam, lParam);
        case WM_IME_CHAR: return HandleIme(&VTWndEvents::OnImeChar, wParam, lParam);
        case WM_IME_REQUEST: return HandleIme(&VTWndEvents::OnImeRequest, wParam, lParam);
        case WM_HOTKEY: OnHotKey(static_cast<int>(wParam), lParam); return 0;
        case WM_APPCOMMAND: return HandleAppCommand(wParam, lParam);
        default: return std::nullopt;
    }
}

std::optional<LRESULT> VTSystemWnd::DispatchSystemMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Scrolling, touch and pens
        case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), WindowOf(lParam)); return 0;
        case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), WindowOf(lParam)); return 0;
        case WM_TOUCH: HandleTouch(wParam, lParam); return 0;
        case WM_GESTURE: return HandleGesture(lParam);
        case WM_TABLET_FLICK:
            OnFlick(PointOf(lParam), static_cast<int>((wParam >> kFlickDirectionShift) & kFlickDirectionMask));
            return 1;

        // Questions and news
        case WM_GETFONT: return OnGetFont();
        case WM_QUERYENDSESSION: return OnQueryEndSession();
        case WM_ENDSESSION: OnEndSession(wParam != 0); return 0;
        case WM_SYSCOLORCHANGE: OnSysColorChange(); return 0;
        case WM_DISPLAYCHANGE: OnDisplayChange(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_POWERBROADCAST: return OnPowerBroadcast(wParam);
        case WM_DEVICECHANGE: return OnDeviceChange(wParam, lParam);
        case WM_DRAWCLIPBOARD: OnDrawClipboard(); return 0;
        case WM_CHANGECBCHAIN: OnChangeCbChain(WindowOf(wParam), WindowOf(lParam)); return 0;
        default: return std::nullopt;
    }
}

LRESULT VTSystemWnd::HandleFocusChange(UINT message, HWND other) {
    const VTWndDeleteProbe probe(this);
    if (IVTFocusManager* manager = FocusManager()) {
        message == WM_SETFOCUS ? manager->OnSetFocus(this, other) : manager->OnKillFocus(this, other);
    }
    return DefaultProcIfUsable(probe);
}

LRESULT VTSystemWnd::HandleCreate(CREATESTRUCTW* creation) {
    constexpr LRESULT kFailCreation = -1;
    const VTWndDeleteProbe probe(this);
    if (!OnCreate(creation) || probe.IsDeleted()) return kFailCreation;
    const LRESULT result = DefaultProc();
    if (probe.IsUsable() && WantsTouch()) {
        const VTUser32Functions user32;
        if (user32.RegisterTouchWindow) user32.RegisterTouchWindow(GetHWND(), 0);
    }
    return result;
}

void VTSystemWnd::HandlePaint() {
    const HWND handle = GetHWND();
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(handle, &paint);
    if (dc && !(m_paintFlags & kPainting)) {
        m_paintFlags |= kPainting;
        const VTWndDeleteProbe probe(this);
        OnPaint(dc, paint.rcPaint);
        if (!probe.IsDeleted()) m_paintFlags &= ~kPainting;
    }
    EndPaint(handle, &paint);
}

LRESULT VTSystemWnd::HandleSetCursor(HWND underCursor, LPARAM lParam) {
    const int hitTest = static_cast<short>(LOWORD(lParam));
    const int mouseMessage = static_cast<short>(HIWORD(lParam));
    if (hitTest == HTERROR && IsButtonDown(mouseMessage)) {
        AlertDisabledClick();
        return 0;
    }
    const VTWndDeleteProbe probe(this);
    return OnSetCursor(VTWndPtr(underCursor), hitTest, mouseMessage) ? TRUE : DefaultProcIfUsable(probe);
}

void VTSystemWnd::AlertDisabledClick() {
    const VTWndPtr popup = GetLastActivePopup();
    if (!popup || !popup->IsSelfEnabled()) return;
    if (popup->HasFocus(/*orDescendant=*/true, /*includeControls=*/true)) {
        MessageBeep(MB_ICONEXCLAMATION);
        FLASHWINFO flash{sizeof flash, popup.GetHWND(), FLASHW_ALL, kDisabledClickFlashes, kDisabledClickFlashMs};
        FlashWindowEx(&flash);
    } else {
        popup->BringToForeground(/*force=*/false);
    }
}

LRESULT VTSystemWnd::HandleGetMinMaxInfo(MINMAXINFO* limits) {
    if (!limits) return 0;
    const SIZE minimum = GetMinSize();
    if (minimum.cx != kNoPreference) limits->ptMinTrackSize.x = minimum.cx;
    if (minimum.cy != kNoPreference) limits->ptMinTrackSize.y = minimum.cy;
    OnGetMinMaxInfo(limits);
    return 0;
}

LRESULT VTSystemWnd::HandleCommand(WPARAM wParam) {
    if (IsAttached()) return DefaultProc();
    if (!IsAlive(/*ancestors=*/true)) return 0;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == kPrivateCommandCode) {
        OnPrivateCommand(id);
    } else {
        OnCommand(id, code);
    }
    return 0;
}

LRESULT VTSystemWnd::HandleIme(ImeHandler handler, WPARAM wParam, LPARAM lParam) {
    const VTWndDeleteProbe probe(this);
    return (this->*handler)(wParam, lParam) ? TRUE : DefaultProcIfUsable(probe);
}

LRESULT VTSystemWnd::HandleGesture(LPARAM lParam) {
    const VTWndDeleteProbe probe(this);
    const VTUser32Functions user32;
    if (user32.GetGestureInfo) {
        GESTUREINFO gesture{};
        gesture.cbSize = sizeof gesture;
        if (user32.GetGestureInfo(reinterpret_cast<HGESTUREINFO>(lParam), &gesture)) OnGesture(&gesture);
    }
    return DefaultProcIfUsable(probe);
}

LRESULT VTSystemWnd::HandleDpiChanged(WPARAM wParam, const RECT* suggested) {
    const VTWndDeleteProbe probe(this);
    return OnDpiChanged(HIWORD(wParam), suggested ? *suggested : RECT{}) ? 0 : DefaultProcIfUsable(probe);
}

LRESULT VTSystemWnd::HandleAppCommand(WPARAM wParam, LPARAM lParam) {
    const VTWndDeleteProbe probe(this);
    const LRESULT handled = DefaultProc();
    if (handled || !probe.IsUsable()) return handled;
    return OnAppCommand(wParam, lParam);
}
