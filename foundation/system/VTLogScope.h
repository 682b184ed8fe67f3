#pragma once

#include <optional>

#include "foundation/system/VTTimer.h"
#include "foundation/text/Log.h"
#include "foundation/text/VTString.h"

/// Logs the start and the finish of an operation, with the time that it took.
class VTLogScope {
public:
    VTLogScope(int level, const VTString& source);
    VTLogScope(const VTLogScope&) = delete;
    VTLogScope& operator=(const VTLogScope&) = delete;
    ~VTLogScope();

    /// A line of the operation's own.
    template <class... Args>
    void Log(const char* format, const Args&... args) const {
        if (m_enabled) LogNarrow(m_level, m_source.GetText(), format, args...);
    }

    /// Shown in the last line.
    void SetResult(int result) { m_result = result; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    int m_level;
    VTString m_source;
    bool m_enabled = true;
    VTTimer m_timer;
    std::optional<int> m_result;
};
