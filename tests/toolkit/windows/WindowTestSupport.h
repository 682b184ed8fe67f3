#pragma once

#include "foundation/Win32.h"

#include <functional>

/// A Win32 window that no object of ours owns, destroyed with this object.
class PlainWindow {
public:
    explicit PlainWindow(const wchar_t* className = L"STATIC", DWORD style = WS_POPUP, HWND parent = nullptr,
                         const RECT& rect = {100, 100, 300, 250}, DWORD exStyle = 0)
        : m_handle(CreateWindowExW(exStyle, className, L"plain", style, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, parent, nullptr, nullptr, nullptr)) {}
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    ~PlainWindow() { DestroyWindow(m_handle); }

    HWND Get() const { return m_handle; }

private:
    HWND m_handle;
};

/// Handles every message that reaches a window of the calling thread, until `done` holds or a generous time is up.
inline bool PumpUntil(const std::function<bool()>& done) {
    constexpr DWORD kPatienceMs = 10000;
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > kPatienceMs) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
