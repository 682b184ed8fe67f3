#pragma once

#include "foundation/Win32.h"

#include <cstdint>

#include "foundation/text/VTString.h"

/// Owns a loaded library; see `VTLoadLibrary`.
class VTModuleHandle {
public:
    VTModuleHandle() = default;
    VTModuleHandle(const VTModuleHandle&) = delete;
    VTModuleHandle& operator=(const VTModuleHandle&) = delete;
    ~VTModuleHandle();

    HMODULE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    /// An exported function, or null when it or the whole library is missing.
    template <class Function>
    Function* Find(const char* name) const {
        return m_handle ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(m_handle, name)))
                        : nullptr;
    }

private:
    friend bool VTLoadLibrary(VTModuleHandle& holder, const wchar_t* fileName, uint32_t flags);
    friend void VTFreeLibrary(VTModuleHandle& holder);

    HMODULE m_handle = nullptr;
};

/// Our own addition to the flags of `LoadLibraryExW`: a failure goes to the player's log too.
inline constexpr uint32_t kLogLoadFailure = 0x80000000;

/// Frees what the holder held, then loads. A failure is reported on the standard output and in `GetLastError`.
bool VTLoadLibrary(VTModuleHandle& holder, const wchar_t* fileName, uint32_t flags = 0);
void VTFreeLibrary(VTModuleHandle& holder);

/// The room that we give Windows for a path.
inline constexpr int kPathBufferLength = 2080;

/// The file of a loaded module; null stands for the program.
VTString GetModulePath(HMODULE module);
/// The folder of that file, with its backslash.
VTString GetModuleFolder(HMODULE module);
/// What a module's path holds up to its last backslash, inclusive.
VTString FolderOfModulePath(const VTString& path);
