#include "foundation/system/Installation.h"

#include "foundation/system/VTRegKey.h"

namespace {

constexpr wchar_t kInstallations[] = LR"(Software\Vantrel\Orvicore\Installations)";
/// A module in an "x64" folder belongs to an installation that a 32-bit set-up has registered.
constexpr wchar_t kInstallations32[] = LR"(Software\WOW6432Node\Vantrel\Orvicore\Installations)";

bool IsPortable(const VTString& programFolder) {
    const DWORD attributes = GetFileAttributesW((programFolder + L"Portable.dat").GetText());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

VTString FindRegisteredFolder(const VTString& programFolder, const VTString& moduleFolder, HKEY registry) {
    const VTRegKey installations(registry, moduleFolder.EndsWithX64Folder() ? kInstallations32 : kInstallations);
    const VTString defaultName = ReadRegString(installations, L"");

    VTString defaultFolder;
    for (DWORD index = 0; const std::optional<VTString> name = installations.GetSubkeyName(index); ++index) {
        VTString folder = ReadRegString(VTRegKey(installations.Get(), name->GetText()), L"Path");
        if (folder.IsEmpty()) continue;

        // With its backslash, so that "C:\Player 3" does not claim a program in "C:\Player 36".
        EnsureTrailingBackslash(folder);
        if (programFolder.StartsWithNoCase(folder.View()) || moduleFolder.StartsWithNoCase(folder.View()))
            return folder;
        if (*name == defaultName) defaultFolder = folder;
    }
    return defaultFolder;
}

}  // namespace

Installation FindInstallPath(const VTString& programFolder, const VTString& moduleFolder, HKEY registry) {
    if (IsPortable(programFolder)) return {.folder = programFolder, .portable = true};
    return {.folder = FindRegisteredFolder(programFolder, moduleFolder, registry)};
}
