#include "foundation/files/VTFileSystem.h"

#include <optional>
#include <tuple>
#include <vector>

#include "foundation/contracts/IVTFileSystemService.h"
#include "foundation/files/Paths.h"
#include "foundation/files/VTFile.h"
#include "foundation/system/VTHandle.h"
#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/Log.h"
#include "foundation/text/VTStringGlobals.h"

namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
/// The attributes that SetFileAttributesW takes.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY |
                                      FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
/// What a drive root such as "C:\" keeps of its backslash.
constexpr int kDriveRootLength = 3;

IVTFileSystemService* FileSystemService() {
    return ToolsService(&IVTTools::GetFileSystemService, /*create=*/true);
}

bool ServiceFinds(IVTFileSystemService& service, const VTString& path) {
    return service.DirectoryExists(path.GetText());
}

bool MovePath(const wchar_t* from, const wchar_t* to) {
    return MoveFileW(ExtendedLengthPath(from).GetText(), ExtendedLengthPath(to).GetText());
}

/// The folders that are missing above and including the path's, deepest first. The drive root is never among them.
std::vector<VTString> MissingFolders(IVTFileSystemService& service, const VTString& path) {
    VTString drive;
    VTString directory;
    SplitPath(VTFileName::Parsed(path.GetText()), &drive, &directory, nullptr, nullptr);

    std::vector<VTString> missing{drive + directory};
    while (true) {
        directory.TrimCount(0, 1);
        const size_t lastBackslash = directory.View().rfind(L'\\');
        if (lastBackslash != std::wstring_view::npos) directory = directory.Left(static_cast<int>(lastBackslash) + 1);
        if (directory.GetLength() < 2 || ServiceFinds(service, drive + directory)) break;
        missing.push_back(drive + directory);
    }
    return missing;
}

bool CreateFolders(IVTFileSystemService& service, const std::vector<VTString>& deepestFirst) {
    for (auto folder = deepestFirst.rbegin(); folder != deepestFirst.rend(); ++folder) {
        // A folder that another thread made meanwhile fails here, and the next one may still succeed.
        if (!CreateDirectoryW(ExtendedLengthPath(*folder).GetText(), nullptr)) continue;
        if (!ServiceFinds(service, *folder)) return false;
    }
    return true;
}

/// The volume and the index that tell one file from another, however its name is spelt.
std::optional<std::tuple<DWORD, DWORD, DWORD>> FileIdentity(const wchar_t* path) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Backup semantics open a folder as well.
    const VTHandle file = OwnHandle(CreateFileW(ExtendedLengthPath(path).GetText(), FILE_READ_ATTRIBUTES, kShareAll,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file || !GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
    return std::tuple{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

bool SameFile(const wchar_t* first, const wchar_t* second) {
    const auto identity = FileIdentity(first);
    return identity && identity == FileIdentity(second);
}

/// The first numbered variant of the name that is free.
VTString FreeBackupName(const wchar_t* target) {
    VTString backup = target;
    do {
        IncrementFileNameNumber(backup);
    } while (FileExists(backup.GetText(), /*useService=*/true));
    return backup;
}

bool MoveIntoPlace(const wchar_t* target, const wchar_t* replacement) {
    constexpr wchar_t kSource[] = L"VTFileSystem::SafeReplaceFile";
    if (VTFileName::Parsed(replacement).GetFileSize(/*allowNetwork=*/true) < 0) return false;
    // A folder would take the target's place, and the target's backup would then be removed.
    if (!IsFile(VTFileName::Parsed(replacement).GetLocalPath().GetText())) return false;
    if (!FileExists(target, /*useService=*/true)) return MovePath(replacement, target);

    const VTString backup = FreeBackupName(target);
    if (!MovePath(target, backup.GetText())) {
        Log(kSource, L"Error renaming original file");
        return false;
    }
    if (!MovePath(replacement, target)) {
        MovePath(backup.GetText(), target);
        Log(kSource, L"Error moving new file into place of original name");
        return false;
    }
    VTFileSystem::DeleteFile(backup);
    return true;
}

/// FindFirstFileExW finds no folder whose name ends with a backslash.
VTString FindablePath(const VTFileName& name) {
    VTString path = ExtendedLengthPath(name.GetLocalPath());
    if (path.GetLength() > kDriveRootLength && path.EndsWithBackslash()) path.TrimCount(0, 1);
    return path;
}

/// A buffer that one write takes whole. Any other, an empty one included, must fail before an existing file of the
/// name is emptied.
bool IsWritableBuffer(const void* bytes, int64_t count) {
    return bytes && count > 0 && count <= MAXDWORD;
}

/// FindFirstFileExW would take these for a pattern and find some other file.
bool HasWildcard(const VTString& path) {
    std::wstring_view rest = path.View();
    if (rest.starts_with(kLongPathPrefix)) rest.remove_prefix(kLongPathPrefix.size());
    return rest.find_first_of(L"*?") != std::wstring_view::npos;
}

bool WriteWhole(HANDLE file, const void* bytes, int64_t count) {
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) && written == count &&
           FlushFileBuffers(file);
}

}  // namespace

bool VTFileSystem::MakeDirectoryTree(VTString path) {
    IVTFileSystemService* service = path.IsEmpty() ? nullptr : FileSystemService();
    if (!service) return false;
    EnsureTrailingBackslash(path);
    if (!IsRootedPath(path.GetText())) return true;
    if (ServiceFinds(*service, path)) return true;

    if (service->CheckPath(path.GetText())) {
        CreateFolders(*service, MissingFolders(*service, path));
        if (ServiceFinds(*service, path)) return true;
    }
    Log(L"VTFileSystem::MakeDirectoryTree", L"Failed! Path=%s", path);
    return false;
}

bool VTFileSystem::DeleteFile(const VTString& path) {
    if (path.IsEmpty()) return false;
    const VTString local = ExtendedLengthPath(VTFileName::Parsed(path.GetText()).GetLocalPath());
    const DWORD attributes = GetFileAttributesW(local.GetText());
    SetFileAttributesW(local.GetText(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(local.GetText())) return true;

    const DWORD error = GetLastError();
    // A file that stays keeps its read-only, hidden and system marks.
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(local.GetText(), attributes & kSettableAttributes);
    if (FileExists(path.GetText(), /*useService=*/true)) {
        Log(L"VTFileSystem::DeleteFile", L"Error %d deleting existing file: %s", error, path);
    }
    return false;
}

bool VTFileSystem::SafeReplaceFile(const wchar_t* target, const wchar_t* replacement) {
    // Deleting the replacement after the failed move would delete the target itself.
    if (SameFile(target, replacement)) return false;
    if (MoveIntoPlace(target, replacement)) return true;
    DeleteFile(replacement);
    return false;
}

bool IsRootedPath(const wchar_t* text) {
    std::wstring_view rest = ViewOf(text);
    if (CompareNoCaseN(rest.data(), kLongPathPrefix.data(), static_cast<int>(kLongPathPrefix.size())) == 0) {
        rest.remove_prefix(kLongPathPrefix.size());
    }
    const VTStringGlobals& manager = GetStringManager();
    const auto isLetter = [&](wchar_t unit) { return manager.HasClass(unit, CharClass::Letter); };
    // "C:\" or "\\" and the first unit of a server's name.
    constexpr size_t kShortestRoot = 3;
    if (rest.size() >= kShortestRoot && isLetter(rest[0]) && rest.substr(1).starts_with(L":\\")) return true;
    return rest.size() >= kShortestRoot && rest.starts_with(L"\\\\") && (isLetter(rest[2]) || IsDigit(rest[2]));
}

bool DirectoryExists(VTString folder) {
    EnsureTrailingBackslash(folder);
    IVTFileSystemService* service = FileSystemService();
    return service && ServiceFinds(*service, folder);
}

bool FileExists(const wchar_t* text, bool useService) {
    VTFileName name(text);
    name.Parse(/*clearProperties=*/true);
    return name.Exists(useService);
}

bool IsFile(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).GetText());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

VTString FormatFileSize(int64_t bytes) {
    struct Unit {
        int shift;
        const wchar_t* name;
    };
    constexpr Unit kUnits[] = {{50, L"PB"}, {40, L"TB"}, {30, L"GB"}, {20, L"MB"}, {10, L"KB"}};
    constexpr double kWholeNumbersFrom = 100;

    const uint64_t magnitude = bytes < 0 ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    VTString text = bytes < 0 ? L"-" : L"";
    for (const Unit& unit : kUnits) {
        if (magnitude < uint64_t{1} << unit.shift) continue;
        const double scaled = static_cast<double>(magnitude) / static_cast<double>(uint64_t{1} << unit.shift);
        VTString number;
        number.SetDouble(scaled, scaled >= kWholeNumbersFrom ? 0 : 1, /*fixed=*/false);
        return text + number + L" " + unit.name;
    }
    return text + VTString::FromInt(static_cast<int32_t>(magnitude)) + L" bytes";
}

bool GetFileFindData(VTFileFindRecord& record, const VTFileName& name, const WIN32_FIND_DATAW* known) {
    if (known) {
        record.exists = true;
        if (&record.name != &name) record.name = name;
        record.data = *known;
    } else {
        record.exists = false;
        record.name.name.Empty();
        record.name.properties.Clear();
        record.data = {};
        IVTFileSystemService* service = FileSystemService();
        const VTString path = FindablePath(name);
        if (service && !HasWildcard(path) && ServiceFinds(*service, name.name)) {
            const HANDLE search =
                FindFirstFileExW(path.GetText(), FindExInfoBasic, &record.data, FindExSearchNameMatch, nullptr, 0);
            if (search != INVALID_HANDLE_VALUE) {
                FindClose(search);
                record.exists = true;
                record.name = name;
            }
        }
    }
    if (record.exists && (record.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        EnsureTrailingBackslash(record.name.name);
    }
    return record.exists;
}

bool SaveBufferToFile(const VTFileName& file, const void* bytes, int64_t count) {
    if (!IsWritableBuffer(bytes, count) || !VTFileSystem::MakeDirectoryTree(file.GetFolder())) return false;

    VTFile output;
    output.name = file;
    output.access = VTFile::kWrite;
    output.share = VTFile::kShareRead | VTFile::kShareWrite;
    output.disposition = VTFile::CreateAlways;
    if (!output.Open()) return false;

    const bool written = WriteWhole(output.handle, bytes, count);
    output.Close();
    // A part of the buffer would pass for the whole of it.
    if (!written) VTFileSystem::DeleteFile(file.GetLocalPath());
    return written;
}

bool VTFileName::Exists(bool useService) const {
    const VTString local = GetLocalPath();
    if (local.IsEmpty()) return false;
    IVTTools* tools = useService ? GetTools(/*load=*/false) : nullptr;
    if (IVTFileSystemService* service = tools ? tools->GetFileSystemService(/*create=*/true) : nullptr) {
        return service->FileExists(local.GetText());
    }
    return IsFile(local.GetText());
}

int64_t VTFileName::GetFileSize(bool allowNetwork) const {
    constexpr int64_t kUnknown = -1;
    if (IsURL(name.GetText())) {
        if (!allowNetwork) return kUnknown;
        const VTOwned<IVTReader> reader = CreateGenericReader(GetXMLFN().GetText());
        if (!reader) return kUnknown;
        // Only the headers, which give the size.
        reader->SetProperty(L"HTTPREQUEST_TYPE", L"HEAD");
        return reader->IsOpen() ? reader->GetSize() : kUnknown;
    }
    VTFileFindRecord record;
    return GetFileFindData(record, *this, nullptr) ? record.GetSize() : kUnknown;
}
