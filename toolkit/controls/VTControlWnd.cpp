#include "toolkit/controls/VTControlWnd.h"

#include "foundation/system/VTModuleLoader.h"
#include "toolkit/windows/VTBasicWnd.h"

// Life

bool VTControlWnd::Create(VTWndPtr parent) {
    Destroy();
    m_state = WndState::Creating;
    SetParent(parent);
    m_creatorThread = GetCurrentThreadId();
    RunInitialize();
    return true;
}

bool VTControlWnd::Destroy() {
    if (m_state == WndState::Created) RunUninitialize();
    return true;
}

// Font and tooltip

void VTControlWnd::GetFont(VTFontHolder& font) {
    font.Reset();
    font.Set(m_font.Get(), /*owned=*/false);
}

void VTControlWnd::SetFontSpec(int size, int weight, uint8_t flags) {
    IVTFontFactory* fonts = GetFontFactory();
    if (!fonts) return;
    SetFont(fonts->CreateFont(size, weight, flags), /*redraw=*/false, /*owned=*/true);
}

void VTControlWnd::SetFont(IVTFont* font, bool redraw, bool owned) {
    m_font.Set(font, owned);
    if (redraw) Repaint();
}

void VTControlWnd::SetTooltipText(const VTString& text) {
    const bool tooltipFlag = GetTooltipFlag();
    m_tooltip.text = text;
    m_tooltip.image = nullptr;
    if (!m_tooltip.window) return;
    UpdateTooltipWindow(/*obeySetting=*/true, tooltipFlag, /*colours=*/nullptr);
    m_tooltip.window->Track(/*force=*/true);
}

void VTControlWnd::ShowTooltip() {
    if (m_tooltip.window) m_tooltip.window->StartFetch();
}

void VTControlWnd::UpdateTooltipWindow(bool obeySetting, bool tooltipFlag, const int32_t* colours) {
    VTTooltipWnd& tooltip = *m_tooltip.window;
    tooltip.SetObeySetting(obeySetting);
    tooltip.SetTooltipFlag(tooltipFlag);
    CDefaultTooltipInfo& source = tooltip.GetDefaultSource();
    source.SetText(m_tooltip.text);
    source.SetImage(m_tooltip.image);
    source.SetAnchor(m_tooltip.anchor);
    if (colours) tooltip.SetColours(colours[0], colours[1], colours[2], colours[3]);
}

VTString VTControlWnd::GetTooltipText(const POINT&) {
    return m_tooltip.text;
}

// Events

bool VTControlWnd::OnDraw(CGDIBuffer& target, const RECT& area, const POINT& cursor) {
    DrawControls(target, area, cursor);
    return true;
}

void VTControlWnd::OnMouseOver(const POINT& point) {
    const VTWndDeleteProbe probe(this);
    VTCallbackWnd::OnMouseOver(point);
    if (!probe.IsUsable()) return;
    // The questions are asked in this order, for a control that answers one from what it learnt in another.
    const int32_t* colours = GetTooltipColours();
    const bool tooltipFlag = GetTooltipFlag();
    const bool obeySetting = ObeysTooltipSetting();
    IVTCanvas* image = GetTooltipImage(point);
    VTString text = GetTooltipText(point);
    if (!probe.IsUsable()) return;
    m_tooltip.image = image;
    m_tooltip.text = text;

    if (m_tooltip.window) {
        UpdateTooltipWindow(obeySetting, tooltipFlag, colours);
        m_tooltip.window->Track(/*force=*/true);
    } else if (!text.IsEmpty() || image) {
        // Given the flags and colours at once: a label's tooltip that waited for a second move to learn that it
        // ignores the user's setting would not show where the cursor came to rest after one.
        m_tooltip.window = MakeWindow<VTTooltipWnd>();
        m_tooltip.window->SetShowDelay(m_tooltip.delayMs);
        m_tooltip.window->SetTargetWindow(this);
        UpdateTooltipWindow(obeySetting, tooltipFlag, colours);
    }
    if (VTTooltipWnd* tooltip = m_tooltip.window.get()) {
        tooltip->SetCurrentSource(&tooltip->GetDefaultSource());
        tooltip->OnCursorMove();
    }
}

// Showing and enabling

bool VTControlWnd::Enable(bool enable) {
    if (m_enabled.exchange(enable) != enable) Repaint();
    return true;
}

bool VTControlWnd::IsEnabled(bool ancestors) const {
    if (!m_enabled) return false;
    if (!ancestors) return true;
    for (VTWndPtr parent = GetParent(); parent; parent = parent->GetParent()) {
        if (!parent->IsEnabled(/*ancestors=*/false)) return false;
    }
    return true;
}

bool VTControlWnd::ShowWindow(int command) {
    bool visible = m_visible;
    switch (command) {
        case SW_SHOWNOACTIVATE:
        case SW_SHOW: visible = true; break;
        case SW_HIDE: visible = false; break;
        default: break;
    }
    if (visible == m_visible) return true;
    m_visible = visible;
    const VTWndDeleteProbe probe(this);
    ShowChildWindows(*this, visible);
    if (!probe.IsUsable()) return true;
    OnShowWindow(visible, 0);
    if (!probe.IsUsable()) return true;
    // A hidden control asks for no repainting of itself, yet the host must paint over where it was.
    InvalidateInParent(/*updateNow=*/false, nullptr);
    return true;
}

void VTControlWnd::ShowChildWindows(const VTCompositeWnd& host, bool visible) {
    for (const VTWndPtr& child : host.GetControls()) {
        if (!child) continue;
        if (child->IsKindOf(VTBasicWnd::kClassName)) {
            if (!child->IsTopLevel()) child->Show(visible);
        } else if (const auto* control = WndCast<VTControlWnd>(child.Get())) {
            ShowChildWindows(*control, visible);
        }
    }
}

bool VTControlWnd::SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr) {
    const VTWndDeleteProbe probe(this);
    if (!(rect == m_rect)) {
        m_rect = rect;
        Relayout();
    } else if (m_relayoutOnMove || IsLayoutInvalid()) {
        Relayout();
    }
    if (!probe.IsUsable()) return true;
    if (flags & SWP_SHOWWINDOW) {
        Show(true);
    } else if (flags & SWP_HIDEWINDOW) {
        Show(false);
    }
    if (probe.IsUsable()) ++m_positionCount;
    return true;
}

bool VTControlWnd::ModifyStyle(DWORD remove, DWORD add, unsigned) {
    m_style = add | (m_style & ~remove);
    return true;
}

// Geometry and repainting

RECT VTControlWnd::GetWindowRect() const {
    const VTWndPtr parent = GetParent();
    return parent ? Offset(m_rect, parent->GetOrigin()) : m_rect;
}

bool VTControlWnd::Invalidate(bool updateNow, const RECT* area, bool) {
    return IsSelfVisible() && InvalidateInParent(updateNow, area);
}

bool VTControlWnd::InvalidateInParent(bool updateNow, const RECT* area) {
    const VTWndPtr parent = GetParent();
    if (!IsWindow() || IsEmpty(m_rect) || !parent) return false;
    RECT dirty = GetClientRect();
    if (area) {
        dirty = Intersection(dirty, *area);
        if (IsEmpty(dirty)) dirty = {};
    }
    AdjustInvalidateRect(&dirty);
    if (IsEmpty(dirty)) return false;
    ClientToParentRect(dirty);
    return parent->Invalidate(updateNow, &dirty, /*withChildren=*/false);
}

void VTControlWnd::Update() {
    if (const VTWndPtr parent = GetParent()) parent->Update();
}

// The parent does the rest

void VTControlWnd::SetParent(VTWndPtr parent) {
    if (const VTWndPtr old = GetParent()) old->MoveControlTimers(this, parent);
    VTCallbackWnd::SetParent(parent);
}

bool VTControlWnd::HasCapture() const {
    const VTWndPtr parent = GetParent();
    return parent && parent->GetCaptureControl() == this;
}

void VTControlWnd::SetCapture() {
    if (const VTWndPtr parent = GetParent()) parent->SetCaptureControl(this);
}

void VTControlWnd::ReleaseCapture() {
    if (!HasCapture()) return;
    GetParent()->SetCaptureControl(nullptr);
}

bool VTControlWnd::SetTimer(TimerId id, UINT milliseconds) {
    const VTWndPtr parent = GetParent();
    if (!parent) return false;
    parent->SetControlTimer(this, id, milliseconds);
    return true;
}

bool VTControlWnd::KillTimer(TimerId id) {
    const VTWndPtr parent = GetParent();
    return parent && parent->KillControlTimer(this, id);
}

bool VTControlWnd::CanTakeFocus() const {
    return m_tabStop && IsWindow() && IsEnabled(/*ancestors=*/false) && IsSelfVisible() && !IsEmpty(m_rect);
}

bool VTControlWnd::AnimateRedraw(int milliseconds, RECT* area) {
    const VTWndPtr parent = GetParent();
    if (!parent) return false;
    RECT inParent = area && !IsEmpty(*area) ? *area : GetClientRect();
    ClientToParentRect(inParent);
    return parent->AnimateRedraw(milliseconds, &inParent);
}

void VTControlWnd::StopAnimation() {
    if (const VTWndPtr parent = GetParent()) parent->StopAnimation();
}
