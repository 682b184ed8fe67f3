/*
 * Routes mouse, wheel, key and input method messages from a host to its windowless controls. Mouse
 * handlers find a direct child, translate the point and call the child, which as a host repeats
 * this for its own controls. `ForwardMouse` and the key path check with a probe that the host has
 * survived before its own handling follows. Context menus and input method messages differ: there
 * the control's answer is returned and the host adds nothing.
 */
#include "toolkit/core/VTCompositeWnd.h"
#include "toolkit/core/WndServices.h"

// Input goes to the control under the mouse, or to the one that holds the capture or the focus, and then to the host
// itself, unless the control's handler has ended the host.

VTWnd* VTCompositeWnd::GetMouseTarget(const POINT& point, InputKind kind) const {
    return ControlFromPoint(point, kind, /*useCapture=*/true, /*recursive=*/false);
}

VTWnd* VTCompositeWnd::ControlFromPoint(const POINT& point, InputKind kind, bool useCapture, bool recursive) const {
    // The holder is returned without a hit test, for any point and kind, and `recursive` does not
    // look inside it.
    if (useCapture && m_captureControl) return m_captureControl.Get();
    // From the end, because later entries lie on top. Entries whose control has been deleted are
    // null and are passed over.
    for (int index = m_controls.GetCount() - 1; index >= 0; --index) {
        VTWnd* window = m_controls[index]->control.Get();
        if (!window || !window->IsKindOf(kControlKind)) continue;
        // Every control is a host in its own right.
        const auto* control = static_cast<const VTCompositeWnd*>(window);
        if (!control->HitTestInParent(point, kind)) continue;
        if (!recursive) return window;
        POINT inside = point;
        window->ParentToClient(inside);
        VTWnd* inner = control->ControlFromPoint(inside, kind, useCapture, /*recursive=*/true);
        // If no inner control is hit, the point belongs to the control itself.
        return inner ? inner : window;
    }
    return nullptr;
}

template <class Send>
bool VTCompositeWnd::ForwardMouse(const POINT& point, InputKind kind, Send send) {
    VTWnd* target = GetMouseTarget(point, kind);
    // True means that the host may go on, not that a control took the input. Without a target the
    // host handles it alone.
    if (!target) return true;
    POINT inside = point;
    target->MapPointFromParent(inside);
    const VTWndDeleteProbe probe(this);
    send(*target, inside);
    // The handler may have deleted the host, so only the probe, which is a local, is used after
    // the call.
    return probe.IsUsable();
}

bool VTCompositeWnd::ForwardButton(const POINT& point, ButtonHandler handler) {
    // The control's own result is dropped; the message is answered by what the host does next.
    return ForwardMouse(point, InputKind::Click,
                        [handler](VTWnd& target, const POINT& inside) { (target.*handler)(inside); });
}

LRESULT VTCompositeWnd::OnMouseMove(const POINT& point) {
    const bool usable =
        ForwardMouse(point, InputKind::Cursor, [](VTWnd& target, const POINT& inside) { target.OnMouseMove(inside); });
    return usable ? VTLayoutWnd::OnMouseMove(point) : 0;
}

LRESULT VTCompositeWnd::OnLButtonDown(const POINT& point) {
    return ForwardButton(point, &VTWndEvents::OnLButtonDown) ? VTLayoutWnd::OnLButtonDown(point) : 0;
}

LRESULT VTCompositeWnd::OnLButtonUp(const POINT& point) {
    return ForwardButton(point, &VTWndEvents::OnLButtonUp) ? VTLayoutWnd::OnLButtonUp(point) : 0;
}

LRESULT VTCompositeWnd::OnMButtonDown(const POINT& point) {
    return ForwardButton(point, &VTWndEvents::OnMButtonDown) ? VTLayoutWnd::OnMButtonDown(point) : 0;
}

LRESULT VTCompositeWnd::OnMButtonUp(const POINT& point) {
    return ForwardButton(point, &VTWndEvents::OnMButtonUp) ? VTLayoutWnd::OnMButtonUp(point) : 0;
}

LRESULT VTCompositeWnd::OnRButtonDown(const POINT& point) {
    return ForwardButton(point, &VTWndEvents::OnRButtonDown) ? VTLayoutWnd::OnRButtonDown(point) : 0;
}

LRESULT VTCompositeWnd::OnRButtonUp(const POINT& point) {
    return ForwardButton(point, &VTWndEvents::OnRButtonUp) ? VTLayoutWnd::OnRButtonUp(point) : 0;
}

// A control that holds the capture counts as hit wherever the press is, so it too keeps the host
// from starting a click.
void VTCompositeWnd::BeginClick(const POINT& point, MouseButton button) {
    // The press belongs to the control.
    if (!m_clicksOverControls && GetMouseTarget(point, InputKind::Click)) return;
    VTLayoutWnd::BeginClick(point, button);
}

LRESULT VTCompositeWnd::OnXButtonDown(const POINT& point, UINT button) {
    const bool usable = ForwardMouse(point, InputKind::Click, [button](VTWnd& target, const POINT& inside) {
        target.OnXButtonDown(inside, button);
    });
    // For the X buttons and both wheels the host's own part is `DefaultProc`, not the base class's
    // handler as for the other buttons.
    return usable ? DefaultProc() : 0;
}

LRESULT VTCompositeWnd::OnXButtonUp(const POINT& point, UINT button) {
    const bool usable = ForwardMouse(
        point, InputKind::Click, [button](VTWnd& target, const POINT& inside) { target.OnXButtonUp(inside, button); });
    return usable ? DefaultProc() : 0;
}

// The wheel follows the mouse or the capture, not the focus.
LRESULT VTCompositeWnd::OnMouseWheel(short delta, const POINT& point, UINT /*keys*/) {
    // No control looks at the keys.
    const bool usable = ForwardMouse(point, InputKind::Click, [delta](VTWnd& target, const POINT& inside) {
        target.OnMouseWheel(delta, inside, 0);
    });
    return usable ? DefaultProc() : 0;
}

LRESULT VTCompositeWnd::OnMouseHWheel(short delta, const POINT& point) {
    const bool usable = ForwardMouse(
        point, InputKind::Click, [delta](VTWnd& target, const POINT& inside) { target.OnMouseHWheel(delta, inside); });
    return usable ? DefaultProc() : 0;
}

CursorId VTCompositeWnd::GetCursor(const POINT& point) {
    VTWnd* target = GetMouseTarget(point, InputKind::Cursor);
    // Only here does the host answer for itself. Otherwise the control's answer is final, and a
    // nested host falls back in the same way.
    if (!target) return CursorId::OfClass;
    POINT inside = point;
    target->ParentToClient(inside);
    return target->GetCursor(inside);
}

// Keys

VTWnd* VTCompositeWnd::GetFocusedControl(bool innermost) {
    IVTFocusManager* manager = FocusManager();
    return manager ? manager->GetFocusedControl(this, innermost) : nullptr;
}

// Goes straight to the innermost focused control, not level by level as the mouse does. The
// control's result is dropped, so a key that it has used still reaches `DefaultProc`, unless the
// host is no longer usable.
LRESULT VTCompositeWnd::ForwardKey(KeyHandler handler, UINT key, UINT repeatCount, UINT flags) {
    if (VTWnd* control = GetFocusedControl(/*innermost=*/true)) {
        const VTWndDeleteProbe probe(this);
        (control->*handler)(key, repeatCount, flags);
        if (!probe.IsUsable()) return 0;
    }
    return DefaultProc();
}

LRESULT VTCompositeWnd::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    if (key == VK_TAB && m_tabNavigation) {
        // The key then goes to the control that has just been focused.
        const VTWndDeleteProbe probe(this);
        // Whether the focus moved is not asked: Tab is forwarded either way. Changing the focus
        // can run handlers that end the host, hence the probe.
        MoveFocus(/*backwards=*/IsKeyDown(VK_SHIFT));
        if (!probe.IsUsable()) return 0;
    }
    return ForwardKey(&VTWndEvents::OnKeyDown, key, repeatCount, flags);
}

LRESULT VTCompositeWnd::OnKeyUp(UINT key, UINT repeatCount, UINT flags) {
    return ForwardKey(&VTWndEvents::OnKeyUp, key, repeatCount, flags);
}

LRESULT VTCompositeWnd::OnChar(UINT character, UINT repeatCount, UINT flags) {
    return ForwardKey(&VTWndEvents::OnChar, character, repeatCount, flags);
}

// Without a point, as when the menu is called from the keyboard, the focused control is asked;
// otherwise the one at the point. False means that there was no target or that it declined.
bool VTCompositeWnd::OnContextMenu(VTWndPtr clicked, const POINT& screenPoint) {
    VTWnd* target = nullptr;
    if (screenPoint == kNoPoint) {
        target = GetFocusedControl(/*innermost=*/true);
    } else {
        POINT point = screenPoint;
        ScreenToClient(point);
        target = GetMouseTarget(point, InputKind::Click);
    }
    // The screen point is passed on unconverted, because a nested host converts it for itself.
    return target && target->OnContextMenu(clicked, screenPoint);
}

// Input method editors

bool VTCompositeWnd::ForwardIme(ImeHandler handler, WPARAM wParam, LPARAM lParam) {
    // Unlike keys, these do not ask for the innermost control. The one found may be a host that
    // forwards the message again.
    VTWnd* control = GetFocusedControl(/*innermost=*/false);
    // False when nothing has the focus. No probe is needed, as no member is used after the call.
    return control && (control->*handler)(wParam, lParam);
}

bool VTCompositeWnd::OnImeSetContext(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeSetContext, wParam, lParam);
}

bool VTCompositeWnd::OnImeNotify(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeNotify, wParam, lParam);
}

bool VTCompositeWnd::OnImeChar(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeChar, wParam, lParam);
}

bool VTCompositeWnd::OnImeRequest(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeRequest, wParam, lParam);
}

bool VTCompositeWnd::OnImeComposition(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeComposition, wParam, lParam);
}

bool VTCompositeWnd::OnImeStartComposition(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeStartComposition, wParam, lParam);
}

bool VTCompositeWnd::OnImeEndComposition(WPARAM wParam, LPARAM lParam) {
    return ForwardIme(&VTWndEvents::OnImeEndComposition, wParam, lParam);
}
