#include "toolkit/core/ButtonMetrics.h"

#include <algorithm>
#include <climits>

#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/TranslateText.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/WndServices.h"

SIZE GetButtonIdealSize(const VTString& text, const wchar_t* section, const wchar_t* imageName) {
    SIZE size = Scaled(kMinButtonSize);
    if (IVTSkinElement* element = FindSkinElement(section, imageName, /*useDefault=*/true)) {
        size = Max(size, element->GetSize());
    }
    if (IVTFontFactory* fonts = GetFontFactory()) {
        const SIZE textSize = fonts->MeasureText(TranslateText(text).GetText(), nullptr, 0, INT_MAX);
        const SIZE padding = Scaled(kButtonTextPadding);
        size = Max(size, {textSize.cx + padding.cx, textSize.cy + padding.cy});
    }
    return size;
}

int GetDefaultButtonHeight() {
    return GetButtonIdealSize({}, kSkinFrameSection, kSkinButton).cy;
}
