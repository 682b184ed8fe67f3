#pragma once

#include "foundation/Win32.h"

#include <cstdint>

#include "foundation/contracts/Deletable.h"

enum class SeekOrigin : int { Start = 0, Current = 1, End = 2 };

/// A file or network stream, opened by the host's factory or by the reader module.
///
/// The reserved operations are the host's own. We never call them; they are named for the slots that they hold.
class IVTReader : public IVTDeletable {
public:
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    /// A reader may come back closed, as for a missing file.
    virtual bool IsOpen() = 0;
    /// Stops a transfer in progress.
    virtual void Abort() = 0;
    /// The bytes read: fewer at the end, negative on failure.
    virtual int Read(void* buffer, int bytes) = 0;
    /// The bytes written; anything but all of them is a failure.
    virtual int Write(const void* buffer, int bytes) = 0;
    /// Negative when the length is not known.
    virtual int64_t GetSize() = 0;
    virtual void Reserved8() {}
    virtual int64_t GetPosition() = 0;
    virtual void Seek(int64_t offset, SeekOrigin origin) = 0;
    /// Ends the file at the current position.
    virtual bool Truncate() = 0;
    virtual void Reserved12() {}
    virtual void Reserved13() {}
    virtual bool CanAbort() = 0;
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    /// A named fact about the transfer, which the caller frees; may be null.
    virtual BSTR GetInfo(const wchar_t* name) = 0;
    virtual void SetTimeout(int milliseconds) = 0;
    virtual void SetRequestBody(const void* data, int length) = 0;
    virtual void SetInfo(const wchar_t* text) = 0;
    virtual void SetProperty(const wchar_t* name, const wchar_t* value) = 0;
    virtual void Reserved22() {}
    virtual void Configure(int option) = 0;
    virtual void Reserved24() {}
    virtual void Reserved25() {}
    virtual void Reserved26() {}
    virtual void Reserved27() {}
    virtual bool IsFinished() = 0;

protected:
    ~IVTReader() = default;
};

/// The host's source of readers: every byte of a WavPack file is read and written through it.
class IVTReaderFactory {
public:
    static constexpr int kDefaultMode = -1;

    virtual void Reserved0() {}
    /// A reader that the caller owns, or null.
    virtual IVTReader* Open(const wchar_t* path, bool writable, int mode) = 0;

protected:
    ~IVTReaderFactory() = default;
};
