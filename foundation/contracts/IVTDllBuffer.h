#pragma once

#include <cstdint>

/// Lets another module fill a byte buffer without knowing its layout or its allocator. The caller owns it.
class IVTDllBuffer {
public:
    /// Added bytes are not cleared.
    virtual void SetSize(int64_t size) = 0;
    /// Null while the buffer has no storage.
    virtual uint8_t* GetData() = 0;
    virtual int64_t GetSize() = 0;

protected:
    ~IVTDllBuffer() = default;
};
