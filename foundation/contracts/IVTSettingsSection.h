#pragma once

#include "foundation/Win32.h"

#include "foundation/contracts/Deletable.h"
#include "foundation/contracts/IVTDllBuffer.h"

/// The named values under one key path of the player's settings.
class IVTSettingsSection : public IVTDeletable {
public:
    virtual bool ReadBinary(const wchar_t* name, IVTDllBuffer* out, int reserved1 = 0, int reserved2 = 0) = 0;
    virtual int ReadInt(const wchar_t* name, int defaultValue, int reserved1 = 0, int reserved2 = 0) = 0;
    /// The caller frees `out`.
    virtual void ReadString(BSTR* out, const wchar_t* name, const wchar_t* defaultText, int reserved1,
                            const wchar_t* extraText, int reserved2) = 0;
    virtual void WriteBinary(const wchar_t* name, const void* data, int bytes, int reserved1 = 0,
                             int reserved2 = 0) = 0;
    virtual void WriteInt(const wchar_t* name, int value, int reserved1 = 0, int reserved2 = 0) = 0;
    virtual void DeleteValue(const wchar_t* name) = 0;

protected:
    ~IVTSettingsSection() = default;
};
