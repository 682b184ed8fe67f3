#pragma once

#include <unordered_map>

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/IVTWindowServices.h"
#include "standins/tools/WatchedWindow.h"

/// Win32 says which handle has the focus; this class only adds the control that each handle remembers.
class FocusManager final : public IVTFocusManager {
public:
    explicit FocusManager(IVTWindowRegistry& registry) : m_registry(registry) {}

    bool SetFocus(VTWnd* window) override;
    bool HasFocus(VTWnd* window, bool orDescendant, bool includeControls) override;
    void GetFocus(VTFocusTarget* out, bool includeControls) override;
    VTWnd* GetFocusedControl(VTWnd* host, bool innermost) override;
    void OnSetFocus(VTWnd* window, HWND previous) override;
    void OnKillFocus(VTWnd* window, HWND next) override;

private:
    /// Who has the focus while `handle` has it.
    VTFocusTarget TargetOf(HWND handle, bool includeControls = true);
    VTWnd* RememberedControl(HWND handle);
    void Remember(HWND handle, VTWnd* control);
    /// Win32 sends nothing when the focus stays with `handle`, so the windows are told from here.
    void MoveWithin(HWND handle, VTWnd* control);

    IVTWindowRegistry& m_registry;
    VTCriticalSection m_lock;
    std::unordered_map<HWND, WatchedWindow> m_controls;
};
