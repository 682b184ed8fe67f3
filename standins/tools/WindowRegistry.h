#pragma once

#include <unordered_map>

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/IVTWindowServices.h"
#include "standins/tools/WatchedWindow.h"

/// An entry whose object is deleted answers null, but is counted until it is unregistered: that is how tests see it.
class WindowRegistry final : public IVTWindowRegistry {
public:
    int GetCount();

    void Register(HWND handle, VTWnd* window) override;
    void Unregister(HWND handle) override;
    VTWnd* Lookup(HWND handle, bool mayWrap) override;

private:
    VTCriticalSection m_lock;
    std::unordered_map<HWND, WatchedWindow> m_windows;
};
