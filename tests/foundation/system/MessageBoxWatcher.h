/*
 * Reads and closes message boxes so that a test which raises one does not wait for a user. A
 * thread timer fires inside the box's own message loop, looks through the thread's windows, copies
 * the caption, texts and button count, and posts the OK command. The watcher must be created
 * before the box, on the same thread, and one at a time, because the callbacks find it through a
 * single static pointer.
 */
#pragma once

#include "foundation/Win32.h"

#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

/// What a message box showed.
struct ShownBox {
    std::wstring caption;
    /// The texts of its static controls, one after the other.
    std::wstring text;
    // Counts child windows of class Button, whatever their style.
    int buttons = 0;
};

/// While it lives, every message box of this thread is read and answered with OK as soon as its modal loop runs.
class MessageBoxWatcher {
public:
    // A timer without a window is delivered through its callback when a message loop dispatches
    // it, which the modal loop of the box does.
    MessageBoxWatcher() : m_timer(SetTimer(nullptr, 0, kPollMs, OnTimer)) { s_current = this; }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    ~MessageBoxWatcher() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }

    const std::vector<ShownBox>& Boxes() const { return m_boxes; }

private:
    static constexpr UINT kPollMs = 20;

    static std::wstring TextOf(HWND window) {
        wchar_t text[4096] = {};
        GetWindowTextW(window, text, std::size(text));
        return text;
    }
    static std::wstring ClassOf(HWND window) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, std::size(name));
        return name;
    }

    static BOOL CALLBACK ReadChild(HWND child, LPARAM box) {
        ShownBox& shown = *reinterpret_cast<ShownBox*>(box);
        const std::wstring kind = ClassOf(child);
        if (_wcsicmp(kind.c_str(), L"Static") == 0) shown.text += TextOf(child);
        if (_wcsicmp(kind.c_str(), L"Button") == 0) ++shown.buttons;
        return TRUE;
    }

    static BOOL CALLBACK Answer(HWND window, LPARAM) {
        MessageBoxWatcher* watcher = s_current;
        // #32770 is the window class of system dialogs. The last answered window is skipped
        // because it may still be there at the next tick; it would be recorded twice otherwise.
        if (!watcher || window == watcher->m_answered || ClassOf(window) != L"#32770" || !IsWindowVisible(window))
            return TRUE;
        ShownBox box;
        box.caption = TextOf(window);
        EnumChildWindows(window, ReadChild, reinterpret_cast<LPARAM>(&box));
        watcher->m_boxes.push_back(box);
        watcher->m_answered = window;
        // Posted, not sent, so the box handles it in its own loop after this callback has
        // returned.
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return FALSE;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Answer, 0); }

    static inline MessageBoxWatcher* s_current = nullptr;
    UINT_PTR m_timer;
    HWND m_answered = nullptr;
    std::vector<ShownBox> m_boxes;
};
