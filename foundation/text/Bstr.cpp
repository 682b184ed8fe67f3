#include "foundation/text/Bstr.h"

#include <new>
#include <utility>

void FreeBSTR(BSTR* text) {
    if (*text) SysFreeString(std::exchange(*text, nullptr));
}

Bstr::Bstr(const VTString& text) : m_text(SysAllocStringLen(text.GetText(), text.GetLength())) {
    if (!m_text) throw std::bad_alloc();
}

BSTR* Bstr::Receive() {
    FreeBSTR(&m_text);
    return &m_text;
}

BSTR Bstr::Release() {
    return std::exchange(m_text, nullptr);
}
