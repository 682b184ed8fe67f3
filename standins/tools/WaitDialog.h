#pragma once

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/IVTUIServices.h"
#include "foundation/system/VTHandle.h"
#include "foundation/text/VTString.h"

/// A small window with a text. It runs on a thread of its own, because its creator's is busy with the work.
class WaitDialog final : public VTDeletable<IVTWaitMessage> {
public:
    /// Without `onCancel` there is no cancel button.
    WaitDialog(const wchar_t* text, DWORD delayMs, IVTWaitMessageCallback* onCancel);
    ~WaitDialog() override;

    void SetText(const wchar_t* text, const wchar_t* detail) override;

private:
    static DWORD WINAPI ThreadMain(void* self);
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    void AddControls(HWND dialog) const;
    void Refresh(HWND dialog);

    const DWORD m_delayMs;
    IVTWaitMessageCallback* const m_onCancel;
    VTCriticalSection m_textLock;
    VTString m_text;
    /// Belongs to the window's thread.
    VTString m_shownText;
    VTHandle m_finished;
    VTHandle m_thread;
};
