#pragma once

#include "foundation/Win32.h"

#include <memory>
#include <optional>
#include <type_traits>

#include "toolkit/windows/VTBasicWnd.h"

/// Only a name in the kind lists.
class VTMessageWnd : public VTBasicWnd {
public:
    VT_WINDOW_KIND(VTMessageWnd, VTBasicWnd)
    VT_WINDOW_DELETE(VTMessageWnd)
};

/// Owns a Win32 window, or takes over a foreign one, and turns its messages into calls of the event handlers.
///
/// The object may outlive its window and create another. Both belong to the thread that called `Create`.
class VTSystemWnd : public VTMessageWnd {
public:
    VT_WINDOW_KIND(VTSystemWnd, VTMessageWnd)
    VT_WINDOW_DELETE(VTSystemWnd)

    /// Destroys a window of its own that is still there, and hands a foreign one back. By then it is too late for the
    /// overrides of a derived class: one that needs its `Uninitialize` to run calls `Destroy` in its own destructor.
    ~VTSystemWnd();

    /// Registers the class on first use, and attaches this object before the window's first message. `rect` is passed
    /// to Win32 as it is. False when the window exists already, could not be made or has not survived its creation.
    bool Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                VTWndPtr parent);
    /// Gives the window the player's icon.
    bool SetApplicationIcon();

    // Added to the table

    /// Routes the messages of the attached window to this object.
    virtual bool Subclass();
    /// False when there was no other procedure to go back to.
    virtual bool Unsubclass();
    virtual bool AttachAndSubclass(HWND handle);
    /// Whether the window's messages reach this object.
    virtual bool IsOurs();
    /// Drops one queued message of that number, or all of them; false when there was none.
    virtual bool FlushMessages(UINT message, bool all);
    /// Override it for messages that have no handler, and pass the others on.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool OnEraseBkgnd(HDC) { return DefaultProc() != 0; }
    /// `hitTest` is one of Win32's `HT...`.
    virtual bool OnSetCursor(VTWndPtr underCursor, int hitTest, int mouseMessage);
    /// The last step of a successful `Destroy`.
    virtual void OnDestroyed() {}
    virtual bool WantsClipboardViewer() { return false; }

    LRESULT DefaultProc() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate(CREATESTRUCTW* creation) override;
    LRESULT OnDestroy() override;
    LRESULT OnClose() override;
    LRESULT OnChangeCbChain(VTWndPtr removed, VTWndPtr next) override;

    /// Also detaches the handle, which a window that was destroyed from outside keeps until then.
    bool Destroy() override;
    bool SetWindowPos(const RECT& rect, unsigned flags, VTWndPtr insertAfter) override;
    void AttachHWND(HWND handle) override;

protected:
    /// `id` is one of Win32's `IDC_...`.
    static void ShowSystemCursor(const wchar_t* id) { SetCursor(LoadCursorW(nullptr, id)); }

private:
    class CreationScope;

    /// A Win32 message without its window.
    struct Message {
        UINT id = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    struct IconDestroyer {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };

    using ImeHandler = bool (VTWndEvents::*)(WPARAM, LPARAM);
    /// Answers the messages of one kind, and nothing for the others.
    using MessageGroup = std::optional<LRESULT> (VTSystemWnd::*)(UINT, WPARAM, LPARAM);

    /// `DefaultProc`, unless the handler that ran before it has ended the window.
    LRESULT DefaultProcIfUsable(const VTWndDeleteProbe& probe);

    std::optional<LRESULT> DispatchLifeMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> DispatchPlaceMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> DispatchMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> DispatchKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Scrolling, touch and pens, and the system's questions and news.
    std::optional<LRESULT> DispatchSystemMessage(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT HandleCreate(CREATESTRUCTW* creation);
    LRESULT HandleFocusChange(UINT message, HWND other);
    void HandlePaint();
    LRESULT HandleSetCursor(HWND underCursor, LPARAM lParam);
    /// A click on a window that a pop-up has disabled calls the pop-up's attention.
    void AlertDisabledClick();
    LRESULT HandleGetMinMaxInfo(MINMAXINFO* limits);
    LRESULT HandleCommand(WPARAM wParam);
    LRESULT HandleIme(ImeHandler handler, WPARAM wParam, LPARAM lParam);
    LRESULT HandleGesture(LPARAM lParam);
    LRESULT HandleDpiChanged(WPARAM wParam, const RECT* suggested);
    LRESULT HandleAppCommand(WPARAM wParam, LPARAM lParam);

    WNDPROC m_previousProc = DefWindowProcW;
    /// What `DefaultProc` passes on.
    Message m_currentMessage;
    /// From `Create` until Windows starts to destroy the window.
    bool m_ownsWindow = false;
    /// From `OnCreate` until `OnDestroy`, when `WantsClipboardViewer`. The next viewer may well be none.
    bool m_inClipboardChain = false;
    VTWndPtr m_nextClipboardViewer;
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer> m_icon;
    HICON m_sentIcon = nullptr;
};

/// Registers a window class unless it exists, and notes it for the application to unregister at its end. Answers the
/// class to create windows with: `name`, or "STATIC" after a failure. A null procedure is `DefWindowProcW`.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

/// Takes the first entry of `handle` off the tools module's list of open pop-ups.
void RemoveFromPopupList(HWND handle);
