#pragma once

#include "foundation/Win32.h"

/// The open pop-ups, oldest first. `IVTTools::AddPopup` appends one; whoever destroys it removes its entry.
class IVTPopupList {
public:
    virtual int GetCount() = 0;
    /// Null outside the list.
    virtual HWND GetAt(int index) = 0;
    virtual void RemoveAt(int index) = 0;

protected:
    ~IVTPopupList() = default;
};
