// A windowed program without a console, for the tests that start programs: it leaves a file beside itself, named
// after itself with ".ran" added, and ends.

#include "foundation/Win32.h"

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    constexpr int kExitCode = 3;
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    const HANDLE mark =
        CreateFileW((path + L".ran").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
    return kExitCode;
}
