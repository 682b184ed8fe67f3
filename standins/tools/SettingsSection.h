#pragma once

#include "foundation/contracts/IVTSettingsSection.h"
#include "foundation/text/VTString.h"

/// One section of the settings file. Numbers are stored in decimal, and binary values as two hex digits a byte.
class SettingsSection final : public VTDeletable<IVTSettingsSection> {
public:
    explicit SettingsSection(const wchar_t* path) : m_path(path) {}

    bool ReadBinary(const wchar_t* name, IVTDllBuffer* out, int, int) override;
    int ReadInt(const wchar_t* name, int defaultValue, int, int) override;
    void ReadString(BSTR* out, const wchar_t* name, const wchar_t* defaultText, int, const wchar_t*, int) override;
    void WriteBinary(const wchar_t* name, const void* data, int bytes, int, int) override;
    void WriteInt(const wchar_t* name, int value, int, int) override;
    void DeleteValue(const wchar_t* name) override;

private:
    VTString m_path;
};
