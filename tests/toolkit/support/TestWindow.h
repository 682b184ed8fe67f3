/*
 * Stands in for a control or top-level window in tests that need no real Win32 window. A test sets
 * the public fields to decide what the window answers, then passes it input, and the overridden
 * handlers write what arrived to a log that the test owns. Handlers go through `Record`, which
 * first runs a hook from `during` and then appends the entry; some of them continue with the base
 * class's handler. Since a hook may delete the window, handlers that go on to the base class with
 * a `VTWndDeleteProbe` ask it before they touch the object again.
 */
#pragma once

#include "foundation/Win32.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/CGDIBuffer.h"
#include "toolkit/core/VTCallbackWnd.h"

/// A windowless window with a rectangle in its parent, whose events are written to a shared log. It calls itself a
/// control, so that hosts route input to it and run its timers.
///
/// A top-level one lies with its rectangle on the screen. It may stand for a Win32 window by being given a handle.
class TestWindow : public VTCallbackWnd {
public:
    VT_WINDOW_DELETE(TestWindow)

    using Log = std::vector<std::string>;

    // Keeps a reference to the log, which must therefore outlive the window.
    TestWindow(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    /// Enters the state `Created` inside `parent`, which hosts it, owning it when `owned`.
    void Create(VTWnd* parent, const RECT& rect, bool owned = false) {
        // The rectangle and the parent are in place before `RunInitialize`, so code that runs
        // there can ask for them. The parent is given the control last, when it has been
        // initialized.
        rect_ = rect;
        SetParent(parent);
        RunInitialize();
        if (parent) parent->AddControl(this, owned);
    }
    /// Makes a created top-level window of it.
    void CreateTopLevel(const RECT& screenRect) {
        // Set before `Create`, so that `IsTopLevel` already answers true while the window
        // initializes.
        topLevel = true;
        Create(nullptr, screenRect);
    }

    void SetState(WndState state) { m_state = state; }
    void SetVisibleFlag(bool visible) { m_visible = visible; }
    void SetSingleClickMode(bool on) { m_singleClickMode = on; }
    void SetClicksOverControls(bool on) { m_clicksOverControls = on; }
    void SetAutoHide(bool on) { m_autoHide = on; }
    void SetAcceptsCallbacks(bool on) { m_acceptsCallbacks = on; }
    void SetIdealSize(const SIZE& size) { m_idealSize = size; }
    SIZE GetIdealSizeMember() const { return m_idealSize; }

    // What the test decides

    RECT rect_{};
    HWND handle = nullptr;
    bool topLevel = false;
    bool iconic = false;
    bool enabled = true;
    bool control = true;
    bool capture = false;
    std::map<TimerId, UINT> timers;
    /// What `OnDraw` fills the area with.
    COLORREF fill = RGB(0, 0, 0);
    /// Runs inside the handler of that name, before it is logged.
    std::map<std::string, std::function<void()>> during;

    // The window interface

    const char* GetClassName() const override { return VTCallbackWnd::GetClassName(); }
    // Asks `control` at each call, so a test can turn a living window into something that is no
    // control.
    bool IsKindOf(const char* name) const override {
        return (control && IsSameName(name, kControlKind)) || VTCallbackWnd::IsKindOf(name);
    }
    HWND GetHWND() const override { return handle; }
    bool HasHWND() const override { return handle != nullptr; }
    bool IsWindow() const override {
        return m_state == WndState::Created || m_state == WndState::Wrapper || m_state == WndState::Attached;
    }
    DWORD GetThreadId() const override { return GetCurrentThreadId(); }
    DWORD GetProcessId() const override { return GetCurrentProcessId(); }
    bool Destroy() override {
        // The hook for "Destroy" may delete the window. Then the answer is true at once, since
        // `RunUninitialize` would run on a deleted object.
        const VTWndDeleteProbe probe(this);
        Record("Destroy");
        return probe.IsDeleted() || RunUninitialize();
    }
    bool IsIconic() const override { return iconic; }
    // Answers the state before the call: the first `Enable(false)` returns true.
    bool Enable(bool enable) override { return std::exchange(enabled, enable); }
    bool IsEnabled(bool) const override { return enabled; }
    bool ShowWindow(int command) override {
        Record("ShowWindow " + std::to_string(command));
        m_visible = command != SW_HIDE;
        return true;
    }
    bool IsTopLevel() const override { return topLevel; }
    // Ignores the flags and the window to insert after. The count rises even when the rectangle
    // stays the same.
    bool SetWindowPos(const RECT& rect, unsigned, VTWndPtr) override {
        rect_ = rect;
        ++m_positionCount;
        return true;
    }
    RECT GetWindowRect() const override {
        // Moves the rectangle by the parent's origin: {10, 10, 60, 30} in a parent with its origin
        // at {100, 50} becomes {110, 60, 160, 80}. Without a parent the rectangle counts as lying
        // on the screen.
        const VTWndPtr parent = GetParent();
        return parent ? Offset(rect_, parent->GetOrigin()) : rect_;
    }
    RECT GetClientRect() const override { return MakeRect(SizeOf(rect_)); }
    RECT GetRectInParent() const override { return rect_; }
    bool Invalidate(bool, const RECT*, bool) override { return true; }
    bool HasCapture() const override { return capture; }
    void SetCapture() override { capture = true; }
    void ReleaseCapture() override { capture = false; }
    bool SetTimer(TimerId id, UINT milliseconds) override {
        // Nothing fires by itself: the map just holds the interval, and a second call with the
        // same id replaces it.
        timers[id] = milliseconds;
        return true;
    }
    // True if the timer was set, false for an unknown id.
    bool KillTimer(TimerId id) override { return timers.erase(id) > 0; }
    bool CanTakeFocus() const override { return control; }

    // Events, logged as "name event x,y"

    LRESULT OnMouseMove(const POINT& point) override {
        // The base handler is passed as a callable, because `Logged` may run it only after it has
        // found that the window still lives.
        return Logged("OnMouseMove", point, [&] { return Base::OnMouseMove(point); });
    }
    LRESULT OnLButtonDown(const POINT& point) override {
        return Logged("OnLButtonDown", point, [&] { return Base::OnLButtonDown(point); });
    }
    LRESULT OnLButtonUp(const POINT& point) override {
        return Logged("OnLButtonUp", point, [&] { return Base::OnLButtonUp(point); });
    }
    LRESULT OnRButtonUp(const POINT& point) override {
        return Logged("OnRButtonUp", point, [&] { return Base::OnRButtonUp(point); });
    }
    // From here to `OnRButtonClick` the events are logged and do not reach the base class.
    void OnMouseEnter(const POINT& point) override { Record("OnMouseEnter", &point); }
    void OnMouseLeave() override { Record("OnMouseLeave"); }
    void OnLButtonClick(const POINT& point) override { Record("OnLButtonClick", &point); }
    void OnLButtonDblClk(const POINT& point) override { Record("OnLButtonDblClk", &point); }
    void OnLButtonTripleClick(const POINT& point) override { Record("OnLButtonTripleClick", &point); }
    void OnMButtonClick(const POINT& point) override { Record("OnMButtonClick", &point); }
    void OnRButtonClick(const POINT& point) override { Record("OnRButtonClick", &point); }
    bool OnTimer(TimerId id) override {
        // Control timers go to the base class unlogged, so the log holds just the timers outside
        // that range.
        if (IsControlTimerId(id)) return Base::OnTimer(id);
        const VTWndDeleteProbe probe(this);
        Record("OnTimer " + std::to_string(static_cast<UINT_PTR>(id)));
        return probe.IsDeleted() || Base::OnTimer(id);
    }
    LRESULT OnKeyDown(UINT key, UINT repeatCount, UINT flags) override {
        Record("OnKeyDown " + std::to_string(key));
        return Base::OnKeyDown(key, repeatCount, flags);
    }
    bool OnContextMenu(VTWndPtr clicked, const POINT& screenPoint) override {
        const VTWndDeleteProbe probe(this);
        Record("OnContextMenu", &screenPoint);
        // A deleted window counts as having handled the event.
        if (probe.IsDeleted()) return true;
        // Read after the hook, which may change it, and before the base handler, after which no
        // member is read.
        const bool isControl = control;
        return Base::OnContextMenu(clicked, screenPoint) || isControl;
    }
    bool OnDraw(CGDIBuffer& buffer, const RECT& area, const POINT& cursor) override {
        // Logs the right and bottom edges, which equal the size when the area starts at 0,0.
        Record("OnDraw " + std::to_string(area.right) + "x" + std::to_string(area.bottom), &cursor);
        buffer.GetCanvas()->FillRect(area, fill, kOpaque);
        return true;
    }
    CursorId GetCursor(const POINT& point) override {
        const CursorId own = Base::GetCursor(point);
        // A cursor that the base class chose itself is kept; a control turns just `OfClass` into
        // the hand.
        return own == CursorId::OfClass && control ? CursorId::Hand : own;
    }

protected:
    using Base = VTCallbackWnd;

    /// Runs the hook first, which may delete this window.
    void Record(const std::string& event, const POINT* point = nullptr) {
        // The entry and the reference to the log are made before the hook runs, as `m_name` and
        // `m_log` are gone if it deletes the window.
        std::string entry = m_name + " " + event;
        if (point) entry += " " + std::to_string(point->x) + "," + std::to_string(point->y);
        Log& log = m_log;
        // The key is the event's text without the window's name and the point, but with its
        // number, such as "OnTimer 7" or "OnKeyDown 13".
        const auto hook = during.find(event);
        if (hook != during.end()) {
            // A copy, because deleting the window destroys `during` and with it the stored
            // function, while that function is still running.
            const std::function<void()> run = hook->second;
            run();
        }
        // Events that the hook causes are logged before the one it hangs on.
        log.push_back(entry);
    }

private:
    static bool IsControlTimerId(TimerId id) {
        return id >= TimerId::FirstControlTimer && id <= TimerId::LastControlTimer;
    }

    /// Then the base class's handler, unless the hook has deleted the window.
    template <class Handler>
    LRESULT Logged(const char* event, const POINT& point, Handler callBase) {
        // The probe is made before the hook can run, so that it notices a deletion there; the
        // result is then 0.
        const VTWndDeleteProbe probe(this);
        Record(event, &point);
        return probe.IsDeleted() ? 0 : callBase();
    }

    std::string m_name;
    Log& m_log;
};
