#include "toolkit/core/VTWndDeleteProbe.h"

#include "toolkit/core/VTWnd.h"

VTWndDeleteProbe::VTWndDeleteProbe(VTWnd* window) : m_window(window) {
    if (m_window) m_window->AddDeleteProbe(this);
}

VTWndDeleteProbe::~VTWndDeleteProbe() {
    if (m_window && !m_deleted) m_window->RemoveDeleteProbe(this);
}

bool VTWndDeleteProbe::IsUsable() const {
    return m_window && !m_deleted && m_window->IsWindow();
}
