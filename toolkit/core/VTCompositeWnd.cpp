/*
 * Manages a host's windowless controls: it lists them, lends them timers and the capture, paints
 * them, and hides those that a layout pass left out. The record list is the shared state; its
 * order is the painting order. Handlers called from here may change the list or delete the host,
 * so loops that call them walk a copy or read the list afresh, and several ask a delete probe
 * before they touch a member again. `PrepareLayout` has to run before `FinishLayout`, which
 * compares the stamps it left.
 */
#include "toolkit/core/VTCompositeWnd.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "foundation/contracts/IVTTools.h"
#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/WndServices.h"

// The control list, the control timers, painting the controls, and the host's part of a layout pass.

namespace {

constexpr auto kFirstControlTimer = static_cast<UINT_PTR>(TimerId::FirstControlTimer);
constexpr auto kLastControlTimer = static_cast<UINT_PTR>(TimerId::LastControlTimer);
// Both ends belong to the range, hence the 1: ids 10 to 12 would give three slots.
constexpr size_t kControlTimerCount = kLastControlTimer - kFirstControlTimer + 1;

bool IsControlTimer(TimerId id) {
    const auto value = static_cast<UINT_PTR>(id);
    return value >= kFirstControlTimer && value <= kLastControlTimer;
}

}  // namespace

// Life

void VTCompositeWnd::Initialize() {
    VTLayoutWnd::Initialize();
    // Asking without creating tells whether a skin exists already. If so, it is neither loaded nor
    // activated again.
    if (ToolsService(&IVTTools::GetSkin, /*create=*/false)) return;
    if (IVTSkin* skin = ToolsService(&IVTTools::GetSkin, /*create=*/true)) {
        skin->Load();
        skin->Activate();
    }
}

void VTCompositeWnd::Uninitialize() {
    if (!m_controls.IsEmpty()) {
        m_captureControl = nullptr;
        // Destroying a control runs its handlers, which must find the list in a sound state.
        VTOwnedPtrArray<CControl> controls = std::move(m_controls);
        m_attachedLabels.RemoveAll();
        const VTWndDeleteProbe probe(this);
        for (CControl* record : controls) {
            // Controls that are not owned just drop out of the list; they are neither destroyed
            // nor deleted here.
            if (!record->owned || !record->control) continue;
            record->control->Destroy();
            DeleteWindow(record->control.Get());
            if (probe.IsDeleted()) return;
        }
    }
    // This comes after the controls, so that a timer set by one of their last handlers is stopped
    // too.
    for (const CControlTimer* timer : m_controlTimers) KillTimer(timer->hostId);
    m_controlTimers.RemoveAll();
    VTLayoutWnd::Uninitialize();
}

// The control list

bool VTCompositeWnd::IsParentOf(VTWndPtr window) const {
    // The walk starts at the window itself, so a host counts as its own parent. Null gives false.
    for (; window; window = window->GetParent()) {
        if (window.Get() == this) return true;
    }
    return false;
}

bool VTCompositeWnd::AddControl(VTWndPtr control, bool owned) {
    if (!control) return false;
    m_controls.Add(std::make_unique<CControl>(CControl{
        .control = control, .order = m_controls.GetCount(), .layoutStamp = CControl::kNoStamp, .owned = owned}));
    return true;
}

int VTCompositeWnd::FindControl(VTWndPtr control) const {
    for (int index = 0; index < m_controls.GetCount(); ++index) {
        if (control == m_controls[index]->control) return index;
    }
    return -1;
}

// Works with the record's address, because the steps in between can shift its index. The pointer
// and the ownership are copied first, as erasing the entry frees the record. Destruction comes
// last, when the list, the timers and the capture no longer refer to the control.
bool VTCompositeWnd::RemoveControlAt(int index, bool destroyOwned) {
    if (!m_controls.IsValidIndex(index)) return false;
    const CControl* record = m_controls[index];
    const VTWndPtr control = record->control;
    const bool destroy = record->owned && destroyOwned;

    RemoveLabelsOf(control);
    // If the control has been deleted already, this passes null and stops the timers of all
    // deleted controls.
    KillTimersOf(control.Get());
    if (control && m_captureControl.Get() == control.Get()) SetCaptureControl(nullptr);
    // Removing the labels has moved the later records down.
    const auto entry = std::find(m_controls.begin(), m_controls.end(), record);
    // For example, a control at index 3 whose label stood at index 1 is now at 2, and `index`
    // would erase its neighbour.
    if (entry != m_controls.end()) m_controls.RemoveAt(static_cast<int>(entry - m_controls.begin()));

    if (destroy && control) {
        control->Destroy();
        // Its destruction may have deleted it already, and left the pointer null.
        DeleteWindow(control.Get());
    }
    return true;
}

// Hands a control over without destroying it: timers first, then the old record, then the parent,
// and last the new host's record with the former ownership. Attached labels do not move along.
// Answers false for a null argument or a control that is not listed here.
bool VTCompositeWnd::MoveControl(VTWndPtr control, VTWnd* newHost) {
    if (newHost == this) return true;
    if (!control || !newHost) return false;
    if (control->GetParent().Get() == newHost) return true;
    const int index = FindControl(control);
    if (index < 0) return false;

    CControl& record = *m_controls[index];
    // Clearing the flag keeps `RemoveControlAt` from destroying the control, although it is told
    // to destroy owned ones.
    const bool owned = std::exchange(record.owned, false);
    // This must precede the removal, which kills every timer of the control that is still
    // registered here.
    if (control->IsKindOf(kControlKind)) MoveControlTimers(control.Get(), newHost);
    RemoveControlAt(FindControl(control), /*destroyOwned=*/true);
    if (!control) return true;
    control->SetParent(newHost);
    UpdateChildParents(control);
    newHost->AddControl(control, owned);
    return true;
}

std::vector<VTWndPtr> VTCompositeWnd::GetControls() const {
    std::vector<VTWndPtr> controls;
    controls.reserve(m_controls.GetCount());
    for (const CControl* record : m_controls) controls.push_back(record->control);
    return controls;
}

// Works from the top down, so a host is updated before the controls inside it. A window that is no
// host ends the recursion.
void VTCompositeWnd::UpdateChildParents(VTWndPtr window) {
    if (!window) return;
    window->UpdateParent();
    const VTCompositeWnd* host = WndCast<VTCompositeWnd>(window.Get());
    if (!host) return;
    for (const VTWndPtr& control : host->GetControls()) {
        if (control && control->IsKindOf(kClassName)) UpdateChildParents(control);
    }
}

// Capture and timers

void VTCompositeWnd::SetCaptureControl(VTWnd* control) {
    // From here on `ControlFromPoint` can return this control wherever the mouse is; `SetCapture`
    // makes the host receive the messages.
    m_captureControl = control;
    if (control) {
        SetCapture();
    } else {
        ReleaseCapture();
    }
}

// Controls may use the same timer id, so each pair of control and id gets a host id of its own,
// which `OnTimer` translates back.
void VTCompositeWnd::SetControlTimer(VTWnd* control, TimerId id, UINT milliseconds) {
    if (const int index = FindControlTimer(control, id); index >= 0) {
        // The period is kept too, so that a timer that moves to another host goes on at the rate last asked for.
        CControlTimer& timer = *m_controlTimers[index];
        timer.milliseconds = milliseconds;
        SetTimer(timer.hostId, milliseconds);
        return;
    }
    std::bitset<kControlTimerCount> used;
    for (const CControlTimer* timer : m_controlTimers) {
        used.set(static_cast<UINT_PTR>(timer->hostId) - kFirstControlTimer);
    }
    // The lowest free slot is taken: with 0, 1 and 3 in use, the new timer gets slot 2 and the
    // host id `kFirstControlTimer` + 2.
    size_t free = 0;
    while (free < kControlTimerCount && used.test(free)) ++free;
    if (free == kControlTimerCount) return;

    const auto hostId = static_cast<TimerId>(kFirstControlTimer + free);
    m_controlTimers.Add(std::make_unique<CControlTimer>(
        CControlTimer{.control = control, .hostId = hostId, .controlId = id, .milliseconds = milliseconds}));
    SetTimer(hostId, milliseconds);
}

bool VTCompositeWnd::KillControlTimer(VTWnd* control, TimerId id) {
    const int index = FindControlTimer(control, id);
    if (index < 0) return false;
    KillControlTimerAt(index);
    return true;
}

void VTCompositeWnd::MoveControlTimers(VTWnd* control, VTWndPtr newHost) {
    // With this host as the target, `SetControlTimer` would find the existing record and restart
    // it, and the removal below would then leave a running timer without a record.
    if (!newHost || newHost.Get() == this) return;
    for (int index = 0; index < m_controlTimers.GetCount();) {
        const CControlTimer& timer = *m_controlTimers[index];
        if (timer.control.Get() != control) {
            ++index;
            continue;
        }
        KillTimer(timer.hostId);
        newHost->SetControlTimer(control, timer.controlId, timer.milliseconds);
        // The index stays, because the next record has moved into this place. `timer` refers to
        // the removed record and must not be used after this.
        m_controlTimers.RemoveAt(index);
    }
}

bool VTCompositeWnd::OnTimer(TimerId id) {
    if (!IsControlTimer(id)) return VTLayoutWnd::OnTimer(id);
    const VTWndDeleteProbe probe(this);
    const int index = FindHostTimer(id);
    const VTWndPtr control = index >= 0 ? m_controlTimers[index]->control : VTWndPtr();
    if (control) {
        // The control gets the id it chose itself. Its handler may delete the host, so nothing of
        // the host is touched afterwards.
        control->OnTimer(m_controlTimers[index]->controlId);
        return true;
    }
    // Nothing claims the timer, or its control has been deleted: it is stopped.
    if (!probe.IsUsable()) return true;
    if (index >= 0) {
        KillControlTimerAt(index);
    } else {
        KillTimer(id);
    }
    return true;
}

int VTCompositeWnd::FindControlTimer(const VTWnd* control, TimerId id) const {
    for (int index = 0; index < m_controlTimers.GetCount(); ++index) {
        const CControlTimer& timer = *m_controlTimers[index];
        if (timer.control.Get() == control && timer.controlId == id) return index;
    }
    return -1;
}

int VTCompositeWnd::FindHostTimer(TimerId hostId) const {
    for (int index = 0; index < m_controlTimers.GetCount(); ++index) {
        if (m_controlTimers[index]->hostId == hostId) return index;
    }
    return -1;
}

void VTCompositeWnd::KillControlTimerAt(int index) {
    KillTimer(m_controlTimers[index]->hostId);
    m_controlTimers.RemoveAt(index);
}

void VTCompositeWnd::KillTimersOf(const VTWnd* control) {
    // Backwards, because each removal moves the later records down.
    for (int index = m_controlTimers.GetCount() - 1; index >= 0; --index) {
        if (m_controlTimers[index]->control.Get() == control) KillControlTimerAt(index);
    }
}

// Painting

void VTCompositeWnd::DrawControls(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) {
    IVTCanvas* canvas = buffer.GetCanvas();
    if (!canvas || !canvas->HasDC() || IsEmpty(area) || m_controls.IsEmpty()) return;
    const POINT origin = canvas->GetOrigin();
    RECT clip{};
    if (const RECT* current = canvas->GetClipRect(&clip)) clip = *current;

    const VTWndDeleteProbe probe(this);
    for (const VTWndPtr& control : GetControls()) {
        if (!control || !control->IsKindOf(kControlKind) || !control->IsSelfVisible()) continue;
        const RECT rect = control->GetRectInParent();
        // A control from 20, 10 to 120, 40 under a clip from 0, 0 to 100, 100 leaves 20, 10 to
        // 100, 40. The control is still handed its full size, 100 by 30.
        const RECT visible = Intersection(rect, clip);
        if (IsEmpty(visible)) continue;
        POINT point = cursor;
        control->ParentToClient(point);
        // Both clip rectangles are in the host's coordinates, so each is set while the host's
        // origin is in force.
        canvas->SetClipRect(visible);
        canvas->SetOrigin(origin + TopLeft(rect));
        control->OnDraw(buffer, MakeRect(SizeOf(rect)), point);
        // The canvas is restored before the probe is asked, so the caller gets it back unchanged
        // even if the control has deleted the host.
        canvas->SetOrigin(origin);
        canvas->SetClipRect(clip);
        if (probe.IsDeleted()) return;
    }
}

LRESULT VTCompositeWnd::OnSystemMouseWheel(short delta, const POINT& point, UINT keys) {
    const POINT copy = point;
    return OnMouseWheel(delta, copy, keys);
}

// Layout

void VTCompositeWnd::UpdateState(const POINT& cursor) {
    // Every control with an event target is told, whether or not the cursor is over it, each with
    // the point in its own coordinates.
    for (const VTWndPtr& control : GetControls()) {
        if (!control) continue;
        POINT point = cursor;
        const POINT inside = control->MapPointFromParent(point);
        if (VTWnd* target = control->GetEventTarget()) target->UpdateState(inside);
    }
}

// Notes each control's position count, so that `FinishLayout` can tell which ones the pass has not
// touched.
void VTCompositeWnd::PrepareLayout() {
    for (CControl* record : m_controls) {
        record->layoutStamp = record->control ? record->control->GetPositionCount() : CControl::kNoStamp;
    }
}

void VTCompositeWnd::FinishLayout() {
    if (!m_autoHide || !m_placeChildren) return;
    const VTWndDeleteProbe probe(this);
    // Hiding runs handlers, which may change the list, so it is walked by index and read afresh.
    for (int index = 0; index < m_controls.GetCount(); ++index) {
        CControl& record = *m_controls[index];
        // Taking the stamp out means that each is judged once. A control added during the pass has
        // none and is left as it is.
        const int stamp = std::exchange(record.layoutStamp, CControl::kNoStamp);
        if (stamp == CControl::kNoStamp || !record.control) continue;
        // A count that was 4 and still is 4 means that the control was not placed, so it is
        // hidden; at 5 it stays.
        if (stamp == record.control->GetPositionCount() && record.control->IsSelfVisible()) {
            record.control->Hide();
            if (probe.IsDeleted()) return;
        }
    }
}

// Since controls are hosts too, the question travels down the tree and stops at the first that
// says yes.
bool VTCompositeWnd::IsLayoutInvalid() const {
    if (VTLayoutWnd::IsLayoutInvalid()) return true;
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [](const CControl* record) { return record->control && record->control->IsLayoutInvalid(); });
}
