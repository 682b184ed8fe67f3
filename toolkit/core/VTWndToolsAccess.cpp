#include "toolkit/core/VTWndToolsAccess.h"

#include "foundation/contracts/IVTWindowServices.h"
#include "toolkit/core/VTWnd.h"

VTWnd* VTWndToolsAccess::GetParentObject() const {
    const VTWndPtr parent = m_window->GetParent();
    return parent && parent->GetState() != WndState::Wrapper ? parent.Get() : nullptr;
}

void VTWndToolsAccess::NotifyFocus(bool gained, const VTFocusTarget& other) const {
    const VTWndPtr otherWindow = other.window ? VTWndPtr(other.window) : VTWndPtr(other.handle);
    if (gained) {
        m_window->OnSetFocus(otherWindow);
    } else {
        m_window->OnKillFocus(otherWindow);
    }
}
