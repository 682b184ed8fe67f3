#pragma once

#include "foundation/Win32.h"

// Windows cross the boundary as plain addresses that are good for the call. A service that keeps one follows its
// deletion with a probe of its own.
class VTWnd;

/// Maps Win32 handles to their window objects, for every thread.
class IVTWindowRegistry {
public:
    /// Replaces an earlier entry for `handle`.
    virtual void Register(HWND handle, VTWnd* window) = 0;
    virtual void Unregister(HWND handle) = 0;
    /// Null when no living object is registered. `mayWrap` allows a temporary wrapper of a foreign window instead.
    virtual VTWnd* Lookup(HWND handle, bool mayWrap) = 0;

protected:
    ~IVTWindowRegistry() = default;
};

/// Who has the keyboard focus. Both are null when no window of the calling thread has it.
struct VTFocusTarget {
    /// Null as well for a foreign window.
    VTWnd* window = nullptr;
    /// The Win32 window that receives the keys.
    HWND handle = nullptr;
};
static_assert(sizeof(VTFocusTarget) == 16);

/// Extends the Win32 focus to windowless controls.
///
/// Each Win32 window remembers which of its controls was focused last, and that control has the focus whenever the
/// window has. The manager calls `OnKillFocus` and `OnSetFocus` of the windows concerned, which may delete windows.
class IVTFocusManager {
public:
    /// Focusing a window that owns a handle makes it forget its control. Answers whether `window` has the focus now.
    virtual bool SetFocus(VTWnd* window) = 0;
    /// Whether the window that `GetFocus` answers is `window` or, with `orDescendant`, lies inside it.
    virtual bool HasFocus(VTWnd* window, bool orDescendant, bool includeControls) = 0;
    /// Without `includeControls`, a focused control is represented by the window that owns its handle.
    virtual void GetFocus(VTFocusTarget* out, bool includeControls) = 0;
    /// The remembered control when it lies inside `host` (never `host` itself), else null. Without `innermost`, the
    /// answer is the control of `host`'s own list that is or holds it.
    virtual VTWnd* GetFocusedControl(VTWnd* host, bool innermost) = 0;
    /// `window` has received WM_SETFOCUS.
    virtual void OnSetFocus(VTWnd* window, HWND previous) = 0;
    /// `window` has received WM_KILLFOCUS.
    virtual void OnKillFocus(VTWnd* window, HWND next) = 0;

protected:
    ~IVTFocusManager() = default;
};

/// What a point or rectangle is measured in.
enum class DpiSpace { Client = 0, Screen = 1, Monitor = 2 };

enum class DpiDirection { DesignToLogical = 0, LogicalToDesign = 1 };

/// Converts between three units.
///
/// Design lengths are the numbers in the code, meant for 96 DPI. Logical units are what windows and canvases are
/// measured in: a design length times the scale. Fonts and skin elements come in logical units already. Physical
/// pixels are what Win32 takes and gives.
///
/// On Windows a logical unit is one physical pixel at every scale, so the `...ToLogical` and `...ToPhysical`
/// conversions change nothing there. That keeps drawing crisp, and the toolkit counts on it where it passes sizes on
/// unconverted (window creation, WM_SIZE, frame margins, the buffer's copy to the screen).
class IVTDpiScaler {
public:
    /// 1 at 96 DPI.
    virtual double GetScale() = 0;
    /// Multiplies by the scale, or divides by it, and rounds to the nearest.
    virtual int Scale(int length, DpiDirection direction = DpiDirection::DesignToLogical) = 0;
    virtual void PointToLogical(POINT& point, DpiSpace space) = 0;
    virtual void RectToLogical(RECT& rect, DpiSpace space) = 0;
    virtual void RectToPhysical(RECT& rect, DpiSpace space) = 0;

protected:
    ~IVTDpiScaler() = default;
};

/// Carries Win32 messages to window objects.
class IVTMessageService {
public:
    /// The procedure of every toolkit window: it calls `WindowProc` of the registered object, else `DefWindowProcW`.
    virtual WNDPROC GetWindowProc() = 0;
    /// Undoes a subclassing.
    virtual void RestoreWindowProc(HWND handle, WNDPROC previous) = 0;
    /// Offers a message to `PreTranslateMessage` of its window and that window's ancestors; true when one consumed it.
    virtual bool FilterMessage(MSG* message, int reserved1 = 0, bool reserved2 = true) = 0;
    /// Translates and dispatches a message that was taken from the queue.
    virtual void DispatchMessage(MSG* message) = 0;

protected:
    ~IVTMessageService() = default;
};

/// The tools module's services for windows. It keeps owning them; `create` is as in `IVTTools`.
class IVTWindowServices {
public:
    virtual IVTWindowRegistry* GetWindowRegistry(bool create) = 0;
    virtual IVTFocusManager* GetFocusManager(bool create) = 0;
    virtual IVTDpiScaler* GetDpiScaler(bool create) = 0;
    virtual IVTMessageService* GetMessageService(bool create) = 0;

protected:
    ~IVTWindowServices() = default;
};
