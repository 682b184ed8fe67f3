#include "foundation/files/Paths.h"

#include "foundation/Win32.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "foundation/system/VTProcessInfo.h"

namespace {

constexpr const wchar_t* kInstallDriveToken = L"(Install Drive):";

constexpr std::wstring_view kSpecialItemMarks[] = {L".kwex", L".vttv", L".kwey"};
constexpr std::wstring_view kSpecialItemPrefixes[] = {L"<XMLPH version=", L"Radio Paradise: "};

void RemoveStart(VTString& text, size_t length) {
    text.TrimCount(static_cast<int>(length), 0);
}

bool IsOnNumberedVolume(std::wstring_view text) {
    constexpr std::wstring_view kOpening = L"(0x";
    constexpr size_t kNumberEnd = kOpening.size() + 8;
    return text.starts_with(kOpening) && text.size() > kNumberEnd && text.substr(kNumberEnd).starts_with(L"):\\");
}

}  // namespace

VTString GetPathDrive(const wchar_t* text) {
    return VTFileName::Parsed(text).GetDrive();
}

VTString GetPathFolder(const wchar_t* text) {
    return VTFileName::Parsed(text).GetFolder();
}

bool RemoveFileURLPrefix(VTString& text) {
    constexpr std::wstring_view kScheme = L"file://";
    if (!text.StartsWithNoCase(kScheme)) return false;
    RemoveStart(text, kScheme.size());
    if (text.StartsWithNoCase(L"localhost/")) RemoveStart(text, text.View().find(L'/'));
    return true;
}

void ResolveFileURL(VTString& text) {
    if (!RemoveFileURLPrefix(text)) return;
    RemoveStart(text, std::min(text.View().find_first_not_of(L'/'), text.View().size()));
    text.ReplaceChar(L'/', L'\\');
    text.UrlDecode();
}

bool ReplaceInstallDrive(VTString& text) {
    if (!text.StartsWithNoCase(kInstallDriveToken)) return false;

    VTString folder = VTProcessInfo::GetInstance().GetInstallFolder();
    NormalizeFolder(folder);
    text.Replace(kInstallDriveToken, GetPathDrive(folder.GetText()).GetText(), /*caseSensitive=*/false);
    return true;
}

void IncrementFileNameNumber(VTString& fileName) {
    const VTFileName parsed = VTFileName::Parsed(fileName.GetText());
    VTString baseName = parsed.GetBaseName();
    baseName.IncrementNumberSuffix();
    fileName = parsed.GetFolder() + baseName;
    if (const VTString type = parsed.GetFileType(); !type.IsEmpty()) fileName = fileName + L"." + type;
}

VTString GetFullPath(const VTString& path) {
    wchar_t buffer[MAX_PATH];
    return _wfullpath(buffer, path.GetText(), std::size(buffer));
}

bool IsURL(const wchar_t* text) {
    return text && wcsstr(text, L"://");
}

bool IsSpecialItem(const wchar_t* text) {
    const VTString item(text);
    const auto contains = [&](std::wstring_view mark) { return item.View().find(mark) != std::wstring_view::npos; };
    const auto startsWith = [&](std::wstring_view prefix) { return item.StartsWithNoCase(prefix); };
    return std::ranges::any_of(kSpecialItemMarks, contains) || IsLengthToken(text) ||
           std::ranges::any_of(kSpecialItemPrefixes, startsWith);
}

bool IsLocalFile(const wchar_t* text) {
    return text && *text && !IsOnNumberedVolume(text) && !IsURL(text) && !IsSpecialItem(text);
}
