/*
 * Maps window handles to window objects, with one lock around every operation.
 */
#include "standins/tools/WindowRegistry.h"

int WindowRegistry::GetCount() {
    const VTScopedLock lock(m_lock);
    return static_cast<int>(m_windows.size());
}

void WindowRegistry::Register(HWND handle, VTWnd* window) {
    const VTScopedLock lock(m_lock);
    // A handle registered again reuses its entry, so the window is replaced and the count stays
    // the same. A null handle is ignored.
    if (handle) m_windows[handle].Watch(window);
}

void WindowRegistry::Unregister(HWND handle) {
    const VTScopedLock lock(m_lock);
    m_windows.erase(handle);
}

VTWnd* WindowRegistry::Lookup(HWND handle, bool) {
    const VTScopedLock lock(m_lock);
    const auto entry = m_windows.find(handle);
    return entry == m_windows.end() ? nullptr : entry->second.Get();
}
