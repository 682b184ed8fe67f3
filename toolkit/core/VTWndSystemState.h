#pragma once

#include "foundation/Win32.h"

#include "foundation/containers/VTScopedLock.h"
#include "toolkit/core/WndTypes.h"

class VTSystemWnd;

/// What all windows of the process share.
struct VTWndSystemState {
    /// Built on first use.
    static VTWndSystemState& Get();

    /// Guards every window's list of delete probes.
    VTCriticalSection probeLock;

    /// Held for the length of a window's creation; guards the two fields after it.
    VTCriticalSection creationLock;
    /// The object that the next Win32 window is attached to.
    VTSystemWnd* pendingWindow = nullptr;
    HHOOK creationHook = nullptr;

    /// Where on the screen the last hover activation ended. No other starts until the cursor has moved on.
    POINT lastHoverPoint = kNoPoint;
};
