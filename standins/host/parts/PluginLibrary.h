#pragma once

#include "foundation/Win32.h"

#include <string>

class IVTAudioFileInfo;
class IVTAudioInput;
class IVTReaderFactory;

/// The plug-in's two exports, as the player declares them.
using GetInputSourceFunction = IVTAudioInput*(IVTReaderFactory* factory);
/// Answers 1 when it stored an object in `*out`.
using GetFileInfoFunction = int(IVTReaderFactory* factory, IVTAudioFileInfo** out);

/// The file name of the plug-in, which lies beside the host.
inline constexpr wchar_t kPluginFileName[] = L"in_corvel.dll";

/// The folder of this program, with its backslash.
std::wstring GetProgramFolder();

/// Owns one load of the plug-in.
class PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary() { Free(); }

    /// On failure, `GetLastError` says why.
    bool Load(const std::wstring& path);
    /// False when Windows refused to free it; the library counts as freed all the same.
    bool Free();

    /// Null when the library lacks the export.
    template <class Function>
    Function* Find(const char* name) const {
        return m_module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(m_module, name)))
                        : nullptr;
    }

private:
    HMODULE m_module = nullptr;
};
