#pragma once

#include "foundation/Win32.h"

#include "foundation/system/VTModuleHandle.h"

/// The base of a table of functions that some versions of Windows lack. Those are null, and all of them are valid for
/// as long as the table lives.
class VTOptionalFunctions {
protected:
    explicit VTOptionalFunctions(const wchar_t* library) { VTLoadLibrary(m_library, library); }

    template <class Function>
    void Resolve(Function*& function, const char* name) const {
        function = m_library.Find<Function>(name);
    }

private:
    VTModuleHandle m_library;
};

struct VTUser32Functions : VTOptionalFunctions {
    VTUser32Functions();

    decltype(&::RegisterRawInputDevices) RegisterRawInputDevices;
    decltype(&::GetRawInputData) GetRawInputData;
    decltype(&::GetRawInputDeviceList) GetRawInputDeviceList;
    decltype(&::GetRawInputDeviceInfoW) GetRawInputDeviceInfoW;
    decltype(&::ShutdownBlockReasonCreate) ShutdownBlockReasonCreate;
    decltype(&::ChangeWindowMessageFilter) ChangeWindowMessageFilter;
    decltype(&::ChangeWindowMessageFilterEx) ChangeWindowMessageFilterEx;
    decltype(&::GetPhysicalCursorPos) GetPhysicalCursorPos;
    decltype(&::RegisterTouchWindow) RegisterTouchWindow;
    decltype(&::GetTouchInputInfo) GetTouchInputInfo;
    decltype(&::CloseTouchInputHandle) CloseTouchInputHandle;
    decltype(&::GetGestureInfo) GetGestureInfo;
    decltype(&::SetProcessDPIAware) SetProcessDPIAware;
    decltype(&::SetThreadDpiAwarenessContext) SetThreadDpiAwarenessContext;
    int(WINAPI* SetThreadDpiHostingBehavior)(int behavior);
    decltype(&::SetProcessDpiAwarenessContext) SetProcessDpiAwarenessContext;
    BOOL(WINAPI* SetWindowCompositionAttribute)(HWND window, void* attribute);
};

struct VTKernel32Functions : VTOptionalFunctions {
    VTKernel32Functions();

    decltype(&::GetVolumeNameForVolumeMountPointW) GetVolumeNameForVolumeMountPointW;
    decltype(&::CreateNamedPipeW) CreateNamedPipeW;
    decltype(&::Wow64EnableWow64FsRedirection) Wow64EnableWow64FsRedirection;
    decltype(&::IsWow64Process) IsWow64Process;
    decltype(&::GetProcessHandleCount) GetProcessHandleCount;
    decltype(&::GetLargePageMinimum) GetLargePageMinimum;
    decltype(&::GetProcessDEPPolicy) GetProcessDEPPolicy;
    decltype(&::SetProcessDEPPolicy) SetProcessDEPPolicy;
    decltype(&::CancelSynchronousIo) CancelSynchronousIo;
    decltype(&::GetSystemTimePreciseAsFileTime) GetSystemTimePreciseAsFileTime;
};
