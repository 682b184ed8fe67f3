#include "standins/tools/Logger.h"

#include <string>

#include "foundation/text/Encodings.h"
#include "foundation/text/FormatString.h"
#include "standins/tools/SettingsFile.h"

namespace {

VTString LogFileSetting() {
    return ReadSetting(L"Log", L"File");
}

/// With append access alone, each write lands whole at the end, whichever thread or process makes it.
VTHandle OpenLogFile() {
    const VTString name = LogFileSetting();
    const bool bare = name.View().find_first_of(L"\\/") == std::wstring_view::npos;
    const VTString path = bare ? GetToolsFolder() + name : name;
    return OwnHandle(CreateFileW(path.GetText(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

bool Logger::IsWanted() {
    return !LogFileSetting().IsEmpty();
}

Logger::Logger() : m_file(OpenLogFile()) {}

void Logger::Log(int /*level*/, const wchar_t* source, const wchar_t* format, const VTFormatArg* const* args,
                 int count) {
    if (!m_file) return;
    VTString text = Format(L"%s: ", source);
    FormatString(format, args, count, text);

    const std::string line = ToUtf8(text.View()) + "\r\n";
    DWORD written = 0;
    WriteFile(m_file.get(), line.data(), line.size(), &written, nullptr);
}

void Logger::LogNarrow(int level, const wchar_t* source, const char* format, const VTFormatArg* const* args,
                       int count) {
    Log(level, source, VTString::FromUTF8(format).GetText(), args, count);
}
