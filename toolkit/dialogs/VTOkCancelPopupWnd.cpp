#include "toolkit/dialogs/VTOkCancelPopupWnd.h"

#include <algorithm>

#include "foundation/text/TranslateText.h"
#include "toolkit/controls/VTButton.h"
#include "toolkit/controls/VTStatic.h"
#include "toolkit/core/ButtonMetrics.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/dialogs/VTPopupBottomButtonsWnd.h"

namespace {

/// The height of the etched line above the bar, in design lengths.
constexpr int kSeparatorHeight = 2;

SIZE IdealSizeOf(const VTButton* button) {
    if (!button) return {};
    const SIZE ideal = button->GetIdealSize({});
    return {std::max(ideal.cx, LONG{0}), std::max(ideal.cy, LONG{0})};
}

}  // namespace

/// A standard button of the bar: when it exists, what it says and does, and where the pop-up keeps it.
struct VTOkCancelPopupWnd::BottomButton {
    int id;
    const wchar_t* caption;
    bool (VTOkCancelPopupWnd::*exists)() const;
    VTCallbackHandler (*handler)();
    VTTypedWndPtr<VTButton> VTOkCancelPopupWnd::*pointer;
};

// In the order in which they are made and captioned.
const VTOkCancelPopupWnd::BottomButton VTOkCancelPopupWnd::kBottomButtons[] = {
    {kIdOK, L"OK", &VTOkCancelPopupWnd::HasOK,
     &VTCallbackHandler::Calling<VTOkCancelPopupWnd, &VTOkCancelPopupWnd::OnOKButton>, &VTOkCancelPopupWnd::m_ok},
    {kIdCancel, L"Cancel", &VTOkCancelPopupWnd::HasCancel,
     &VTCallbackHandler::Calling<VTOkCancelPopupWnd, &VTOkCancelPopupWnd::OnCancelButton>,
     &VTOkCancelPopupWnd::m_cancel},
    {kIdApply, L"Apply", &VTOkCancelPopupWnd::HasApply,
     &VTCallbackHandler::Calling<VTOkCancelPopupWnd, &VTOkCancelPopupWnd::OnApplyButton>, &VTOkCancelPopupWnd::m_apply},
    {kIdHelp, L"Help", &VTOkCancelPopupWnd::HasHelp,
     &VTCallbackHandler::Calling<VTOkCancelPopupWnd, &VTOkCancelPopupWnd::OnHelpButton>, &VTOkCancelPopupWnd::m_help},
    {kIdLeft, L"Left", &VTOkCancelPopupWnd::HasLeft,
     &VTCallbackHandler::Calling<VTOkCancelPopupWnd, &VTOkCancelPopupWnd::OnLeftButton>, &VTOkCancelPopupWnd::m_left},
};

// Making the bar

void VTOkCancelPopupWnd::Initialize() {
    VTPopupWnd::Initialize();
    for (const BottomButton& button : kBottomButtons) {
        if (!(this->*button.exists)()) continue;
        VTTypedWndPtr<VTButton>& made = this->*button.pointer;
        made = CreateButton({});
        if (made) AddCallback(*made, this, CallbackCode::Activated, button.handler());
    }
    if (HasSeparator()) m_separator = CreateSeparator();
    SetCaptions();
    if (HasOK() && m_ok) m_ok->SetFocus();
}

void VTOkCancelPopupWnd::SetCaptions() {
    for (const BottomButton& button : kBottomButtons) {
        const VTTypedWndPtr<VTButton>& made = this->*button.pointer;
        if (!made) continue;
        VTString caption = TranslateText(button.id == kIdOK && m_doneMode ? L"Done" : button.caption);
        if (const auto* own = m_captions.FindNode(button.id)) caption = own->value;
        made->SetText(caption);
    }
}

VTButton* VTOkCancelPopupWnd::GetButton(int id) const {
    for (const BottomButton& button : kBottomButtons) {
        if (button.id == id) return (this->*button.pointer).Get();
    }
    return nullptr;
}

// Layout

void VTOkCancelPopupWnd::OnLayout(CLayoutHelper& layout) {
    ArrangeAttachedLabels();
    const int gap = Scaled(kLayoutGap);
    RECT& remaining = layout.remaining;
    remaining = Inflate(remaining, -gap, -gap);

    SIZE common{};
    for (const VTButton* button : {m_ok.Get(), m_cancel.Get(), m_help.Get()}) common = Max(common, IdealSizeOf(button));

    CLayoutHelper bar;
    bar.outer = layout.outer;
    bar.spacing = layout.spacing;
    bar.remaining = {remaining.left, remaining.bottom - common.cy, remaining.right, remaining.bottom};
    remaining.bottom -= common.cy + gap;

    const VTWndDeleteProbe probe(this);
    if (m_customBar) {
        PrepareBottomBarWindow();
        if (!probe.IsUsable()) return;
        LayoutCentre(m_customBar, bar);
        for (const VTTypedWndPtr<VTButton>* button : {&m_ok, &m_cancel, &m_help, &m_apply, &m_left}) {
            if (!probe.IsUsable()) return;
            if (*button) (*button)->Hide();
        }
    } else {
        LayoutBottomButtons(bar, common);
    }
    if (!probe.IsUsable() || !HasSeparator()) return;

    int height = Scaled(kSeparatorHeight);
    if (height < 0) height = Height(remaining);
    const RECT line{remaining.left, remaining.bottom - height, remaining.right, remaining.bottom};
    if (m_separator) m_separator->SetWindowPos(line, 0, {});
    remaining.bottom -= height + gap;
}

void VTOkCancelPopupWnd::LayoutBottomButtons(CLayoutHelper& bar, const SIZE& common) {
    const VTWndDeleteProbe probe(this);
    if (HasHelp()) PlaceAtRight(m_help, bar, common.cx);
    if (probe.IsUsable() && HasCancel()) PlaceAtRight(m_cancel, bar, common.cx);
    if (probe.IsUsable() && HasLeft()) LayoutLeft(m_left, bar, kDefaultSpacing, VerticalMode::Fill);
    if (probe.IsUsable() && HasOK()) PlaceAtRight(m_ok, bar, std::max<int>(GetPreferredWidth(m_ok), common.cx));
    if (probe.IsUsable() && HasApply()) {
        PlaceAtRight(m_apply, bar, std::max<int>(GetPreferredWidth(m_apply), common.cx));
    }
    if (probe.IsUsable()) LayoutExtraButtons(bar, common);
}

void VTOkCancelPopupWnd::PlaceAtRight(const VTTypedWndPtr<VTButton>& button, CLayoutHelper& bar, int width) {
    RECT& room = bar.remaining;
    if (width < 0) width = Width(room);
    const RECT rect{room.right - width, room.top, room.right, room.bottom};
    room.right = rect.left - Scaled(kLayoutGap);
    if (button) PlaceControl(button, rect, /*withLabels=*/true);
}

SIZE VTOkCancelPopupWnd::GetWindowSizeForClient(SIZE& size, bool addMargins, bool scaled) {
    SIZE window = VTPopupWnd::GetWindowSizeForClient(size, addMargins, scaled);
    const int gap = Scaled(kLayoutGap);
    window.cy += gap;
    if (HasSeparator()) window.cy += Scaled(kSeparatorHeight) + 2 * gap;
    window.cy += GetDefaultButtonHeight();
    size = window;
    return window;
}

// Closing

LRESULT VTOkCancelPopupWnd::OnClose() {
    if (m_doneMode) {
        OnOK();
    } else {
        OnCancel();
    }
    return 0;
}

LRESULT VTOkCancelPopupWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    constexpr LRESULT kHandled = 1;
    switch (message) {
        case kMsgOK: OnOK(); return kHandled;
        case kMsgCancel: OnCancel(); return kHandled;
        default: return VTPopupWnd::HandleMessage(message, wParam, lParam);
    }
}

// The fixed-size pop-up

int VTFixedSizeOkCancelPopupWnd::GetFixedWidth() const {
    return Scaled(kDefaultFixedWidth);
}

void VTFixedSizeOkCancelPopupWnd::Initialize() {
    VTOkCancelPopupWnd::Initialize();
    // Its end, when it goes out of scope, adds what the controls have used to the ideal height.
    VTControlsWndFixedSizeLayout layout;
    InitFixedSizeLayout(layout, GetFixedWidth());
    CreateControls(layout);
}
