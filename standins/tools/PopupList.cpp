#include "standins/tools/PopupList.h"

void PopupList::Add(HWND popup) {
    const VTScopedLock lock(m_lock);
    m_popups.push_back(popup);
}

int PopupList::GetCount() {
    const VTScopedLock lock(m_lock);
    return static_cast<int>(m_popups.size());
}

HWND PopupList::GetAt(int index) {
    const VTScopedLock lock(m_lock);
    return index >= 0 && index < GetCount() ? m_popups[index] : nullptr;
}

void PopupList::RemoveAt(int index) {
    const VTScopedLock lock(m_lock);
    if (index >= 0 && index < GetCount()) m_popups.erase(m_popups.begin() + index);
}
