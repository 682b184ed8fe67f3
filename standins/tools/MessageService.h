#pragma once

#include "foundation/contracts/IVTWindowServices.h"

/// Owns the shared window procedure. That has no room for an object, so only one service may exist at a time.
class MessageService final : public IVTMessageService {
public:
    explicit MessageService(IVTWindowRegistry& registry);
    MessageService(const MessageService&) = delete;
    MessageService& operator=(const MessageService&) = delete;
    ~MessageService();

    WNDPROC GetWindowProc() override;
    void RestoreWindowProc(HWND handle, WNDPROC previous) override;
    bool FilterMessage(MSG* message, int reserved1, bool reserved2) override;
    void DispatchMessage(MSG* message) override;
};
