#pragma once

#include "foundation/system/VTHandle.h"
#include "standins/reader/ReaderBase.h"

/// Reads a local file, which others may go on reading, writing and deleting meanwhile.
class FileReader final : public ReaderBase {
public:
    /// A path as Windows takes it.
    explicit FileReader(const wchar_t* path);

    bool IsOpen() override { return m_file != nullptr; }
    int Read(void* buffer, int bytes) override;
    int64_t GetSize() override;
    int64_t GetPosition() override;
    void Seek(int64_t offset, SeekOrigin origin) override;

private:
    VTHandle m_file;
};
