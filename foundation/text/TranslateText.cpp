#include "foundation/text/TranslateText.h"

#include "foundation/contracts/IVTLanguage.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/text/VTDllString.h"

VTString TranslateText(const VTString& text) {
    VTString translated = text;
    if (IVTLanguage* language = text.IsEmpty() ? nullptr : ToolsService(&IVTTools::GetLanguage, /*create=*/true)) {
        VTDllString adapter(translated);
        language->Translate(&adapter);
    }
    return translated;
}
