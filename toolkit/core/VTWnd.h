#pragma once

#include "foundation/Win32.h"

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "foundation/contracts/Deletable.h"
#include "foundation/text/VTString.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/VTWndDeleteProbe.h"
#include "toolkit/core/VTWndEvents.h"
#include "toolkit/core/VTWndPtr.h"
#include "toolkit/core/VTWndToolsAccess.h"
#include "toolkit/core/WndTypes.h"

/// Gives a window class its name. It is a kind of itself and of all that `Base` is a kind of.
///
/// A class without this line goes by its base's name, and one that names a more distant base skips those between.
#define VT_WINDOW_KIND(Class, Base)                                  \
    using Kind = Class;                                              \
    static constexpr char kClassName[] = #Class;                     \
    const char* GetClassName() const override {                      \
        return kClassName;                                           \
    }                                                                \
    bool IsKindOf(const char* name) const override {                 \
        return IsSameName(name, kClassName) || Base::IsKindOf(name); \
    }

/// Gives a window class the deletion of its objects, which `DeleteSelf` reaches through the table.
///
/// Every class that objects are made of needs this line, even one that adds nothing else: windows have no virtual
/// destructor, so only a class's own `DeleteSelf` destroys its objects whole. A class without the line has its base's,
/// which ends the program when it is given an object of the class.
#define VT_WINDOW_DELETE(Class)                                                   \
    /* NOLINTNEXTLINE(bugprone-macro-parentheses): a member, not an expression */ \
    void* DeleteSelf(unsigned flags) override {                                   \
        RequireDeletionAs(typeid(*this), typeid(Class));                          \
        this->Class::~Class();                                                    \
        return FreeDeleted(this, flags);                                          \
    }

// The kinds that are asked for where their classes are out of sight.
inline constexpr char kControlKind[] = "VTControlWnd";
inline constexpr char kTooltipKind[] = "VTTooltipWnd";
/// The player's menus; no class of ours is one.
inline constexpr char kMenuKind[] = "VTMenuWnd";

/// What every window can do, whether it owns a Win32 window or is a windowless control drawn inside one.
///
/// The table goes on from `VTWndEvents`, and its order is fixed too: other modules call windows by slot. Under GCC
/// whatever a class of the chain declares virtual takes a slot of it, so a class declares nothing virtual beyond its
/// operations of the table, but for a class that nothing derives from, after them. And no class of the chain has a
/// virtual destructor, or a base with one, since GCC gives that two slots. Lengths are in logical units. An argument
/// named `ancestors` extends a question to the windows above this one.
class VTWnd : public VTWndEvents {
public:
    using Kind = VTWnd;
    static constexpr char kClassName[] = "VTWnd";

    VTWnd() = default;
    VTWnd(const VTWnd&) = delete;
    VTWnd& operator=(const VTWnd&) = delete;

    // Deletion and class

    /// The destructor's one slot, as Microsoft's compiler lays it out: another module's `delete`, which destroys the
    /// window and frees it when `flags` has `IVTDeletable::kFreeMemory`. Answers the address when it does not free it.
    /// Each class gives it its body with `VT_WINDOW_DELETE`; inside the module, `DeleteWindow` calls it.
    virtual void* DeleteSelf(unsigned flags) = 0;
    virtual const char* GetClassName() const { return kClassName; }
    virtual bool IsKindOf(const char* name) const { return IsSameName(name, kClassName); }

    // Identity and life

    virtual HWND GetHWND() const = 0;
    virtual bool IsWindow() const = 0;
    /// Whether it is of a class that owns a handle, with or without one at the moment.
    virtual bool HasHWND() const = 0;
    virtual HWND GetHandle() const = 0;
    virtual WndState GetState() const = 0;
    /// Created and not yet being destroyed. Of the ancestors, only the windowless ones are asked.
    virtual bool IsAlive(bool ancestors) const = 0;
    virtual bool IsDestroyed(bool orDestroying) const = 0;
    virtual bool IsAttached() const = 0;
    virtual DWORD GetThreadId() const = 0;
    virtual bool IsCurrentThread() const = 0;
    virtual DWORD GetProcessId() const = 0;
    virtual bool IsCurrentProcess() const = 0;
    virtual HINSTANCE GetModule() const = 0;
    virtual bool IsCurrentModule() const = 0;
    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual bool Close() = 0;
    /// Ends the window; the object stays.
    virtual bool Destroy() = 0;
    virtual bool IsWithinKindOf(const char* name, bool ancestors) const = 0;
    /// The Win32 class.
    virtual VTString GetWindowClassName() const = 0;

    // Showing and enabling

    virtual bool IsZoomed() const = 0;
    virtual bool IsIconic() const = 0;
    virtual bool Enable(bool enable) = 0;
    virtual bool IsEnabled(bool ancestors) const = 0;
    /// `command` is one of Win32's `SW_...`.
    virtual bool ShowWindow(int command) = 0;
    /// With `checkTopLevel`, a window without area or inside a minimised one is not visible.
    virtual bool IsVisible(bool ancestors, bool checkTopLevel) const = 0;
    virtual bool AcceptsInput(InputKind kind, bool ancestors) const = 0;
    /// Visible, with a client area that is not empty.
    virtual bool IsShowing() const = 0;
    /// Never activates.
    virtual bool Show(bool show) = 0;
    virtual bool Hide() = 0;
    virtual bool IsTopLevel() const = 0;
    virtual bool IsChild() const = 0;

    // Text

    virtual VTString GetText() const = 0;
    virtual void SetText(const VTString& text) = 0;
    virtual bool ReservedQuery1() const = 0;

    // Layout

    /// How often `SetWindowPos` has run.
    virtual int GetPositionCount() const = 0;
    /// How many layout passes have run.
    virtual int GetLayoutCount() const = 0;
    virtual bool IsLayoutInvalid() const = 0;
    virtual void InvalidateLayout() = 0;
    /// Either dimension may be `kNoPreference`.
    virtual SIZE GetIdealSize(const VTSizeRequest& request) const = 0;
    virtual SIZE GetMinSize() const = 0;
    /// `rect` is in the parent's client coordinates, and `flags` are Win32's `SWP_...`.
    virtual bool SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr insertAfter) = 0;

    // Styles and messages

    virtual DWORD GetStyle() const = 0;
    virtual DWORD GetExStyle() const = 0;
    /// `swpFlags`, unless 0, go to a `SetWindowPos` that makes the change take effect.
    virtual bool ModifyStyle(DWORD remove, DWORD add, unsigned swpFlags) = 0;
    virtual bool ModifyExStyle(DWORD remove, DWORD add, unsigned swpFlags) = 0;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Geometry. A window's host is its nearest ancestor that owns a handle.

    /// On the screen.
    virtual RECT GetWindowRect() const = 0;
    virtual RECT GetClientRect() const = 0;
    virtual RECT GetRectInParent() const = 0;
    virtual RECT GetRectInHost() const = 0;
    /// The client area's corner on the screen.
    virtual POINT GetOrigin() const = 0;
    /// Where the parent's client area starts in the host's.
    virtual POINT GetOffsetInHost() const = 0;
    /// The thickness of the frame on each side.
    virtual RECT GetFrameMargins() const = 0;
    virtual void ClientToScreenRect(RECT& rect) const = 0;
    virtual void ClientToScreen(POINT& point) const = 0;
    virtual void ScreenToClientRect(RECT& rect) const = 0;
    virtual void ScreenToClient(POINT& point) const = 0;
    virtual void ClientToParentRect(RECT& rect) const = 0;
    virtual void ClientToParent(POINT& point) const = 0;
    virtual void ParentToClientRect(RECT& rect) const = 0;
    virtual void ParentToClient(POINT& point) const = 0;
    /// These two convert in place as well, and answer a copy.
    virtual POINT MapPointToParent(POINT& point) const = 0;
    virtual POINT MapPointFromParent(POINT& point) const = 0;

    // Repainting

    /// A null `area` is the whole client area.
    virtual bool Invalidate(bool updateNow, const RECT* area, bool withChildren) = 0;
    virtual void Update() = 0;

    // The window tree

    virtual VTWndPtr GetParent() const = 0;
    virtual void SetParent(VTWndPtr parent) = 0;
    /// Makes a Win32 window follow its windowless ancestors to a new host.
    virtual void UpdateParent() = 0;
    /// True for this window itself and for all below it.
    virtual bool IsParentOf(VTWndPtr window) const = 0;
    virtual VTWndPtr GetHwndHost(bool includeSelf) const = 0;
    virtual bool IsParentHwndHost() const = 0;
    virtual VTWndPtr GetTopLevel() const = 0;
    virtual VTWndPtr GetLastActivePopup() const = 0;

    // Capture, focus and timers

    virtual bool HasCapture() const = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool SetFocus() = 0;
    /// The flags are those of `IVTFocusManager::HasFocus`.
    virtual bool HasFocus(bool orDescendant, bool includeControls) const = 0;
    virtual bool IsForegroundApp() const = 0;
    virtual bool ReservedQuery2() const = 0;
    virtual void BringToForeground(bool force) = 0;
    /// The timer repeats until it is killed; setting it again restarts it.
    virtual bool SetTimer(TimerId id, UINT milliseconds) = 0;
    virtual bool KillTimer(TimerId id) = 0;
    /// Whether the window keeps a key that would otherwise navigate or close its dialog.
    virtual bool WantsKey(UINT key) const = 0;
    virtual bool CanTakeFocus() const = 0;

    // Animation

    /// Fades from what `area` shows now to its next paint. A null or empty area is the whole client area.
    virtual bool AnimateRedraw(int milliseconds, RECT* area) = 0;
    virtual void StopAnimation() = 0;

    // Hosting controls

    /// An `owned` control is destroyed and deleted when it is removed. Its parent is left as it is.
    virtual bool AddControl(VTWndPtr control, bool owned) = 0;
    /// Hands a control over, with its timers and its ownership.
    virtual bool MoveControl(VTWndPtr control, VTWnd* newHost) = 0;
    virtual VTWnd* GetCaptureControl() const = 0;
    virtual void SetCaptureControl(VTWnd* control) = 0;
    virtual void SetControlTimer(VTWnd* control, TimerId id, UINT milliseconds) = 0;
    virtual bool KillControlTimer(VTWnd* control, TimerId id) = 0;
    virtual void MoveControlTimers(VTWnd* control, VTWndPtr newHost) = 0;

    // What others keep in a window

    /// These two may be called on any thread.
    virtual void AddDeleteProbe(IVTWndDeleteProbe* probe) = 0;
    virtual void RemoveDeleteProbe(IVTWndDeleteProbe* probe) = 0;
    virtual VTWnd* GetEventTarget() = 0;
    /// `flags` are those of `VTPtrHolder`.
    virtual void SetUserData(VTWndUserData* data, int flags) = 0;
    virtual VTWndUserData* GetUserData() const = 0;
    virtual void SetSpareFlag(bool flag) = 0;
    virtual bool GetSpareFlag() const = 0;

    /// For the tools module, which can neither make nor release a `VTWndPtr`.
    const VTWndToolsAccess& GetToolsAccess() const { return m_toolsAccess; }

    // Short forms of the commonest calls

    bool IsSelfVisible() const { return IsVisible(/*ancestors=*/false, /*checkTopLevel=*/false); }
    bool IsSelfEnabled() const { return IsEnabled(/*ancestors=*/false); }
    /// Marks the whole client area for the next paint.
    void Repaint() { Invalidate(/*updateNow=*/false, nullptr, /*withChildren=*/false); }

protected:
    /// Not virtual, and so not for `delete`: windows are deleted through `DeleteSelf`.
    ~VTWnd() = default;

    static bool IsSameName(const char* name, std::string_view className) { return name && className == name; }

    // The two steps of `VT_WINDOW_DELETE` around the destructor.

    /// Ends the program unless `object`, the class that the window was made as, is `deleting`, the class whose
    /// `DeleteSelf` runs: any other would destroy only a part of the window.
    static void RequireDeletionAs(const std::type_info& object, const std::type_info& deleting);
    /// Frees the destroyed window when `flags` ask for it, and answers what `DeleteSelf` answers.
    static void* FreeDeleted(void* window, unsigned flags);

private:
    VTWndToolsAccess m_toolsAccess{*this};
};

/// `window` as a `T` when it is a kind of `T`, else null.
template <class T>
T* WndCast(VTWnd* window) {
    static_assert(std::is_same_v<typename T::Kind, T>, "a class that goes by its base's name cannot be told from it");
    return window && window->IsKindOf(T::kClassName) ? static_cast<T*>(window) : nullptr;
}

/// The first of `start` and its ancestors that `matches`, which is given a `VTWnd&`; empty when none does.
template <class Predicate>
VTWndPtr FindUpwards(VTWndPtr start, Predicate matches) {
    while (start && !matches(*start)) start = start->GetParent();
    return start;
}
