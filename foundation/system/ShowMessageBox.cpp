#include "foundation/system/ShowMessageBox.h"

#include "foundation/contracts/IVTTools.h"
#include "foundation/contracts/IVTUIServices.h"

void ShowMessageBox(const wchar_t* text, const wchar_t* caption, const VTString& thirdText) {
    IVTUIServices* services = ToolsService(&IVTTools::GetUIServices, /*create=*/true);
    if (!services) return;

    VTMessageBoxInfo info;
    VTMessageBoxInfo::SetText(info.text, text);
    VTMessageBoxInfo::SetText(info.caption, caption);
    info.firstFlag = 0;
    services->InitMessageBox(&info);

    if (!thirdText.IsEmpty()) {
        VTMessageBoxInfo::SetText(info.thirdText, thirdText.GetText());
        VTMessageBoxInfo::SetText(info.fourthText, nullptr);
        VTMessageBoxInfo::SetText(info.fifthText, nullptr);
        info.secondFlag = 0;
    }
    services->ShowMessageBox(&info, /*modal=*/true);
}
