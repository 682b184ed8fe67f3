#include "foundation/contracts/IVTWindowServices.h"
#include "toolkit/core/VTWnd.h"

VTWnd* VTWnd::GetParentObject() const {
    const VTWndPtr parent = GetParent();
    return parent && parent->GetState() != WndState::Wrapper ? parent.Get() : nullptr;
}

void VTWnd::NotifyFocus(bool gained, const VTFocusTarget& other) {
    const VTWndPtr otherWindow = other.window ? VTWndPtr(other.window) : VTWndPtr(other.handle);
    if (gained) {
        OnSetFocus(otherWindow);
    } else {
        OnKillFocus(otherWindow);
    }
}
