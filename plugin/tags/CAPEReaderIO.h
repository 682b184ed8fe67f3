#pragma once

#include "apetag/IAPEIO.h"
#include "foundation/contracts/IVTReader.h"

/// Lets the tag object read and write a file through the host's reader.
///
/// The reader stays its owner's, and must outlive the adapter. Opening, creating and deleting files are not offered.
class CAPEReaderIO final : public APE::IAPEIO {
public:
    explicit CAPEReaderIO(IVTReader& reader) : m_reader(reader) {}
    CAPEReaderIO(const CAPEReaderIO&) = delete;
    CAPEReaderIO& operator=(const CAPEReaderIO&) = delete;

    APE::Result Open(const wchar_t* name) override;
    APE::Result Close() override;
    /// A reader's negative count is a failure.
    APE::Result Read(void* buffer, uint32_t bytes, uint32_t& bytesRead) override;
    APE::Result Write(const void* buffer, uint32_t bytes, uint32_t* bytesWritten) override;
    /// An unknown method counts from the start. The reader's result is not known, so this always succeeds.
    APE::Result Seek(int64_t distance, APE::SeekMethod method) override;
    APE::Result Create(const wchar_t* name) override;
    APE::Result Delete() override;
    APE::Result SetEOF() override;
    uint8_t* GetBuffer() override;
    int64_t GetPosition() override;
    int64_t GetSize() override;
    /// The same name for every file.
    APE::Result GetName(wchar_t* buffer) override;

private:
    IVTReader& m_reader;
};
