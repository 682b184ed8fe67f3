#pragma once

#include "foundation/Win32.h"

// The palette that the theme and the skin share.
inline constexpr COLORREF kDialogColour = RGB(243, 243, 243);
inline constexpr COLORREF kTextColour = RGB(26, 26, 26);
inline constexpr COLORREF kDisabledTextColour = RGB(150, 150, 150);
inline constexpr COLORREF kAccentColour = RGB(0, 103, 192);
inline constexpr COLORREF kDarkAccentColour = RGB(0, 62, 128);

/// The colour for an index of `IVTProductInfo::GetColor`; black for an unknown one.
COLORREF ThemeColour(int index);
