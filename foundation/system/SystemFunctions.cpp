#include "foundation/system/SystemFunctions.h"

VTUser32Functions::VTUser32Functions() : VTOptionalFunctions(L"user32.dll") {
    Resolve(RegisterRawInputDevices, "RegisterRawInputDevices");
    Resolve(GetRawInputData, "GetRawInputData");
    Resolve(GetRawInputDeviceList, "GetRawInputDeviceList");
    Resolve(GetRawInputDeviceInfoW, "GetRawInputDeviceInfoW");
    Resolve(ShutdownBlockReasonCreate, "ShutdownBlockReasonCreate");
    Resolve(ChangeWindowMessageFilter, "ChangeWindowMessageFilter");
    Resolve(ChangeWindowMessageFilterEx, "ChangeWindowMessageFilterEx");
    Resolve(GetPhysicalCursorPos, "GetPhysicalCursorPos");
    Resolve(RegisterTouchWindow, "RegisterTouchWindow");
    Resolve(GetTouchInputInfo, "GetTouchInputInfo");
    Resolve(CloseTouchInputHandle, "CloseTouchInputHandle");
    Resolve(GetGestureInfo, "GetGestureInfo");
    Resolve(SetProcessDPIAware, "SetProcessDPIAware");
    Resolve(SetThreadDpiAwarenessContext, "SetThreadDpiAwarenessContext");
    Resolve(SetThreadDpiHostingBehavior, "SetThreadDpiHostingBehavior");
    Resolve(SetProcessDpiAwarenessContext, "SetProcessDpiAwarenessContext");
    Resolve(SetWindowCompositionAttribute, "SetWindowCompositionAttribute");
}

VTKernel32Functions::VTKernel32Functions() : VTOptionalFunctions(L"kernel32.dll") {
    Resolve(GetVolumeNameForVolumeMountPointW, "GetVolumeNameForVolumeMountPointW");
    Resolve(CreateNamedPipeW, "CreateNamedPipeW");
    Resolve(Wow64EnableWow64FsRedirection, "Wow64EnableWow64FsRedirection");
    Resolve(IsWow64Process, "IsWow64Process");
    Resolve(GetProcessHandleCount, "GetProcessHandleCount");
    Resolve(GetLargePageMinimum, "GetLargePageMinimum");
    Resolve(GetProcessDEPPolicy, "GetProcessDEPPolicy");
    Resolve(SetProcessDEPPolicy, "SetProcessDEPPolicy");
    Resolve(CancelSynchronousIo, "CancelSynchronousIo");
    Resolve(GetSystemTimePreciseAsFileTime, "GetSystemTimePreciseAsFileTime");
}
