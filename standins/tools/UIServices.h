#pragma once

#include "foundation/contracts/IVTUIServices.h"

/// Messages in Windows' own look.
class UIServices final : public IVTUIServices {
public:
    void InitMessageBox(VTMessageBoxInfo*, int, int, int) override {}
    /// Always waits for the user. A third text follows the message as a paragraph of its own.
    int ShowMessageBox(VTMessageBoxInfo* info, bool modal) override;
    IVTWaitMessage* CreateWaitMessage(const wchar_t* text, uint32_t delayMs, int, bool cancelButton, int, int,
                                      IVTWaitMessageCallback* callback, int, int) override;
};
