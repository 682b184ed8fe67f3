#pragma once

#include "foundation/contracts/IVTLanguage.h"
#include "foundation/text/VTString.h"

/// The language that "Name" in the settings' section "Language" gives, or English. Its translations are the values of
/// the section "Language\<name>", each under its English text.
class Language final : public IVTLanguage {
public:
    Language();

    void Translate(IVTDllString* text) override;
    const wchar_t* GetLanguageName() override { return m_name.GetText(); }

private:
    VTString m_name;
};
