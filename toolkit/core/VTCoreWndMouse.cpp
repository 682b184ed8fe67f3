#include <algorithm>
#include <cmath>

#include "toolkit/core/VTCoreWnd.h"
#include "toolkit/core/WndServices.h"

// Entering and leaving, and counted clicks. Points are in client coordinates.

namespace {

constexpr UINT kLeavePollMs = 50;
/// How far a press may lie from the first of its sequence, in design lengths.
constexpr int kClickSlop = 8;
constexpr UINT kShortestDoubleClickMs = 50;
constexpr UINT kLongestDoubleClickMs = 5000;

}  // namespace

bool VTCoreWnd::HitTest(const POINT& point, InputKind kind) const {
    return Contains(GetClientRect(), point) && AcceptsInput(kind, /*ancestors=*/false);
}

bool VTCoreWnd::HitTestInParent(const POINT& point, InputKind kind) const {
    POINT inside = point;
    return HitTest(MapPointFromParent(inside), kind);
}

LRESULT VTCoreWnd::OnMouseMove(const POINT& point) {
    if (point == m_lastMousePoint) return DefaultProc();
    const VTWndDeleteProbe probe(this);
    OnMouseOver(point);
    if (!probe.IsUsable()) return 0;
    m_lastMousePoint = point;
    return DefaultProc();
}

void VTCoreWnd::OnMouseOver(const POINT& point) {
    if (!m_cursorInside) {
        m_cursorInside = true;
        const VTWndDeleteProbe probe(this);
        OnMouseEnter(point);
        if (!probe.IsUsable()) return;
        SetTimer(TimerId::LeavePoll, kLeavePollMs);
    }
    TrackHover(point);
}

void VTCoreWnd::OnMouseLeft() {
    m_cursorInside = false;
    m_lastMousePoint = kNoMousePoint;
    const VTWndDeleteProbe probe(this);
    OnMouseLeave();
    if (probe.IsUsable()) KillTimer(TimerId::LeavePoll);
}

bool VTCoreWnd::OnTimer(TimerId id) {
    switch (id) {
        case TimerId::LeavePoll: PollForLeave(); return true;
        case TimerId::HoverActivation: return OnHoverTimer();
        case TimerId::HoverLeaveCheck: return CheckHoverLeave(/*force=*/false);
        case TimerId::Update: Update(); return true;
        default: return DefaultProc() != 0;
    }
}

void VTCoreWnd::PollForLeave() {
    if (HasCapture()) return;
    if (Contains(GetWindowRect(), GetCursorPoint())) return;
    OnMouseLeft();
}

LRESULT VTCoreWnd::OnPress(const POINT& point, MouseButton button) {
    const VTWndDeleteProbe probe(this);
    const LRESULT result = DefaultProc();
    if (!probe.IsUsable()) return result;
    if (button == MouseButton::Left) {
        PressHoverItem(point);
        if (!probe.IsUsable()) return result;
    }
    if (IsMultiClick(point, button, /*checkTime=*/true)) {
        ++m_click.count;
    } else {
        BeginClick(point, button);
    }
    return result;
}

LRESULT VTCoreWnd::OnRelease(const POINT& point, MouseButton button) {
    const VTWndDeleteProbe probe(this);
    const LRESULT result = DefaultProc();
    if (!probe.IsUsable()) return result;
    if (IsMultiClick(point, button, /*checkTime=*/false)) {
        OnClick(point, button, m_click.count);
    } else {
        ResetClick();
    }
    return result;
}

void VTCoreWnd::BeginClick(const POINT& point, MouseButton button) {
    m_click.count = 1;
    m_click.button = button;
    m_click.firstPoint = point;
}

void VTCoreWnd::ResetClick() {
    m_click.count = 0;
    m_click.button = MouseButton::None;
}

bool VTCoreWnd::IsMultiClick(const POINT& point, MouseButton button, bool checkTime) {
    if (m_click.count <= 0 || button != m_click.button) return false;
    const POINT offset = point - m_click.firstPoint;
    if (std::hypot(static_cast<double>(offset.x), static_cast<double>(offset.y)) > Scaled(kClickSlop)) return false;
    if (!checkTime) return true;
    const UINT limit = std::clamp(GetDoubleClickTime(), kShortestDoubleClickMs, kLongestDoubleClickMs);
    return m_click.sinceLastClick.GetElapsedMs() <= limit;
}

void VTCoreWnd::OnClick(const POINT& point, MouseButton button, int count) {
    const VTWndDeleteProbe probe(this);
    if (button == MouseButton::Left) {
        DispatchLeftClick(point, count);
    } else if (button == MouseButton::Middle && count == 1) {
        OnMButtonClick(point);
    } else if (button == MouseButton::Right && count == 1) {
        OnRButtonClick(point);
    }
    if (probe.IsUsable()) m_click.sinceLastClick.Reset();
}

void VTCoreWnd::DispatchLeftClick(const POINT& point, int count) {
    constexpr int kDouble = 2;
    constexpr int kTriple = 3;
    if (count == 1 || m_singleClickMode) {
        OnLButtonClick(point);
    } else if (count == kDouble) {
        const VTWndDeleteProbe probe(this);
        const bool filtered = IsDoubleClickFiltered();
        if (probe.IsUsable() && !filtered) OnLButtonDblClk(point);
    } else if (count == kTriple) {
        OnLButtonTripleClick(point);
    }
}

bool VTCoreWnd::IsDoubleClickFiltered() const {
    const POINT first = m_click.firstPoint;
    MSG message{.hwnd = GetHWND(),
                .message = WM_LBUTTONDBLCLK,
                .wParam = 0,
                .lParam = MAKELPARAM(static_cast<WORD>(first.x), static_cast<WORD>(first.y)),
                .time = 0,
                .pt = {}};
    return MessageService().FilterMessage(&message);
}
