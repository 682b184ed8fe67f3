#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/system/VTLogScope.h"
#include "tests/support/FakeLogger.h"
#include "tests/support/FakeTools.h"

namespace {

using namespace std::chrono_literals;

/// How each 8-bit line reached the logger.
class ArgumentCountingLogger final : public IVTLogger {
public:
    struct Call {
        bool hasArguments;
        int count;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

    void Log(int, const wchar_t*, const wchar_t*, const VTFormatArg* const*, int) override { ADD_FAILURE(); }
    void LogNarrow(int, const wchar_t*, const char*, const VTFormatArg* const* args, int count) override {
        calls.push_back({args != nullptr, count});
    }
};

int FinishedMilliseconds(const VTString& line) {
    std::wsmatch match;
    const std::wstring text(line.View());
    if (!std::regex_match(text, match, std::wregex(LR"(Finish \(result: 7\) \((\d+) ms\))"))) return -1;
    return std::stoi(match[1].str());
}

TEST(VTLogScope, LogsStartAndFinishWithTheResultAndTheTimeTaken) {
    FakeTools tools;
    FakeLogger logger;
    tools.logger = &logger;
    constexpr auto kLeast = 30ms;
    {
        VTLogScope scope(kLogLevel, L"Operation");
        scope.Log("Step %d of %s", 1, L"two");
        scope.SetResult(7);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < kLeast) std::this_thread::sleep_for(1ms);
    }
    const std::vector<LoggedLine> lines = logger.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (LoggedLine{L"Operation", L"Start"}));
    EXPECT_EQ(lines[1], (LoggedLine{L"Operation", L"Step 1 of two"}));
    EXPECT_EQ(lines[2].source, L"Operation");
    EXPECT_GE(FinishedMilliseconds(lines[2].text), kLeast.count()) << lines[2];
}

TEST(VTLogScope, ADisabledScopeLogsNothingFurther) {
    FakeTools tools;
    FakeLogger logger;
    tools.logger = &logger;
    {
        VTLogScope scope(kLogLevel, L"Operation");
        scope.SetEnabled(false);
        scope.Log("Hidden");
    }
    EXPECT_EQ(logger.Lines(), std::vector<LoggedLine>{(LoggedLine{L"Operation", L"Start"})});
}

TEST(VTLogScope, PassesNoArgumentArrayForAPlainLineAndFourSlotsOtherwise) {
    FakeTools tools;
    ArgumentCountingLogger logger;
    tools.logger = &logger;
    {
        const VTLogScope scope(kLogLevel, L"Operation");
        scope.Log("Plain");
        scope.Log("One %d", 1);
    }
    using Call = ArgumentCountingLogger::Call;
    EXPECT_EQ(logger.calls, (std::vector<Call>{{false, 0}, {false, 0}, {true, 4}, {true, 4}}));
}

}  // namespace
