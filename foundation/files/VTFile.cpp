#include "foundation/files/VTFile.h"

#include <array>
#include <string_view>

namespace {

/// Indexed by `VTFile::Disposition`.
constexpr std::array<DWORD, 5> kCreationDispositions = {CREATE_ALWAYS, CREATE_NEW, OPEN_ALWAYS, OPEN_EXISTING,
                                                        TRUNCATE_EXISTING};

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
