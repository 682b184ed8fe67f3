#include "standins/tools/SettingsSection.h"

#include <algorithm>
#include <cwctype>
#include <span>

#include "foundation/text/FormatString.h"
#include "foundation/text/TextToNumber.h"
#include "standins/tools/SettingsFile.h"

namespace {

constexpr int kDigitsPerByte = 2;

bool IsWholeBytesInHex(const VTString& text) {
    return !text.IsEmpty() && text.GetLength() % kDigitsPerByte == 0 &&
           std::ranges::all_of(text.View(), [](wchar_t unit) { return std::iswxdigit(unit); });
}

}  // namespace

bool SettingsSection::ReadBinary(const wchar_t* name, IVTDllBuffer* out, int, int) {
    const VTString digits = ReadSetting(m_path.GetText(), name);
    if (!IsWholeBytesInHex(digits)) return false;

    const int bytes = digits.GetLength() / kDigitsPerByte;
    out->SetSize(bytes);
    if (out->GetSize() != bytes) return false;
    for (int i = 0; i < bytes; ++i) {
        out->GetData()[i] = HexTextToInt(digits.Mid(i * kDigitsPerByte, kDigitsPerByte).GetText());
    }
    return true;
}

int SettingsSection::ReadInt(const wchar_t* name, int defaultValue, int, int) {
    const VTString text = ReadSetting(m_path.GetText(), name);
    return text.IsEmpty() ? defaultValue : static_cast<int>(TextToInt64(text.GetText()));
}

void SettingsSection::ReadString(BSTR* out, const wchar_t* name, const wchar_t* defaultText, int, const wchar_t*, int) {
    *out = SysAllocString(ReadSetting(m_path.GetText(), name, defaultText).GetText());
}

void SettingsSection::WriteBinary(const wchar_t* name, const void* data, int bytes, int, int) {
    VTString digits;
    for (const uint8_t byte : std::span(static_cast<const uint8_t*>(data), std::max(bytes, 0))) {
        AppendFormat(digits, L"%2X", byte);
    }
    WriteSetting(m_path.GetText(), name, digits.GetText());
}

void SettingsSection::WriteInt(const wchar_t* name, int value, int, int) {
    WriteSetting(m_path.GetText(), name, VTString::FromInt(value).GetText());
}

void SettingsSection::DeleteValue(const wchar_t* name) {
    WriteSetting(m_path.GetText(), name, nullptr);
}
