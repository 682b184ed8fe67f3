#include "standins/host/parts/HostString.h"

#include <algorithm>
#include <cwchar>

void HostString::SetText(const wchar_t* text, int length) {
    if (!text) {
        m_text.clear();
    } else if (length < 0) {
        m_text.assign(text);
    } else {
        m_text.assign(text, static_cast<size_t>(length));
    }
}

wchar_t* HostString::GetBuffer(int chars, bool keepContents) {
    if (!keepContents) m_text.clear();
    // The room behind the text stays blank, so that a caller who writes less still leaves a terminator.
    m_text.resize(static_cast<size_t>(std::max(chars, 0)), L'\0');
    return m_text.data();
}

void HostString::ReleaseBuffer(int length) {
    const size_t written = length < 0 ? std::wcslen(m_text.c_str()) : static_cast<size_t>(length);
    m_text.resize(std::min(written, m_text.size()));
}
