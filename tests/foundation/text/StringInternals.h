#pragma once

#include "foundation/text/VTString.h"

/// The header of a string's text, as another module would find it.
inline const VTStringHeader& HeaderOf(const VTString& text) {
    return *VTStringHeader::Of(const_cast<wchar_t*>(text.GetText()));
}

inline bool ShareText(const VTString& a, const VTString& b) {
    return a.GetText() == b.GetText();
}
