/*
 * Gives a window without a Win32 handle its default behaviour. Life runs through states:
 * RunInitialize and RunUninitialize set one before and one after the virtual call, and IsAlive
 * reads them. Questions about visibility, input, kind and position are answered by walking up the
 * parents, so the results follow the tree as it is at that moment. Delete probes registered here
 * are told by the destructor, which is how a running method notices that a handler has deleted its
 * window.
 */
#include "toolkit/core/VTCoreWnd.h"

#include <algorithm>

#include "foundation/system/VTApp.h"
#include "toolkit/core/VTWndSystemState.h"
#include "toolkit/core/WndServices.h"

namespace {

HINSTANCE AppModule() {
    const VTApp* app = GetCurrentApp();
    return app ? app->GetModule() : nullptr;
}

}  // namespace

VTCoreWnd::~VTCoreWnd() {
    // A probe may add or remove others while it is told, so the count is read again each time.
    for (int index = 0; index < m_probes.GetCount(); ++index) {
        // Derived parts are already destroyed here, so virtual calls on the window reach
        // VTCoreWnd's versions at most.
        if (IVTWndDeleteProbe* probe = m_probes[index]) probe->OnWndDeleted(this);
    }
    m_probes.RemoveAll();
}

// Life

bool VTCoreWnd::IsAlive(bool ancestors) const {
    if (m_state == WndState::Attached) return IsWindow();
    if (m_state != WndState::Created) return false;
    if (!ancestors) return true;
    for (VTWndPtr parent = GetParent(); parent; parent = parent->GetParent()) {
        // A parent with an HWND is passed without being asked; the walk still goes on above it
        // until a top-level window.
        if (!parent->HasHWND() && !parent->IsAlive(/*ancestors=*/false)) return false;
        if (parent->IsTopLevel()) break;
    }
    return true;
}

bool VTCoreWnd::IsDestroyed(bool orDestroying) const {
    return m_state == WndState::Destroyed || (orDestroying && m_state == WndState::Destroying);
}

bool VTCoreWnd::IsCurrentModule() const {
    // With no current app this holds for a window whose module is null.
    return m_module == AppModule();
}

void VTCoreWnd::Initialize() {
    m_module = AppModule();
}

void VTCoreWnd::Uninitialize() {
    KillTimer(TimerId::LeavePoll);
    // The cursor's story ends with the window: one made again is entered, and counts its clicks, afresh.
    m_cursorInside = false;
    m_lastMousePoint = kNoMousePoint;
    m_click.count = 0;
    m_click.button = MouseButton::None;
    m_module = nullptr;
}

bool VTCoreWnd::RunInitialize() {
    m_state = WndState::Creating;
    const VTWndDeleteProbe probe(this);
    Initialize();
    // Initialize is virtual and may delete the window, so the next state is written only after the
    // check.
    if (probe.IsDeleted()) return false;
    m_state = WndState::Created;
    return true;
}

bool VTCoreWnd::RunUninitialize() {
    m_state = WndState::Destroying;
    const VTWndDeleteProbe probe(this);
    Uninitialize();
    if (probe.IsDeleted()) return false;
    m_state = WndState::Destroyed;
    return true;
}

bool VTCoreWnd::IsWithinKindOf(const char* name, bool ancestors) const {
    if (!name || !*name) return false;
    if (IsKindOf(name)) return true;
    if (!ancestors) return false;
    for (VTWndPtr parent = GetParent(); parent; parent = parent->GetParent()) {
        if (parent->IsWithinKindOf(name, /*ancestors=*/false)) return true;
    }
    return false;
}

// Showing

bool VTCoreWnd::IsVisible(bool ancestors, bool checkTopLevel) const {
    if (!m_visible) return false;
    if (ancestors) {
        for (VTWndPtr parent = GetParent(); parent; parent = parent->GetParent()) {
            // Each parent is asked only about itself, since the loop reaches the ones above it
            // anyway.
            if (!parent->IsSelfVisible()) return false;
        }
    }
    if (checkTopLevel) {
        const VTWndPtr topLevel = GetTopLevel();
        if (topLevel && topLevel->IsIconic()) return false;
        if (IsEmpty(GetClientRect())) return false;
    }
    return true;
}

bool VTCoreWnd::AcceptsInput(InputKind kind, bool ancestors) const {
    // Holds even for a disabled or hidden window.
    if (kind == InputKind::Any) return true;
    if (!IsSelfEnabled() || !IsSelfVisible()) return false;
    if (ancestors) {
        for (VTWndPtr parent = GetParent(); parent; parent = parent->GetParent()) {
            if (!parent->AcceptsInput(kind, /*ancestors=*/false)) return false;
        }
    }
    return true;
}

// Geometry

POINT VTCoreWnd::GetOffsetInHost() const {
    POINT offset{};
    const VTWndPtr host = GetHwndHost(/*includeSelf=*/false);
    if (!host) return offset;
    // Adds up the parents below the host and leaves out the window's own position: a panel at (10,
    // 20) holding a group at (5, 5) gives (15, 25) for a child of the group.
    for (VTWndPtr window = GetParent(); window && window->IsWindow() && !(host == window);
         window = window->GetParent()) {
        offset = offset + TopLeft(window->GetRectInParent());
    }
    return offset;
}

POINT VTCoreWnd::MapPointToParent(POINT& point) const {
    // Changes the caller's point as well as returning it.
    ClientToParent(point);
    return point;
}

POINT VTCoreWnd::MapPointFromParent(POINT& point) const {
    ParentToClient(point);
    return point;
}

// The window tree

VTWndPtr VTCoreWnd::GetHwndHost(bool includeSelf) const {
    // Nothing hosts a top-level window, so without itself the answer is empty.
    if (IsTopLevel()) return includeSelf ? VTWndPtr(Self()) : VTWndPtr();
    return GetHwndWindow(includeSelf ? VTWndPtr(Self()) : GetParent());
}

bool VTCoreWnd::IsParentHwndHost() const {
    return GetHwndHost(/*includeSelf=*/false) == GetParent();
}

VTWndPtr VTCoreWnd::GetTopLevel() const {
    for (VTWndPtr window = Self(); window; window = window->GetParent()) {
        // A break in the chain gives an empty result, not the highest window reached.
        if (!window->IsWindow()) return {};
        if (window->IsTopLevel()) return window;
    }
    return {};
}

// Focus

bool VTCoreWnd::SetFocus() {
    IVTFocusManager* manager = FocusManager();
    return manager && manager->SetFocus(this);
}

bool VTCoreWnd::HasFocus(bool orDescendant, bool includeControls) const {
    IVTFocusManager* manager = FocusManager();
    return manager && manager->HasFocus(Self(), orDescendant, includeControls);
}

// What others keep in a window

void VTCoreWnd::AddDeleteProbe(IVTWndDeleteProbe* probe) {
    const VTScopedLock lock(VTWndSystemState::Get().probeLock);
    m_probes.Add(probe);
}

void VTCoreWnd::RemoveDeleteProbe(IVTWndDeleteProbe* probe) {
    const VTScopedLock lock(VTWndSystemState::Get().probeLock);
    // Takes out one entry, so a probe added twice must be removed twice; an unknown one is
    // ignored.
    const auto entry = std::find(m_probes.begin(), m_probes.end(), probe);
    if (entry != m_probes.end()) m_probes.RemoveAt(static_cast<int>(entry - m_probes.begin()));
}

int VTCoreWnd::GetDeleteProbeCount() const {
    const VTScopedLock lock(VTWndSystemState::Get().probeLock);
    return m_probes.GetCount();
}

void VTCoreWnd::SetUserData(VTWndUserData* data, int flags) {
    constexpr int kFlagBits = 0xFF;
    // Only the low eight bits get through: 0x102 becomes 0x02.
    m_userData.Reset(data, flags & kFlagBits);
}
