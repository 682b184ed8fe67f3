#include "foundation/system/VTRegKey.h"

#include <utility>
#include <vector>

namespace {

constexpr DWORD kLongestKeyName = 255;

}  // namespace

VTRegKey::VTRegKey(HKEY parent, const wchar_t* path) {
    if (RegOpenKeyExW(parent, path, 0, KEY_READ, &m_key) != ERROR_SUCCESS) m_key = nullptr;
}

void VTRegKey::Close() {
    if (m_key) RegCloseKey(std::exchange(m_key, nullptr));
}

std::optional<VTString> VTRegKey::GetSubkeyName(DWORD index) const {
    wchar_t name[kLongestKeyName + 1] = {};
    if (!m_key || RegEnumKeyW(m_key, index, name, kLongestKeyName) != ERROR_SUCCESS) return std::nullopt;
    return name;
}

VTString ReadRegString(const VTRegKey& key, const wchar_t* valueName) {
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    const auto query = [&](void* data) {
        return RegQueryValueExW(key.Get(), valueName, nullptr, &type, static_cast<BYTE*>(data), &bytes) ==
               ERROR_SUCCESS;
    };
    if (!key.Get() || !query(nullptr)) return {};

    if (type == REG_DWORD) {
        DWORD number = 0;
        return bytes == sizeof number && query(&number) ? VTString::FromInt64(number) : VTString();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};

    // The registry does not promise a terminator, nor even a whole last unit.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 2);
    return query(text.data()) ? VTString(text.data()) : VTString();
}
