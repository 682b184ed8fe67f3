#pragma once

#include "foundation/Win32.h"

#include <cstdint>

#include "foundation/files/VTFileName.h"
#include "foundation/text/VTString.h"

// Folders and files on local disks. Paths may be given in any form that `VTFileName` reads: a plain path, a "file://"
// name or the XMLFN form. Where the tools module's file-system service is asked, these answer false without it.

namespace VTFileSystem {

/// Creates the folder and every missing folder above it, and answers whether it exists afterwards. A relative path
/// creates nothing and gives true.
bool MakeDirectoryTree(VTString path);

/// Clears a read-only mark first, and puts it back when the file stays. Logs a failure only when the file is still
/// there.
bool DeleteFile(const VTString& path);

/// Puts the replacement in the target's place, through a numbered backup of the target that is removed afterwards.
/// The target is either replaced or left as it was, and the replacement never survives a failure, unless it is the
/// target itself under another spelling, which fails and stays. A folder is no replacement.
bool SafeReplaceFile(const wchar_t* target, const wchar_t* replacement);

}  // namespace VTFileSystem

/// "C:\x", "\\server\share" and "\\?\C:\x" are rooted; "c:/x", "\\?\UNC\server" and relative paths are not.
bool IsRootedPath(const wchar_t* text);

/// The service's answer for the folder, which is true for a file as well.
bool DirectoryExists(VTString folder);

/// Whether a file, not a folder, of that name exists. With `useService` the tools module answers, if it can.
bool FileExists(const wchar_t* text, bool useService);

/// Windows' answer: the name exists and is not a folder.
bool IsFile(const wchar_t* path);

/// "1023 bytes", "1.5 KB", "150 MB", up to petabytes; "-2 KB" for a negative count.
VTString FormatFileSize(int64_t bytes);

/// What is known of a file.
struct VTFileFindRecord {
    bool exists = false;
    /// A folder's name ends with a backslash.
    VTFileName name;
    WIN32_FIND_DATAW data{};

    int64_t GetSize() const {
        return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    }
};

/// Fills the record from `known` when given, otherwise from the disk, and answers whether the file exists. A name
/// with a wildcard is that of no file.
bool GetFileFindData(VTFileFindRecord& record, const VTFileName& name, const WIN32_FIND_DATAW* known);

/// Writes the bytes to a new file of that name, creating its folders. Missing bytes, a count of 0 or less and one of
/// 4 GiB or more fail before a file of that name is touched.
bool SaveBufferToFile(const VTFileName& file, const void* bytes, int64_t count);
