#pragma once

#include "foundation/Win32.h"

#include "foundation/text/VTString.h"

/// In design lengths: the least size of a button, and the room that it has beyond its text.
inline constexpr SIZE kMinButtonSize{75, 23};
inline constexpr SIZE kButtonTextPadding{20, 8};

/// The size of a button with that skin element and the translation of `text` in the default font.
SIZE GetButtonIdealSize(const VTString& text, const wchar_t* section, const wchar_t* imageName);

/// Also the height of a control that has no preference.
int GetDefaultButtonHeight();
