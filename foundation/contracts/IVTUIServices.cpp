#include "foundation/contracts/IVTUIServices.h"

#include <initializer_list>

namespace {

void SetEveryText(VTMessageBoxInfo& info, const wchar_t* text) {
    for (BSTR* field : {&info.text, &info.caption, &info.thirdText, &info.fourthText, &info.fifthText, &info.text2104,
                        &info.text2112, &info.text2128, &info.text2144, &info.text2152, &info.text2160}) {
        VTMessageBoxInfo::SetText(*field, text);
    }
    for (BSTR& field : info.texts56) VTMessageBoxInfo::SetText(field, text);
}

}  // namespace

VTMessageBoxInfo::VTMessageBoxInfo() {
    SetEveryText(*this, L"");
}

VTMessageBoxInfo::~VTMessageBoxInfo() {
    SetEveryText(*this, nullptr);
}

void VTMessageBoxInfo::SetText(BSTR& field, const wchar_t* text) {
    BSTR copy = SysAllocString(text);
    SysFreeString(field);
    field = copy;
}
