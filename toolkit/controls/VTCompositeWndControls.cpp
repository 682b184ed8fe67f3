#include <utility>

#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/core/VTCompositeWnd.h"

// The helpers with which a host makes its common controls. They live here, with the controls that they make.

VTTypedWndPtr<VTButton> VTCompositeWnd::CreateButton(const VTString& text) {
    auto button = MakeWindow<VTButton>();
    button->Create(this, text);
    return AddOwnedControl(std::move(button));
}

VTTypedWndPtr<VTStatic> VTCompositeWnd::CreateSeparator() {
    auto separator = MakeWindow<VTStatic>();
    separator->Create(this, {}, nullptr);
    separator->SetStaticStyle((separator->GetStaticStyle() & ~kStaticFrame) | kStaticSeparator);
    separator->SetTextFormat(separator->GetTextFormat() & ~kTextCentre);
    return AddOwnedControl(std::move(separator));
}
