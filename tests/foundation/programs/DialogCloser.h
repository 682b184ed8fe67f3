#pragma once

#include "foundation/Win32.h"

#include <optional>
#include <string>

/// What a dialog box showed.
struct ClosedDialog {
    std::wstring caption;
    /// Its static texts, one after the other.
    std::wstring message;
};

/// While it lives, a timer of this thread closes the first dialog box that the thread shows, as soon as its message
/// loop runs, and keeps what it showed. One at a time.
class DialogCloser {
public:
    DialogCloser() {
        s_closed.reset();
        m_timer = SetTimer(nullptr, 0, kPollMs, CloseDialog);
    }
    DialogCloser(const DialogCloser&) = delete;
    DialogCloser& operator=(const DialogCloser&) = delete;
    ~DialogCloser() { KillTimer(nullptr, m_timer); }

    /// Nothing while no box has been shown.
    const std::optional<ClosedDialog>& Closed() const { return s_closed; }

private:
    static constexpr UINT kPollMs = 50;

    static bool HasClass(HWND window, const wchar_t* name) {
        wchar_t className[16] = {};
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        return _wcsicmp(className, name) == 0;
    }

    static std::wstring TextOf(HWND window) {
        std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
        text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
        return text;
    }

    static BOOL CALLBACK AddStaticText(HWND child, LPARAM message) {
        if (HasClass(child, L"Static")) *reinterpret_cast<std::wstring*>(message) += TextOf(child);
        return TRUE;
    }

    static BOOL CALLBACK CloseIfDialog(HWND window, LPARAM) {
        if (!HasClass(window, L"#32770") || !IsWindowVisible(window)) return TRUE;
        ClosedDialog dialog{TextOf(window), {}};
        EnumChildWindows(window, AddStaticText, reinterpret_cast<LPARAM>(&dialog.message));
        s_closed = dialog;
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        return FALSE;
    }

    static void CALLBACK CloseDialog(HWND, UINT, UINT_PTR, DWORD) {
        if (!s_closed) EnumThreadWindows(GetCurrentThreadId(), CloseIfDialog, 0);
    }

    static inline std::optional<ClosedDialog> s_closed;
    UINT_PTR m_timer = 0;
};
