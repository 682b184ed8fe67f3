#include "toolkit/controls/VTButton.h"

#include <algorithm>
#include <climits>

#include "foundation/system/VTModuleLoader.h"
#include "toolkit/controls/ButtonFrame.h"
#include "toolkit/core/ButtonMetrics.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

/// The alpha at which a frame stands in for one that the image lacks.
constexpr int kDimmedAlpha = 100;
/// A point of the hit mask that is less opaque than this lets the mouse through.
constexpr int kHitMaskThreshold = 100;
constexpr int kAlphaShift = 24;

// Where the label lies inside the button, in design lengths.
constexpr int kPressedShift = 1;
constexpr int kLabelSideInset = 4;
constexpr int kLabelEdge = 1;

}  // namespace

VTButton::VTButton() {
    m_singleClickMode = true;
}

const wchar_t* VTButton::GetSkinSection() const {
    return m_skinSection.IsEmpty() ? kSkinFrameSection : m_skinSection.GetText();
}

const wchar_t* VTButton::GetSkinImage() const {
    return m_skinImage.IsEmpty() ? kSkinButton : m_skinImage.GetText();
}

IVTSkinElement* VTButton::GetSkinElement(bool customOnly) const {
    if (customOnly && m_skinSection.IsEmpty() && m_skinImage.IsEmpty()) return nullptr;
    IVTSkin* skin = CurrentSkin();
    return skin ? skin->GetElement(GetSkinSection(), GetSkinImage(), /*useDefault=*/true) : nullptr;
}

bool VTButton::OnDraw(CGDIBuffer& target, const RECT& area, const POINT&) {
    IVTCanvas* canvas = target.GetCanvas();
    int frame = static_cast<int>(m_visualState);
    IVTSkinElement* element = GetSkinElement(/*customOnly=*/false);
    if (canvas && element && element->IsValid()) {
        // A skin of someone else's may have a valid element without a picture of its own to dim.
        IVTCanvas* image = element->GetImage();
        const int alpha = image ? image->GetAlpha() : kOpaque;
        const ButtonFrame chosen = ChooseButtonFrame(m_visualState, element->GetFrameCount());
        frame = chosen.frame;
        if (chosen.dimmed && image) image->SetAlpha(kDimmedAlpha);
        if (m_stretch) {
            element->Render(canvas, area, frame);
        } else {
            SIZE size = element->GetSize();
            if (size.cx < 0) size.cx = Width(area);
            if (size.cy < 0) size.cy = Height(area);
            element->Render(canvas, CentredIn(area, size), frame);
        }
        if (image) image->SetAlpha(alpha);
    }

    RECT label = area;
    if (frame == static_cast<int>(VisualState::Pressed)) {
        label.left += Scaled(kPressedShift);
        label.top += Scaled(kPressedShift);
    }
    label = {label.left + Scaled(kLabelSideInset), label.top + Scaled(kLabelEdge),
             label.right - Scaled(kLabelEdge) - Scaled(kLabelSideInset),
             label.bottom - Scaled(kLabelEdge) - Scaled(kLabelEdge)};
    const VTString section = VTString(GetSkinSection()) + L"::" + GetSkinImage();
    DrawLabel(target, label, m_text, section.GetText(), /*centred=*/true);
    return true;
}

SIZE VTButton::GetIdealSize(const VTSizeRequest&) const {
    SIZE size = m_minimumSize ? Scaled(kMinButtonSize) : SIZE{};
    if (IVTSkinElement* element = GetSkinElement(/*customOnly=*/true); element && element->IsValid()) {
        size = Max(size, element->GetSize());
    }
    IVTFontFactory* fonts = GetFontFactory();
    if (fonts && (m_minimumSize || !m_text.IsEmpty())) {
        const SIZE text = fonts->MeasureText(m_text.GetText(), GetFontObject(), 0, INT_MAX);
        const SIZE padding = Scaled(kButtonTextPadding);
        size = Max(size, {text.cx + padding.cx, text.cy + padding.cy});
    }
    return size;
}

bool VTButton::HitTest(const POINT& point, InputKind kind) const {
    if (!VTButtonBase::HitTest(point, kind)) return false;
    IVTSkinElement* element = GetSkinElement(/*customOnly=*/false);
    if (!element || !element->IsValid() || element->GetFrameCount() <= kSkinHitMaskFrame) return true;
    return !IsMaskedOut(*element, point);
}

bool VTButton::IsMaskedOut(IVTSkinElement& element, const POINT& point) const {
    const VTOwned<IVTCanvas> mask = CreateCanvas();
    const RECT client = GetClientRect();
    if (!mask || !mask->Create(Width(client), Height(client), nullptr, 0)) return false;
    element.Render(mask.get(), client, kSkinHitMaskFrame);
    const int alpha = static_cast<int>(mask->GetPixel(point.x, point.y) >> kAlphaShift);
    return alpha < kHitMaskThreshold;
}
