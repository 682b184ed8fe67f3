/*
 * Collects log lines in memory so that a test can compare them with what it expects. LogNarrow
 * widens its format and joins Log, which formats the arguments during the call, so none of them
 * needs to be kept. Lines returns a copy, which later logging cannot change under the reader.
 */
#pragma once

#include <mutex>
#include <ostream>
#include <vector>

#include "foundation/text/FormatString.h"
#include "foundation/text/Log.h"
#include "tests/support/StringPrinter.h"

struct LoggedLine {
    VTString source;
    VTString text;

    bool operator==(const LoggedLine&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const LoggedLine& line) {
        return out << line.source << ": " << line.text;
    }
};

/// Records the formatted lines of all threads, for `FakeTools::logger`.
class FakeLogger final : public IVTLogger {
public:
    std::vector<LoggedLine> Lines() const {
        const std::scoped_lock lock(m_mutex);
        return m_lines;
    }

    void Log(int level, const wchar_t* source, const wchar_t* format, const VTFormatArg* const* args,
             int count) override {
        EXPECT_EQ(level, kLogLevel);
        VTString text;
        FormatString(format, args, count, text);
        // The lock is taken only after formatting, so threads wait for each other just for the
        // append.
        const std::scoped_lock lock(m_mutex);
        m_lines.push_back({source, text});
    }

    void LogNarrow(int level, const wchar_t* source, const char* format, const VTFormatArg* const* args,
                   int count) override {
        Log(level, source, VTString::FromUTF8(format).GetText(), args, count);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<LoggedLine> m_lines;
};
