/*
 * Answers questions about paths from the attributes that Windows reports, without opening
 * anything. `Attributes` makes the query for all three methods, and `CheckPath` first cuts the
 * path down to its root.
 */
#include "standins/tools/FileSystemService.h"

#include "foundation/Win32.h"

#include <string_view>

#include "foundation/files/VTFile.h"
#include "foundation/text/VTString.h"

namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongNetworkPathPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kNetworkPrefix = L"\\\\";
/// "C:\", whose backslash stays.
constexpr size_t kDriveRootLength = 3;

/// The attributes of a file or folder, or `INVALID_FILE_ATTRIBUTES`.
DWORD Attributes(const wchar_t* path) {
    // The copy lets a trailing backslash be cut off. "C:\" keeps its own, since "C:" would mean
    // the current folder of that drive.
    VTString name = path;
    // A file's name with a backslash behind it names nothing.
    if (name.GetLength() > static_cast<int>(kDriveRootLength) && name.EndsWithBackslash()) name.TrimCount(0, 1);
    return name.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(ExtendedLengthPath(name).GetText());
}

/// "C:\" or "\\server\share\"; empty for a relative path.
VTString RootOf(std::wstring_view path) {
    // The longest prefix is tested first, because each of the later ones also matches the start of
    // a longer one.
    if (path.starts_with(kLongNetworkPathPrefix)) {
        path.remove_prefix(kLongNetworkPathPrefix.size());
    } else if (path.starts_with(kLongPathPrefix)) {
        path.remove_prefix(kLongPathPrefix.size());
    } else if (path.starts_with(kNetworkPrefix)) {
        path.remove_prefix(kNetworkPrefix.size());
    } else if (path.size() >= kDriveRootLength && path.substr(1).starts_with(L":\\")) {
        return VTString(path.substr(0, kDriveRootLength));
    } else {
        return {};
    }
    // Reached without the prefix: "\\?\C:\folder" has become "C:\folder" and gives "C:\".
    if (path.size() >= kDriveRootLength && path.substr(1).starts_with(L":\\")) {
        return VTString(path.substr(0, kDriveRootLength));
    }
    const size_t server = path.find(L'\\');
    if (server == std::wstring_view::npos) return {};
    const size_t share = path.find(L'\\', server + 1);
    // For "\\server\share\folder" the rest is "server\share\folder", cut at its second backslash
    // to give "\\server\share\". Without a second one, all of it is taken.
    return VTString(kNetworkPrefix) + VTString(path.substr(0, share == std::wstring_view::npos ? path.size() : share)) +
           L"\\";
}

}  // namespace

bool FileSystemService::CheckPath(const wchar_t* path, int) {
    const VTString root = RootOf(ViewOf(path));
    // Only the root is looked up, so the path itself need not exist. A relative path has no root
    // and gives false.
    const DWORD attributes = root.IsEmpty() ? INVALID_FILE_ATTRIBUTES : Attributes(root.GetText());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileSystemService::DirectoryExists(const wchar_t* path, int) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool FileSystemService::FileExists(const wchar_t* path, int) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
