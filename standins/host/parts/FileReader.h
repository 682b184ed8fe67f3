#pragma once

#include "foundation/contracts/IVTReader.h"
#include "foundation/system/VTHandle.h"

/// A reader over a local file, as the player hands them to its inputs and the reader module makes them. Other
/// programs may go on reading, writing and deleting the file meanwhile.
///
/// Every operation does what it says to the file itself; the network ones have nothing to act on and do nothing.
/// A closed reader fails every transfer and answers -1 for its size and position.
class FileReader final : public VTDeletable<IVTReader> {
public:
    /// Never creates the file. A missing file gives a reader that is not open. A writable reader of a file that cannot
    /// be written is opened for reading, so that only a later write fails.
    FileReader(const wchar_t* path, bool writable);

    bool IsOpen() override { return m_file != nullptr; }
    /// A file is read at once; there is no transfer to stop.
    void Abort() override {}
    int Read(void* buffer, int bytes) override;
    int Write(const void* buffer, int bytes) override;
    int64_t GetSize() override;
    int64_t GetPosition() override;
    /// A position before the start is refused and leaves the position as it was.
    void Seek(int64_t offset, SeekOrigin origin) override;
    bool Truncate() override;
    bool CanAbort() override { return false; }
    /// A file has none of a transfer's facts.
    BSTR GetInfo(const wchar_t* /*name*/) override { return nullptr; }
    void SetTimeout(int /*milliseconds*/) override {}
    void SetRequestBody(const void* /*data*/, int /*length*/) override {}
    void SetInfo(const wchar_t* /*text*/) override {}
    /// "READ_ONLY" is what the reader was opened as already; the others concern streams from servers.
    void SetProperty(const wchar_t* /*name*/, const wchar_t* /*value*/) override {}
    void Configure(int /*option*/) override {}
    /// The whole file is there from the start.
    bool IsFinished() override { return true; }

private:
    VTHandle m_file;
};

/// The player's source of readers, for local files only.
class FileReaderFactory final : public IVTReaderFactory {
public:
    /// The mode chooses among the player's kinds of reader; a file has one.
    IVTReader* Open(const wchar_t* path, bool writable, int mode) override;
};
