#pragma once

#include "foundation/Win32.h"

#include <optional>

#include "foundation/text/VTString.h"

/// Owns a registry key that is open for reading; it holds none when the key could not be opened.
class VTRegKey {
public:
    VTRegKey(HKEY parent, const wchar_t* path);
    VTRegKey(const VTRegKey&) = delete;
    VTRegKey& operator=(const VTRegKey&) = delete;
    ~VTRegKey() { Close(); }

    HKEY Get() const { return m_key; }
    void Close();
    /// Nothing once `index` is past the last subkey.
    std::optional<VTString> GetSubkeyName(DWORD index) const;

private:
    HKEY m_key = nullptr;
};

/// A text value as it is stored, or a DWORD in decimal; empty for every other type and for a missing key or value.
VTString ReadRegString(const VTRegKey& key, const wchar_t* valueName);
