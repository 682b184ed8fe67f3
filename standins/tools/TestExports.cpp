// What tests need to see and set, and the contracts have no operation for.

#include "standins/tools/CallRecord.h"
#include "standins/tools/Services.h"
#include "standins/tools/WindowServices.h"

extern "C" __declspec(dllexport) int CountRegisteredWindows() {
    return Service<WindowServices>(/*create=*/true)->GetWindowRegistry(/*create=*/true)->GetCount();
}

extern "C" __declspec(dllexport) double ExchangeDpiScale(double scale) {
    return Service<WindowServices>(/*create=*/true)->GetDpiScaler(/*create=*/true)->ExchangeScale(scale);
}

/// The calls to the services object since the module was loaded or the record cleared; see `CopyCallRecord`.
extern "C" __declspec(dllexport) int CopyToolsCalls(wchar_t* out, int room) {
    return CopyCallRecord(out, room);
}

extern "C" __declspec(dllexport) void ClearToolsCalls() {
    ClearCallRecord();
}
