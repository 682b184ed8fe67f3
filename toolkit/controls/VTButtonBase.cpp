#include "toolkit/controls/VTButtonBase.h"

#include "foundation/contracts/IVTSkin.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/system/VTProcessInfo.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

namespace {

// How long a change of look fades.
constexpr int kFadeToStateMs = 150;
constexpr int kFadeToNormalMs = 250;

/// The player keeps the Space key while it has stored a command number below this.
constexpr uint64_t kFirstFreeSpaceKeyValue = 10000;

constexpr unsigned kCentredLabel = kTextEllipsis | kTextSingleLine | kTextVerticalCentre | kTextCentre;
constexpr unsigned kLeftLabel = kTextEllipsis | kTextVerticalCentre;

constexpr wchar_t kDefaultLabelSection[] = L"Frame::Button";

}  // namespace

VTString GetLabelText(const VTString& text) {
    VTString shown = text;
    shown.Replace(L"&&", L"&", /*caseSensitive=*/true);
    return shown;
}

bool VTButtonBase::Create(VTWndPtr parent, const VTString& text) {
    m_tabStop = true;
    m_text = text;
    IVTFontFactory* fonts = GetFontFactory();
    SetFont(fonts ? fonts->GetDefaultFont() : nullptr, /*redraw=*/false, /*owned=*/false);
    return VTControlWnd::Create(parent);
}

void VTButtonBase::SetText(const VTString& text) {
    if (text == m_text) return;
    m_text = text;
    InvalidateLayout();
    Repaint();
}

// Activation

void VTButtonBase::Activate() {
    if (!m_hoverItemMode) {
        FireCallback(CallbackCode::Activated);
        return;
    }
    const HoverItem active = GetActiveHoverItem();
    if (active) {
        // As when the cursor moves: an open menu stays while the cursor is on its item or has only just left it.
        const VTWndDeleteProbe probe(this);
        CheckHoverLeave(/*force=*/false);
        if (!probe.IsUsable()) return;
    }
    // The running item is not started a second time.
    if (active == this) return;
    constexpr UINT kAtOnceMs = 1;
    constexpr UINT kFirstMs = 0;
    ScheduleHoverActivation(this, active ? kAtOnceMs : kFirstMs);
}

HoverItem VTButtonBase::HoverItemAt(const POINT& point) const {
    if (!m_hoverItemMode) return nullptr;
    return HitTest(point, InputKind::Hover) ? this : nullptr;
}

bool VTButtonBase::ActivateHoverItem(HoverItem item) {
    if (item != this) return false;
    FireCallback(CallbackCode::HoverActivated);
    return true;
}

bool VTButtonBase::WantsKey(UINT key) const {
    if (!IsInteractive()) return false;
    if (key == VK_SPACE) return SpaceActivates();
    return key == VK_RETURN;
}

bool VTButtonBase::IsSpaceKeyFree() {
    const VTProcessRecord* record = VTProcessInfo::GetInstance().GetRecord();
    return !record || static_cast<uint64_t>(record->spaceKeyCommand) >= kFirstFreeSpaceKeyValue;
}

LRESULT VTButtonBase::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    const VTWndDeleteProbe probe(this);
    const LRESULT result = VTControlWnd::OnKeyDown(key, repeatCount, flags);
    if (!probe.IsUsable() || !IsInteractive()) return result;
    if (key == VK_RETURN || (key == VK_SPACE && SpaceActivates() && IsSpaceKeyFree())) Activate();
    return result;
}

// The mouse

bool VTButtonBase::IsMultiClick(const POINT& point, MouseButton button, bool checkTime) {
    return VTControlWnd::IsMultiClick(point, button, checkTime) && IsInteractive() &&
           HitTest(point, InputKind::Click) && m_repeatCount == 0;
}

void VTButtonBase::OnMouseOver(const POINT& point) {
    const VTWndDeleteProbe probe(this);
    VTControlWnd::OnMouseOver(point);
    if (probe.IsUsable()) UpdateState(point);
}

void VTButtonBase::RepaintIfInteractive() {
    if (IsInteractive()) Repaint();
}

void VTButtonBase::OnMouseEnter(const POINT&) {
    RepaintIfInteractive();
}

void VTButtonBase::OnMouseLeave() {
    const VTWndDeleteProbe probe(this);
    VTControlWnd::OnMouseLeave();
    if (probe.IsUsable()) RepaintIfInteractive();
}

bool VTButtonBase::OnSetFocus(VTWndPtr) {
    RepaintIfInteractive();
    return false;
}

bool VTButtonBase::OnKillFocus(VTWndPtr) {
    RepaintIfInteractive();
    return false;
}

LRESULT VTButtonBase::OnLButtonDown(const POINT& point) {
    const VTWndDeleteProbe probe(this);
    const LRESULT result = VTControlWnd::OnLButtonDown(point);
    if (!probe.IsUsable() || !HitTest(point, InputKind::Click)) return result;
    m_pressed = true;
    m_pressTime.Reset();
    if (CanTakeFocus()) {
        SetFocus();
        if (!probe.IsUsable()) return result;
    }
    SetCapture();
    m_repeatCount = 0;
    if (m_firstRepeatDelayMs > 0) SetTimer(kRepeatTimer, static_cast<UINT>(m_firstRepeatDelayMs));
    Repaint();
    return result;
}

bool VTButtonBase::OnTimer(TimerId id) {
    if (id != kRepeatTimer) return VTControlWnd::OnTimer(id);
    KillTimer(kRepeatTimer);
    ++m_repeatCount;
    const VTWndDeleteProbe probe(this);
    OnRepeat();
    if (probe.IsUsable() && m_repeatIntervalMs >= 1) SetTimer(kRepeatTimer, static_cast<UINT>(m_repeatIntervalMs));
    return true;
}

LRESULT VTButtonBase::OnLButtonUp(const POINT& point) {
    const VTWndDeleteProbe probe(this);
    if (m_pressed) {
        ReleaseCapture();
        KillTimer(kRepeatTimer);
        if (m_repeatCount != 0) {
            m_repeatCount = 0;
            OnRepeat();
            if (!probe.IsUsable()) return 0;
            // A press that has repeated is no click.
            ResetClick();
        }
        m_pressed = false;
        Repaint();
        if (!probe.IsUsable()) return 0;
    }
    return VTControlWnd::OnLButtonUp(point);
}

void VTButtonBase::OnLButtonDblClk(const POINT&) {
    FireCallback(CallbackCode::DoubleClicked);
}

LRESULT VTButtonBase::OnMButtonUp(const POINT& point) {
    const VTWndDeleteProbe probe(this);
    const LRESULT result = VTControlWnd::OnMButtonUp(point);
    if (probe.IsUsable()) FireCallback(CallbackCode::MiddleButtonUp);
    return result;
}

LRESULT VTButtonBase::OnRButtonUp(const POINT& point) {
    const VTWndDeleteProbe probe(this);
    const LRESULT result = VTControlWnd::OnRButtonUp(point);
    if (probe.IsUsable()) FireCallback(CallbackCode::RightButtonUp);
    return result;
}

CursorId VTButtonBase::GetCursor(const POINT&) {
    const POINT cursor = GetCursorPoint(this);
    return HitTest(cursor, InputKind::Cursor) && IsLinkCursor() ? CursorId::Hand : CursorId::Arrow;
}

// The look

VisualState VTButtonBase::FindVisualState(const POINT& point) const {
    if (!IsEnabled(/*ancestors=*/false)) return VisualState::Disabled;
    if (!IsInteractive()) return VisualState::Normal;
    if (m_showPressed || m_pressed) return VisualState::Pressed;
    if (m_showOver || HasFocus(/*orDescendant=*/false, /*includeControls=*/true) || HitTest(point, InputKind::Click)) {
        return VisualState::Over;
    }
    return VisualState::Normal;
}

void VTButtonBase::UpdateState(const POINT& point) {
    const VisualState state = FindVisualState(point);
    if (state == m_visualState) return;
    const VTWndDeleteProbe probe(this);
    AnimateRedraw(state == VisualState::Normal ? kFadeToNormalMs : kFadeToStateMs, nullptr);
    if (probe.IsUsable()) m_visualState = state;
}

COLORREF VTButtonBase::GetTextColor(VisualState state, const wchar_t* section) const {
    IVTSkin* skin = CurrentSkin();
    if (!skin) return CLR_INVALID;
    const COLORREF normal = skin->GetColor(section, kSkinTextColor, CLR_INVALID, /*useDefault=*/true, /*inherit=*/true);
    const wchar_t* key = state == VisualState::Over       ? kSkinOverTextColor
                         : state == VisualState::Pressed  ? kSkinPressedTextColor
                         : state == VisualState::Disabled ? kSkinDisabledTextColor
                                                          : nullptr;
    return key ? skin->GetColor(section, key, normal, /*useDefault=*/true, /*inherit=*/false) : normal;
}

void VTButtonBase::DrawLabel(CGDIBuffer& target, RECT& rect, const VTString& text, const wchar_t* section,
                             bool centred) const {
    IVTCanvas* canvas = target.GetCanvas();
    if (!CurrentSkin() || !canvas) return;
    const wchar_t* colours = section && *section ? section : kDefaultLabelSection;
    const COLORREF colour = GetTextColor(m_visualState, colours);
    canvas->DrawText(GetLabelText(text).GetText(), rect, colour, GetFontObject(), centred ? kCentredLabel : kLeftLabel);
    // GDI has cleared the alpha of the text. An empty area would stand for the whole canvas.
    if (!IsEmpty(rect)) canvas->FixAlpha(kOpaque, rect);
}
