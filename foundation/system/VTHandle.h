#pragma once

#include "foundation/Win32.h"

#include <memory>

struct VTHandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

/// Owns a file, a thread, an event or another kernel object.
using VTHandle = std::unique_ptr<void, VTHandleCloser>;

/// Windows reports a failure as null or as `INVALID_HANDLE_VALUE`; both give an empty owner.
inline VTHandle OwnHandle(HANDLE handle) {
    return VTHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}
