#include "foundation/system/VTModuleHandle.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "foundation/text/Encodings.h"
#include "foundation/text/Log.h"

namespace {

void ReportLoadFailure(const wchar_t* fileName, bool toLog) {
    const DWORD error = GetLastError();
    const int runtimeError = errno;
    if (toLog) Log(L"VTLoadLibrary", L"Loading %s failed, error: %d", fileName, error);
    std::printf("\n\nERROR in VTLoadLibrary: errno=%d, file=%s\n\n", runtimeError, ToUtf8(fileName).c_str());
    SetLastError(error);
}

}  // namespace

VTModuleHandle::~VTModuleHandle() {
    VTFreeLibrary(*this);
}

bool VTLoadLibrary(VTModuleHandle& holder, const wchar_t* fileName, uint32_t flags) {
    VTFreeLibrary(holder);
    if (ViewOf(fileName).empty()) return false;

    holder.m_handle = LoadLibraryExW(fileName, nullptr, flags & ~kLogLoadFailure);
    if (!holder) ReportLoadFailure(fileName, (flags & kLogLoadFailure) != 0);
    return static_cast<bool>(holder);
}

void VTFreeLibrary(VTModuleHandle& holder) {
    if (holder) FreeLibrary(std::exchange(holder.m_handle, nullptr));
}

VTString GetModulePath(HMODULE module) {
    wchar_t path[kPathBufferLength] = {};
    GetModuleFileNameW(module, path, kPathBufferLength);
    return path;
}

VTString GetModuleFolder(HMODULE module) {
    return FolderOfModulePath(GetModulePath(module));
}

VTString FolderOfModulePath(const VTString& path) {
    const size_t backslash = path.View().rfind(L'\\');
    return backslash == std::wstring_view::npos ? VTString() : path.Left(static_cast<int>(backslash) + 1);
}
