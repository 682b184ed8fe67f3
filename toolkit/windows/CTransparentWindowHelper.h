#pragma once

#include "foundation/Win32.h"

#include "foundation/system/VTModuleHandle.h"
#include "toolkit/core/VTWndPtr.h"

/// Makes windows layered, on the versions of Windows that can.
class CTransparentWindowHelper {
public:
    CTransparentWindowHelper();
    virtual ~CTransparentWindowHelper() = default;

    /// The window stays all but opaque. False when it does not exist, or Windows lacks the functions.
    bool MakeLayered(VTWndPtr window) const;

private:
    VTModuleHandle m_user32;
    decltype(&::SetLayeredWindowAttributes) m_setLayeredWindowAttributes = nullptr;
    decltype(&::UpdateLayeredWindow) m_updateLayeredWindow = nullptr;
};
