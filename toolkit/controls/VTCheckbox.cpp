#include "toolkit/controls/VTCheckbox.h"

#include <algorithm>
#include <climits>

#include "foundation/contracts/IVTSkin.h"
#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

constexpr wchar_t kLabelSection[] = L"Frame::Checkbox";

// In design lengths.
constexpr SIZE kDefaultBoxSize{16, 16};
constexpr int kLabelGap = 4;
constexpr int kBoxTopInTallLabel = 2;
constexpr int kVerticalPadding = 4;

/// The alpha of the tick over the empty box, while the value is undecided.
constexpr int kIndeterminateAlpha = 128;

}  // namespace

void VTCheckbox::SetCheck(int value) {
    if (value == m_value) return;
    m_value = value;
    Report();
}

void VTCheckbox::Activate() {
    m_value = m_value == kChecked ? kUnchecked : kChecked;
    Report();
}

void VTCheckbox::Report() {
    const VTWndDeleteProbe probe(this);
    FireCallback(CallbackCode::Activated);
    if (probe.IsUsable()) Repaint();
}

bool VTCheckbox::HitTest(const POINT& point, InputKind kind) const {
    return VTButtonBase::HitTest(point, kind) && Contains(m_hitRect, point);
}

bool VTCheckbox::OnDraw(CGDIBuffer& target, const RECT& area, const POINT&) {
    IVTCanvas* canvas = target.GetCanvas();
    IVTSkinElement* element = FindSkinElement(kSkinFrameSection, kSkinCheckBox, /*useDefault=*/true);
    if (!canvas || !element) return true;

    const int box = element->GetSize().cx;
    RECT label{area.left + box + Scaled(kLabelGap), area.top, area.right, area.bottom};
    // Drawing narrows the label to its text, so that a label of one line has the box beside it in the middle, and
    // a longer one has it beside its first line.
    DrawLabel(target, label, m_text, kLabelSection, /*centred=*/false);

    IVTFontFactory* fonts = GetFontFactory();
    const int lineHeight = fonts ? fonts->MeasureText(L"", GetFontObject(), 0, INT_MAX).cy : 0;
    const int boxTop =
        Height(label) <= lineHeight ? area.top + (Height(area) - box) / 2 : area.top + Scaled(kBoxTopInTallLabel);
    const RECT boxRect{area.left, boxTop, area.left + box, boxTop + box};

    const int firstFrame = kSkinCheckBoxFramesPerState * static_cast<int>(m_visualState);
    if (m_value == kIndeterminate) {
        IVTCanvas* image = element->GetImage();
        element->Render(canvas, boxRect, firstFrame);
        if (image) image->SetAlpha(kIndeterminateAlpha);
        element->Render(canvas, boxRect, firstFrame + 1);
        if (image) image->SetAlpha(kOpaque);
    } else {
        element->Render(canvas, boxRect, firstFrame + (m_value == kChecked ? 1 : 0));
    }

    m_hitRect = Offset(RECT{area.left, area.top, std::max(label.right, boxRect.right), area.bottom}, -TopLeft(area));
    return true;
}

SIZE VTCheckbox::GetIdealSize(const VTSizeRequest& request) const {
    IVTSkin* skin = CurrentSkin();
    IVTSkinElement* element = skin ? skin->GetElement(kSkinFrameSection, kSkinCheckBox, /*useDefault=*/true) : nullptr;
    const SIZE box = element ? element->GetSize() : Scaled(kDefaultBoxSize);
    const int indent = box.cx + Scaled(kLabelGap);
    const int room = (request.width > 0 ? request.width : INT_MAX) - indent;
    IVTFontFactory* fonts = GetFontFactory();
    const SIZE text = fonts ? fonts->MeasureText(m_text.GetText(), GetFontObject(), 0, room) : SIZE{};
    return {text.cx + indent, std::max(text.cy, box.cy) + Scaled(kVerticalPadding)};
}
