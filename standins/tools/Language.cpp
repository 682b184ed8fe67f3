#include "standins/tools/Language.h"

#include "standins/tools/SettingsFile.h"

Language::Language() : m_name(ReadSetting(L"Language", L"Name", L"English")) {}

void Language::Translate(IVTDllString* text) {
    const VTString translation = ReadSetting((L"Language\\" + m_name).GetText(), text->GetText());
    if (!translation.IsEmpty()) text->SetText(translation.GetText(), translation.GetLength());
}
