#include <array>
#include <cmath>

#include "foundation/contracts/IVTTools.h"
#include "foundation/contracts/IVTWindowServices.h"
#include "foundation/system/VTThread.h"
#include "foundation/system/VTTimer.h"

namespace {

constexpr const wchar_t* kOleWindowClass = L"OleMainThreadWndClass";
/// `QS_ALLINPUT` without the touch and pointer bits of later versions of Windows.
constexpr DWORD kAllInput = 0x4FF;

/// The handles of a wait, in the order of its results.
struct WaitSet {
    WaitSet(HANDLE stopEvent, HANDLE thread, HANDLE extra)
        : handles{stopEvent, thread, extra}, count(handles.size() - (extra ? 0 : 1)) {}

    std::array<HANDLE, 3> handles;
    DWORD count;
};

IVTMessageService* MessageService() {
    IVTWindowServices* services = ToolsService(&IVTTools::GetWindowServices, /*create=*/true);
    return services ? services->GetMessageService(/*create=*/true) : nullptr;
}

/// A null window stands for all of the thread's messages.
void DispatchQueued(IVTMessageService& service, HWND window) {
    MSG message;
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) service.DispatchMessage(&message);
}

}  // namespace

DWORD VTThread::WaitForExit() {
    return IsRunning() ? WaitForSingleObject(m_ownersHandle.get(), INFINITE) : 0;
}

DWORD VTThread::Wait(int ms, HANDLE extra) {
    if (!IsRunning()) return 0;
    const WaitSet set(m_stopEvent.get(), m_ownersHandle.get(), extra);
    return WaitForMultipleObjects(set.count, set.handles.data(), /*bWaitAll=*/FALSE, ms);
}

DWORD VTThread::Wait(int ms, const HANDLE* extra) {
    return Wait(ms, extra ? *extra : nullptr);
}

void VTThread::WaitPumpingMessages(int ms, const HANDLE* extra) {
    IVTMessageService* service = MessageService();
    if (!service) {
        Wait(ms, extra);
        return;
    }

    VTTimer timer;
    // The handles are taken afresh each time, since a message's handler may stop or restart the thread.
    for (int remainingMs = ms; IsRunning();) {
        const WaitSet set(m_stopEvent.get(), m_ownersHandle.get(), extra ? *extra : nullptr);
        const DWORD woken =
            MsgWaitForMultipleObjects(set.count, set.handles.data(), /*fWaitAll=*/FALSE, remainingMs, kAllInput);
        if (woken != WAIT_OBJECT_0 + set.count) return;
        DispatchQueued(*service, nullptr);
        if (ms == kInfinite) continue;

        const int64_t elapsedMs = std::llround(timer.GetElapsedMs());
        if (elapsedMs >= ms) return;
        remainingMs = static_cast<int>(ms - elapsedMs);
    }
}

void PumpOleMainThreadMessages() {
    IVTMessageService* service = MessageService();
    if (!service) return;
    HWND window = nullptr;
    while ((window = FindWindowExW(HWND_MESSAGE, window, kOleWindowClass, nullptr))) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId == GetCurrentProcessId()) DispatchQueued(*service, window);
    }
}
