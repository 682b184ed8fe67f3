#pragma once

#include "foundation/contracts/IVTLogger.h"
#include "foundation/system/VTHandle.h"

/// Appends "source: text" lines in UTF-8 to the file that "File" in the settings' section "Log" names. A bare name lies
/// beside this module.
class Logger final : public IVTLogger {
public:
    /// Whether the settings name a file.
    static bool IsWanted();

    Logger();

    void Log(int level, const wchar_t* source, const wchar_t* format, const VTFormatArg* const* args,
             int count) override;
    void LogNarrow(int level, const wchar_t* source, const char* format, const VTFormatArg* const* args,
                   int count) override;

private:
    VTHandle m_file;
};
