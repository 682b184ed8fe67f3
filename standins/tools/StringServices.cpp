#include "standins/tools/StringServices.h"

#include "foundation/Win32.h"

#include <algorithm>

#include "foundation/text/VTString.h"

namespace {

/// Windows' mapping, which unlike the runtime's does not depend on a locale having been set.
wchar_t Fold(wchar_t unit) {
    CharLowerBuffW(&unit, 1);
    return unit;
}

}  // namespace

int StringServices::Find(const wchar_t* text, const wchar_t* what, int flags) {
    const std::wstring_view whole = ViewOf(text);
    const std::wstring_view wanted = ViewOf(what);
    const auto same = [flags](wchar_t a, wchar_t b) { return a == b || (flags == kIgnoreCase && Fold(a) == Fold(b)); };
    const auto match = std::search(whole.begin(), whole.end(), wanted.begin(), wanted.end(), same);
    return match == whole.end() ? -1 : static_cast<int>(match - whole.begin());
}
