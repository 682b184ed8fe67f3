#include "standins/tools/SettingsFile.h"

#include "foundation/Win32.h"

#include <vector>

#include "foundation/system/VTExclusiveLock.h"
#include "foundation/system/VTHandle.h"
#include "foundation/system/VTModuleHandle.h"

/// The linker's name for the start of this module.
extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier)

namespace {

constexpr size_t kUsualValueLength = 256;

/// Keeps other threads out of a file that has been created but not yet marked.
constinit SRWLOCK g_fileLock = SRWLOCK_INIT;

VTString SettingsPath() {
    return GetToolsFolder() + L"settings.ini";
}

/// The profile functions write UTF-16 only into a file that begins with its mark.
void CreateIfMissing(const VTString& path) {
    const VTHandle file =
        OwnHandle(CreateFileW(path.GetText(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    constexpr std::wstring_view kStart = L"\uFEFF\r\n";
    DWORD written = 0;
    if (file) WriteFile(file.get(), kStart.data(), kStart.size() * sizeof(wchar_t), &written, nullptr);
}

}  // namespace

VTString GetToolsFolder() {
    return GetModuleFolder(reinterpret_cast<HMODULE>(&__ImageBase));
}

VTString ReadSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultText) {
    const VTString path = SettingsPath();
    const VTExclusiveLock lock(g_fileLock);
    for (std::vector<wchar_t> text(kUsualValueLength);; text.resize(2 * text.size())) {
        const DWORD length =
            GetPrivateProfileStringW(section, name, defaultText, text.data(), text.size(), path.GetText());
        const bool cutShort = length == text.size() - 1;
        if (!cutShort) return text.data();
    }
}

void WriteSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text) {
    const VTString path = SettingsPath();
    const VTExclusiveLock lock(g_fileLock);
    CreateIfMissing(path);
    WritePrivateProfileStringW(section, name, text, path.GetText());
}
