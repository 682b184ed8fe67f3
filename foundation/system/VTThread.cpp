#include "foundation/system/VTThread.h"

#include <process.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "foundation/contracts/IVTTools.h"
#include "foundation/system/SystemFunctions.h"
#include "foundation/system/VTComScope.h"
#include "foundation/system/VTTimer.h"
#include "foundation/text/Log.h"

namespace {

constexpr DWORD kIdleRunStepMs = 100;
/// How long a thread is given to end by itself once its blocking call has been cancelled.
constexpr DWORD kCancelGraceMs = 100;
/// Termination is asynchronous, and a driver can hold it up.
constexpr DWORD kTerminationLimitMs = 1000;
constexpr DWORD kKilledExitCode = 1;
/// When `Stop` starts to doubt that its handle is still valid.
constexpr int kHandleCheckAfterMs = 1000;
constexpr const wchar_t* kStopSource = L"VTThread::Stop";

/// A manager that nobody has started is not started for our sake: this may not be the main thread.
IVTMainThreadMessageManager* MessageManager() {
    if (!ToolsService(&IVTTools::GetMainThreadMessageManager, /*create=*/false)) return nullptr;
    return ToolsService(&IVTTools::GetMainThreadMessageManager, /*create=*/true);
}

/// A negative interval would have every poll wait for the thread without limit, so that no timeout could end it.
DWORD PollStepMs(int intervalMs) {
    return static_cast<DWORD>(std::max(intervalMs, 0));
}

VTHandle Duplicate(HANDLE handle) {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return VTHandle(copy);
}

}  // namespace

VTThread::~VTThread() {
    VTThread::Stop();
}

bool VTThread::Start(int priority, bool restart, bool noCreate) {
    m_priority = priority;
    if (IsRunning() && !restart) return true;
    Stop();
    SetStopRequested(false);
    if (!CanStart()) return false;

    m_stopEvent.reset(CreateEventW(nullptr, /*bManualReset=*/TRUE, /*bInitialState=*/FALSE, nullptr));
    if (!m_stopEvent || !StartThread(priority, noCreate)) return false;
    ++m_startCount;
    return true;
}

bool VTThread::StartThread(int priority, bool noCreate) {
    if (noCreate || !CreateSuspendedThread()) {
        const int error = errno;
        Log(L"VTThread::StartThread", L"Error starting thread, errno=%d", error);
        return false;
    }
    if (priority != THREAD_PRIORITY_NORMAL) SetThreadPriority(m_ownersHandle.get(), priority);
    ResumeThread(m_ownersHandle.get());
    return true;
}

bool VTThread::CreateSuspendedThread() {
    unsigned threadId = 0;
    const uintptr_t created = _beginthreadex(nullptr, 0, ThreadProcedure, this, CREATE_SUSPENDED, &threadId);
    VTHandle thread(reinterpret_cast<HANDLE>(created));
    if (!thread) return false;

    m_ownersHandle = Duplicate(thread.get());
    if (!m_ownersHandle) {
        TerminateThread(thread.get(), kKilledExitCode);
        return false;
    }
    m_handle = m_handleToClose = thread.release();
    m_threadId = threadId;
    return true;
}

unsigned __stdcall VTThread::ThreadProcedure(void* object) {
    VTThread& self = *static_cast<VTThread*>(object);
    const ExitFunction exitThread = self.GetExitFunction();
    self.m_result = self.RunInApartment();
    // Taken out only once it is closed: a thread killed in between leaves it to the owner.
    if (HANDLE handle = self.m_handleToClose) {
        self.CloseThreadHandle(handle);
        self.m_handleToClose = nullptr;
    }
    self.m_handle = nullptr;
    exitThread();
    return 0;
}

bool VTThread::RunInApartment() {
    const VTComScope com(m_initializeCOM ? VTComState::Com : VTComState::None);
    try {
        return Run();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool VTThread::Run() {
    while (!IsStopRequested()) Wait(kIdleRunStepMs);
    return true;
}

VTThread::ExitFunction VTThread::GetExitFunction() const {
    return [] { _endthreadex(0); };
}

bool VTThread::Stop(int timeoutMs) {
    if (m_startCount < 1) return true;
    if (!m_stopRequested || !m_stopEvent) SetStopRequested(true);
    PollUntilEnded(timeoutMs == kDefaultTimeout ? m_defaultStopTimeout : timeoutMs);

    // The thread's last instructions lie in this module, which may be unloaded next. The wait has a limit because no
    // thread can finish while our caller holds the loader's lock.
    if (m_ownersHandle) WaitForSingleObject(m_ownersHandle.get(), PollStepMs(m_stopPollInterval));

    if (m_flushOnStop) FlushMainThreadMessages();
    if (IVTMainThreadMessageManager* manager = MessageManager()) manager->RemoveCallback(this);

    m_stopEvent.reset();
    m_ownersHandle.reset();
    m_threadId = 0;
    return m_result.exchange(false);
}

void VTThread::PollUntilEnded(int timeoutMs) {
    VTTimer timer;
    bool firstKill = true;
    while (HANDLE handle = m_handle) {
        const auto elapsedMs = static_cast<int64_t>(timer.GetElapsedMs());
        if (timeoutMs >= 0 && elapsedMs > timeoutMs && CanHardKill()) {
            Log(kStopSource, L"Hard killing thread (handle=%x), it exceeded timeout=%d MS", handle, timeoutMs);
            if (!std::exchange(firstKill, false) || !CancelBlockingCall()) Kill();
        } else if (elapsedMs > kHandleCheckAfterMs &&
                   GetThreadPriority(m_ownersHandle.get()) == THREAD_PRIORITY_ERROR_RETURN) {
            const DWORD error = GetLastError();
            Log(kStopSource, L"GetThreadPriority returned error, errno=%d", error);
            m_handle = nullptr;
        } else {
            if (m_pumpMessagesWhileStopping) PumpOleMainThreadMessages();
            // A thread can also die without a word, as all do when the process exits.
            if (WaitForSingleObject(m_ownersHandle.get(), PollStepMs(m_stopPollInterval)) == WAIT_OBJECT_0) {
                ReleaseDeadThread();
            }
        }
    }
}

bool VTThread::CancelBlockingCall() {
    const VTKernel32Functions kernel32;
    if (!kernel32.CancelSynchronousIo || !kernel32.CancelSynchronousIo(m_ownersHandle.get())) return false;
    WaitForSingleObject(m_ownersHandle.get(), kCancelGraceMs);
    return true;
}

void VTThread::Kill() {
    TerminateThread(m_ownersHandle.get(), kKilledExitCode);
    if (WaitForSingleObject(m_ownersHandle.get(), kTerminationLimitMs) == WAIT_OBJECT_0) {
        ReleaseDeadThread();
    } else {
        // The thread may yet close its handle, and nobody else may do that while it could.
        m_handle = nullptr;
    }
}

void VTThread::ReleaseDeadThread() {
    // A thread killed as it closed its handle may have closed it, and the value may since name something else. Only
    // while it names this thread is it still open: our duplicate keeps the thread, and its id, from passing to another.
    HANDLE handle = m_handleToClose.exchange(nullptr);
    if (handle && ::GetThreadId(handle) == ::GetThreadId(m_ownersHandle.get())) CloseHandle(handle);
    m_handle = nullptr;
}

bool VTThread::SetStopRequested(bool requested) {
    m_stopRequested = requested;
    if (m_stopEvent) (requested ? SetEvent : ResetEvent)(m_stopEvent.get());
    return true;
}

bool VTThread::SetPriority(int priority) {
    return IsRunning() && SetThreadPriority(m_ownersHandle.get(), priority);
}

bool VTThread::PostMainThreadMessage(intptr_t param) {
    IVTMainThreadMessageManager* manager = MessageManager();
    return manager && manager->Post(this, kPostedMessage, param);
}

bool VTThread::FlushMainThreadMessages() {
    IVTMainThreadMessageManager* manager = MessageManager();
    return manager && manager->Flush(this);
}

bool VTThread::ProcessMainThreadMessage(int code, intptr_t param, intptr_t reserved) {
    return OnMainThreadMessage(code, param, reserved);
}
