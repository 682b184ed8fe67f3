#pragma once

#include <vector>

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/IVTPopupList.h"

/// The open pop-ups of all threads.
class PopupList final : public IVTPopupList {
public:
    void Add(HWND popup);

    int GetCount() override;
    HWND GetAt(int index) override;
    void RemoveAt(int index) override;

private:
    VTCriticalSection m_lock;
    std::vector<HWND> m_popups;
};
