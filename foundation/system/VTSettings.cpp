#include "foundation/system/VTSettings.h"

#include "foundation/system/VTModuleLoader.h"
#include "foundation/text/Bstr.h"

VTSettings::VTSettings(const wchar_t* path) {
    if (IVTTools* tools = GetTools(/*load=*/true)) m_section.Reset(tools->OpenSettings(path));
}

VTString VTSettings::GetString(const wchar_t* name, const wchar_t* defaultText, const wchar_t* extraText) const {
    if (!m_section) return defaultText;
    Bstr text;
    m_section->ReadString(text.Receive(), name, defaultText, /*reserved1=*/0, extraText, /*reserved2=*/0);
    return text.ToString();
}

int VTSettings::GetInt(const wchar_t* name, int defaultValue) const {
    return m_section ? m_section->ReadInt(name, defaultValue) : defaultValue;
}

void VTSettings::SetInt(const wchar_t* name, int value) {
    if (m_section) m_section->WriteInt(name, value);
}
