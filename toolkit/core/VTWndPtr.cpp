#include "toolkit/core/VTWndPtr.h"

#include "toolkit/core/Geometry.h"
#include "toolkit/core/VTCompositeWnd.h"
#include "toolkit/core/VTWnd.h"
#include "toolkit/core/WndServices.h"

namespace {

/// A registered object that may be pointed at; a wrapper never may.
VTWnd* LookupObject(HWND handle, bool mayWrap) {
    VTWnd* window = WindowRegistry().Lookup(handle, mayWrap);
    return window && window->GetState() != WndState::Wrapper ? window : nullptr;
}

}  // namespace

VTWndPtr& VTWndPtr::operator=(const VTWndPtr& other) {
    if (this == &other) return *this;
    Release();
    if (other.m_mode == Mode::Wrapper) {
        SetHWND(other.GetHWND(), /*mayWrap=*/false);
    } else if (other.m_mode == Mode::Object) {
        SetWnd(other.m_window);
    }
    return *this;
}

void VTWndPtr::SetWnd(VTWnd* window) {
    if (m_mode == Mode::Object && m_window == window && window) return;
    // Read before the release, which deletes `window` when it is this pointer's own wrapper.
    const bool isWrapper = window && window->GetState() == WndState::Wrapper;
    const HWND handle = isWrapper ? window->GetHWND() : nullptr;
    Release();
    if (!window) return;
    if (isWrapper) {
        Wrap(handle);
        return;
    }
    m_mode = Mode::Object;
    m_window = window;
    window->AddDeleteProbe(this);
}

void VTWndPtr::SetHWND(HWND handle, bool mayWrap) {
    if (handle == GetHWND()) return;
    if (VTWnd* window = handle ? LookupObject(handle, mayWrap) : nullptr) {
        SetWnd(window);
        return;
    }
    Release();
    if (handle) Wrap(handle);
}

HWND VTWndPtr::GetHWND() const {
    return m_window ? m_window->GetHWND() : nullptr;
}

bool VTWndPtr::Exists() const {
    return m_window && m_window->IsWindow();
}

bool VTWndPtr::operator==(const VTWndPtr& other) const {
    switch (m_mode) {
        case Mode::Wrapper: return other.GetHWND() == GetHWND();
        case Mode::Object: return other.m_window == m_window;
        case Mode::Empty: return other.m_mode == Mode::Empty;
    }
    return false;
}

bool VTWndPtr::IsAncestorOf(VTWndPtr start, VTWndPtr other, bool stopAtTopLevel) {
    if (!other) return false;
    for (VTWndPtr current = start; current.Exists(); current = current->GetParent()) {
        if (current == other) return true;
        if (stopAtTopLevel && current->IsTopLevel()) break;
    }
    return false;
}

bool VTWndPtr::IsInForegroundProcess(VTWndPtr window) {
    if (!window) return false;
    const VTWndPtr host = window->GetHwndHost(/*includeSelf=*/true);
    if (!host) return false;
    DWORD foregroundProcess = 0;
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &foregroundProcess);
    GetWindowThreadProcessId(host.GetHWND(), &windowProcess);
    return foregroundProcess != 0 && foregroundProcess == windowProcess;
}

void VTWndPtr::Wrap(HWND handle) {
    m_window = WrapForeignWindow(handle).release();
    m_mode = m_window ? Mode::Wrapper : Mode::Empty;
}

void VTWndPtr::Release() {
    if (m_mode == Mode::Object && m_window) {
        m_window->RemoveDeleteProbe(this);
    } else if (m_mode == Mode::Wrapper) {
        DeleteWindow(m_window);
    }
    m_window = nullptr;
    m_mode = Mode::Empty;
}

void DeleteWindow(VTWnd* window) {
    if (window) window->DeleteSelf(IVTDeletable::kFreeMemory);
}

VTWndPtr GetHwndWindow(VTWndPtr window) {
    return FindUpwards(window, [](VTWnd& candidate) { return candidate.HasHWND(); });
}

VTWndPtr VTWndPtr::FromPoint(const POINT& screenPoint) {
    VTWndPtr window(WindowFromPoint(screenPoint));
    const auto* host = WndCast<VTCompositeWnd>(window.Get());
    if (!host) return window;
    POINT client = screenPoint;
    host->ScreenToClient(client);
    if (VTWnd* control = host->ControlFromPoint(client, InputKind::Hover, /*useCapture=*/false, /*recursive=*/true)) {
        window = control;
    }
    return window;
}

bool VTWndPtr::IsPointVisible(VTWndPtr window, const POINT& screenPoint) {
    if (!window.Exists()) return false;
    const POINT point = screenPoint == kNoPoint ? GetCursorPoint() : screenPoint;

    if (const VTWndPtr under = FromPoint(point)) {
        if (!window->IsParentOf(under) && !under->IsWithinKindOf(kTooltipKind, /*ancestors=*/false)) return false;
    } else if (!Contains(window->GetWindowRect(), point)) {
        return false;
    }

    const VTWndPtr focused = GetFocusWindow(/*includeControls=*/false);
    if (!focused || !(focused->GetTopLevel() == window->GetTopLevel())) return false;
    if (!IsInForegroundProcess(window)) return false;
    // An open menu has the focus, and lies over whatever is not its own.
    return IsAncestorOf(focused, window, /*stopAtTopLevel=*/true) ||
           !focused->IsWithinKindOf(kMenuKind, /*ancestors=*/true);
}
