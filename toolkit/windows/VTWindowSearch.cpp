#include "toolkit/windows/VTWindowSearch.h"

#include <string_view>

#include "foundation/contracts/IVTStringServices.h"
#include "foundation/contracts/IVTTools.h"
#include "foundation/system/Programs.h"
#include "toolkit/core/WndServices.h"
#include "toolkit/windows/VTBasicWnd.h"

// Finding top-level windows by class, title, owner and program.

namespace {

/// How much of a module name is compared with a process name, which Windows may have cut short.
constexpr int kModuleNameLength = 15;
/// How much is compared with a short 8.3 name, which holds a "~".
constexpr int kShortModuleNameLength = 5;

/// Without the tools module's string services, nothing matches.
bool ContainsNoCase(const VTString& text, const VTString& pattern) {
    IVTStringServices* strings = ToolsService(&IVTTools::GetStringServices, /*create=*/true);
    return strings && strings->Find(text.GetText(), pattern.GetText(), IVTStringServices::kIgnoreCase) != -1;
}

bool MatchesText(HWND handle, const VTWindowSearch& search) {
    if (!search.className && !search.title) return true;
    const VTBasicWnd window(handle);
    const VTString text = search.className ? window.GetWindowClassName() : window.GetText();
    const wchar_t* pattern = search.className ? search.className : search.title;
    if (text.IsEmpty()) return false;
    return search.flags & kFindPattern ? ContainsNoCase(text, pattern) : text.EqualsNoCase(pattern);
}

bool MatchesOwner(HWND handle, uint32_t flags) {
    if (!(flags & (kFindSameProcess | kFindSameThread))) return true;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(handle, &process);
    if (process != GetCurrentProcessId()) return false;
    return !(flags & kFindSameThread) || thread == GetCurrentThreadId();
}

bool MatchesModule(HWND handle, const wchar_t* moduleName) {
    if (!moduleName) return true;
    const VTString process = GetWindowProcessName(handle);
    const VTString module(moduleName);
    if (ContainsNoCase(process, module.Left(kModuleNameLength))) return true;
    return process.View().find(L'~') != std::wstring_view::npos &&
           ContainsNoCase(process, module.Left(kShortModuleNameLength));
}

}  // namespace

BOOL CALLBACK FindWindowEnumProc(HWND handle, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<VTWindowSearch*>(searchAddress);
    if (!MatchesText(handle, search) || !MatchesOwner(handle, search.flags)) return TRUE;
    if ((search.flags & kFindVisible) && !(GetWindowLongW(handle, GWL_STYLE) & WS_VISIBLE)) return TRUE;
    if (!MatchesModule(handle, search.moduleName)) return TRUE;
    search.result = handle;
    return FALSE;
}

HWND VTFindWindow(uint32_t flags) {
    VTWindowSearch search{.flags = flags};
    EnumWindows(FindWindowEnumProc, reinterpret_cast<LPARAM>(&search));
    return search.result;
}
