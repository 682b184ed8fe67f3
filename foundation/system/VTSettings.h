#pragma once

#include "foundation/containers/VTPtrHolder.h"
#include "foundation/contracts/IVTSettingsSection.h"
#include "foundation/text/VTString.h"

/// One section of the player's settings, open for the length of a scope. It loads the tools module when needed;
/// without that module, or when the section is refused, reads give their defaults and writes are skipped.
class VTSettings {
public:
    explicit VTSettings(const wchar_t* path);

    /// Null when no section was opened.
    IVTSettingsSection* GetSection() const { return m_section.Get(); }

    VTString GetString(const wchar_t* name, const wchar_t* defaultText = L"", const wchar_t* extraText = L"") const;
    int GetInt(const wchar_t* name, int defaultValue) const;
    void SetInt(const wchar_t* name, int value);

private:
    VTPtrHolder<IVTSettingsSection> m_section;
};
