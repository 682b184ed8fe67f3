#include "standins/tools/MessageService.h"

#include <atomic>

#include "toolkit/core/VTWnd.h"

namespace {

constinit std::atomic<IVTWindowRegistry*> g_registry = nullptr;

VTWnd* ObjectOf(HWND handle) {
    IVTWindowRegistry* registry = g_registry;
    return registry ? registry->Lookup(handle, /*mayWrap=*/false) : nullptr;
}

LRESULT CALLBACK SharedWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    VTWnd* window = ObjectOf(handle);
    return window ? window->WindowProc(message, wParam, lParam) : DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

MessageService::MessageService(IVTWindowRegistry& registry) {
    g_registry = &registry;
}

MessageService::~MessageService() {
    g_registry = nullptr;
}

WNDPROC MessageService::GetWindowProc() {
    return SharedWindowProc;
}

void MessageService::RestoreWindowProc(HWND handle, WNDPROC previous) {
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

bool MessageService::FilterMessage(MSG* message, int, bool) {
    // The walk is over handles, which cannot dangle when a handler deletes a window.
    for (HWND handle = message->hwnd; handle; handle = GetAncestor(handle, GA_PARENT)) {
        VTWnd* window = ObjectOf(handle);
        if (window && window->PreTranslateMessage(*message)) return true;
    }
    return false;
}

void MessageService::DispatchMessage(MSG* message) {
    TranslateMessage(message);
    DispatchMessageW(message);
}
