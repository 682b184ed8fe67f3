#include "toolkit/core/VTCoreWnd.h"
#include "toolkit/core/VTWndSystemState.h"
#include "toolkit/core/WndServices.h"

// Hover activation, as in a menu bar: resting on an item, or pressing on it, activates it, and while one is active the
// cursor switches to another item at once.

namespace {

constexpr UINT kHoverDelayMs = 200;
/// After a press, or to switch while an activation runs.
constexpr UINT kHoverAtOnceMs = 1;
constexpr UINT kLeaveCheckMs = 100;
/// How long the cursor may stray from the item and its menu.
constexpr double kMenuGraceMs = 750;

/// The player's menus, which are not ours.
constexpr wchar_t kMenuWindowClass[] = L"Vantrel Menu Class";

POINT& LastHoverPoint() {
    return VTWndSystemState::Get().lastHoverPoint;
}

}  // namespace

void VTCoreWnd::TrackHover(const POINT& point) {
    const HoverItem item = HoverItemAt(point);
    POINT screen = point;
    ClientToScreen(screen);
    if (screen == LastHoverPoint() || !item) return;
    if (m_hover.active) {
        const VTWndDeleteProbe probe(this);
        CheckHoverLeave(/*force=*/false);
        if (!probe.IsUsable()) return;
    }
    if (item != m_hover.active) ScheduleHoverActivation(item, m_hover.active ? kHoverAtOnceMs : kHoverDelayMs);
}

void VTCoreWnd::PressHoverItem(const POINT& point) {
    const HoverItem item = HoverItemAt(point);
    if (item && !m_hover.active) {
        ScheduleHoverActivation(item, kHoverAtOnceMs);
        return;
    }
    CheckHoverLeave(/*force=*/false);
    // Shared by all windows, so it is set even when the check has ended this one.
    LastHoverPoint() = GetCursorPoint();
}

void VTCoreWnd::ScheduleHoverActivation(HoverItem item, UINT delayMs) {
    m_hover.pending = item;
    SetTimer(TimerId::HoverActivation, delayMs);
}

bool VTCoreWnd::OnHoverTimer() {
    KillTimer(TimerId::HoverActivation);
    if (m_hover.active) {
        // Repeats until the running activation has ended.
        const VTWndDeleteProbe probe(this);
        CheckHoverLeave(/*force=*/true);
        if (probe.IsUsable()) SetTimer(TimerId::HoverActivation, kHoverAtOnceMs);
        return false;
    }
    const POINT cursor = GetCursorPoint();
    POINT point = cursor;
    ScreenToClient(point);
    if (m_hover.pending && HoverItemAt(point) == m_hover.pending && VTWndPtr::IsPointVisible(Self(), cursor)) {
        RunHoverActivation();
    }
    return true;
}

void VTCoreWnd::RunHoverActivation() {
    m_hover.active = m_hover.pending;
    m_hover.sinceOnItem.Reset();
    SetTimer(TimerId::HoverLeaveCheck, kLeaveCheckMs);
    const VTWndDeleteProbe probe(this);
    ActivateHoverItem(m_hover.pending);
    LastHoverPoint() = GetCursorPoint();
    if (!probe.IsUsable()) return;
    m_hover.active = nullptr;
    m_hover.sinceOnItem.Reset();
}

bool VTCoreWnd::CheckHoverLeave(bool force) {
    if (!force && !m_hover.active) return true;
    const bool menuIsOpen = FindWindowW(kMenuWindowClass, nullptr) != nullptr;
    const bool left = HasCursorLeftActiveItem(menuIsOpen);

    if (!m_hover.active || menuIsOpen) {
        if (!force) {
            if (!left) {
                m_hover.sinceOnItem.Reset();
                return true;
            }
            if (m_hover.sinceOnItem.GetElapsedMs() <= kMenuGraceMs) return true;
        }
        if (menuIsOpen) {
            // Taking the focus back closes the menu, and so ends the activation.
            const VTWndDeleteProbe probe(this);
            SetFocus();
            if (!probe.IsUsable()) return false;
        }
    }
    KillTimer(TimerId::HoverLeaveCheck);
    KillTimer(TimerId::HoverActivation);
    return true;
}

bool VTCoreWnd::HasCursorLeftActiveItem(bool menuIsOpen) const {
    if (!m_hover.active || HoverItemAt(GetCursorPoint(Self())) == m_hover.active) return false;
    if (!menuIsOpen) return true;
    const VTWndPtr under = VTWndPtr::FromPoint(GetCursorPoint());
    const bool outsideMenus = !under || !under->IsWithinKindOf(kMenuKind, /*ancestors=*/true);
    return outsideMenus && !IsKeyDown(VK_LBUTTON);
}
