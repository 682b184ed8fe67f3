#pragma once

#include "foundation/contracts/Deletable.h"

class IVTGzipStream : public IVTDeletable {
public:
    /// The decompressed bytes written to `buffer`: 0 at the end, negative for a damaged or cut stream.
    virtual int Read(void* buffer, int bytes) = 0;

protected:
    ~IVTGzipStream() = default;
};

/// Opens gzip data as streams that the caller owns; null on failure.
class IVTGzipDecompressor : public IVTDeletable {
public:
    virtual IVTGzipStream* OpenFile(const wchar_t* path) = 0;
    /// The data must outlive the stream.
    virtual IVTGzipStream* OpenBuffer(const void* data, int length) = 0;

protected:
    ~IVTGzipDecompressor() = default;
};
