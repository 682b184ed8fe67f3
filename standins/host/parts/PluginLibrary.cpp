#include "standins/host/parts/PluginLibrary.h"

#include <utility>

std::wstring GetProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

bool PluginLibrary::Load(const std::wstring& path) {
    Free();
    m_module = LoadLibraryW(path.c_str());
    return m_module != nullptr;
}

bool PluginLibrary::Free() {
    const HMODULE module = std::exchange(m_module, nullptr);
    return !module || FreeLibrary(module);
}
