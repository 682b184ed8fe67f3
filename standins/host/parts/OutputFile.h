#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/system/VTHandle.h"

/// Whether both paths name one existing file, under whatever names.
bool IsSameFile(const std::wstring& first, const std::wstring& second);

/// A file that the host writes, which is removed again unless it was completed.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Replaces a file of that name. On failure, `GetLastError` says why.
    bool Create(const std::wstring& path);
    bool Write(std::span<const uint8_t> bytes);
    bool WriteAtStart(std::span<const uint8_t> bytes);
    /// Closes the file and keeps it.
    bool Complete();

private:
    std::wstring m_path;
    VTHandle m_file;
};
