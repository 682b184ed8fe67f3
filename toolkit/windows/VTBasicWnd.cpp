#include "toolkit/windows/VTBasicWnd.h"

#include <algorithm>

#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/WndMessages.h"

// Identity, showing, text, styles, messages, the window tree, capture, focus, timers and fonts.

namespace {

/// What `GetClassNameW` can give: the longest name of a window class.
constexpr int kClassNameLength = 256;
/// The room for a window text whose length Windows does not tell, with its terminating zero.
constexpr int kUnknownTextRoom = 256;
constexpr wchar_t kListBoxClass[] = L"ListBox";

/// At most `length` characters. `read` is given the buffer and its room, which holds the terminating zero too.
VTString ReadText(int length, const auto& read) {
    VTString text;
    wchar_t* buffer = text.GetBuffer(length, /*exact=*/true, /*keepContents=*/false);
    const int copied = read(buffer, length + 1);
    text.ReleaseBuffer(copied > 0 ? std::min(copied, length) : 0);
    return text;
}

}  // namespace

VTOwnedWnd<VTWnd> WrapForeignWindow(HWND handle) {
    return MakeWindow<VTBasicWnd>(handle);
}

bool IVTCmdTargetEvents::OnTargetTimer(TimerId id) {
    // Only a basic window derives from this class.
    return static_cast<VTBasicWnd*>(this)->GetEventTarget()->OnTimer(id);
}

RECT GetWndRect(const VTWndPtr& window) {
    return window ? window->GetWindowRect() : RECT{};
}

VTBasicWnd::VTBasicWnd(HWND handle) {
    m_visible = false;
    if (!handle) return;
    m_handle = handle;
    if (IsWindow()) CacheStyle(GetStyle());
    m_state = WndState::Wrapper;
}

void VTBasicWnd::AttachHWND(HWND handle) {
    if (handle != m_handle) {
        // What we learnt of the last window tells nothing of this one, which must be sized, cut and shown afresh.
        m_region.reset();
        m_lastSize = {};
        m_hasBeenShown = false;
    }
    m_handle = handle;
    m_visible = false;
    m_isChild = false;
    if (IsWindow()) CacheStyle(GetStyle());
}

void VTBasicWnd::CacheStyle(DWORD style) {
    m_visible = (style & WS_VISIBLE) != 0;
    m_isChild = (style & WS_CHILD) != 0;
}

// Identity and life

DWORD VTBasicWnd::GetProcessId() const {
    DWORD process = 0;
    return GetWindowThreadProcessId(m_handle, &process) ? process : 0;
}

VTString VTBasicWnd::GetWindowClassName() const {
    if (!IsWindow()) return {};
    return ReadText(kClassNameLength, [&](wchar_t* buffer, int room) { return GetClassNameW(m_handle, buffer, room); });
}

// Showing, enabling and text

bool VTBasicWnd::IsEnabled(bool ancestors) const {
    if (!IsWindowEnabled(m_handle)) return false;
    if (!ancestors) return true;
    for (VTWndPtr parent = GetParent(); parent; parent = parent->GetParent()) {
        if (!parent->IsSelfEnabled()) return false;
    }
    return true;
}

bool VTBasicWnd::IsInsideHiddenControl() const {
    for (VTWndPtr parent = GetParent(); parent && parent->IsKindOf(kControlKind); parent = parent->GetParent()) {
        if (!parent->IsSelfVisible()) return true;
    }
    return false;
}

bool VTBasicWnd::ShowWindow(int command) {
    bool show = command != SW_HIDE;
    if (show && IsInsideHiddenControl()) {
        command = SW_HIDE;
        show = false;
    }
    m_visible = show;
    const VTWndDeleteProbe probe(this);
    const bool shown = ::ShowWindow(m_handle, command) != 0;
    if (probe.IsDeleted() || !show || m_hasBeenShown) return shown;
    m_hasBeenShown = true;
    OnFirstShow();
    return shown;
}

VTString VTBasicWnd::GetText() const {
    const VTString className = GetWindowClassName();
    if (className.IsEmpty()) return {};
    if (className == kListBoxClass) {
        const LRESULT selected = ::SendMessageW(m_handle, LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) return {};
        const LRESULT length = ::SendMessageW(m_handle, LB_GETTEXTLEN, selected, 0);
        if (length == LB_ERR) return {};
        return ReadText(static_cast<int>(length), [&](wchar_t* buffer, int) {
            return static_cast<int>(::SendMessageW(m_handle, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(buffer)));
        });
    }
    const int length = GetWindowTextLengthW(m_handle);
    return ReadText(length > 0 ? length : kUnknownTextRoom - 1,
                    [&](wchar_t* buffer, int room) { return GetWindowTextW(m_handle, buffer, room); });
}

// Styles and messages

bool VTBasicWnd::ModifyStyle(DWORD remove, DWORD add, unsigned swpFlags) {
    return ModifyStyleWord(GWL_STYLE, remove, add, swpFlags);
}

bool VTBasicWnd::ModifyExStyle(DWORD remove, DWORD add, unsigned swpFlags) {
    return ModifyStyleWord(GWL_EXSTYLE, remove, add, swpFlags);
}

bool VTBasicWnd::ModifyStyleWord(int index, DWORD remove, DWORD add, unsigned swpFlags) {
    constexpr unsigned kApplyOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    const auto current = static_cast<DWORD>(GetWindowLongW(m_handle, index));
    const DWORD changed = (current & ~remove) | add;
    if (changed == current) return false;
    if (index == GWL_STYLE) CacheStyle(changed);
    SetWindowLongW(m_handle, index, static_cast<LONG>(changed));
    if (swpFlags) ::SetWindowPos(m_handle, nullptr, 0, 0, 0, 0, swpFlags | kApplyOnly);
    return true;
}

LRESULT VTBasicWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_handle, message, wParam, lParam);
}

bool VTBasicWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageW(m_handle, message, wParam, lParam) != 0;
}

LRESULT VTBasicWnd::SendDirectMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (FireCallbackQuery(message, wParam, lParam, result)) return result;
    return message == kMsgApp ? OnAppMessage(wParam, lParam) : 0;
}

// The window tree

VTWndPtr VTBasicWnd::GetParent() const {
    if (!m_parent) m_parent = VTWndPtr(::GetParent(m_handle));
    return m_parent;
}

void VTBasicWnd::SetParent(VTWndPtr parent) {
    const VTWndPtr host = GetHwndWindow(parent);
    if (parent == GetParent()) {
        // The Win32 parent may have changed under us: ask Windows again.
        m_parent = nullptr;
        if (parent == GetParent()) return;
    }
    VTCallbackWnd::SetParent(parent);
    ::SetParent(m_handle, host.GetHWND());
    m_isChild = static_cast<bool>(host);
}

bool VTBasicWnd::IsParentOf(VTWndPtr window) const {
    if (window.Exists()) return VTWndPtr::IsAncestorOf(window, Self(), /*stopAtTopLevel=*/false);
    return window && VTCallbackWnd::IsParentOf(window);
}

// Capture, focus and timers

bool VTBasicWnd::HasCapture() const {
    const HWND capture = ::GetCapture();
    return capture && VTWndPtr(capture).Get() == this;
}

void VTBasicWnd::BringToForeground(bool force) {
    constexpr unsigned kKeepPlace = SWP_NOMOVE | SWP_NOSIZE;
    const VTWndDeleteProbe probe(this);
    if (!IsSelfVisible()) return;
    LockSetForegroundWindow(LSFW_UNLOCK);
    if (force) {
        if (const HWND foreground = GetForegroundWindow()) {
            const DWORD thread = GetCurrentThreadId();
            const DWORD foregroundThread = GetWindowThreadProcessId(foreground, nullptr);
            AttachThreadInput(thread, foregroundThread, TRUE);
            SetForegroundWindow(m_handle);
            AttachThreadInput(thread, foregroundThread, FALSE);
        } else {
            SetForegroundWindow(m_handle);
        }
        if (probe.IsDeleted()) return;
        // Read before the window is made topmost for a moment, which sets the bit.
        const bool wasTopmost = (GetExStyle() & WS_EX_TOPMOST) != 0;
        const HWND handle = m_handle;
        ::SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
        SetForegroundWindow(handle);
        if (!wasTopmost) ::SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
        LockSetForegroundWindow(LSFW_LOCK);
    } else if (const VTWndPtr topLevel = GetTopLevel()) {
        SetForegroundWindow(topLevel.GetHWND());
    }
    if (probe.IsUsable() && !HasFocus(/*orDescendant=*/true, /*includeControls=*/false)) SetFocus();
}

bool VTBasicWnd::SetTimer(TimerId id, UINT milliseconds) {
    return ::SetTimer(m_handle, static_cast<UINT_PTR>(id), milliseconds, nullptr) != 0;
}

bool VTBasicWnd::KillTimer(TimerId id) {
    return ::KillTimer(m_handle, static_cast<UINT_PTR>(id)) != 0;
}

bool VTBasicWnd::WantsKey(UINT key) const {
    const bool isArrow = key >= VK_LEFT && key <= VK_DOWN;
    if (key != VK_TAB && !isArrow) return false;
    const LRESULT code = ::SendMessageW(m_handle, WM_GETDLGCODE, key, 0);
    return (code & (key == VK_TAB ? DLGC_WANTTAB : DLGC_WANTARROWS)) != 0;
}

bool VTBasicWnd::CanTakeFocus() const {
    return IsWindow() && IsSelfEnabled() && IsSelfVisible() && (GetStyle() & WS_TABSTOP) && !IsEmpty(GetWindowRect());
}

// Fonts

void VTBasicWnd::GetFont(VTFontHolder& font) {
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(m_handle, WM_GETFONT, 0, 0));
    IVTFontFactory* factory = GetFontFactory();
    font.Set(factory ? factory->FromHandle(handle) : nullptr, /*owned=*/true);
}

void VTBasicWnd::SetFont(IVTFont* font, bool redraw) {
    ::SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetHandle() : nullptr), redraw);
}
