#pragma once

#include "foundation/Win32.h"

#include <ole2.h>

enum class VTComState { None = 0, Com = 1, Ole = 2 };

/// Initialises COM or OLE on the calling thread, and undoes that, if it succeeded, at the end of the scope.
class VTComScope {
public:
    explicit VTComScope(VTComState wanted) {
        if (wanted == VTComState::None) return;
        if (SUCCEEDED(wanted == VTComState::Ole ? OleInitialize(nullptr) : CoInitialize(nullptr))) m_state = wanted;
    }
    VTComScope(const VTComScope&) = delete;
    VTComScope& operator=(const VTComScope&) = delete;
    ~VTComScope() {
        if (m_state == VTComState::Com) CoUninitialize();
        if (m_state == VTComState::Ole) OleUninitialize();
    }

private:
    VTComState m_state = VTComState::None;
};
