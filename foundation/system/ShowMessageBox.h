#pragma once

#include "foundation/text/VTString.h"

/// Shows a message in the player's look and waits for the user. Without the tools module nothing is shown.
void ShowMessageBox(const wchar_t* text, const wchar_t* caption, const VTString& thirdText = {});
