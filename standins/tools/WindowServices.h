/*
 * Keeps the four services as plain members, so the getters ignore their flag and never return
 * null.
 */
#pragma once

#include "standins/tools/DpiScaler.h"
#include "standins/tools/FocusManager.h"
#include "standins/tools/MessageService.h"
#include "standins/tools/WindowRegistry.h"

/// The four window services cost next to nothing, so they exist together.
class WindowServices final : public IVTWindowServices {
public:
    WindowRegistry* GetWindowRegistry(bool) override { return &m_registry; }
    IVTFocusManager* GetFocusManager(bool) override { return &m_focus; }
    DpiScaler* GetDpiScaler(bool) override { return &m_scaler; }
    IVTMessageService* GetMessageService(bool) override { return &m_messages; }

private:
    // Declared first because the focus manager and the message service are constructed with it; it
    // is also destroyed after them.
    WindowRegistry m_registry;
    FocusManager m_focus{m_registry};
    DpiScaler m_scaler;
    MessageService m_messages{m_registry};
};
