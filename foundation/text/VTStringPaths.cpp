#include "foundation/Win32.h"

#include <algorithm>

#include "foundation/text/FormatString.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTString.h"
#include "foundation/text/VTStringGlobals.h"

namespace {

constexpr DWORD kLongPathUnits = 2080;
constexpr size_t kMaxCounterDigits = 4;

bool IsCounter(std::wstring_view text) {
    return !text.empty() && text.size() <= kMaxCounterDigits && text[0] != L'0' && std::ranges::all_of(text, IsDigit);
}

}  // namespace

bool VTString::EndsWithBackslash() const {
    return View().ends_with(L'\\');
}

bool VTString::EndsWithX64Folder() const {
    return EndsWithNoCase(L"\\x64\\");
}

void VTString::AppendFolder(const VTString& folder) {
    const VTString name = folder.Left(folder.GetLength() - (folder.EndsWithBackslash() ? 1 : 0));
    EnsureTrailingBackslash(*this);
    if (name.IsEmpty()) return;
    Append(name);
    AppendChar(L'\\');
}

void VTString::IncrementNumberSuffix() {
    const std::wstring_view text = View();
    const size_t open = text.ends_with(L')') ? text.rfind(L'(') : std::wstring_view::npos;
    if (open != std::wstring_view::npos && IsCounter(text.substr(open + 1, text.size() - open - 2))) {
        *this = Format(L"%s(%d)", Left(static_cast<int>(open)), TextToInt(m_text + open + 1) + 1);
    } else {
        *this += L" (1)";
    }
}

void EnsureTrailingBackslash(VTString& text) {
    if (text.IsEmpty() || text == L"\\\\") return;

    int backslashes = 0;
    while (backslashes < text.GetLength() && text[text.GetLength() - backslashes - 1] == L'\\') ++backslashes;
    if (backslashes == 0) {
        text.AppendChar(L'\\');
    } else {
        text.TrimCount(0, backslashes - 1);
    }
}

VTString GetLongPath(const VTString& path) {
    wchar_t buffer[kLongPathUnits];
    const DWORD length = GetLongPathNameW(path.GetText(), buffer, kLongPathUnits);
    return length < kLongPathUnits ? VTString(std::wstring_view(buffer, length)) : VTString();
}

void NormalizeFolder(VTString& folder) {
    if (folder.IsEmpty()) return;
    const VTString longForm = GetLongPath(folder);
    if (!longForm.IsEmpty() && longForm != folder) folder = longForm;
    EnsureTrailingBackslash(folder);
}
