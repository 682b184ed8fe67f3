#include "foundation/system/VTProcessInfo.h"

#include "foundation/Win32.h"

#include <shlobj.h>

#include <cwchar>
#include <iterator>
#include <memory>

#include "foundation/contracts/IVTTools.h"
#include "foundation/system/Installation.h"
#include "foundation/system/VTApp.h"
#include "foundation/system/VTLazySingleton.h"
#include "foundation/system/VTModuleHandle.h"
#include "foundation/text/FormatString.h"

namespace {

constexpr int kRecordVersion = 36;

// What the player's other modules expect of a new record.
constexpr int64_t kInitialHostValue2624 = -2147483647;
constexpr int32_t kInitialHostValue3176 = 99;
constexpr int64_t kNoSpaceKeyCommand = -1;

constinit VTLazySingleton<VTProcessInfo> g_processInfo;

/// Keeps as much as fits.
void Store(VTProcessRecord::Path& field, const VTString& text) {
    field.text[text.View().copy(field.text, std::size(field.text) - 1)] = L'\0';
}

void StoreInstallation(VTProcessRecord& record, const Installation& installation) {
    record.portable = installation.portable;
    Store(record.installFolder, installation.folder);
    Store(record.dataBaseFolder, installation.folder);
    Store(record.moduleFolder, installation.folder);

    if (IVTTools* tools = CurrentTools()) tools->OnInstallPathSet();
    OutputDebugStringW(
        Format(L"Vantrel install path (process: %d): %s\r\n", GetCurrentProcessId(), installation.folder).GetText());
}

VTString PortableAppDataFolder(VTString installFolder) {
    NormalizeFolder(installFolder);
    installFolder.AppendFolder(L"Application Data");
    return installFolder;
}

}  // namespace

VTProcessInfo& VTProcessInfo::GetInstance() {
    return g_processInfo.Get();
}

VTProcessInfo::VTProcessInfo()
    : m_memory(Format(L"Vantrel Process v%d (%d)", kRecordVersion, GetCurrentProcessId()), sizeof(VTProcessRecord)) {
    VTProcessRecord* record = GetRecord();
    if (record && !record->filled) InitializeRecord(*record);
}

VTString VTProcessInfo::GetProgramFolder() const {
    return FolderOfModulePath(Read(&VTProcessRecord::executable));
}

VTString VTProcessInfo::Read(VTProcessRecord::Path VTProcessRecord::*field) const {
    const VTProcessRecord* record = GetRecord();
    if (!record) return {};
    const auto& text = (record->*field).text;
    return VTString(std::wstring_view(text, wcsnlen(text, std::size(text))));
}

void VTProcessInfo::InitializeRecord(VTProcessRecord& record) const {
    // First, because the tools module may open the record while we are still filling it.
    record.filled = 1;
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    ZeroMemory(bytes + sizeof record.filled, sizeof record - sizeof record.filled);

    Store(record.executable, GetModulePath(nullptr));
    StoreInstallation(record, FindInstallPath(GetProgramFolder(), GetModuleFolder(GetOwnModuleHandle())));
    record.hostValue2624 = kInitialHostValue2624;
    record.mainThreadId = GetCurrentThreadId();
    Store(record.appDataFolder, record.portable ? PortableAppDataFolder(GetInstallFolder()) : GetAppDataFolder());
    record.spaceKeyCommand = kNoSpaceKeyCommand;
    record.hostValue3176.exchange(kInitialHostValue3176);
}

VTString GetShellAppDataFolder() {
    PIDLIST_ABSOLUTE location = nullptr;
    if (FAILED(SHGetFolderLocation(nullptr, CSIDL_APPDATA | CSIDL_FLAG_NO_ALIAS, nullptr, 0, &location))) return {};
    const std::unique_ptr<void, decltype(&CoTaskMemFree)> owner(location, CoTaskMemFree);

    wchar_t path[kPathBufferLength] = {};
    if (!SHGetPathFromIDListW(location, path)) return {};
    VTString folder = path;
    EnsureTrailingBackslash(folder);
    return folder;
}

VTString GetAppDataFolder() {
    VTString folder = GetShellAppDataFolder();
    NormalizeFolder(folder);
    return folder;
}
