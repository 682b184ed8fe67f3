#pragma once

#include "foundation/contracts/IVTLogger.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/text/FormatString.h"

// Lines for the player's log, in the formats of `FormatString`; `source` names the class and the method. Without a
// logger they are dropped.

inline constexpr int kLogLevel = 1;

template <class... Args>
void Log(const wchar_t* source, const wchar_t* format, const Args&... args) {
    constexpr int kCount = 20;
    if (IVTLogger* logger = ToolsService(&IVTTools::GetLogger, /*create=*/false)) {
        logger->Log(kLogLevel, source, format, VTFormatArgList<kCount>(args...).Pointers(), kCount);
    }
}

/// The logger's form for 8-bit formats, which takes four arguments at most.
template <class... Args>
void LogNarrow(int level, const wchar_t* source, const char* format, const Args&... args) {
    constexpr int kCount = sizeof...(Args) == 0 ? 0 : 4;
    if (IVTLogger* logger = ToolsService(&IVTTools::GetLogger, /*create=*/false)) {
        const VTFormatArgList<kCount> list(args...);
        logger->LogNarrow(level, source, format, kCount == 0 ? nullptr : list.Pointers(), kCount);
    }
}
