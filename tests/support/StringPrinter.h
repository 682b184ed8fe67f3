#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "foundation/text/VTString.h"

// Include this wherever an assertion compares strings, so that a failure shows their texts.

inline void PrintTo(const VTString& text, std::ostream* out) {
    *out << testing::PrintToString(std::wstring(text.View()));
}

inline std::ostream& operator<<(std::ostream& out, const VTString& text) {
    PrintTo(text, &out);
    return out;
}
