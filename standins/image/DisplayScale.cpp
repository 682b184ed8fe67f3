#include "standins/image/DisplayScale.h"

#include "foundation/contracts/IVTTools.h"
#include "foundation/contracts/IVTWindowServices.h"

double DisplayScale() {
    // Looked up each time and never held: the tools module's skin holds this module.
    const HMODULE module = GetModuleHandleW(CORVEL_TOOLS_MODULE);
    const FARPROC address = module ? GetProcAddress(module, "GetVTToolsDLL") : nullptr;
    if (!address) return 1;

    IVTTools* tools = reinterpret_cast<IVTTools* (*)(int)>(reinterpret_cast<void*>(address))(kToolsInterfaceVersion);
    IVTWindowServices* services = tools ? tools->GetWindowServices(/*create=*/true) : nullptr;
    return services ? services->GetDpiScaler(/*create=*/true)->GetScale() : 1;
}
