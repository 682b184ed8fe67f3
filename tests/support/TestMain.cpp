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

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(ReportCrash);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
