#pragma once

#include "foundation/Win32.h"

#include <cstdint>

// The flags of a search.

/// The class name or title need only contain the text.
inline constexpr uint32_t kFindPattern = 0x1;
inline constexpr uint32_t kFindSameProcess = 0x2;
inline constexpr uint32_t kFindVisible = 0x4;
inline constexpr uint32_t kFindSameThread = 0x8;

/// One search among the top-level windows. A null text is not searched for, and case never matters.
struct VTWindowSearch {
    const wchar_t* className = nullptr;
    /// Only counts without a class name.
    const wchar_t* title = nullptr;
    /// The first window that matched.
    HWND result = nullptr;
    uint32_t flags = 0;
    /// The program that must own the window.
    const wchar_t* moduleName = nullptr;
};

/// The callback for `EnumWindows`; `search` is the address of a `VTWindowSearch`.
BOOL CALLBACK FindWindowEnumProc(HWND handle, LPARAM search);

/// The first top-level window that the flags allow, or null.
HWND VTFindWindow(uint32_t flags);
