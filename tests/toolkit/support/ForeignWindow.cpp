// The library's windows that own a handle are not linked into this program, so it brings the three functions through
// which the core reaches them.

#include "tests/toolkit/support/TestWindow.h"

namespace {

TestWindow::Log g_wrapperLog;

}  // namespace

std::unique_ptr<VTWnd> WrapForeignWindow(HWND handle) {
    auto wrapper = std::make_unique<TestWindow>("wrapper", g_wrapperLog);
    wrapper->handle = handle;
    wrapper->SetState(WndState::Wrapper);
    return wrapper;
}

VTWndPtr VTWndPtr::FromPoint(const POINT&) {
    return {};
}

bool VTWndPtr::IsPointVisible(VTWndPtr, const POINT&) {
    return true;
}
