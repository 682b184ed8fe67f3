#pragma once

#include "foundation/Win32.h"

class IVTCanvas;

// The toolkit's private messages. Windows of the player's other modules send and answer them too.

/// Goes to `OnAppMessage`.
inline constexpr UINT kMsgApp = 33768;
/// Answers the address of the window's object.
inline constexpr UINT kMsgGetObject = 34968;
/// These two ask a draw window for the `VTPaintRequest` at wParam. The answer says whether it was painted.
inline constexpr UINT kMsgPaintRequest = 34969;
inline constexpr UINT kMsgPaintRequestAlias = 34869;
/// Closes a pop-up with the result in wParam.
inline constexpr UINT kMsgClosePopup = 34970;
/// Sent to the owner of a pop-up, which may answer the handle of another window to centre it over.
inline constexpr UINT kMsgGetCentreWindow = 875;

/// The notification code of a WM_COMMAND that goes to `OnPrivateCommand`.
inline constexpr UINT kPrivateCommandCode = 0x1800;

/// Asks a window for a picture of a part of itself.
struct VTPaintRequest {
    /// In the receiver's client coordinates.
    RECT area{};
    /// Receives the picture when there is no canvas.
    HDC dc = nullptr;
    IVTCanvas* canvas = nullptr;
    /// Where the area's top left corner goes.
    POINT destination{};
};
static_assert(sizeof(VTPaintRequest) == 40);
