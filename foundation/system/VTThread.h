#pragma once

#include "foundation/Win32.h"

#include <atomic>
#include <cstdint>

#include "foundation/contracts/IVTMainThreadMessageManager.h"
#include "foundation/system/VTHandle.h"

/// The base of every worker: an object that owns at most one thread at a time, whose body is `Run`.
///
/// One thread, the owner, starts, stops and configures it. A derived class calls `Stop` in its own destructor, while
/// its overrides and members are still there.
class VTThread : public IMainThreadMessageManagerCallback {
public:
    /// As a time to wait: no limit.
    static constexpr int kInfinite = -1;
    /// As the timeout of `Stop`: the one given to `SetDefaultStopTimeout`.
    static constexpr int kDefaultTimeout = -1;
    /// The code with which `PostMainThreadMessage` reaches `OnMainThreadMessage`.
    static constexpr int kPostedMessage = 1;

    /// What ended a `Wait`, besides `WAIT_TIMEOUT` and `WAIT_FAILED`.
    static constexpr DWORD kWaitStopRequested = WAIT_OBJECT_0;
    static constexpr DWORD kWaitThreadEnded = WAIT_OBJECT_0 + 1;
    static constexpr DWORD kWaitExtraSignalled = WAIT_OBJECT_0 + 2;

    VTThread() = default;
    VTThread(const VTThread&) = delete;
    VTThread& operator=(const VTThread&) = delete;

    bool ProcessMainThreadMessage(int code, intptr_t param, intptr_t reserved) override;
    virtual ~VTThread();

    /// A thread that is running goes on, unless `restart` is set. `noCreate` makes no thread, so the start fails.
    virtual bool Start(int priority = THREAD_PRIORITY_NORMAL, bool restart = false, bool noCreate = false);

    /// Asks the thread to stop, waits until it has, and kills it when it overruns the timeout. Returns what `Run`
    /// returned: false when it never did, and true for an object that was never started.
    virtual bool Stop(int timeoutMs = kDefaultTimeout);

    /// Sets or clears the stop flag together with the stop event. Always true.
    virtual bool SetStopRequested(bool requested);
    /// Delivers now what this object has posted.
    virtual bool FlushMainThreadMessages();
    /// False when no thread runs.
    virtual bool SetPriority(int priority);
    virtual bool IsRunning() const { return m_handle != nullptr; }

    /// The waits return 0 at once when no thread runs.
    virtual DWORD WaitForExit();
    /// Waits for a stop request, the thread's end or `extra`.
    virtual DWORD Wait(int ms, HANDLE extra = nullptr);
    virtual DWORD Wait(int ms, const HANDLE* extra);
    /// `Wait`, dispatching the calling thread's messages meanwhile. Their handlers must not delete this object.
    virtual void WaitPumpingMessages(int ms, const HANDLE* extra = nullptr);

    /// What `Run` returned, until `Stop` clears it.
    virtual bool GetResult() const { return m_result; }
    /// The thread closes this handle as it ends.
    virtual HANDLE GetHandle() const { return m_handle; }
    virtual DWORD GetThreadId() const { return m_threadId; }
    virtual bool IsStopRequested() const { return m_stopRequested; }
    /// Exists from `Start` to `Stop`.
    virtual HANDLE GetStopEvent() const { return m_stopEvent.get(); }
    /// A killed thread runs no clean-up; a class for which that will not do answers false, and `Stop` waits instead.
    virtual bool CanHardKill() const { return true; }
    virtual int GetStartCount() const { return m_startCount; }

    virtual void SetDefaultStopTimeout(int ms) { m_defaultStopTimeout = ms; }
    /// For a thread that makes COM calls into the owner's apartment, which `Stop` would otherwise block.
    virtual void SetPumpMessagesWhileStopping(bool pump) { m_pumpMessagesWhileStopping = pump; }
    virtual void SetStopPollInterval(int ms) { m_stopPollInterval = ms; }
    /// Whether `Stop` delivers this object's pending messages, or drops them.
    virtual void SetFlushOnStop(bool flush) { m_flushOnStop = flush; }
    virtual void SetInitializeCOM(bool initialize) { m_initializeCOM = initialize; }

    /// Has `OnMainThreadMessage` called on the main thread. False without the tools module's message manager.
    bool PostMainThreadMessage(intptr_t param);

protected:
    using ExitFunction = void (*)();

    /// The thread's body. It returns soon after `IsStopRequested`; running out of memory counts as returning false.
    virtual bool Run();
    /// May be called after a stop has been requested.
    virtual bool OnMainThreadMessage(int /*code*/, intptr_t /*param*/, intptr_t /*reserved*/) { return false; }
    virtual bool CanStart() { return true; }
    virtual bool StartThread(int priority, bool noCreate);
    virtual BOOL CloseThreadHandle(HANDLE handle) { return CloseHandle(handle); }
    /// What ends the thread. It is called when this object may already be gone.
    virtual ExitFunction GetExitFunction() const;

    /// Makes an object whose thread has been stopped count as never started.
    void ResetStartCount() { m_startCount = 0; }

private:
    static constexpr int kDefaultPollIntervalMs = 20;

    static unsigned __stdcall ThreadProcedure(void* object);
    bool RunInApartment();
    bool CreateSuspendedThread();

    void PollUntilEnded(int timeoutMs);
    bool CancelBlockingCall();
    void Kill();
    void ReleaseDeadThread();

    /// Null when no thread runs. Clearing it is the last thing that the thread does to this object.
    std::atomic<HANDLE> m_handle = nullptr;
    /// The same handle until it is closed: by the thread, or by `Stop` when the thread died before it could.
    std::atomic<HANDLE> m_handleToClose = nullptr;
    /// The owner acts on this duplicate only, as the thread may close the original at any moment.
    VTHandle m_ownersHandle;
    VTHandle m_stopEvent;
    DWORD m_threadId = 0;

    std::atomic<bool> m_stopRequested = false;
    std::atomic<bool> m_result = false;
    std::atomic<int> m_startCount = 0;
    std::atomic<int> m_priority = THREAD_PRIORITY_NORMAL;

    int m_defaultStopTimeout = kInfinite;
    int m_stopPollInterval = kDefaultPollIntervalMs;
    bool m_pumpMessagesWhileStopping = false;
    bool m_flushOnStop = true;
    bool m_initializeCOM = false;
};

/// Dispatches the queued messages of the calling thread's hidden COM windows, and no others.
void PumpOleMainThreadMessages();
