#include "foundation/Win32.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

/// Names the test and the place of a crash; addr2line turns the address into a line.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* crash) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "%s.%s crashed with exception 0x%lX at %p\n", test ? test->test_suite_name() : "",
                 test ? test->name() : "", crash->ExceptionRecord->ExceptionCode,
                 crash->ExceptionRecord->ExceptionAddress);
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return EXCEPTION_EXECUTE_HANDLER;
}

/// Prints the first line even in brief output: the launcher tells a program that never got this far by its absence.
class AnnounceStart final : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& tests, int /*iteration*/) override {
        const int count = tests.test_to_run_count();
        const int suites = tests.test_suite_to_run_count();
        std::printf("[==========] Running %d test%s from %d test suite%s.\n", count, count == 1 ? "" : "s", suites,
                    suites == 1 ? "" : "s");
    }
};

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(ReportCrash);
    // What a program has printed must survive its end by a timeout or TerminateProcess, which flush nothing.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new AnnounceStart);
    return RUN_ALL_TESTS();
}
