#include "foundation/contracts/IVTProductInfo.h"
#include "foundation/system/VTApp.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/Bstr.h"
#include "foundation/text/FormatString.h"

namespace {

/// Windows' own box, because the one in the player's look needs the tools module.
void ShowCriticalError(const VTString& error) {
    const VTString message = Format(
        L"The following module has failed to load:\r\n%s\r\n\r\n"
        L"It has reported the following error:\r\n\r\n%s\r\n\r\n"
        L"Please reinstall the latest version of the program.",
        GetModulePath(GetOwnModuleHandle()), error);
    MessageBoxW(nullptr, message.GetText(), L"Critical Error", MB_OK);
}

}  // namespace

bool LoadProductInformation(const wchar_t* product) {
    if (ToolsService(&IVTTools::GetProductInfo, /*create=*/false)) return true;

    IVTTools* tools = GetTools(/*load=*/true);
    if (!tools) {
        ShowCriticalError(L"Failed to load VTTools");
        return false;
    }

    Bstr error(L"");
    IVTProductInfo* info = tools->GetProductInfo(/*create=*/true);
    if (info && info->Load(Bstr(product).Get(), error.Address())) {
        tools->ProductInfoLoaded();
        return true;
    }
    const VTString reason = error.ToString();
    ShowCriticalError(reason.IsEmpty() ? L"Unknown error loading product information" : reason);
    return false;
}
