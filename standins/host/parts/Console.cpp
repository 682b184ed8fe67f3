#include "standins/host/parts/Console.h"

#include "foundation/Win32.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

/// The most units of a line that are written, so that their UTF-8 (up to four bytes for each) fits in an int.
constexpr size_t kMostUnits = INT_MAX / 4;

void WriteLine(DWORD which, std::wstring line) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || !handle) return;
    line += L"\n";
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const int length = static_cast<int>(std::min(line.size(), kMostUnits));
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, line.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void PrintLine(std::wstring_view text) {
    WriteLine(STD_OUTPUT_HANDLE, std::wstring(text));
}

void PrintError(std::wstring_view text) {
    WriteLine(STD_ERROR_HANDLE, L"corvel-host: " + std::wstring(text));
}

std::wstring DescribeError(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring description(text ? text : L"", length);
    LocalFree(text);
    while (!description.empty() && (description.back() == L'\n' || description.back() == L'\r' ||
                                    description.back() == L' ' || description.back() == L'.')) {
        description.pop_back();
    }
    if (description.empty()) description = L"unknown error";
    return description + L" (error " + std::to_wstring(code) + L")";
}
