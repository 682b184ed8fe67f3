#pragma once

#include "foundation/Win32.h"

#include "foundation/containers/VTArray.h"
#include "foundation/containers/VTPtrHolder.h"
#include "foundation/system/VTTimer.h"
#include "toolkit/core/VTWnd.h"

/// Names a part of a window that opens when the cursor rests on it, as in a menu bar. Only compared; null is none.
using HoverItem = const void*;

/// All of a window that works without a Win32 handle: its place in the tree, its coordinates, and the turning of raw
/// mouse events into entering and leaving, counted clicks and hover activation.
class VTCoreWnd : public VTWnd {
public:
    VT_WINDOW_KIND(VTCoreWnd, VTWnd)

    // Added to the table

    virtual void SetMarkFlag() { m_markFlag = true; }
    virtual bool HitTest(const POINT& point, InputKind kind) const;
    virtual bool HitTestInParent(const POINT& point, InputKind kind) const;
    virtual HoverItem HoverItemAt(const POINT&) const { return nullptr; }
    /// Returns only when the activation is over, for instance when the menu that it opened has closed.
    virtual bool ActivateHoverItem(HoverItem) { return false; }
    /// Whether a press or release belongs to the running click sequence.
    virtual bool IsMultiClick(const POINT& point, MouseButton button, bool checkTime);
    /// The leave poll has found the cursor outside.
    virtual void OnMouseLeft();

    // Events

    bool OnTimer(TimerId id) override;
    LRESULT OnMouseMove(const POINT& point) override;
    void OnMouseOver(const POINT& point) override;
    LRESULT OnLButtonDown(const POINT& point) override { return OnPress(point, MouseButton::Left); }
    LRESULT OnLButtonUp(const POINT& point) override { return OnRelease(point, MouseButton::Left); }
    LRESULT OnMButtonDown(const POINT& point) override { return OnPress(point, MouseButton::Middle); }
    LRESULT OnMButtonUp(const POINT& point) override { return OnRelease(point, MouseButton::Middle); }
    LRESULT OnRButtonDown(const POINT& point) override { return OnPress(point, MouseButton::Right); }
    LRESULT OnRButtonUp(const POINT& point) override { return OnRelease(point, MouseButton::Right); }
    void BeginClick(const POINT& point, MouseButton button) override;
    void ResetClick() override;
    void OnClick(const POINT& point, MouseButton button, int count) override;

    // Identity and life

    HWND GetHWND() const override { return nullptr; }
    bool IsWindow() const override { return false; }
    bool HasHWND() const override { return false; }
    HWND GetHandle() const override { return GetHWND(); }
    WndState GetState() const override { return m_state; }
    bool IsAlive(bool ancestors) const override;
    bool IsDestroyed(bool orDestroying) const override;
    bool IsAttached() const override { return m_state == WndState::Attached; }
    bool IsCurrentThread() const override { return GetThreadId() == GetCurrentThreadId(); }
    bool IsCurrentProcess() const override { return GetProcessId() == GetCurrentProcessId(); }
    HINSTANCE GetModule() const override { return m_module; }
    bool IsCurrentModule() const override;
    void Initialize() override;
    void Uninitialize() override;
    bool Close() override { return false; }
    bool Destroy() override { return false; }
    bool IsWithinKindOf(const char* name, bool ancestors) const override;
    VTString GetWindowClassName() const override { return {}; }

    // Showing, text, sizes, styles and messages

    bool IsZoomed() const override { return false; }
    bool IsIconic() const override { return false; }
    bool IsVisible(bool ancestors, bool checkTopLevel) const override;
    bool AcceptsInput(InputKind kind, bool ancestors) const override;
    bool IsShowing() const override { return IsSelfVisible() && !IsEmpty(GetClientRect()); }
    bool Show(bool show) override { return ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE); }
    bool Hide() override { return Show(false); }
    bool IsTopLevel() const override { return false; }
    bool IsChild() const override { return true; }
    VTString GetText() const override { return {}; }
    void SetText(const VTString&) override {}
    bool ReservedQuery1() const override { return false; }
    SIZE GetIdealSize(const VTSizeRequest&) const override { return kNoSize; }
    SIZE GetMinSize() const override { return kNoSize; }
    DWORD GetStyle() const override { return 0; }
    DWORD GetExStyle() const override { return 0; }
    bool ModifyStyle(DWORD, DWORD, unsigned) override { return false; }
    bool ModifyExStyle(DWORD, DWORD, unsigned) override { return false; }
    LRESULT SendMessage(UINT, WPARAM, LPARAM) override { return 0; }
    bool PostMessage(UINT, WPARAM, LPARAM) override { return false; }
    void Update() override {}

    // Geometry

    RECT GetRectInHost() const override { return Offset(GetRectInParent(), GetOffsetInHost()); }
    POINT GetOrigin() const override { return TopLeft(GetWindowRect()); }
    POINT GetOffsetInHost() const override;
    RECT GetFrameMargins() const override { return {}; }
    void ClientToScreenRect(RECT& rect) const override { rect = Offset(rect, GetOrigin()); }
    void ClientToScreen(POINT& point) const override { point = point + GetOrigin(); }
    void ScreenToClientRect(RECT& rect) const override { rect = Offset(rect, -GetOrigin()); }
    void ScreenToClient(POINT& point) const override { point = point - GetOrigin(); }
    void ClientToParentRect(RECT& rect) const override { rect = Offset(rect, TopLeft(GetRectInParent())); }
    void ClientToParent(POINT& point) const override { point = point + TopLeft(GetRectInParent()); }
    void ParentToClientRect(RECT& rect) const override { rect = Offset(rect, -TopLeft(GetRectInParent())); }
    void ParentToClient(POINT& point) const override { point = point - TopLeft(GetRectInParent()); }
    POINT MapPointToParent(POINT& point) const override;
    POINT MapPointFromParent(POINT& point) const override;

    // The window tree

    VTWndPtr GetParent() const override { return m_parent; }
    void SetParent(VTWndPtr parent) override { m_parent = parent; }
    void UpdateParent() override {}
    VTWndPtr GetHwndHost(bool includeSelf) const override;
    bool IsParentHwndHost() const override;
    VTWndPtr GetTopLevel() const override;
    VTWndPtr GetLastActivePopup() const override { return {}; }

    // Focus, animation and hosting

    bool SetFocus() override;
    bool HasFocus(bool orDescendant, bool includeControls) const override;
    bool IsForegroundApp() const override { return VTWndPtr::IsInForegroundProcess(Self()); }
    bool ReservedQuery2() const override { return true; }
    void BringToForeground(bool) override {}
    bool WantsKey(UINT) const override { return false; }
    bool AnimateRedraw(int, RECT*) override { return false; }
    void StopAnimation() override {}
    bool AddControl(VTWndPtr, bool) override { return false; }
    bool MoveControl(VTWndPtr, VTWnd*) override { return false; }
    VTWnd* GetCaptureControl() const override { return nullptr; }
    void SetCaptureControl(VTWnd*) override {}
    void SetControlTimer(VTWnd*, TimerId, UINT) override {}
    bool KillControlTimer(VTWnd*, TimerId) override { return false; }

    // What others keep in a window

    void AddDeleteProbe(IVTWndDeleteProbe* probe) override;
    void RemoveDeleteProbe(IVTWndDeleteProbe* probe) override;
    /// The probes and pointers that its deletion would tell now.
    int GetDeleteProbeCount() const;
    VTWnd* GetEventTarget() override { return this; }
    void SetUserData(VTWndUserData* data, int flags) override;
    VTWndUserData* GetUserData() const override { return m_userData.Get(); }
    void SetSpareFlag(bool flag) override { m_spareFlag = flag; }
    bool GetSpareFlag() const override { return m_spareFlag; }

protected:
    /// Tells the delete probes. Protected, as in every class of the chain that no object is made of: windows are
    /// deleted through `DeleteSelf`.
    ~VTCoreWnd();

    /// The paint flag that is set while WM_PAINT is handled.
    static constexpr unsigned kPainting = 0x1;

    /// This window as a query hands it to others: pointers to windows carry no constness.
    VTWnd* Self() const { return const_cast<VTCoreWnd*>(this); }

    /// Runs `Initialize` between the states `Creating` and `Created`. False when that has deleted the window.
    bool RunInitialize();
    /// Runs `Uninitialize` between the states `Destroying` and `Destroyed`. False when that has deleted the window.
    bool RunUninitialize();

    /// The item whose activation is running.
    HoverItem GetActiveHoverItem() const { return m_hover.active; }
    /// Activates `item` after the delay, provided that the cursor is then on it.
    void ScheduleHoverActivation(HoverItem item, UINT delayMs);
    /// Ends the running activation once the cursor has stayed away from it, or with `force` at once. It does so by
    /// taking the focus back from the menu; false means that this has ended the window.
    bool CheckHoverLeave(bool force);

    /// Mutable, because a window with a handle asks Win32 for its parent when it is first wanted.
    mutable VTWndPtr m_parent;
    WndState m_state = WndState::NotCreated;
    unsigned m_paintFlags = 0;
    bool m_visible = true;
    /// Makes every left click a single one, however quickly it follows the last.
    bool m_singleClickMode = false;

private:
    /// Lies outside every client area.
    static constexpr POINT kNoMousePoint{-1, 1};

    struct ClickSequence {
        int count = 0;
        MouseButton button = MouseButton::None;
        POINT firstPoint{};
        VTTimer sinceLastClick;
    };

    struct Hover {
        HoverItem active = nullptr;
        HoverItem pending = nullptr;
        VTTimer sinceOnItem;
    };

    LRESULT OnPress(const POINT& point, MouseButton button);
    LRESULT OnRelease(const POINT& point, MouseButton button);
    void DispatchLeftClick(const POINT& point, int count);
    bool IsDoubleClickFiltered() const;
    void PollForLeave();

    void TrackHover(const POINT& point);
    void PressHoverItem(const POINT& point);
    bool OnHoverTimer();
    void RunHoverActivation();
    bool HasCursorLeftActiveItem(bool menuIsOpen) const;

    HINSTANCE m_module = nullptr;
    bool m_spareFlag = false;
    bool m_markFlag = false;
    VTPointerArray<IVTWndDeleteProbe> m_probes;
    bool m_cursorInside = false;
    POINT m_lastMousePoint = kNoMousePoint;
    Hover m_hover;
    ClickSequence m_click;
    VTPtrHolder<VTWndUserData> m_userData;
};
