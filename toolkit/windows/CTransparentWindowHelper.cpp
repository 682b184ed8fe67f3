#include "toolkit/windows/CTransparentWindowHelper.h"

#include <type_traits>

#include "toolkit/core/VTWnd.h"

namespace {

/// Not quite opaque: a layered window at full alpha is drawn as if it were not layered.
constexpr BYTE kLayeredAlpha = 254;

}  // namespace

CTransparentWindowHelper::CTransparentWindowHelper() {
    if (!VTLoadLibrary(m_user32, L"user32.dll")) return;
    m_setLayeredWindowAttributes =
        m_user32.Find<std::remove_pointer_t<decltype(m_setLayeredWindowAttributes)>>("SetLayeredWindowAttributes");
    m_updateLayeredWindow =
        m_user32.Find<std::remove_pointer_t<decltype(m_updateLayeredWindow)>>("UpdateLayeredWindow");
}

bool CTransparentWindowHelper::MakeLayered(VTWndPtr window) const {
    if (!window.Exists() || !m_setLayeredWindowAttributes || !m_updateLayeredWindow) return false;
    if (!(window->GetExStyle() & WS_EX_LAYERED)) window->ModifyExStyle(0, WS_EX_LAYERED, /*swpFlags=*/0);
    // The style change sends the window messages, and a callback may delete it.
    if (!window) return false;
    m_setLayeredWindowAttributes(window.GetHWND(), 0, kLayeredAlpha, LWA_ALPHA);
    return true;
}
