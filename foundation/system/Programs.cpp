#include "foundation/system/Programs.h"

#include "foundation/Win32.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <string>

#include "foundation/contracts/IVTStringServices.h"
#include "foundation/system/VTHandle.h"
#include "foundation/system/VTLogScope.h"

namespace {

/// The shell's results up to this one are error codes.
constexpr intptr_t kLastShellError = 32;

}  // namespace

bool RunProgram(const VTString& file) {
    const VTLogScope log(kLogLevel, L"RunProgram");
    if (file.IsEmpty()) return false;

    // Shell extensions have been known to write to these, so they get copies that nobody shares.
    const std::wstring fileCopy(file.View());
    const std::wstring parameters;
    log.Log("Filename: %s / Parameters: %s", fileCopy.c_str(), parameters.c_str());

    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof request;
    // The shell may tell the user itself why it failed; what this system says about it is left to the caller.
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_NOZONECHECKS;
    request.lpFile = fileCopy.c_str();
    request.lpParameters = parameters.c_str();
    request.nShow = SW_SHOWNORMAL;
    log.Log("Performing ShellExecute...");
    ShellExecuteExW(&request);

    const VTHandle process = OwnHandle(request.hProcess);
    const auto outcome = reinterpret_cast<intptr_t>(request.hInstApp);
    if (outcome <= kLastShellError) {
        log.Log("Failed to start (error %d)", outcome);
        return false;
    }
    if (process) log.Log("Running process...");
    return true;
}

bool OpenURL(const VTString& text) {
    return RunProgram(WithDefaultScheme(text));
}

VTString WithDefaultScheme(const VTString& text) {
    constexpr wchar_t kSchemeEnd[] = L"://";
    bool named = false;
    if (IVTStringServices* strings = ToolsService(&IVTTools::GetStringServices, /*create=*/true)) {
        named = strings->Find(text.GetText(), kSchemeEnd, IVTStringServices::kIgnoreCase) >= 0;
    } else {
        named = text.View().find(kSchemeEnd) != std::wstring_view::npos;
    }
    return named ? text : L"http://" + text;
}

VTString GetWindowProcessName(HWND window) {
    // A window that is gone leaves the id 0, which would name the idle process.
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId)) return {};

    const VTHandle snapshot = OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return {};

    PROCESSENTRY32W process = {};
    process.dwSize = sizeof process;
    for (BOOL more = Process32FirstW(snapshot.get(), &process); more; more = Process32NextW(snapshot.get(), &process)) {
        if (process.th32ProcessID == processId) return process.szExeFile;
    }
    return {};
}
