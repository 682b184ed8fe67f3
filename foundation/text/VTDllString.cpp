#include "foundation/text/VTDllString.h"

const wchar_t* VTDllString::GetText() {
    return m_target.GetText();
}

void VTDllString::SetText(const wchar_t* text, int length) {
    if (length < 0) {
        m_target.Assign(text);
    } else {
        m_target.SetText(text, length);
    }
}

void VTDllString::Empty() {
    m_target.Empty();
}

wchar_t* VTDllString::GetBuffer(int chars, bool keepContents) {
    return m_target.GetBuffer(chars, /*exact=*/false, keepContents);
}

void VTDllString::ReleaseBuffer(int length) {
    m_target.ReleaseBuffer(length);
}
