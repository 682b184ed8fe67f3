#include "standins/tools/MainThreadMessages.h"

#include <algorithm>
#include <atomic>

extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier)

namespace {

constexpr wchar_t kWindowClass[] = L"Corvel Stand-in Main Thread Messages";
constexpr UINT kMsgDeliver = WM_APP + 1;

constinit std::atomic<DWORD> g_mainThread = 0;

HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

}  // namespace

void MainThreadMessages::NoteMainThread() {
    DWORD none = 0;
    g_mainThread.compare_exchange_strong(none, GetCurrentThreadId());
}

bool MainThreadMessages::IsMainThread() {
    return g_mainThread == GetCurrentThreadId();
}

MainThreadMessages::MainThreadMessages() : m_thread(GetCurrentThreadId()) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
    m_window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr);
    if (m_window) SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MainThreadMessages::~MainThreadMessages() {
    if (!m_window) return;
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    // Only the main thread can destroy its window; at the process's end it goes with the thread.
    if (GetCurrentThreadId() == m_thread && DestroyWindow(m_window)) UnregisterClassW(kWindowClass, ThisModule());
}

bool MainThreadMessages::Post(IMainThreadMessageManagerCallback* callback, int code, intptr_t param) {
    if (!callback || !m_window) return false;
    {
        const VTScopedLock lock(m_lock);
        m_pending.push_back({callback, code, param});
    }
    return PostMessageW(m_window, kMsgDeliver, 0, 0) != 0;
}

bool MainThreadMessages::Flush(IMainThreadMessageManagerCallback* callback) {
    if (GetCurrentThreadId() != m_thread) return false;
    Deliver(callback);
    return true;
}

void MainThreadMessages::RemoveCallback(IMainThreadMessageManagerCallback* callback) {
    const VTScopedLock lock(m_lock);
    std::erase_if(m_pending, [callback](const Pending& pending) { return pending.callback == callback; });
}

bool MainThreadMessages::TakeNext(IMainThreadMessageManagerCallback* callback, Pending& next) {
    const VTScopedLock lock(m_lock);
    const auto found = std::ranges::find_if(
        m_pending, [callback](const Pending& pending) { return !callback || pending.callback == callback; });
    if (found == m_pending.end()) return false;
    next = *found;
    m_pending.erase(found);
    return true;
}

void MainThreadMessages::Deliver(IMainThreadMessageManagerCallback* callback) {
    Pending next{};
    while (TakeNext(callback, next)) next.callback->ProcessMainThreadMessage(next.code, next.param, 0);
}

LRESULT CALLBACK MainThreadMessages::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kMsgDeliver) return DefWindowProcW(window, message, wParam, lParam);
    // Each post delivers everything, so later messages find the queue empty.
    if (auto* manager = reinterpret_cast<MainThreadMessages*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        manager->Deliver(nullptr);
    }
    return 0;
}
