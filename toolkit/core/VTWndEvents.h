#pragma once

#include "foundation/Win32.h"

#include "toolkit/core/VTWndPtr.h"
#include "toolkit/core/WndTypes.h"

class CGDIBuffer;
class CLayoutHelper;

/// The event handlers with which every window's table begins, and what each does until a class overrides it.
///
/// Other modules call through this table, so its order is fixed. A window that owns a handle gets the calls from its
/// message dispatch, a windowless one from its host. Points are in client coordinates unless they are named otherwise.
/// A `bool` result says that the event was handled and needs no default processing. Any handler may delete the window.
class VTWndEvents {
public:
    // Messages

    /// Passes the message that is being handled on to Windows.
    virtual LRESULT DefaultProc() { return 0; }
    /// A message loop may offer each queued message here before it dispatches it.
    virtual bool PreTranslateMessage(MSG& /*message*/) { return false; }
    /// The entry from the tools module's window procedure.
    virtual LRESULT WindowProc(UINT /*message*/, WPARAM, LPARAM) { return 0; }

    // Life and state

    /// False makes the creation fail.
    virtual bool OnCreate(CREATESTRUCTW*) { return true; }
    virtual LRESULT OnDestroy() { return DefaultProc(); }
    virtual LRESULT OnClose() { return DefaultProc(); }
    virtual LRESULT OnNcDestroy() { return DefaultProc(); }
    virtual LRESULT OnNcCalcSize(bool /*validRects*/, LPARAM) { return DefaultProc(); }
    virtual LRESULT OnShowWindow(bool /*show*/, int /*status*/) { return DefaultProc(); }
    virtual LRESULT OnEnable(bool /*enabled*/) { return DefaultProc(); }
    virtual LRESULT OnWindowPosChanging(WINDOWPOS*) { return DefaultProc(); }
    virtual LRESULT OnWindowPosChanged(WINDOWPOS*) { return DefaultProc(); }
    virtual bool OnTimer(TimerId) { return DefaultProc() != 0; }

    // Painting

    virtual void OnPaint(HDC, const RECT& /*area*/) {}
    /// Paints into the off-screen buffer; false keeps the buffer from being shown.
    virtual bool OnDraw(CGDIBuffer&, const RECT& /*area*/, const POINT& /*cursor*/) { return true; }
    /// Refreshes hover and pressed states before a paint.
    virtual void UpdateState(const POINT& /*cursor*/) {}

    // Layout and size

    virtual void PrepareLayout() {}
    virtual void OnLayout(CLayoutHelper&) {}
    virtual void FinishLayout() {}
    virtual void OnSize(UINT /*type*/, int /*width*/, int /*height*/, bool /*relayout*/) {}
    virtual LRESULT OnSizeChanged(UINT /*type*/, int /*width*/, int /*height*/) { return DefaultProc(); }
    virtual LRESULT OnSizing(UINT /*edge*/, RECT*) { return DefaultProc(); }
    virtual LRESULT OnMoving(RECT*) { return DefaultProc(); }
    virtual LRESULT OnGetMinMaxInfo(MINMAXINFO*) { return DefaultProc(); }

    // Mouse

    virtual LRESULT OnMouseMove(const POINT&) { return DefaultProc(); }
    /// The cursor has really moved: Windows also sends moves that go nowhere.
    virtual void OnMouseOver(const POINT&) {}
    virtual void OnMouseEnter(const POINT&) {}
    virtual void OnMouseLeave() {}
    virtual LRESULT OnLButtonDown(const POINT&) { return DefaultProc(); }
    virtual LRESULT OnLButtonUp(const POINT&) { return DefaultProc(); }
    virtual LRESULT OnMButtonDown(const POINT&) { return DefaultProc(); }
    virtual LRESULT OnMButtonUp(const POINT&) { return DefaultProc(); }
    virtual LRESULT OnRButtonDown(const POINT&) { return DefaultProc(); }
    virtual LRESULT OnRButtonUp(const POINT&) { return DefaultProc(); }
    virtual LRESULT OnXButtonDown(const POINT&, UINT /*button*/) { return DefaultProc(); }
    virtual LRESULT OnXButtonUp(const POINT&, UINT /*button*/) { return DefaultProc(); }

    // Clicks

    virtual void BeginClick(const POINT&, MouseButton) {}
    virtual void ResetClick() {}
    /// `count` says which click of a quick sequence this is.
    virtual void OnClick(const POINT&, MouseButton, int /*count*/) {}
    virtual void OnLButtonClick(const POINT&) {}
    virtual void OnLButtonDblClk(const POINT&) {}
    virtual void OnLButtonTripleClick(const POINT&) {}
    virtual void OnMButtonClick(const POINT&) {}
    virtual void OnRButtonClick(const POINT&) {}

    // Wheel, capture and frame

    virtual LRESULT OnMouseWheel(short /*delta*/, const POINT&, UINT /*keys*/) { return DefaultProc(); }
    virtual LRESULT OnMouseHWheel(short /*delta*/, const POINT&) { return DefaultProc(); }
    virtual LRESULT OnCaptureChanged(VTWndPtr /*next*/) { return DefaultProcAnsweringZero(); }
    virtual LRESULT OnNcHitTest(const POINT& /*screenPoint*/) { return DefaultProc(); }
    virtual LRESULT OnNcMouseMove(const POINT& /*screenPoint*/) { return DefaultProc(); }

    // Keyboard

    virtual LRESULT OnKeyDown(UINT /*key*/, UINT /*repeatCount*/, UINT /*flags*/) { return DefaultProc(); }
    virtual LRESULT OnKeyUp(UINT /*key*/, UINT /*repeatCount*/, UINT /*flags*/) { return DefaultProc(); }
    virtual LRESULT OnChar(UINT /*character*/, UINT /*repeatCount*/, UINT /*flags*/) { return DefaultProc(); }

    // Scrolling and menus

    virtual void OnFlick(const POINT& /*screenPoint*/, int /*direction*/) {}
    virtual LRESULT OnVScroll(UINT /*code*/, UINT /*position*/, VTWndPtr /*bar*/) { return DefaultProcAnsweringZero(); }
    virtual LRESULT OnHScroll(UINT /*code*/, UINT /*position*/, VTWndPtr /*bar*/) { return DefaultProcAnsweringZero(); }
    /// The point is `kNoPoint` when the menu was asked for by keyboard.
    virtual bool OnContextMenu(VTWndPtr /*clicked*/, const POINT& /*screenPoint*/) { return false; }

    // Focus and activation; the first two are called by the focus manager.

    virtual bool OnSetFocus(VTWndPtr /*previous*/) { return false; }
    virtual bool OnKillFocus(VTWndPtr /*next*/) { return false; }
    virtual LRESULT OnActivateApp(bool /*active*/, DWORD /*thread*/) { return DefaultProc(); }
    virtual LRESULT OnActivate(UINT /*state*/, VTWndPtr /*other*/, bool /*minimised*/) {
        return DefaultProcAnsweringZero();
    }
    virtual bool OnNcActivate(bool /*active*/) { return DefaultProc() != 0; }

    // Questions from Windows

    virtual CursorId GetCursor(const POINT&) { return CursorId::OfClass; }
    virtual LRESULT OnGetFont() { return DefaultProc(); }
    virtual LRESULT OnGetDlgCode() { return DefaultProc(); }

    // Clipboard, session and system

    virtual LRESULT OnDrawClipboard() { return DefaultProc(); }
    virtual LRESULT OnChangeCbChain(VTWndPtr /*removed*/, VTWndPtr /*next*/) { return DefaultProcAnsweringZero(); }
    virtual bool OnQueryEndSession() { return DefaultProc() != 0; }
    virtual LRESULT OnEndSession(bool /*ending*/) { return DefaultProc(); }
    virtual LRESULT OnPowerBroadcast(WPARAM /*event*/) { return DefaultProc(); }
    virtual LRESULT OnDeviceChange(WPARAM /*event*/, LPARAM /*data*/) { return DefaultProc(); }
    virtual LRESULT OnDisplayChange(int /*bitsPerPixel*/, int /*width*/, int /*height*/) { return DefaultProc(); }
    virtual LRESULT OnSysColorChange() { return DefaultProc(); }
    virtual LRESULT OnHotKey(int /*id*/, LPARAM) { return DefaultProc(); }
    virtual bool ReservedEvent1() { return false; }
    virtual LRESULT OnAppCommand(WPARAM, LPARAM) { return DefaultProc(); }
    virtual LRESULT OnSysCommand(WPARAM /*command*/, LPARAM) { return DefaultProc(); }
    virtual LRESULT OnAppMessage(WPARAM, LPARAM) { return 0; }

    // Touch

    virtual void OnTouchScroll(int /*delta*/) {}
    virtual void OnGesture(GESTUREINFO*) {}
    virtual bool WantsTouch() { return false; }

    // Commands and notifications

    virtual void OnCommand(UINT /*id*/, UINT /*code*/) {}
    virtual void OnPrivateCommand(UINT /*id*/) {}
    virtual void OnNotify(UINT_PTR /*id*/, UINT /*code*/, NMHDR*, LRESULT* /*result*/) {}
    virtual bool ReservedEvent2() { return false; }
    /// Delivers a message to the object without going through Win32.
    virtual LRESULT SendDirectMessage(UINT /*message*/, WPARAM, LPARAM) { return 0; }

    // Input method editors

    virtual bool OnImeSetContext(WPARAM, LPARAM) { return false; }
    virtual bool OnImeNotify(WPARAM, LPARAM) { return false; }
    virtual bool OnImeChar(WPARAM, LPARAM) { return false; }
    virtual bool OnImeRequest(WPARAM, LPARAM) { return false; }
    virtual bool OnImeComposition(WPARAM, LPARAM) { return false; }
    virtual bool OnImeStartComposition(WPARAM, LPARAM) { return false; }
    virtual bool OnImeEndComposition(WPARAM, LPARAM) { return false; }

    // Monitors

    virtual bool OnDpiChanged(int /*dpi*/, const RECT& /*suggested*/) { return false; }

protected:
    ~VTWndEvents() = default;

private:
    LRESULT DefaultProcAnsweringZero() {
        DefaultProc();
        return 0;
    }
};
