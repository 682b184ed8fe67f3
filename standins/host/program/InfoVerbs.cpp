#include "foundation/Win32.h"

#include <string>
#include <string_view>

#include "foundation/contracts/IVTAudioFileInfo.h"
#include "standins/host/parts/Console.h"
#include "standins/host/parts/FileReader.h"
#include "standins/host/parts/HostString.h"
#include "standins/host/parts/PluginLibrary.h"
#include "standins/host/program/Verbs.h"

namespace {

constexpr int kFileInfoGiven = 1;

/// The plug-in, loaded, with one file opened through its file information.
class OpenedFile {
public:
    OpenedFile() = default;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    /// The object goes before the library that holds its code; deleting it saves a changed tag.
    ~OpenedFile() { m_info.reset(); }

    /// On failure, `fault` says what went wrong.
    bool Open(const std::wstring& path, std::wstring& fault) {
        const std::wstring pluginPath = GetProgramFolder() + kPluginFileName;
        if (!m_plugin.Load(pluginPath)) {
            fault = L"cannot load " + pluginPath + L": " + DescribeError(GetLastError());
            return false;
        }
        auto* getFileInfo = m_plugin.Find<GetFileInfoFunction>("GetFileInfo");
        if (!getFileInfo) {
            fault = pluginPath + L" does not export GetFileInfo";
            return false;
        }
        IVTAudioFileInfo* info = nullptr;
        if (getFileInfo(&m_factory, &info) != kFileInfoGiven || !info) {
            fault = L"GetFileInfo gave no file information";
            return false;
        }
        m_info.reset(info);
        if (!m_info->Open(path.c_str())) {
            fault = L"cannot open " + path + L": the file information refused it";
            return false;
        }
        return true;
    }

    IVTAudioFileInfo& Info() { return *m_info; }

private:
    PluginLibrary m_plugin;
    FileReaderFactory m_factory;
    VTOwned<IVTAudioFileInfo> m_info;
};

int Fail(const std::wstring& text) {
    PrintError(text);
    return kExitFailure;
}

int Usage(const wchar_t* text) {
    PrintError(text);
    return kExitUsage;
}

/// The text with each CR LF as one line feed, and without the line breaks at its end, which `PrintLine` gives.
std::wstring AsLines(std::wstring_view text) {
    std::wstring lines;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        lines += text[i];
    }
    while (!lines.empty() && lines.back() == L'\n') lines.pop_back();
    return lines;
}

}  // namespace

int RunInfo(VerbArguments arguments) {
    if (arguments.size() != 1) return Usage(L"info needs a file");
    OpenedFile file;
    std::wstring fault;
    if (!file.Open(arguments[0], fault)) return Fail(fault);
    HostString text;
    if (!file.Info().GetInfoText(&text))
        return Fail(L"the file information gives no text for " + std::wstring(arguments[0]));
    PrintLine(AsLines(text.Text()));
    return kExitSuccess;
}

int RunGet(VerbArguments arguments) {
    if (arguments.size() != 2) return Usage(L"get needs a file and a field");
    OpenedFile file;
    std::wstring fault;
    if (!file.Open(arguments[0], fault)) return Fail(fault);
    HostString value;
    if (!file.Info().GetField(arguments[1], &value)) {
        return Fail(std::wstring(arguments[0]) + L" has no field " + arguments[1]);
    }
    PrintLine(value.Text());
    return kExitSuccess;
}

int RunSet(VerbArguments arguments) {
    if (arguments.size() != 3) return Usage(L"set needs a file, a field and a value");
    OpenedFile file;
    std::wstring fault;
    if (!file.Open(arguments[0], fault)) return Fail(fault);
    // A refused write may still have changed the tag, as the first write clears what older versions left; the file
    // is closed, and saved, either way.
    const bool written = file.Info().SetField(arguments[1], arguments[2]);
    const bool saved = file.Info().Close();
    if (!written) return Fail(std::wstring(L"the file information refused the field ") + arguments[1]);
    if (!saved) return Fail(L"cannot save the tag of " + std::wstring(arguments[0]));
    PrintLine(L"Set " + std::wstring(arguments[1]) + L" of " + arguments[0] + L".");
    return kExitSuccess;
}
