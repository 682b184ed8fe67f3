#include "standins/tools/ProductInfo.h"

#include "foundation/text/FormatString.h"
#include "standins/tools/Theme.h"

bool ProductInfo::Load(const wchar_t* product, BSTR* error, int, int) {
    const VTString name = product;
    if (name.IsEmpty() || name.EqualsNoCase(L"Orvisto")) return true;
    SysReAllocString(error, Format(L"%s is not installed", name).GetText());
    return false;
}

void ProductInfo::GetGenericFolder(BSTR* folder) {
    *folder = SysAllocString(L"");
}

COLORREF ProductInfo::GetColor(int index, int) {
    return ThemeColour(index);
}
