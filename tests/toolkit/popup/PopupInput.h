#pragma once

#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include "toolkit/core/Geometry.h"
#include "toolkit/dialogs/VTPopupWnd.h"

/// A key as a message loop hands it on: to the pop-up first, then, unless it took the key, to its window.
inline void PressKey(VTPopupWnd& popup, WPARAM key) {
    MSG message{};
    message.hwnd = popup.GetHWND();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    if (!popup.PreTranslateMessage(message)) SendMessageW(message.hwnd, message.message, message.wParam, 0);
}

/// A press and release of the left button in the middle of a control of the pop-up, as Windows sends them.
inline void ClickOn(VTPopupWnd& popup, const VTWnd* control) {
    ASSERT_NE(control, nullptr);
    const POINT centre = Centre(control->GetRectInParent());
    const HWND window = popup.GetHWND();
    const LPARAM where = MAKELPARAM(centre.x, centre.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, where);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    // The press may already have ended the pop-up.
    if (IsWindow(window)) SendMessageW(window, WM_LBUTTONUP, 0, where);
}
