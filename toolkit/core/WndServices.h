#pragma once

#include "foundation/Win32.h"

#include "foundation/contracts/IVTProductInfo.h"
#include "foundation/contracts/IVTSkin.h"
#include "foundation/contracts/IVTWindowServices.h"
#include "toolkit/core/VTWndPtr.h"

// The short ways to what windows need of the tools module, which is there whenever a window is.

IVTWindowRegistry& WindowRegistry();
IVTMessageService& MessageService();
IVTDpiScaler& DpiScaler();
/// Null when there is none.
IVTFocusManager* FocusManager();

/// A design length, meant for 96 DPI, in logical units.
int Scaled(int length);
SIZE Scaled(const SIZE& size);

/// `index` is one of the `kTheme...` constants. Black without the product information.
COLORREF GetThemeColour(int index);

/// Null until the first window has been initialised.
IVTSkin* CurrentSkin();
/// Null unless there is a skin, and it has the element, and that is valid.
IVTSkinElement* FindSkinElement(const wchar_t* section, const wchar_t* name, bool useDefault);

/// Empty when no window of this thread has the focus. The flag is that of `IVTFocusManager::GetFocus`.
VTWndPtr GetFocusWindow(bool includeControls);
/// The cursor in the client coordinates of `window`; on the screen for an empty pointer.
POINT GetCursorPoint(VTWndPtr window = {});
/// As of the message that is being handled. `key` is a virtual key or a mouse button.
bool IsKeyDown(int key);
