#include "foundation/files/VTFile.h"

#include <array>
#include <string_view>

namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongNetworkPathPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kNetworkPrefix = L"\\\\";

/// Indexed by `VTFile::Disposition`.
constexpr std::array<DWORD, 5> kCreationDispositions = {CREATE_ALWAYS, CREATE_NEW, OPEN_ALWAYS, OPEN_EXISTING,
                                                        TRUNCATE_EXISTING};

/// The absolute form, however long.
VTString AbsolutePath(const VTString& path) {
    const DWORD size = GetFullPathNameW(path.GetText(), 0, nullptr, nullptr);
    if (size == 0) return path;
    VTString full;
    const DWORD length = GetFullPathNameW(
        path.GetText(), size, full.GetBuffer(static_cast<int>(size), /*exact=*/true, /*keepContents=*/false), nullptr);
    full.ReleaseBuffer(length < size ? static_cast<int>(length) : 0);
    return full.IsEmpty() ? path : full;
}

DWORD DesiredAccess(int access) {
    DWORD desired = 0;
    if (access & VTFile::kRead) desired |= GENERIC_READ;
    if (access & VTFile::kWrite) desired |= GENERIC_WRITE;
    if (access & VTFile::kReadAttributes) desired |= FILE_READ_ATTRIBUTES;
    return desired;
}

DWORD CreationDisposition(int disposition) {
    const bool known = disposition >= 0 && disposition < static_cast<int>(kCreationDispositions.size());
    return known ? kCreationDispositions[disposition] : static_cast<DWORD>(OPEN_EXISTING);
}

}  // namespace

VTString ExtendedLengthPath(const VTString& path) {
    if (path.GetLength() < MAX_PATH || path.View().starts_with(kLongPathPrefix)) return path;
    const VTString full = AbsolutePath(path);
    // "\\?\" followed by "\\server" would name no file.
    if (full.View().starts_with(kNetworkPrefix)) {
        return VTString(kLongNetworkPathPrefix) + VTString(full.View().substr(kNetworkPrefix.size()));
    }
    return VTString(kLongPathPrefix) + full;
}

bool VTFile::Open() {
    Close();

    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (randomAccess) flags |= FILE_FLAG_RANDOM_ACCESS;
    if (sequentialScan) flags |= FILE_FLAG_SEQUENTIAL_SCAN;
    if (deleteOnClose) flags |= FILE_FLAG_DELETE_ON_CLOSE;
    if (noBuffering) flags |= FILE_FLAG_NO_BUFFERING;
    static_assert(kShareRead == FILE_SHARE_READ && kShareWrite == FILE_SHARE_WRITE &&
                  kShareDelete == FILE_SHARE_DELETE);
    constexpr int kShareBits = kShareRead | kShareWrite | kShareDelete;

    const VTString path = ExtendedLengthPath(name.GetLocalPath());
    handle = CreateFileW(path.GetText(), DesiredAccess(access), static_cast<DWORD>(share & kShareBits), nullptr,
                         CreationDisposition(disposition), flags, nullptr);
    isOpen = handle != INVALID_HANDLE_VALUE;
    return isOpen;
}

void VTFile::Close() {
    if (isOpen && handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    isOpen = false;
}
