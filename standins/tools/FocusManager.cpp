#include "standins/tools/FocusManager.h"

namespace {

/// The handle of `window` or of its nearest ancestor that owns one.
HWND HostHandle(const VTWnd* window) {
    while (window && !window->HasHWND()) window = window->GetToolsAccess().GetParentObject();
    return window ? window->GetHWND() : nullptr;
}

/// The window directly below `ancestor` that is or holds `window`; null when `window` does not lie inside it.
VTWnd* ChildTowards(const VTWnd* ancestor, VTWnd* window) {
    while (window && !window->IsTopLevel()) {
        VTWnd* parent = window->GetToolsAccess().GetParentObject();
        if (parent == ancestor) return window;
        window = parent;
    }
    return nullptr;
}

void Notify(VTWnd* window, bool gained, const VTFocusTarget& other) {
    if (window) window->GetToolsAccess().NotifyFocus(gained, other);
}

}  // namespace

bool FocusManager::SetFocus(VTWnd* window) {
    const HWND handle = HostHandle(window);
    if (!handle) return false;

    VTWnd* control = window->HasHWND() ? nullptr : window;
    if (::GetFocus() == handle) {
        MoveWithin(handle, control);
    } else {
        Remember(handle, control);
        ::SetFocus(handle);
    }
    return ::GetFocus() == handle && RememberedControl(handle) == control;
}

bool FocusManager::HasFocus(VTWnd* window, bool orDescendant, bool includeControls) {
    const VTFocusTarget focus = TargetOf(::GetFocus(), includeControls);
    if (!window || !focus.handle) return false;
    if (!window->HasHWND()) return focus.window == window || (orDescendant && ChildTowards(window, focus.window));

    // Handles are compared, because `window` may be a wrapper.
    const HWND handle = window->GetHWND();
    if (orDescendant) return handle == focus.handle || IsChild(handle, focus.handle);
    return handle == focus.handle && (!focus.window || focus.window->HasHWND());
}

void FocusManager::GetFocus(VTFocusTarget* out, bool includeControls) {
    *out = TargetOf(::GetFocus(), includeControls);
}

VTWnd* FocusManager::GetFocusedControl(VTWnd* host, bool innermost) {
    VTWnd* control = RememberedControl(HostHandle(host));
    // One that has been disabled or hidden keeps its place in the Tab order, but gets no keys.
    if (!control || !control->IsSelfEnabled() || !control->IsSelfVisible()) return nullptr;
    VTWnd* child = ChildTowards(host, control);
    return child && innermost ? control : child;
}

void FocusManager::OnSetFocus(VTWnd* window, HWND previous) {
    Notify(TargetOf(HostHandle(window)).window, /*gained=*/true, TargetOf(previous));
}

void FocusManager::OnKillFocus(VTWnd* window, HWND next) {
    Notify(TargetOf(HostHandle(window)).window, /*gained=*/false, TargetOf(next));
}

VTFocusTarget FocusManager::TargetOf(HWND handle, bool includeControls) {
    VTWnd* control = includeControls ? RememberedControl(handle) : nullptr;
    return {control ? control : m_registry.Lookup(handle, /*mayWrap=*/false), handle};
}

VTWnd* FocusManager::RememberedControl(HWND handle) {
    const VTScopedLock lock(m_lock);
    const auto entry = m_controls.find(handle);
    VTWnd* control = entry == m_controls.end() ? nullptr : entry->second.Get();
    // It may have been destroyed or moved to another host since.
    return control && control->IsWindow() && HostHandle(control) == handle ? control : nullptr;
}

void FocusManager::Remember(HWND handle, VTWnd* control) {
    const VTScopedLock lock(m_lock);
    m_controls[handle].Watch(control);
    std::erase_if(m_controls, [](const auto& entry) { return !entry.second.Get(); });
}

void FocusManager::MoveWithin(HWND handle, VTWnd* control) {
    const WatchedWindow previous(TargetOf(handle).window);
    Remember(handle, control);
    const WatchedWindow next(TargetOf(handle).window);
    if (previous.Get() == next.Get()) return;

    Notify(previous.Get(), /*gained=*/false, {next.Get(), handle});
    // That handler may have deleted either window, or moved the focus on.
    if (TargetOf(::GetFocus()).window == next.Get()) {
        Notify(next.Get(), /*gained=*/true, previous.Get() ? VTFocusTarget{previous.Get(), handle} : VTFocusTarget{});
    }
}
