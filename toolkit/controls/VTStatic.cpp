#include "toolkit/controls/VTStatic.h"

#include <algorithm>
#include <climits>

#include "foundation/contracts/IVTTools.h"
#include "foundation/system/Programs.h"
#include "foundation/system/ShowMessageBox.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/TranslateText.h"
#include "toolkit/controls/StaticText.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

/// In design lengths.
constexpr int kSeparatorHeight = 2;
constexpr int kFrameGrowth = 6;

/// The text is aligned right, for the clipping test.
constexpr unsigned kFormatRight = kTextRight;
/// Moves the tooltip of a clipped text just below its top edge.
constexpr int kClippedTooltipDrop = 1;
constexpr int kClippedTooltipDelayMs = 1;

constexpr wchar_t kOpenFailedText[] = L"Can't open link:\r\n\r\n";
constexpr wchar_t kOpenFailedCaption[] = L"Information";

/// Leaves a width that stands for "any" as it is.
int Grow(int length, int by) {
    if (length < 0 || length > INT_MAX - by) return length;
    return length + by;
}

}  // namespace

bool VTStatic::Create(VTWndPtr parent, const VTString& text, const RECT*) {
    IVTFontFactory* fonts = GetFontFactory();
    SetFont(fonts ? fonts->GetDefaultFont() : nullptr, /*redraw=*/false, /*owned=*/false);
    return VTButtonBase::Create(parent, text);
}

VTString VTStatic::GetDisplayedText() const {
    VTString text = GetText();
    if (!(m_staticStyle & kStaticTranslate) || text.IsEmpty()) return text;
    return TranslateText(text);
}

bool VTStatic::AcceptsInput(InputKind kind, bool ancestors) const {
    if (kind == InputKind::Click && m_kind == StaticKind::Plain) return false;
    return VTButtonBase::AcceptsInput(kind, ancestors);
}

SIZE VTStatic::GetIdealSize(const VTSizeRequest& request) const {
    const VTString text = GetDisplayedText();
    if ((m_staticStyle & kStaticSeparator) && text.IsEmpty()) return {kNoPreference, Scaled(kSeparatorHeight)};

    IVTFontFactory* fonts = GetFontFactory();
    if (!fonts) return kNoSize;
    const int room = request.width > 0 ? request.width : INT_MAX;
    SIZE size = kNoSize;
    constexpr int kSingleLine = 1;
    if (m_lineCount < 2) {
        const unsigned flags = kTextEllipsis | m_format | (m_lineCount == kSingleLine ? kTextSingleLine : 0);
        size = fonts->MeasureText(text.GetText(), GetFontObject(), flags, room);
    } else {
        const int lineHeight = fonts->MeasureText(L"", GetFontObject(), 0, INT_MAX).cy;
        const int64_t height = static_cast<int64_t>(m_lineCount) * lineHeight;
        size = {room, static_cast<int>(std::clamp<int64_t>(height, kNoPreference, INT_MAX))};
    }
    if (m_staticStyle & kStaticDropDown) size.cx = Grow(size.cx, kDropDownWidth);
    size.cx = std::max<int>(size.cx, m_minWidth);
    if (m_staticStyle & kStaticFrame) {
        size.cx = Grow(size.cx, Scaled(kFrameGrowth));
        size.cy = Grow(size.cy, Scaled(kFrameGrowth));
    }
    return size;
}

bool VTStatic::HitTest(const POINT& point, InputKind kind) const {
    if (!VTButtonBase::HitTest(point, kind)) return false;
    if (kind == InputKind::Any || (m_staticStyle & kStaticWholeArea)) return true;
    return Contains(m_textRect, point);
}

COLORREF VTStatic::GetCurrentColour() const {
    struct Choice {
        COLORREF own;
        int theme;
    };
    const Choice choice = m_visualState == VisualState::Over       ? Choice{m_hoverColour, kThemeStaticHoverText}
                          : m_visualState == VisualState::Disabled ? Choice{m_disabledColour, kThemeStaticDisabledText}
                                                                   : Choice{m_normalColour, kThemeStaticText};
    return choice.own == kThemeColour ? GetThemeColour(choice.theme) : choice.own;
}

bool VTStatic::OnDraw(CGDIBuffer& target, const RECT& area, const POINT&) {
    IVTCanvas* canvas = target.GetCanvas();
    if (!canvas) return true;
    const unsigned noUnderline = m_visualState == VisualState::Over ? kStaticNoUnderlineOver : kStaticNoUnderline;
    const bool underline = m_kind != StaticKind::Plain && !(m_staticStyle & noUnderline);
    const StaticTextLook look{.font = GetFontObject(),
                              .colour = GetCurrentColour(),
                              .flags = m_format | (underline ? kTextUnderline : 0),
                              .singleLine = m_lineCount == 1,
                              .frame = (m_staticStyle & kStaticFrame) != 0,
                              .separator = (m_staticStyle & kStaticSeparator) != 0,
                              .dropDown = (m_staticStyle & kStaticDropDown) != 0};
    const RECT textRect = DrawStaticText(*canvas, GetDisplayedText().GetText(), area, look);
    m_textRect = Offset(textRect, -TopLeft(area));
    return true;
}

VTString VTStatic::GetTooltipText(const POINT& point) {
    if (!(m_staticStyle & kStaticClippedTooltip)) return VTButtonBase::GetTooltipText(point);
    if (IsEmpty(m_textRect) || !Contains(m_textRect, point)) return {};
    if (!IsTextClipped(m_textRect, GetClientRect(), (m_format & kFormatRight) != 0)) return {};
    POINT anchor = TopLeft(m_textRect);
    ClientToScreen(anchor);
    anchor.y += kClippedTooltipDrop;
    SetTooltipAnchor(&anchor);
    SetTooltipDelay(kClippedTooltipDelayMs);
    return GetText();
}

void VTStatic::Activate() {
    switch (m_kind) {
        case StaticKind::Clickable: FireCallback(CallbackCode::Activated); break;
        case StaticKind::Link: OpenLink(); break;
        case StaticKind::Plain: break;
    }
}

void VTStatic::OpenLink() {
    // The shell may run messages while it starts the link, and the owner may delete the link then.
    const VTString url = m_url;
    const VTWndDeleteProbe probe(this);
    if (OpenURL(url)) {
        if (!probe.IsUsable()) return;
        m_staticStyle |= kStaticVisited;
        Repaint();
        return;
    }
    MessageBeep(MB_ICONHAND);
    const VTString text = TranslateText(kOpenFailedText) + url;
    ShowMessageBox(text.GetText(), TranslateText(kOpenFailedCaption).GetText());
}
