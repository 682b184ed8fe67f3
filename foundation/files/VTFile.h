#pragma once

#include "foundation/Win32.h"

#include "foundation/files/VTFileName.h"

/// Owns one file handle opened by name. The user sets the name and the options, calls `Open`, works on `handle` with
/// Windows' own read, write, seek and size calls, and leaves the closing to the object.
struct VTFile {
    // The bits of `access`.
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;
    static constexpr int kReadAttributes = 4;

    // The bits of `share`; others are ignored.
    static constexpr int kShareRead = 1;
    static constexpr int kShareWrite = 2;
    static constexpr int kShareDelete = 4;

    /// The values of `disposition`. Any other value opens an existing file, like `OpenExisting`.
    enum Disposition : int { CreateAlways = 0, CreateNew = 1, OpenAlways = 2, OpenExisting = 3, TruncateExisting = 4 };

    VTFile() = default;
    VTFile(const VTFile&) = delete;
    VTFile& operator=(const VTFile&) = delete;
    ~VTFile() { Close(); }

    /// Closes a handle held from an earlier call first. Windows' last error tells why it failed.
    bool Open();
    void Close();

    VTFileName name;
    int access = kRead;
    int share = kShareRead | kShareWrite;
    int disposition = OpenExisting;
    bool randomAccess = false;
    bool sequentialScan = false;
    bool deleteOnClose = false;
    bool isOpen = false;
    bool noBuffering = false;
    HANDLE handle = INVALID_HANDLE_VALUE;
};
