#pragma once

#include <string>
#include <string_view>

// Wide text is UTF-16 or UTF-32, whichever `wchar_t` holds. What is not valid in its encoding becomes U+FFFD.

namespace APE {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::string Latin1ToUtf8(std::string_view text);

/// Folds ASCII letters only, so that the answer does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace APE
