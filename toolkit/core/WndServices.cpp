#include "toolkit/core/WndServices.h"

#include "foundation/contracts/IVTTools.h"
#include "foundation/system/VTModuleLoader.h"
#include "toolkit/core/VTWnd.h"

namespace {

/// The tools module is loaded before any window exists, so only its optional services are tested for.
IVTWindowServices& WindowServices() {
    return *GetTools(/*load=*/true)->GetWindowServices(/*create=*/true);
}

}  // namespace

IVTWindowRegistry& WindowRegistry() {
    return *WindowServices().GetWindowRegistry(/*create=*/true);
}

IVTMessageService& MessageService() {
    return *WindowServices().GetMessageService(/*create=*/true);
}

IVTDpiScaler& DpiScaler() {
    return *WindowServices().GetDpiScaler(/*create=*/true);
}

IVTFocusManager* FocusManager() {
    IVTWindowServices* services = ToolsService(&IVTTools::GetWindowServices, /*create=*/true);
    return services ? services->GetFocusManager(/*create=*/true) : nullptr;
}

int Scaled(int length) {
    return DpiScaler().Scale(length, DpiDirection::DesignToLogical);
}

SIZE Scaled(const SIZE& size) {
    return {Scaled(size.cx), Scaled(size.cy)};
}

COLORREF GetThemeColour(int index) {
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    IVTProductInfo* info = ToolsService(&IVTTools::GetProductInfo, /*create=*/false);
    return info ? info->GetColor(index) : kBlack;
}

IVTSkin* CurrentSkin() {
    return ToolsService(&IVTTools::GetSkin, /*create=*/false);
}

IVTSkinElement* FindSkinElement(const wchar_t* section, const wchar_t* name, bool useDefault) {
    IVTSkin* skin = CurrentSkin();
    IVTSkinElement* element = skin ? skin->GetElement(section, name, useDefault) : nullptr;
    return element && element->IsValid() ? element : nullptr;
}

VTWndPtr GetFocusWindow(bool includeControls) {
    IVTFocusManager* manager = FocusManager();
    if (!manager) return {};
    VTFocusTarget focus;
    manager->GetFocus(&focus, includeControls);
    return focus.window ? VTWndPtr(focus.window) : VTWndPtr(focus.handle);
}

POINT GetCursorPoint(VTWndPtr window) {
    POINT point{};
    GetCursorPos(&point);
    DpiScaler().PointToLogical(point, DpiSpace::Screen);
    if (window) window->ScreenToClient(point);
    return point;
}

bool IsKeyDown(int key) {
    return GetKeyState(key) < 0;
}
