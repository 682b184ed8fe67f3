#pragma once

#include "foundation/contracts/IVTFileSystemService.h"

/// Asks Windows. Paths of any length may be given, with a trailing backslash or without.
class FileSystemService final : public IVTFileSystemService {
public:
    /// Whether the path's drive or network share is there.
    bool CheckPath(const wchar_t* path, int reserved) override;
    bool DirectoryExists(const wchar_t* path, int reserved) override;
    bool FileExists(const wchar_t* path, int reserved) override;
};
