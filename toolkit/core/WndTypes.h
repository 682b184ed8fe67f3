#pragma once

#include "foundation/Win32.h"

// The small types in which the window table is written.

enum class WndState {
    NotCreated = 0,
    /// Inside `Initialize`.
    Creating = 1,
    Created = 2,
    /// Inside `Uninitialize`.
    Destroying = 3,
    Destroyed = 4,
    /// A basic window around a Win32 window that no toolkit object owns.
    Wrapper = 5,
    /// A foreign Win32 window that has been subclassed.
    Attached = 6,
};

/// What a hit test is made for.
enum class InputKind {
    /// Only the geometry counts: even a hidden or disabled window accepts it.
    Any = 0,
    Hover = 1,
    Cursor = 2,
    Click = 3,
};

enum class MouseButton { None = 0, Left = 1, Middle = 2, Right = 3 };

/// A system cursor, by its resource number.
enum class CursorId { OfClass = 0, Arrow = 32512, Hand = 32649 };

/// A timer of one window. A class names its own beside its code: `constexpr TimerId kFadeTimer{5001};`.
///
/// The toolkit keeps 5000 to 5008 and the range of the control timers for itself.
enum class TimerId : UINT_PTR {
    LeavePoll = 5000,
    HoverActivation = 5003,
    HoverLeaveCheck = 5004,
    /// Calls `Update`.
    Update = 5007,
    FirstControlTimer = 6000,
    LastControlTimer = 6999,
};

/// A width or height that is left open.
inline constexpr int kNoPreference = -1;
inline constexpr SIZE kNoSize{kNoPreference, kNoPreference};

/// Stands for "no point given": a context menu opened by keyboard, or "wherever the cursor is".
inline constexpr POINT kNoPoint{-1, -1};

/// The room on offer when a window is asked for its ideal size.
struct VTSizeRequest {
    enum class Wanted { Both = 0, Height = 2, Width = 4 };

    int width = kNoPreference;
    int height = kNoPreference;
    Wanted wanted = Wanted::Both;
};

/// The base of what `VTWnd::SetUserData` holds.
class VTWndUserData {
public:
    virtual ~VTWndUserData() = default;
};
