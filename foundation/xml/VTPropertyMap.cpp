#include "foundation/xml/VTPropertyMap.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "foundation/text/FormatString.h"
#include "foundation/text/TextToNumber.h"
#include "foundation/text/VTStringMap.h"

class VTPropertyMap::Pairs : public VTStringMap<> {};

VTPropertyMap::VTPropertyMap() = default;
VTPropertyMap::VTPropertyMap(VTPropertyMap&& source) noexcept = default;
VTPropertyMap& VTPropertyMap::operator=(VTPropertyMap&& source) noexcept = default;
VTPropertyMap::~VTPropertyMap() = default;

VTPropertyMap::VTPropertyMap(const VTPropertyMap& source) {
    VTPropertyMap::CopyFrom(source);
}

VTPropertyMap& VTPropertyMap::operator=(const VTPropertyMap& source) {
    CopyFrom(source);
    return *this;
}

int VTPropertyMap::GetCount() const {
    return m_pairs ? m_pairs->GetCount() : 0;
}

void VTPropertyMap::ForEach(const std::function<void(const VTString& key, const VTString& value)>& visit) const {
    if (!m_pairs) return;
    for (const auto& pair : *m_pairs) visit(pair.key, pair.value);
}

const VTString* VTPropertyMap::Find(const wchar_t* key) const {
    const Pairs::Node* pair = m_pairs ? m_pairs->FindNode(key) : nullptr;
    return pair ? &pair->value : nullptr;
}

bool VTPropertyMap::Contains(const wchar_t* key) const {
    return Find(key) != nullptr;
}

VTString VTPropertyMap::GetString(const wchar_t* key, const wchar_t* defaultValue) const {
    const VTString* value = Find(key);
    return value ? *value : VTString(defaultValue);
}

int VTPropertyMap::GetInt(const wchar_t* key, int defaultValue) const {
    const VTString* value = Find(key);
    return value ? TextToInt(value->GetText()) : defaultValue;
}

int64_t VTPropertyMap::GetInt64(const wchar_t* key, int64_t defaultValue) const {
    const VTString* value = Find(key);
    return value ? TextToInt64(value->GetText()) : defaultValue;
}

int64_t VTPropertyMap::GetLongLong(const wchar_t* key, int64_t defaultValue) const {
    return GetInt64(key, defaultValue);
}

double VTPropertyMap::GetDouble(const wchar_t* key, double defaultValue) const {
    const VTString* value = Find(key);
    return value ? TextToDouble(value->GetText()) : defaultValue;
}

void* VTPropertyMap::GetPointer(const wchar_t* key, void* defaultValue) const {
    constexpr std::wstring_view kHexPrefix = L"0x";
    const VTString* value = Find(key);
    if (!value) return defaultValue;
    const wchar_t* digits = value->GetText() + (value->View().starts_with(kHexPrefix) ? kHexPrefix.size() : 0);
    return std::bit_cast<void*>(HexTextToUInt64(digits));
}

void VTPropertyMap::SetString(const wchar_t* key, const VTString& value, bool removeIfEmpty) {
    if (removeIfEmpty && value.IsEmpty()) {
        Remove(key);
        return;
    }
    if (!m_pairs) m_pairs = std::make_unique<Pairs>();
    m_pairs->SetAt(key, value);
}

void VTPropertyMap::SetInt(const wchar_t* key, int value) {
    SetString(key, VTString::FromInt(value));
}

void VTPropertyMap::SetInt64(const wchar_t* key, int64_t value) {
    SetString(key, VTString::FromInt64(value));
}

void VTPropertyMap::SetLongLong(const wchar_t* key, int64_t value) {
    SetInt64(key, value);
}

void VTPropertyMap::SetPointer(const wchar_t* key, void* value) {
    SetString(key, Format(L"%p", value));
}

void VTPropertyMap::SetDouble(const wchar_t* key, double value) {
    VTString text;
    text.SetDouble(value, VTString::kAllDecimals, /*fixed=*/false, /*width=*/0, kDoubleInvariantPoint);
    SetString(key, text);
}

void VTPropertyMap::Clear() {
    m_pairs.reset();
}

void VTPropertyMap::Remove(const wchar_t* key) {
    if (m_pairs) m_pairs->RemoveKey(key);
    if (IsEmpty()) Clear();
}

bool VTPropertyMap::CopyFrom(const VTPropertyMap& source) {
    if (&source != this) Clear();
    return MergeFrom(source);
}

bool VTPropertyMap::MergeFrom(const VTPropertyMap& source) {
    if (&source != this) {
        source.ForEach([this](const VTString& key, const VTString& value) { SetString(key.GetText(), value); });
    }
    return true;
}

bool VTPropertyMap::Equals(const VTPropertyMap& other) const {
    const auto agrees = [](const VTPropertyMap& map, const VTPropertyMap& with) {
        return !map.m_pairs || std::all_of(map.m_pairs->begin(), map.m_pairs->end(), [&](const Pairs::Node& pair) {
            return with.GetString(pair.key.GetText()) == pair.value;
        });
    };
    return GetCount() == other.GetCount() && agrees(*this, other) && agrees(other, *this);
}
