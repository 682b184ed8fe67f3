#pragma once

#include "foundation/Win32.h"

#include <deque>

#include "foundation/containers/VTScopedLock.h"
#include "foundation/contracts/IVTMainThreadMessageManager.h"

/// Carries calls from any thread to the main one: the thread that first initialised the module, where it is made.
///
/// A message-only window of that thread delivers them, so they arrive in whatever message loop runs there, a modal one
/// included. A call is taken off the queue before it is made, so a callback may remove or destroy itself in it.
class MainThreadMessages final : public IVTMainThreadMessageManager {
public:
    MainThreadMessages();
    MainThreadMessages(const MainThreadMessages&) = delete;
    MainThreadMessages& operator=(const MainThreadMessages&) = delete;
    ~MainThreadMessages();

    /// False when the window could not be made.
    bool Post(IMainThreadMessageManagerCallback* callback, int code, intptr_t param) override;
    /// Only on the main thread; false elsewhere.
    bool Flush(IMainThreadMessageManagerCallback* callback) override;
    void RemoveCallback(IMainThreadMessageManagerCallback* callback) override;

    /// Notes the calling thread as the main one, unless one has been noted.
    static void NoteMainThread();
    /// Whether the manager may be made on the calling thread.
    static bool IsMainThread();

private:
    struct Pending {
        IMainThreadMessageManagerCallback* callback;
        int code;
        intptr_t param;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// Makes the calls that are pending for `callback`, or for all when it is null.
    void Deliver(IMainThreadMessageManagerCallback* callback);
    bool TakeNext(IMainThreadMessageManagerCallback* callback, Pending& next);

    VTCriticalSection m_lock;
    std::deque<Pending> m_pending;
    DWORD m_thread;
    HWND m_window = nullptr;
};
