#include "foundation/Win32.h"

#include <string>

#include "standins/host/parts/Arguments.h"
#include "standins/host/parts/Console.h"
#include "standins/host/parts/PluginLibrary.h"
#include "standins/host/program/Verbs.h"

namespace {

/// Enough to show that nothing piles up, and few enough to finish.
constexpr int kMaxLoads = 100000;

/// What is wrong after one load and free, or nothing.
std::wstring LoadAndFree(const std::wstring& path) {
    PluginLibrary plugin;
    if (!plugin.Load(path)) return L"cannot load " + path + L": " + DescribeError(GetLastError());
    if (!plugin.Free()) return L"cannot free " + path + L": " + DescribeError(GetLastError());
    if (GetModuleHandleW(path.c_str())) return path + L" is still loaded after it was freed";
    // The plug-in loads the tools module for itself, so it must let go of it too.
    if (GetModuleHandleW(CORVEL_TOOLS_MODULE)) return std::wstring(CORVEL_TOOLS_MODULE) + L" is still loaded";
    return {};
}

}  // namespace

int RunLoad(VerbArguments arguments) {
    int count = 0;
    if (arguments.size() != 1 || !ParseInt(arguments[0], count) || count < 1 || count > kMaxLoads) {
        PrintError(L"load needs a count from 1 to " + std::to_wstring(kMaxLoads));
        return kExitUsage;
    }

    const std::wstring path = GetProgramFolder() + kPluginFileName;
    int failures = 0;
    for (int i = 1; i <= count; ++i) {
        const std::wstring fault = LoadAndFree(path);
        if (fault.empty()) continue;
        ++failures;
        PrintError(L"load " + std::to_wstring(i) + L" of " + std::to_wstring(count) + L": " + fault);
        // A module that stays loaded would make every later round test nothing.
        if (GetModuleHandleW(path.c_str()) || GetModuleHandleW(CORVEL_TOOLS_MODULE)) break;
    }
    if (failures > 0) {
        PrintError(std::to_wstring(failures) + L" of " + std::to_wstring(count) + L" loads failed");
        return kExitFailure;
    }
    PrintLine(L"Loaded and freed " + path + L" " + std::to_wstring(count) + (count == 1 ? L" time." : L" times."));
    return kExitSuccess;
}
