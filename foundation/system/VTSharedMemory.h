#pragma once

#include "foundation/Win32.h"

#include "foundation/system/VTHandle.h"
#include "foundation/text/VTString.h"

/// A named block in the paging file: created zeroed, or opened when one of that name exists.
class VTSharedMemory {
public:
    VTSharedMemory(const VTString& name, DWORD bytes);
    VTSharedMemory(const VTSharedMemory&) = delete;
    VTSharedMemory& operator=(const VTSharedMemory&) = delete;
    ~VTSharedMemory();

    /// Null when the block could not be had.
    void* GetView() const { return m_view; }

private:
    VTHandle m_mapping;
    void* m_view;
};
